#!/usr/bin/env bash
# Keys typed while the program is busy are all read afterwards, in the order typed.
source "$(dirname "$0")/lib.sh"
e2e_start

e2e_run "$E2E_CHECK_SCREEN"
e2e_wait_for "KEYS:"
e2e_keys b
e2e_wait_for "BUSY"
e2e_keys 3 1 2 z Enter
e2e_wait_for "IDLE"
e2e_wait_for "KEYS: 51 49 50 122 13"
e2e_keys q
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 0 "exit status"
e2e_expect_restored
