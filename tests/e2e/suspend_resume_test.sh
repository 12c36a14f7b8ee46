#!/usr/bin/env bash
# Ctrl-Z gives the terminal back to the shell as it was; fg takes it again and repaints the
# whole screen over whatever the shell wrote meanwhile.
source "$(dirname "$0")/lib.sh"
e2e_start

e2e_run "$E2E_CHECK_SCREEN"
e2e_wait_for "KEYS:"
e2e_keys C-z
e2e_wait_for "Stopped"
e2e_keys -l "stty -g > '$E2E_TMP/stty.stopped'"
e2e_keys Enter
e2e_wait_until test -s "$E2E_TMP/stty.stopped"
e2e_expect_eq "$(cat "$E2E_TMP/stty.stopped")" "$(cat "$E2E_TMP/stty.before")" "stty -g while stopped"
e2e_expect_eq "$(e2e_flag cursor_flag)" 1 "cursor while stopped"
e2e_expect_eq "$(e2e_flag wrap_flag)" 1 "wrap while stopped"

e2e_keys -l "fg"
e2e_keys Enter
e2e_wait_gone "Stopped"
e2e_wait_for "KEYS:"
e2e_expect_eq "$(e2e_row 1 | cut -c1-25)" "VANTABORNE TERMINAL CHECK" "row 1 after fg"
e2e_expect_eq "$(e2e_row 24 | cut -c75-80)" "END 24" "row 24 after fg"
e2e_expect_eq "$(e2e_row 25 | cut -c80)" ">" "row 25 after fg"
e2e_expect_eq "$(e2e_flag cursor_flag)" 0 "cursor after fg"
e2e_expect_eq "$(e2e_flag wrap_flag)" 0 "wrap after fg"
# Raw mode again: a key arrives at once, unechoed.
e2e_keys k
e2e_wait_for "KEYS: 107"

e2e_keys q
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 0 "exit status"
e2e_expect_restored
