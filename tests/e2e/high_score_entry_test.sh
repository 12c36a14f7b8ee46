#!/usr/bin/env bash
# A game that earns a place in the high-score table, played in a real terminal: the name is
# typed (a comma, a letter outside ASCII and a trailing blank in it), the table's rows are
# redrawn with it, the file on disk holds it byte for byte, and the next run shows it again.
source "$(dirname "$0")/lib.sh"
e2e_start

# Places 1 to 9 out of any game's reach and place 10 below every score, so that whatever the
# game scores it takes place 10, and nothing depends on which answers happen to be right.
table=""
for k in 1 2 3 4 5 6 7 8 9; do
    table+="Keeper $k\r\n $((21000 - 1000 * k)) \r\n"
done
printf "${table}Last\r\n-1 \r\n" >"$E2E_GAME/highscor.sys"
chmod 0640 "$E2E_GAME/highscor.sys"
echo 1 >"$E2E_GAME/monitor.dat" # the colour title, whose picture names the game

e2e_run "$E2E_GAME/vantaborne"
e2e_wait_for "Vantaborne"
e2e_keys Space
e2e_wait_for "(Q)uit to DOS"
e2e_keys p

# Answer "1" to every question until the misses run out and the high-score screen opens.
screen_has() { e2e_screen | grep -qF -- "$1"; }
question_or_end() { screen_has "Enter Answer (1-4)?" || screen_has "Congratulations!"; }
box_or_end() { screen_has "Press Any Key..." || screen_has "Congratulations!"; }
for ((question = 1; question <= 100; ++question)); do
    e2e_wait_until question_or_end
    screen_has "Congratulations!" && break
    e2e_keys 1
    e2e_wait_until box_or_end
    screen_has "Congratulations!" && break
    e2e_keys Space
    e2e_wait_gone "Press Any Key..."
done
e2e_wait_for "Enter Name:"
score=$(e2e_row 5 | sed -n 's/.*Score: *\(-\?[0-9]*\).*/\1/p')
[[ -n "$score" ]] || e2e_fail "no score on row 5"

# Typed as UTF-8; the terminal hands the game the code page 437 byte of the é (130).
e2e_keys -l 'Zé, Ann '
e2e_wait_for "Enter Name: Zé, Ann"
e2e_keys Enter
e2e_wait_for "Press any key..."

# The rows are redrawn: place 10 holds the new entry, place 9 is as it was.
row_with() { # name points -> the row as the box shows it, name from column 13, points from 63
    local LC_ALL=C.UTF-8 # to count the é as one column
    local name=$1 points=" $2 "
    printf '          │ %s%*s%s%*s│' "$name" $((50 - ${#name})) "" "$points" $((7 - ${#points})) ""
}
e2e_expect_eq "$(e2e_row 20)" "$(row_with 'Zé, Ann ' "$score")" "row 20 after the entry"
e2e_expect_eq "$(e2e_row 19)" "$(row_with 'Keeper 9' 12000)" "row 19 after the entry"

# The file: the nine places untouched, the new name between quotes (it holds a comma and
# ends with a blank), its é as the one byte 130.
printf "${table}\"Z\x82, Ann \"\r\n %s \r\n" "$score" >"$E2E_TMP/expected.sys"
cmp "$E2E_TMP/expected.sys" "$E2E_GAME/highscor.sys" ||
    e2e_fail "highscor.sys: $(od -c "$E2E_GAME/highscor.sys" | tail -n 6)"
[[ $(ls -A "$E2E_GAME" | grep -c 'highscor\.sys') == 1 ]] || e2e_fail "a second high-score file remains"
e2e_expect_eq "$(stat -c %a "$E2E_GAME/highscor.sys")" 640 "the file's permissions"

e2e_keys Space
e2e_wait_for "(Q)uit to DOS"
e2e_keys q
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 0 "exit status"
e2e_expect_restored

# The next run reads the name back whole.
e2e_run "$E2E_GAME/vantaborne"
e2e_wait_for "Vantaborne"
e2e_keys Space
e2e_wait_for "(Q)uit to DOS"
e2e_keys h
e2e_wait_for "Press any key..."
e2e_expect_eq "$(e2e_row 20)" "$(row_with 'Zé, Ann ' "$score")" "row 20 on the next run"
e2e_keys Space
e2e_wait_for "(Q)uit to DOS"
e2e_keys q
e2e_wait_exit
e2e_expect_restored
