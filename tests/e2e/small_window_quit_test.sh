#!/usr/bin/env bash
# The game started in a window of 80 x 24, the size a desktop's terminal opens with: the
# notice says what it needs and how to quit, and Q ends the game from it at once, even at the
# title, where any other key only leads on to the menu.
source "$(dirname "$0")/lib.sh"
e2e_start 80 24

e2e_run "$E2E_GAME/vantaborne"
e2e_wait_for "Please make this window larger."
e2e_expect_rows "2|The game needs 80 x 25; it has 80 x 24." "3|Press Q to quit (or Ctrl-C)."
e2e_keys q
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 0 "exit status after q at the notice"
e2e_expect_restored
