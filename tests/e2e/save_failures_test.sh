#!/usr/bin/env bash
# A game that earns a place, played in the real game, whose high-score save meets a folder
# that is read-only: the error screen shows the failure's code, the old high-score file is
# still there whole and nothing else is left beside it. On a disk that is full but for the old
# table's own space the table is rewritten in place, and on a small disk with room it is
# replaced; both save the new table (with the saves' lock file left beside it). The folders are
# mounted in a mount namespace of the game's own (unshare -m), which needs root.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_player.sh"

if ! unshare -m true 2>/dev/null; then
    echo "SKIP: no mount namespace of our own here (unshare -m needs root)"
    exit 77
fi

e2e_start
game_load_key

# Ten places of 0 points: any game with one right answer earns a place.
for ((k = 1; k <= 10; ++k)); do printf 'KEEPER %d\r\n 0 \r\n' "$k"; done >"$E2E_GAME/highscor.sys"
old_table=$(md5sum <"$E2E_GAME/highscor.sys")

# Plays one right answer and then three wrong ones, and types a name for the place earned.
play_to_a_place() {
    e2e_wait_for "Vantaborne Trivia Game"
    e2e_keys Space
    e2e_wait_for ">(P)lay Game"
    e2e_keys p
    local question right
    for question in 1 2 3 4; do
        e2e_wait_until game_question_waits "$question"
        right=$(game_correct_position)
        if ((question == 1)); then e2e_keys "$right"; else e2e_keys $((right % 4 + 1)); fi
        ((question == 4)) && break
        e2e_wait_until game_box_shown
        e2e_keys Space
    done
    e2e_wait_for "Enter Name:"
    e2e_keys -l ROBIN
    e2e_keys Enter
}

# The game runs in a folder of its own mounts; what is left there is copied out at the end.
# (After the mount, "cd" again: the shell's working folder is still the one beneath it.)
read_only='mount --bind . . && mount -o remount,bind,ro . && cd "$PWD" &&
    ./vantaborne; s=$?; cp highscor.sys ../after.sys; ls -A | grep -v '^vantaborne$' > ../after.list; exit $s'
small_disk() { # $1: fill the disk first (1) or not (0)
    echo "mkdir -p ../small && mount -t tmpfs -o size=64k tmpfs ../small &&
    cp monitor.dat 001.scr 001.sci 003.scr highscor.sys ../small/ && cd ../small &&
    { [ $1 = 0 ] || head -c 100000000 /dev/zero > filler 2>/dev/null; [ $1 = 0 ] || test -s filler; } &&
    ../game/vantaborne; s=\$?; cp highscor.sys ../after.sys; ls -A | grep -v '^filler\$' > ../after.list; exit \$s"
}

# name        script                 expected: "error NN" or "saved"
cases=(
    "read-only  read_only              error 70"
    "full-disk  small_disk_full        saved"
    "room       small_disk_room        saved"
)
for entry in "${cases[@]}"; do
    read -r name script expected <<<"$entry"
    case "$script" in
    read_only) body=$read_only ;;
    small_disk_full) body=$(small_disk 1) ;;
    small_disk_room) body=$(small_disk 0) ;;
    esac
    rm -f "$E2E_TMP/after.sys" "$E2E_TMP/after.list"
    e2e_run unshare -m sh -c "$body"
    play_to_a_place
    if [[ $expected == error* ]]; then
        e2e_wait_exit
        e2e_expect_eq "$E2E_STATUS" 1 "$name: exit status"
        e2e_expect_eq "$(e2e_last_row 1 | sed 's/ *$//')" "An Error has been found!" "$name: row 1"
        e2e_expect_eq "$(e2e_last_row 3 | sed 's/ *$//')" "Error:  ${expected#error }" "$name: the code"
        e2e_expect_eq "$(md5sum <"$E2E_TMP/after.sys")" "$old_table" "$name: the old table"
    else
        e2e_wait_for "Press any key..."
        e2e_keys Space
        e2e_wait_for ">(P)lay Game"
        e2e_keys q
        e2e_wait_exit
        e2e_expect_eq "$E2E_STATUS" 0 "$name: exit status"
        grep -q "^ROBIN"$'\r'"\$" "$E2E_TMP/after.sys" || e2e_fail "$name: the new place was not saved"
        e2e_expect_eq "$(grep -c '^KEEPER' "$E2E_TMP/after.sys")" 9 "$name: the places kept"
    fi
    files="001.sci 001.scr 003.scr highscor.sys monitor.dat "
    [[ $expected == saved ]] && files=".highscor.lock $files"
    e2e_expect_eq "$(LC_ALL=C sort <"$E2E_TMP/after.list" | tr '\n' ' ')" "$files" \
        "$name: the files left in the folder"
    e2e_expect_restored
    e2e_expect_plain_colours
    echo "ok: $name"
done
e2e_expect_eq "$(md5sum <"$E2E_GAME/highscor.sys")" "$old_table" "the table in the game folder"
exit 0
