#!/usr/bin/env bash
# A whole game of 100 questions in a real terminal, played by reading the screen: correct
# answers, a wrong key and a time-out (its countdown timed), each outcome checked on the screen,
# the status panel checked at every question (its colours at two), the free misses earned, the
# congratulations box and the hand-over to the high-score screen.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_player.sh"
e2e_start
game_load_key

e2e_run "$E2E_GAME/vantaborne"
game_open_menu
e2e_keys p

score=0 misses=3 correct=0
for n in $(seq 1 100); do
    e2e_wait_until game_question_waits "$n"
    prompt_shown=${EPOCHREALTIME/./}
    game_expect_status "$score" "$misses" "$n" "$correct"
    # The bar stands for the bonus, two points a mark: whole (50) at a new question, less
    # once the countdown runs (a busy machine may read the screen after it has started).
    e2e_wait_until game_bar_shows_bonus
    # At the first question, and at the next after the countdown ate the bar.
    if ((n == 1 || n == 4)); then
        game_expect_panel_colours "question $n"
    fi
    case $n in
    2) # a wrong key
        p=$(game_correct_position)
        e2e_keys $((p % 4 + 1))
        e2e_wait_until game_box_shown
        e2e_expect_eq "$(game_field miss_line)" "$GAME_INCORRECT_LINE" "question $n: miss line"
        misses=$((misses - 1))
        ;;
    3) # no key: the countdown runs out, its first step 4 s after the prompt, then one a
        # second (the tolerance allows for a busy machine, not for a step a second off)
        game_watch_countdown "$prompt_shown"
        e2e_expect_eq "${#GAME_STEP_MS[@]}" 10 "question $n: countdown steps seen (${GAME_STEP_MS[*]} ms)"
        ((GAME_STEP_MS[0] >= 3500 && GAME_STEP_MS[0] <= 4500)) ||
            e2e_fail "question $n: the first countdown step came ${GAME_STEP_MS[0]} ms after the prompt"
        for k in $(seq 1 9); do
            gap=$((GAME_STEP_MS[k] - GAME_STEP_MS[k - 1]))
            ((gap >= 600 && gap <= 1400)) ||
                e2e_fail "question $n: countdown step $((k + 1)) came $gap ms after the one before"
        done
        gap=$((GAME_STEP_MS[9] - GAME_STEP_MS[0]))
        ((gap >= 8500 && gap <= 9500)) ||
            e2e_fail "question $n: countdown steps 2 to 10 took $gap ms"
        e2e_expect_eq "$(game_field miss_line)" "$GAME_TIME_EXPIRED_LINE" "question $n: miss line"
        e2e_expect_eq "$(game_arrow_marks)" 0 "question $n: the arrow bar eaten"
        e2e_expect_eq "$(game_trim "$(game_text 19 35 13)")" "BONUS =   10" "question $n: bonus"
        misses=$((misses - 1))
        ;;
    *)
        key=$(game_key_line)
        p=$(game_correct_position)
        e2e_keys "$p"
        e2e_wait_until game_box_shown
        e2e_expect_eq "$(game_field outcome_row)" "$(game_row6_correct)" "question $n: row 6"
        for line in 1 2; do
            remark=$(cut -f$((3 + line)) <<<"$key")
            column=$(game_centred_column "$remark")
            game_expect_field "remark$line" \
                "$(printf '%*s%s%*s' $((column - 2)) "" "$remark" $((80 - column - ${#remark})) "")" \
                "question $n: remark line $line"
        done
        # The bonus the answer earned stays on row 19 until the next question.
        bonus=$(game_field bonus)
        score=$((score + bonus))
        correct=$((correct + 1))
        if ((correct % 10 == 0 && correct <= 90)); then
            e2e_expect_eq "$(game_field free_miss)" 1 "question $n: free miss"
            misses=$((misses + 1))
        else
            [[ "$(game_field free_miss)" == 0 ]] || e2e_fail "question $n: a free miss unearned"
        fi
        ;;
    esac
    e2e_keys Space
done

e2e_wait_for "Congratulations.  You have answered all the questions!"
e2e_expect_eq "$(game_question_number)" 101 "question number at the end"
e2e_expect_eq "$(game_score)" "$score" "score at the end"
e2e_expect_eq "$(game_free_misses)" 10 "free misses at the end"
e2e_expect_eq "$(game_correct_count)" 98 "correct answers at the end"
# "q" only dismisses the congratulations box; the high-score screen follows.
e2e_keys q
e2e_wait_gone "Congratulations."
game_expect_high_scores 100 98 "$score"
