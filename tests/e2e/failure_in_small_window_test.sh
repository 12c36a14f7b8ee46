#!/usr/bin/env bash
# A failure in a window too small for the whole game screen (80 x 24, without "monitor.dat"):
# once the program has ended, its error screen stands as far as it fits in place of the
# notice, and standard error tells the code and its meaning, once, on the line below it. Nothing the
# terminal answered at start-up reaches the shell.
source "$(dirname "$0")/lib.sh"
e2e_start 80 24
rm "$E2E_GAME/monitor.dat"

message="vantaborne: error 53: the file to be read does not exist"
e2e_run ./vantaborne
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 1 "exit status after the error screen"
e2e_expect_restored
e2e_wait_for "$message"
# The error screen's 24 rows, then on the line below it the message, then the prompt.
prompt=$(e2e_prompt_row)
e2e_expect_eq "$(e2e_row $((prompt - 1)))" "$message" "the line above the prompt"
last=$(e2e_last_screen 24 1)
# row  text (the contact lines follow on rows 11 to 14)
expected_rows=(
    "1|An Error has been found!"
    "3|Error:  53"
    "4|Error Line:  0"
    "9|address."
)
for entry in "${expected_rows[@]}"; do
    row=${entry%%|*}
    e2e_expect_eq "$(sed -n "${row}p" <<<"$last" | sed 's/ *$//')" "${entry#*|}" "row $row"
done
e2e_screen | grep -qF "Please make this window larger." && e2e_fail "the notice was left standing"
e2e_expect_plain_colours

# The message is standard error's alone.
e2e_run bash -c './vantaborne 2>stderr.txt'
e2e_wait_exit
e2e_expect_eq "$(cat "$E2E_GAME/stderr.txt")" "$message" "standard error"
e2e_screen | grep -qF "$message" && e2e_fail "the message went to standard output too"
exit 0
