#!/usr/bin/env bash
# The terminal's answers to the questions of start-up arriving a byte at a time, as on a serial
# line at 9600 and at 1200 baud: none of them is taken as a key, so the title stands for its
# whole time, until its prompt comes, and only a key typed then opens the menu.
source "$(dirname "$0")/lib.sh"
e2e_start
E2E_TIMEOUT=20
HERE=$(cd "$(dirname "$0")" && pwd)
for baud in 9600 1200; do
    e2e_run python3 "$HERE/paced_terminal.py" "$baud" ./vantaborne
    e2e_wait_for "Press any key..."
    e2e_screen | grep -qF "(P)lay Game" && e2e_fail "$baud baud: the menu came without a key"
    e2e_keys Space
    e2e_wait_for "(P)lay Game"
    e2e_keys q
    e2e_wait_exit
    e2e_expect_eq "$E2E_STATUS" 0 "$baud baud: exit status"
    e2e_expect_restored
done
