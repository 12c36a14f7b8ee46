#!/usr/bin/env bash
# Started without a terminal on standard input or output, the game says so on standard error
# and ends with status 2, leaving the terminal alone.
source "$(dirname "$0")/lib.sh"
e2e_start

# Without any terminal at all.
status=0
"$E2E_GAME/vantaborne" </dev/null >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
e2e_expect_eq "$status" 2 "exit status with no terminal"
grep -q "terminal" "$E2E_TMP/err" || e2e_fail "no message on standard error: $(cat "$E2E_TMP/err")"
[[ ! -s "$E2E_TMP/out" ]] || e2e_fail "wrote to standard output: $(cat "$E2E_TMP/out")"

# From a terminal, with one of the two redirected.
for redirect in '</dev/null' '>out.txt'; do
    e2e_run bash -c "exec ./vantaborne $redirect 2>err.txt"
    e2e_wait_exit
    e2e_expect_eq "$E2E_STATUS" 2 "exit status with $redirect"
    grep -q "terminal" "$E2E_GAME/err.txt" || e2e_fail "no message with $redirect"
    e2e_expect_restored
done
