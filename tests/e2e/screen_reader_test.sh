#!/usr/bin/env bash
# A whole game in the reading mode (--screen-reader), played by reading only its plain lines,
# as a screen reader speaks them: the title, the menu, each question and its numbered answers,
# the outcomes, the high scores and the name entry, to the saved score. No frame, backdrop or
# arrow bar is written, the cursor stays visible where the game waits, and the high-score file
# is the normal game's. The environment variable asks for the same mode.
source "$(dirname "$0")/lib.sh"
e2e_start
: "${E2E_ANSWER_KEY:?the crib sheet program (set by CMake)}"

# Place 10 below every score, so that the game qualifies whatever it scores.
table=""
for k in 1 2 3 4 5 6 7 8 9; do
    table+="Keeper $k\r\n $((21000 - 1000 * k)) \r\n"
done
printf "${table}Last\r\n-1 \r\n" >"$E2E_GAME/highscor.sys"
echo 1 >"$E2E_GAME/monitor.dat"

# The crib: the question as one line ("line 1 line 2", as the lines tell it: the blanks at
# their ends dropped) -> its right answer.
declare -A right
# (Tabs made into a separator that is not blank, so that an empty second line stays a field.)
while IFS=$'\x1f' read -r line1 line2 answer _; do
    question=$line1
    [[ -n "$line2" ]] && question+=" $line2"
    right["$question"]=$answer
done < <("$E2E_ANSWER_KEY" |
    awk -F'\t' -v OFS='\037' '{ for (i = 1; i <= 3; i++) gsub(/^ +| +$/, "", $i); print $1, $2, $3 }')

# Everything written so far, wrapped lines joined, trailing blanks dropped.
lines() { e2e_tmux capture-pane -p -J -S - -t e2e | sed 's/ *$//'; }
# The last line written that is not blank: where the game waits.
last_line() { lines | grep -v '^$' | tail -n 1; }
count_of() { lines | grep -cxF -- "$1" || true; }
told_times() { (($(count_of "$1") >= $2)); } # TEXT N: TEXT was written as a line N times
last_is() { [[ "$(last_line)" == "$1" ]]; }
last_starts() { [[ "$(last_line)" == "$1"* ]]; }

e2e_run "$E2E_GAME/vantaborne" --screen-reader
e2e_wait_for "Vantaborne Trivia Game Vol.1" # the title picture's words
e2e_keys Space
e2e_wait_until last_is "Type letter indicated in brackets or use arrow keys and enter to make selection."
e2e_expect_eq "$(lines | grep -xF '> (P)lay Game' | wc -l)" 1 "the highlighted entry"
# A new screen's lines begin after a blank line: the menu's title, two lines above its first
# entry, after the title picture's words.
e2e_expect_eq "$(lines | grep -B2 -m1 -xF '> (P)lay Game' | head -n 1)" "" "a blank line before the menu"
e2e_keys Down
e2e_wait_until last_is "> (I)nstructions"

# A stop and a continue, and a new window size, leave the lines standing, the cursor shown.
e2e_keys C-z
e2e_wait_for "Stopped"
e2e_keys -l "fg"
e2e_keys Enter
e2e_resize 100 30
e2e_keys Down
e2e_wait_until last_is "> (H)ighscores"
e2e_wait_for "Type letter indicated in brackets or use arrow keys and enter to make selection."
e2e_expect_eq "$(e2e_flag cursor_flag)" 1 "cursor after fg"
e2e_expect_eq "$(e2e_flag wrap_flag)" 1 "wrap after fg"
e2e_resize 80 25
e2e_keys Up
e2e_keys Up
e2e_wait_until last_is "> (P)lay Game"
e2e_keys Enter

# Two right answers, then wrong ones until the three free misses are gone.
prompt="Enter Answer (1-4)?  (Q)uit"
for ((n = 1; n <= 5; ++n)); do
    e2e_wait_until told_times "$prompt" "$n"
    e2e_wait_until last_is "$prompt"
    e2e_expect_eq "$(e2e_flag cursor_flag)" 1 "cursor shown at the question"
    # The question's screen, from its score line on, after a blank line.
    if ((n == 1)); then
        e2e_expect_eq "$(lines | grep -B1 -m1 -xF "Score: 0  Free Misses: 3" | head -n 1)" "" \
            "a blank line before the first question"
    fi
    # The question: the line after the last category, then its four numbered answers.
    mapfile -t asked < <(lines | grep -v '^$' | grep -A5 '^Category: ' | tail -n 6)
    question=${asked[1]}
    answer=${right["$question"]:-}
    [[ -n "$answer" ]] || e2e_fail "question $n not in the crib: $question"
    key=""
    for p in 1 2 3 4; do
        [[ "${asked[$((p + 1))]}" == "$p. "* ]] || e2e_fail "answer line $p: ${asked[$((p + 1))]}"
        [[ "${asked[$((p + 1))]}" == "$p. $answer" ]] && key=$p
    done
    [[ -n "$key" ]] || e2e_fail "the right answer of question $n is not among its answers"
    if ((n <= 2)); then
        e2e_keys "$key"
        e2e_wait_until told_times CORRECT "$n"
    else
        e2e_keys $((key % 4 + 1))
        ((n == 5)) && break # the third miss goes straight to the high scores
        e2e_wait_until told_times INCORRECT $((n - 2))
    fi
    e2e_wait_until last_is "Press Any Key..."
    e2e_keys Space
done

# The high scores, and the name typed where the cursor waits, echoed as it comes.
e2e_wait_until last_is "Enter Name:"
e2e_wait_for "Questions Answered: 5  Questions Correct: 2  Score: "
e2e_wait_for "10. Last  -1"
e2e_keys -l "Ears"
e2e_wait_until last_is "Enter Name: Ears"
e2e_expect_eq "$(e2e_flag cursor_flag)" 1 "cursor shown at the name entry"
line=$(e2e_tmux display-message -p -t e2e '#{cursor_x}')
e2e_expect_eq "$line" 16 "the cursor after the typed name"
e2e_keys Enter
e2e_wait_until last_is "Press any key..."
score=$(lines | sed -n 's/^Questions Answered: 5  Questions Correct: 2  Score: \([0-9]*\)$/\1/p' | tail -n 1)
[[ -n "$score" ]] || e2e_fail "no score told"
e2e_wait_for "10. Ears  $score"
printf "${table}Ears\r\n %s \r\n" "$score" >"$E2E_TMP/expected.sys"
cmp "$E2E_TMP/expected.sys" "$E2E_GAME/highscor.sys" ||
    e2e_fail "highscor.sys: $(od -c "$E2E_GAME/highscor.sys" | tail -n 6)"

# Plain lines only: no frame, backdrop, box edges, arrow bar or block letters were written.
if lines | grep -q '[═║│┼╔╗╚╝╒╕╘╛─►█▀▄]'; then
    e2e_fail "drawing characters among the lines: $(lines | grep '[═║│┼╔╗╚╝╒╕╘╛─►█▀▄]' | head -n 3)"
fi

e2e_keys Space
e2e_wait_until last_is "Type letter indicated in brackets or use arrow keys and enter to make selection."
e2e_keys q
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 0 "exit status"
e2e_expect_restored

# The environment variable asks for the same lines.
e2e_run env VANTABORNE_SCREEN_READER=1 "$E2E_GAME/vantaborne"
e2e_wait_for "Vantaborne Trivia Game Vol.1"
e2e_keys Space
e2e_wait_until last_is "Type letter indicated in brackets or use arrow keys and enter to make selection."
e2e_keys q
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 0 "exit status with the environment variable"
e2e_expect_restored
