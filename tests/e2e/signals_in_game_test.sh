#!/usr/bin/env bash
# Ending signals that come while the game waits at the menu, while a question's bonus counts
# down and while a wrong answer's falling sweep sounds: each ends the program by its default
# action and gives the terminal back as it was found. A stop (Ctrl-Z) and fg in the middle of
# a question give the terminal back while stopped, then repaint the whole game screen and play
# on; so do a stop and fg in the middle of a sweep.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_player.sh"

e2e_start
game_load_key

# Runs the game up to the main menu.
to_menu() {
    e2e_run ./vantaborne
    e2e_wait_for "Vantaborne Trivia Game"
    e2e_keys Space
    e2e_wait_for ">(P)lay Game"
}

# Runs the game up to question 1, its bonus counting down.
to_countdown() {
    to_menu
    e2e_keys p
    e2e_wait_until game_question_waits 1
    e2e_wait_until bonus_counting_down
}

# True once the bonus has dropped below 100 and has not yet run out.
bonus_counting_down() {
    [[ "$(game_field bonus)" =~ ^[1-9]0$ ]]
}

# Runs the game up to the middle of the sweep that follows a wrong answer to question 1: the
# sweep lasts about 0.9 s and the outcome is drawn only after it.
to_sweep() {
    to_countdown
    local right
    right=$(game_correct_position)
    e2e_keys $((right % 4 + 1))
    sleep 0.3
    e2e_screen | grep -qF "INCORRECT" && e2e_fail "the sweep was over too soon to be interrupted"
    return 0
}

# moment      signal (or the key that raises it)  exit status
cases=(
    "menu       INT     130"
    "menu       TERM    143"
    "menu       HUP     129"
    "countdown  INT     130"
    "countdown  TERM    143"
    "countdown  HUP     129"
    "sweep      INT     130"
    "sweep      TERM    143"
    "sweep      HUP     129"
    "menu       C-c     130"
    "countdown  C-c     130"
    "sweep      C-c     130"
)
for entry in "${cases[@]}"; do
    read -r moment signal expected <<<"$entry"
    "to_$moment"
    if [[ $signal == C-* ]]; then e2e_keys "$signal"; else kill -s "$signal" "$(e2e_game_pid)"; fi
    e2e_wait_exit
    e2e_expect_eq "$E2E_STATUS" "$expected" "$moment, $signal: exit status"
    e2e_expect_restored
    if [[ $moment == sweep ]]; then
        e2e_screen | grep -qF "INCORRECT" && e2e_fail "$signal came only after the sweep"
    fi
    e2e_expect_plain_colours
    echo "ok: $signal at the $moment"
done

# Stopped in the middle of a question, and taken up again.
to_countdown
# The screen but for the rows that the countdown changes (the bar on row 4, the bonus on 19).
steady_rows() {
    e2e_screen | sed -e 4d -e 19d
}
before_stop=$(steady_rows)
e2e_keys C-z
e2e_wait_for "Stopped"
e2e_keys -l "stty -g > '$E2E_TMP/stty.stopped'; clear; echo the shell was here"
e2e_keys Enter
e2e_wait_until test -s "$E2E_TMP/stty.stopped"
e2e_expect_eq "$(cat "$E2E_TMP/stty.stopped")" "$(cat "$E2E_TMP/stty.before")" "stty -g while stopped"
e2e_expect_eq "$(e2e_flag cursor_flag)" 1 "cursor while stopped"
e2e_expect_eq "$(e2e_flag wrap_flag)" 1 "wrap while stopped"
e2e_wait_for "the shell was here"
e2e_keys -l "fg"
e2e_keys Enter
e2e_wait_gone "the shell was here"
e2e_wait_until game_question_waits 1
e2e_expect_eq "$(steady_rows)" "$before_stop" "the game screen after fg"
# Raw mode again, and the game goes on: the right answer is taken and judged.
e2e_keys "$(game_correct_position)"
e2e_wait_until game_box_shown
e2e_expect_eq "$(game_field outcome_row)" "$(game_row6_correct)" "the outcome after fg"
e2e_keys Space
e2e_wait_until game_question_waits 2

# Stopped in the middle of a wrong answer's sweep: after fg the sweep ends, the outcome is
# shown and the next question counts the miss.
right=$(game_correct_position)
e2e_keys $((right % 4 + 1))
sleep 0.3
e2e_keys C-z
e2e_wait_for "Stopped"
e2e_screen | grep -qF "INCORRECT" && e2e_fail "the sweep was over before the stop"
e2e_keys -l "fg"
e2e_keys Enter
e2e_wait_for "INCORRECT"
e2e_wait_until game_box_shown
e2e_keys Space
e2e_wait_until game_question_waits 3
game_expect_status "$(game_score)" 2 3 1
[[ "$(game_score)" =~ ^[1-9][0-9]*$ ]] || e2e_fail "the first answer's bonus is not in the score"
e2e_keys q
e2e_wait_for ">(P)lay Game"
e2e_keys q
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 0 "exit status after quitting"
e2e_expect_restored
e2e_expect_plain_colours
exit 0
