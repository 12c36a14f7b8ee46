#!/usr/bin/env bash
# The game as a player installs it: `cmake --install` into a staging prefix, started from an
# empty folder with XDG_DATA_HOME pointing at a fresh folder. It shows its title from the
# installed pictures, makes the player's own folder with the shipped files, saves a qualifying
# score there (and nowhere else), and shows it again on the next run. --folder with a new
# folder is made ready the same way.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_player.sh"
: "${E2E_BUILD_DIR:?the build folder to install from (set by CMake)}"
e2e_start
game_load_key

stage="$E2E_TMP/stage"
cmake --install "$E2E_BUILD_DIR" --prefix "$stage" >"$E2E_TMP/install.log" ||
    e2e_fail "cmake --install: $(cat "$E2E_TMP/install.log")"
game="$stage/bin/vantaborne"
shipped="$stage/share/vantaborne"
for file in vantaborne; do [[ -x "$stage/bin/$file" ]] || e2e_fail "no bin/$file"; done
for file in 001.scr 001.sci 003.scr monitor.dat highscor.sys; do
    [[ -f "$shipped/$file" ]] || e2e_fail "no share/vantaborne/$file"
done

shipped_sum=$(sha256sum <"$shipped/highscor.sys")

# e2e_run starts programs in $E2E_GAME: here an empty folder, so no rule but XDG's applies.
E2E_GAME="$E2E_TMP/empty"
mkdir "$E2E_GAME"
xdg="$E2E_TMP/xdg"
own="$xdg/vantaborne"

# Both files in FOLDER, the shipped copies, and nothing else.
expect_new_folder() {
    local folder=$1
    e2e_expect_eq "$(ls -A "$folder" | tr '\n' ' ')" "highscor.sys monitor.dat " "files in $folder"
    cmp -s "$folder/monitor.dat" "$shipped/monitor.dat" || e2e_fail "$folder/monitor.dat differs"
    cmp -s "$folder/highscor.sys" "$shipped/highscor.sys" || e2e_fail "$folder/highscor.sys differs"
}

# Correct answers to questions FROM to TO, each closed at its box.
answer_right() {
    local n
    for ((n = $1; n <= $2; n++)); do
        e2e_wait_until game_question_waits "$n"
        e2e_keys "$(game_correct_position)"
        e2e_wait_for "CORRECT"
        e2e_wait_until game_box_shown
        e2e_keys Space
    done
}
# A wrong answer to question N.
answer_wrong() {
    e2e_wait_until game_question_waits "$1"
    e2e_keys $(($(game_correct_position) % 4 + 1))
}

e2e_run env XDG_DATA_HOME="$xdg" "$game"
e2e_wait_for "Vantaborne Trivia Game" # the colour title, read from the installed pictures
expect_new_folder "$own"

# Six quick correct answers beat the shipped tenth place (500); three misses end the game.
e2e_keys Space
e2e_wait_for "(P)lay Game"
e2e_keys p
answer_right 1 6
for n in 7 8; do
    answer_wrong $n
    e2e_wait_for "INCORRECT"
    e2e_wait_until game_box_shown
    e2e_keys Space
done
answer_wrong 9 # the last free miss: straight to the high scores
e2e_wait_until game_high_scores_wait
score=$(game_trim "$(game_text 5 65 8)")
((score > 500)) || e2e_fail "the score $score does not beat the shipped tenth place"
game_expect_high_scores 9 6 "$score" # enters the name "Tester", then quits from the menu
grep -qF "Tester" "$own/highscor.sys" || e2e_fail "the score is not saved in $own"
e2e_expect_eq "$(ls -A "$E2E_GAME")" "" "files written in the current directory"
e2e_expect_eq "$(sha256sum <"$shipped/highscor.sys")" "$shipped_sum" "the installed table"

# The next run finds the player's folder as it left it.
e2e_run env XDG_DATA_HOME="$xdg" "$game"
e2e_wait_for "Vantaborne Trivia Game"
e2e_keys Space
e2e_wait_for "(H)ighscores"
e2e_keys h
e2e_wait_for "Tester"
e2e_keys Space
e2e_wait_for "(Q)uit to DOS"
e2e_keys q
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 0 "exit status of the second run"

# --folder with a folder that does not exist yet: made, and given the shipped files.
named="$E2E_TMP/named/saves"
e2e_run env XDG_DATA_HOME="$xdg" "$game" --folder "$named"
e2e_wait_for "Vantaborne Trivia Game"
expect_new_folder "$named"
e2e_keys Space
e2e_wait_for "(H)ighscores"
e2e_keys h
e2e_wait_for "Malachor Dusk" # the shipped table's tenth place, not the player's own folder
e2e_screen | grep -qF "Tester" && e2e_fail "--folder showed the other folder's table"
e2e_keys Space
e2e_wait_for "(Q)uit to DOS"
e2e_keys q
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 0 "exit status with --folder"
e2e_expect_restored
