#!/usr/bin/env bash
# Keys pressed in a real terminal reach the program as the PC keyboard gives them, each at
# once (a lone Escape after its short wait for the rest of a sequence), and keys typed while
# the program is busy are all read afterwards in the order typed.
source "$(dirname "$0")/lib.sh"
e2e_start

e2e_run "$E2E_CHECK_SCREEN"
e2e_wait_for "KEYS:"

# tmux key   shown as   (the check screen lists each key's code; 0:n is extended key n)
cases=(
    "Escape     27"
    "Up         0:72"
    "Down       0:80"
    "Left       0:75"
    "Right      0:77"
    "Home       0:71"
    "F1         0:59"
    "F12        0:134"
    "BSpace     8"
    "Enter      13"
    "é          130"
)
shown=""
for entry in "${cases[@]}"; do
    read -r key code <<<"$entry"
    e2e_keys "$key"
    shown+=" $code"
    e2e_wait_for "KEYS:$shown"
done
e2e_expect_eq "$(e2e_row 5)" "KEYS:$shown" "row 5"

# Type-ahead: keys typed while the program does not read them, an escape sequence and a lone
# Escape among them.
e2e_keys b
e2e_wait_for "BUSY"
e2e_keys 3 1 Up 2 z Enter Escape
e2e_wait_for "IDLE"
e2e_wait_for "KEYS:$shown 51 49 0:72 50 122 13 27"

e2e_keys q
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 0 "exit status"
e2e_expect_restored
