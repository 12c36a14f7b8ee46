#!/usr/bin/env bash
# A window smaller than 80 x 25 gets a notice instead of a cut-up game; the game appears whole
# as soon as the window is large enough, and the notice comes back when it shrinks again.
source "$(dirname "$0")/lib.sh"
e2e_start 60 20

notice="Please make this window larger."
e2e_run "$E2E_CHECK_SCREEN"
e2e_wait_for "$notice"
e2e_wait_for "it has 60 x 20"
e2e_screen | grep -qF "TERMINAL CHECK" && e2e_fail "the game shows in a small window"

# size     what shows
steps=(
    "80 25   game"
    "79 25   notice"
    "80 24   notice"
    "100 30  game"
    "70 40   notice"
    "80 25   game"
)
for step in "${steps[@]}"; do
    read -r columns rows expected <<<"$step"
    e2e_resize "$columns" "$rows"
    if [[ "$expected" == game ]]; then
        e2e_wait_for "TERMINAL CHECK"
        e2e_wait_gone "$notice"
        e2e_expect_eq "$(e2e_row 1 | cut -c1-25)" "VANTABORNE TERMINAL CHECK" "row 1 at $columns x $rows"
        e2e_expect_eq "$(e2e_row 24 | cut -c75-80)" "END 24" "row 24 at $columns x $rows"
        e2e_expect_eq "$(e2e_row 25 | cut -c1)" "<" "row 25 at $columns x $rows"
        e2e_expect_eq "$(e2e_row 25 | cut -c80)" ">" "row 25, column 80 at $columns x $rows"
    else
        e2e_wait_for "it has $columns x $rows"
        e2e_wait_gone "TERMINAL CHECK"
    fi
done

# Keys still reach the game, and it ends as usual.
e2e_keys k
e2e_wait_for "KEYS: 107"
e2e_keys q
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 0 "exit status"
e2e_expect_restored
