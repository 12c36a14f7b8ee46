#!/usr/bin/env bash
# A game folder with a volume of its own: its title in the menu, its questions asked, a right
# answer scored, and the score saved in that folder's high-score table.
source "$(dirname "$0")/lib.sh"
e2e_start

# A hundred invented questions; the right answer of each is the only one saying "right".
{
    echo 'title = "Harbour Quiz"'
    for ((k = 1; k <= 100; ++k)); do
        echo
        echo '[[question]]'
        echo 'category = "HARBOUR LIGHTS"'
        echo "question = \"Which lamp is lit on night $k?\""
        echo 'answers = ["The right lamp", "The wrong lamp", "The green lamp", "The red lamp"]'
        echo 'remark = ["The keeper lights it at dusk."]'
    done
} >"$E2E_GAME/questions.toml"
# Every place below any score, so the game's score takes place 1.
table=""
for k in 1 2 3 4 5 6 7 8 9 10; do
    table+="Nobody\r\n-1 \r\n"
done
printf "$table" >"$E2E_GAME/highscor.sys"

e2e_run "$E2E_GAME/vantaborne"
e2e_wait_for "Vantaborne" # the title picture is the folder's, as ever
e2e_keys Space
e2e_wait_for "Harbour Quiz"
e2e_keys p

screen_has() { e2e_screen | grep -qF -- "$1"; }
# The key of the answer whose text is $1, from its row's "N. " at column 6.
key_of() {
    local row
    for row in 11 12 13 14; do
        if e2e_row "$row" | grep -qF -- "$1"; then
            echo $((row - 10))
            return
        fi
    done
    e2e_fail "no answer \"$1\" on rows 11 to 14"
}

e2e_wait_for "Enter Answer (1-4)?"
screen_has "HARBOUR LIGHTS" || e2e_fail "the volume's category is not shown"
screen_has "Which lamp is lit on night" || e2e_fail "the volume's question is not shown"
e2e_keys "$(key_of "The right lamp")"
e2e_wait_for "The keeper lights it at dusk."
e2e_wait_for "Press Any Key..."
e2e_keys Space
# Three wrong answers use up the free misses and end the game.
for miss in 1 2 3; do
    e2e_wait_for "Enter Answer (1-4)?"
    e2e_keys "$(key_of "The wrong lamp")"
    [[ $miss == 3 ]] && break
    e2e_wait_for "Press Any Key..."
    e2e_keys Space
    e2e_wait_gone "Press Any Key..."
done
e2e_wait_for "Enter Name:"
score=$(e2e_row 5 | sed -n 's/.*Score: *\(-\?[0-9]*\).*/\1/p')
[[ "$score" -gt 0 ]] || e2e_fail "the right answer scored nothing: '$score'"
e2e_keys -l 'Keeper'
e2e_keys Enter
e2e_wait_for "Press any key..."
head -c 20 "$E2E_GAME/highscor.sys" | grep -qa "Keeper" || e2e_fail "place 1 of the folder's table: $(head -c 40 "$E2E_GAME/highscor.sys" | od -c)"
printf 'Keeper\r\n %s \r\n' "$score" >"$E2E_TMP/first.sys"
cmp -n 12 "$E2E_TMP/first.sys" "$E2E_GAME/highscor.sys" || e2e_fail "place 1 is not Keeper with $score"

e2e_keys Space
e2e_wait_for "Harbour Quiz"
e2e_keys q
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 0 "exit status"
e2e_expect_restored

# A broken volume stops the game before the title, the terminal untouched, every problem on
# standard error with its line.
sed -i 's/^title = .*/title = 7/; 0,/^category = .*/s//category = ""/' "$E2E_GAME/questions.toml"
e2e_run bash -c 'exec "$1" 2>"$2"' run "$E2E_GAME/vantaborne" "$E2E_TMP/errors"
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 1 "exit status of a broken volume"
e2e_expect_restored
e2e_expect_eq "$(cat "$E2E_TMP/errors")" \
    "$(printf '%s\n' 'questions.toml:1: the title must be a text in double quotes' \
                     "questions.toml:4: question 1's category is empty")" "the problems reported"

# An author's folder holding nothing but a volume is a game of its own at every start: the
# author's loop of write, start, read the problem, mend, start.
author="$E2E_TMP/my-volume"
mkdir "$author"
sed 's/^title = .*/title = "Author Quiz"/' "$E2E_GAME/questions.toml" >"$author/questions.toml"
# First a start that refuses it: its problems on standard error, the first one as the tool's
# check says it, and nothing put in the folder.
e2e_run bash -c 'cd "$1" && exec "$2" 2>"$3"' run "$author" "$E2E_GAME_DIR/vantaborne" "$E2E_TMP/refused"
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 1 "exit status of the refused start"
e2e_expect_restored
(cd "$author" && "$E2E_VOLUME_TOOL" check questions.toml 2>"$E2E_TMP/checked" >/dev/null) || true
e2e_expect_eq "$(head -1 "$E2E_TMP/refused")" "questions.toml:4: question 1's category is empty" \
    "the first problem of the refused start"
e2e_expect_eq "$(head -1 "$E2E_TMP/refused")" "$(head -1 "$E2E_TMP/checked")" \
    "the first problem as vantaborne-volume check says it"
e2e_expect_eq "$(ls -A "$author" | tr '\n' ' ')" "questions.toml " "the folder after the refused start"

# Mended, it plays, and so it does at the next start, with what the first one left there: the
# title drawn in block letters on the title screen (the folder has no picture of its own), the
# title in the menu, and a table of its own that holds none of the series' names.
sed -i '0,/^category = ""/s//category = "FIXED"/' "$author/questions.toml"
for start in first second; do
    e2e_run bash -c 'cd "$1" && exec "$2"' run "$author" "$E2E_GAME_DIR/vantaborne"
    e2e_wait_for "╡ Author Quiz ╞"
    e2e_screen | grep -qF "█▀▀█ █  █ ▀█▀ █  █ █▀▀█ █▀▀█" || e2e_fail "$start start: no block letters"
    e2e_keys Space
    e2e_wait_for "Author Quiz"
    e2e_keys h
    e2e_wait_for "Press any key..."
    ! e2e_screen | grep -q "Oswin" || e2e_fail "$start start: the series' names in the volume's table"
    e2e_keys Space
    e2e_wait_for "Author Quiz"
    e2e_keys q
    e2e_wait_exit
    e2e_expect_eq "$E2E_STATUS" 0 "exit status of the $start start in the author's folder"
    e2e_expect_eq "$(ls "$author" | sort | tr '\n' ' ')" "highscor.sys monitor.dat questions.toml " \
        "the author's folder after the $start start"
done
