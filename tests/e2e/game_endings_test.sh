#!/usr/bin/env bash
# The other ways out of a game in a real terminal: "q" during a question back to the menu,
# "Q" at the "Press Any Key..." box ending the program with the screen left standing and the
# shell's prompt below it, and the third miss going straight to the high-score screen.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_player.sh"
e2e_start
game_load_key

# Wrong answers to questions FROM to TO; each one's miss line and box are checked.
answer_wrong() {
    local n p
    for ((n = $1; n <= $2; n++)); do
        e2e_wait_until game_question_waits "$n"
        p=$(game_correct_position)
        e2e_keys $((p % 4 + 1))
        e2e_wait_for "INCORRECT"
        e2e_expect_eq "$(game_field miss_line)" "$GAME_INCORRECT_LINE" "question $n: miss line"
    done
}

e2e_run "$E2E_GAME/vantaborne"
game_open_menu
e2e_keys p

# "q" while the first question waits: the menu, drawn afresh.
e2e_wait_until game_question_waits 1
e2e_keys q
e2e_wait_for "(P)lay Game"
e2e_wait_gone "Enter Answer (1-4)?"

# A new game starts from the beginning; "Q" at the box after a miss ends the program, and
# the last screen stays whole: in the window of 25 rows nothing scrolls, rows 1 to 24 stand as
# they were, and the shell's prompt comes at the start of row 25.
e2e_keys p
e2e_wait_until game_question_waits 1
game_expect_status 0 3 1 0
answer_wrong 1 1
e2e_wait_until game_box_shown
standing=$(e2e_screen)
e2e_keys Q
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 0 "exit status after Q at the box"
e2e_expect_restored
e2e_expect_eq "$(e2e_prompt_row)" 25 "the prompt's row: 25, below the game's text"
e2e_expect_eq "$(e2e_last_screen | head -n 24)" "$(head -n 24 <<<"$standing")" \
    "rows 1 to 24 of the last screen, unmoved"
GAME_SCREEN=e2e_last_screen
e2e_expect_eq "$(game_field miss_line)" "$GAME_INCORRECT_LINE" "the miss line left on the screen"
e2e_expect_eq "$(game_field box_middle)" "$(printf '\xba    Press Any Key...     \xba')" \
    "the box left on the screen"
GAME_SCREEN=e2e_screen

# Three misses: the third goes to the high-score screen with no box.
e2e_run "$E2E_GAME/vantaborne"
game_open_menu
e2e_keys p
answer_wrong 1 1
e2e_wait_until game_box_shown
e2e_keys Space
answer_wrong 2 2
e2e_wait_until game_box_shown
e2e_keys Space
e2e_wait_until game_question_waits 3
p=$(game_correct_position)
e2e_keys $((p % 4 + 1))
game_expect_high_scores 3 0 0
