#!/usr/bin/env bash
# The program's own screens in a real terminal: without "monitor.dat" the error screen is the
# first thing shown and stays readable after the end, with exit status 1; with the data files
# the title, its prompt, the menu and its highlight and the instructions appear, and quitting
# leaves the terminal as it was found, with exit status 0. The PC's exact colours are used
# where the game is told of them, or where the terminal shows it keeps a 24-bit colour.
source "$(dirname "$0")/lib.sh"

# LENGTH characters of row ROW from column COLUMN (the screen holds box characters).
cells() {
    LC_ALL=C.UTF-8 bash -c 'printf "%s" "${1:$2:$3}"' _ "$(e2e_row "$1")" $(($2 - 1)) "$3"
}

e2e_start

# ---- a missing display file
mv "$E2E_GAME/monitor.dat" "$E2E_TMP/monitor.dat"
e2e_run ./vantaborne
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 1 "exit status after the error screen"
e2e_expect_restored
expected_rows=(
    "1|An Error has been found!"
    "2|"
    "3|Error:  53"
    "4|Error Line:  0"
    "5|"
    "9|address."
    "10|"
)
e2e_expect_last_rows "${expected_rows[@]}"
[[ -n "$(e2e_last_row 6)" && -n "$(e2e_last_row 11)" && -n "$(e2e_last_row 14)" ]] ||
    e2e_fail "the missing-files notice or the contact lines are empty"
# Nothing scrolled in the window of 25 rows: the prompt comes right below the last contact line.
e2e_expect_eq "$(e2e_prompt_row)" 15 "the prompt's row, below the contact lines"
e2e_screen | grep -qF "vantaborne: error" && e2e_fail "a message, though the error screen was seen whole"

# ---- title, menu, instructions, quit
mv "$E2E_TMP/monitor.dat" "$E2E_GAME/monitor.dat"
e2e_run ./vantaborne
e2e_wait_for "Press any key..."
e2e_expect_eq "$(e2e_row 23 | cut -c1-16)" "Press any key..." "the prompt at row 23, column 1"
e2e_screen | grep -qF "Vantaborne Trivia Game" || e2e_fail "no title picture"
e2e_screen | grep -qF "(P)lay Game" && e2e_fail "the menu came before a key"
e2e_keys Space
e2e_wait_for ">(P)lay Game"
e2e_expect_eq "$(cells 6 24 28)" "Vantaborne Trivia Game Vol.1" "menu title"
e2e_expect_eq "$(cells 9 20 33)" "┼┼│ (I)nstructions              │" "menu row 9"
e2e_expect_eq "$(cells 17 20 31)" "┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼" "the box's shadow"

# The highlight, one arrow at a time (presses that come together count as one): down, up
# again, up past the first item to the last, and right past the last to the first.
for step in "Down >(I)nstructions" "Up >(P)lay Game" "Left >(Q)uit to DOS" "Right >(P)lay Game" \
    "Down >(I)nstructions"; do
    e2e_keys "${step%% *}"
    e2e_wait_for "${step#* }"
done

# Enter on the instructions item. An arrow does not leave the instructions: the "i" after it
# does (had the arrow left, the "i" would open them again), and the menu comes back with its
# first item highlighted.
e2e_keys Enter
e2e_wait_for "HOW TO PLAY VANTABORNE TRIVIA"
e2e_keys Up i
e2e_wait_for ">(P)lay Game"
e2e_screen | grep -qF "HOW TO PLAY" && e2e_fail "still on the instructions"
e2e_screen | grep -qF ">(Q)uit to DOS" && e2e_fail "the arrow on the instructions moved the highlight"

e2e_keys q
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 0 "exit status after quitting"
e2e_expect_restored
e2e_screen | grep -qF "(P)lay Game" && e2e_fail "quitting left the menu on the screen"

# ---- colours: VANTABORNE_COLORS overrides COLORTERM; with neither the terminal is asked, and
# tmux does not say it keeps 24-bit colours.
# exact  environment
colour_cases=(
    "yes    VANTABORNE_COLORS=24bit"
    "yes    COLORTERM=truecolor"
    "no     COLORTERM=truecolor VANTABORNE_COLORS=16"
    "no     COLORTERM="
)
for entry in "${colour_cases[@]}"; do
    read -r expected settings <<<"$entry"
    # shellcheck disable=SC2086 # the settings are words for env
    e2e_run env $settings ./vantaborne
    e2e_wait_for "Vantaborne Trivia Game"
    exact=no
    e2e_screen -e | grep -qE '\[[34]8;2;' && exact=yes
    e2e_expect_eq "$exact" "$expected" "exact colours with $settings"
    e2e_keys C-c
    e2e_wait_exit
    e2e_expect_restored
done
exit 0
