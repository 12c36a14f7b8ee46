#!/usr/bin/env bash
# The game's clock stands still while the game cannot be played: stopped with Ctrl-Z, and
# behind the notice of a window too small. A question left so for longer than its first
# countdown step (4 seconds) still waits afterwards with its full bonus and its whole arrow bar,
# and its countdown then goes on as ever.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_player.sh"
E2E_TIMEOUT=20
e2e_start
game_load_key

# The bonus and the bar as they stood when the pause began: 100, 50 marks.
expect_untouched() {
    e2e_wait_until game_question_waits "$1"
    e2e_expect_eq "$(game_field bonus)" 100 "$2: the bonus after the pause"
    e2e_expect_eq "$(game_field arrow_marks)" 50 "$2: the arrow bar after the pause"
}

e2e_run "$E2E_GAME/vantaborne"
game_open_menu
e2e_keys p
e2e_wait_until game_question_waits 1
e2e_keys C-z
e2e_wait_for "Stopped"
sleep 6 # stopped, past the first step
e2e_keys -l "fg"
e2e_keys Enter
expect_untouched 1 "Ctrl-Z"

e2e_resize 80 24
e2e_wait_for "Please make this window larger."
sleep 6 # behind the notice, past the first step
e2e_resize 80 25
expect_untouched 1 "the small window"

# The countdown goes on from there: its first step comes.
bonus_is() { [[ "$(game_field bonus)" == "$1" ]]; }
e2e_wait_until bonus_is 90
e2e_keys q
e2e_wait_for "(P)lay Game"
e2e_keys q
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 0 "exit status"
e2e_expect_restored
