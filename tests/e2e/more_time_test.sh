#!/usr/bin/env bash
# Longer time limits in a real terminal, over several starts in one game folder: T on the main
# menu changes the setting, which the folder keeps (moretime.dat) for the next start;
# --more-time and VANTABORNE_MORE_TIME give one for a run and leave the kept one as it was; a
# value that names no factor is a mistake told before the terminal is touched. A game played
# with more time keeps its score in a table of its own, and highscor.sys stays byte for byte.
# The reading mode tells the setting with the menu and each change of it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_player.sh"
e2e_start

echo 1 >"$E2E_GAME/monitor.dat"
cp "$E2E_GAME/highscor.sys" "$E2E_TMP/standard.sys"
box_row() { e2e_row 20 | grep -o '(T)ime limits [^ ]*' || true; } # the time box's words

# Runs the command line COMMAND... (the game, or env with the game) and waits for the menu,
# drawn whole: its items, and its last row (the renderer writes the rows in order).
crosses=$(printf '┼%.0s' $(seq 80))
menu_drawn() { e2e_screen | grep -qF "(Q)uit to DOS" && [[ "$(e2e_row 24)" == "$crosses" ]]; }
start_at_menu() {
    e2e_run "$@"
    e2e_wait_for "Vantaborne"
    e2e_keys Space
    e2e_wait_until menu_drawn
}
quit_from_menu() {
    e2e_keys q
    e2e_wait_exit
    e2e_expect_eq "$E2E_STATUS" 0 "exit status"
    e2e_expect_restored
}

# The standard time: nothing below the menu's box, and no setting kept.
game="$E2E_GAME/vantaborne"
start_at_menu "$game"
e2e_expect_eq "$(e2e_row 20)" "$(e2e_row 18)" "row 20 without a time box"
e2e_keys t
e2e_wait_for "(T)ime limits x2"
e2e_keys T
e2e_wait_for "(T)ime limits x4"
e2e_expect_eq "$(box_row)" "(T)ime limits x4" "the time box"
quit_from_menu
e2e_expect_eq "$(od -An -c "$E2E_GAME/moretime.dat" | tr -s ' ')" " 4 \r \n" "moretime.dat"

# The next start remembers it; an option or the variable overrides it for that run alone.
start_at_menu "$game"
e2e_expect_eq "$(box_row)" "(T)ime limits x4" "the kept setting"
quit_from_menu
start_at_menu "$game" --more-time=10
e2e_expect_eq "$(box_row)" "(T)ime limits x10" "--more-time"
quit_from_menu
start_at_menu env VANTABORNE_MORE_TIME=1 "$game"
e2e_expect_eq "$(e2e_row 20)" "$(e2e_row 18)" "VANTABORNE_MORE_TIME=1"
quit_from_menu
e2e_expect_eq "$(cat "$E2E_GAME/moretime.dat")" $'4\r' "moretime.dat after the runs given one"

# A mistake is told on standard error with status 2, the terminal untouched.
e2e_run bash -c 'VANTABORNE_MORE_TIME=3 exec ./vantaborne 2>err.txt'
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 2 "status with VANTABORNE_MORE_TIME=3"
e2e_expect_restored
grep -qF 'VANTABORNE_MORE_TIME takes 1 (the standard time), 2, 4 or 10, not "3"' "$E2E_GAME/err.txt" ||
    e2e_fail "standard error: $(cat "$E2E_GAME/err.txt")"

# A game with time limits x4: one right answer, then three wrong ones; the table of x4, empty
# until now, gives its score a place.
start_at_menu "$game"
e2e_keys p
for n in 1 2 3 4; do
    e2e_wait_until game_question_waits "$n"
    right=$(game_field right_position)
    ((right > 0)) || e2e_fail "question $n is not in the bank"
    e2e_keys $((n == 1 ? right : right % 4 + 1))
    ((n == 4)) && break # the third miss goes straight to the high scores
    e2e_wait_until game_box_shown
    e2e_keys Space
    e2e_wait_gone "Press Any Key..."
done
e2e_wait_for "Enter Name:"
e2e_wait_for "┌─ Time limits x4 ─"
e2e_keys -l "Slow Ann"
e2e_keys Enter
e2e_wait_for "Press any key..."
head -n 1 "$E2E_GAME/highscor.x4" | grep -qx $'Slow Ann\r' || e2e_fail "highscor.x4: $(cat -A "$E2E_GAME/highscor.x4")"
cmp "$E2E_TMP/standard.sys" "$E2E_GAME/highscor.sys" || e2e_fail "highscor.sys changed"
e2e_keys Space
e2e_wait_until menu_drawn
quit_from_menu

# In the reading mode the menu tells the setting where it stands on the screen, after its help
# (a standard one, which it does not draw, between its entries and its help), and T the new one,
# alone.
lines() { e2e_tmux capture-pane -p -J -S - -t e2e | sed 's/ *$//' | grep -v '^$'; }
last_is() { [[ "$(lines | tail -n 1)" == "$1" ]]; } # looked at afresh on every try
help="Type letter indicated in brackets or use arrow keys and enter to make selection."
e2e_run "$game" --screen-reader
e2e_wait_for "Vantaborne Trivia Game Vol.1"
e2e_keys Space
e2e_wait_until last_is "(T)ime limits x4"
e2e_expect_eq "$(lines | tail -n 2 | head -n 1)" "$help" "the menu's help before the setting"
e2e_keys t
e2e_wait_until last_is "(T)ime limits x10"
e2e_keys t
e2e_wait_until last_is "(T)ime limits standard"
e2e_expect_eq "$(lines | tail -n 3 | head -n 1)" "(T)ime limits x4" "each setting told once, in turn"
quit_from_menu
e2e_expect_eq "$(cat "$E2E_GAME/moretime.dat")" $'1\r' "moretime.dat after T in the reading mode"
