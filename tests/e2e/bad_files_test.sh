#!/usr/bin/env bash
# Hand-made bad data files, each put in a fresh copy of the game folder and run through the
# real game: a file that cannot be used ends in the error screen with its code (readable after
# the end, exit status 1) and a file that can still be read shows the screen it belongs to.
# Never a crash or a hang, and the terminal always comes back as it was found. No bad file is
# changed by the run.
source "$(dirname "$0")/lib.sh"
export LC_ALL=C

# ---- makers: each writes one bad file in place of FILE
# Nothing at all.
make_empty() { : >"$1"; }
# Bytes of every value but the three that end a field (CR, comma, double quote), over and
# over, with no line end.
make_binary() {
    local once="" b
    for ((b = 0; b < 256; ++b)); do
        ((b == 13 || b == 44 || b == 34)) || once+=$(printf '\\%03o' "$b")
    done
    for _ in 1 2 3 4 5 6 7 8; do printf "$once"; done >"$1"
}
# Bytes of a picture file where a number is expected: no number, so display mode 0.
make_garbage() { printf '\211PNG\r\n\032\n\000\000\000\rIHDR' >"$1"; }
# A number other than 0 and 1: no title picture at all.
make_mode_seven() { printf '7\r\n' >"$1"; }
# The image cut in the middle of its data.
make_truncated() { head -c 2000 "$E2E_GAME_DIR/$(basename "$1")" >"$1"; }
# The image cut inside its header.
make_header_only() { head -c 4 "$E2E_GAME_DIR/$(basename "$1")" >"$1"; }
# The image followed by a megabyte of bytes that are never read.
make_oversized() {
    { cat "$E2E_GAME_DIR/$(basename "$1")"; head -c 1048576 /dev/zero | tr '\0' '\377'; } >"$1"
}
# The image's length field says 65535 bytes, and 4000 follow.
make_huge_length() {
    { head -c 5 "$E2E_GAME_DIR/$(basename "$1")"; printf '\377\377'
      tail -c +8 "$E2E_GAME_DIR/$(basename "$1")"; } >"$1"
}
# 10,000 lines: ten places of "PLAYER k" and points, then the same again and again; some
# 150 KB, far longer than any table (a table is read to 4 KiB at most).
make_ten_thousand_lines() {
    local k
    for ((k = 0; k < 5000; ++k)); do printf 'PLAYER %d\r\n %d \r\n' $((k % 10 + 1)) $((9000 - 100 * (k % 10))); done >"$1"
}
# One line of 10 MB with no line end.
make_endless_line() { head -c 10485760 /dev/zero | tr '\0' 'A' >"$1"; }
# Ten places whose names and points hold NUL bytes.
make_nul_bytes() {
    local k
    for ((k = 1; k <= 10; ++k)); do printf 'NUL\000NAME%d\r\n %d\000 \r\n' "$k" $((1100 - 100 * k)); done >"$1"
}
make_missing() { rm -f "$1"; }
# A folder where the file should be.
make_folder() { rm -f "$1"; mkdir "$1"; }
# A named pipe with nobody writing to it: opening it to read would wait for ever.
make_fifo() { rm -f "$1"; mkfifo "$1"; }
# A link to a device that never ends.
make_endless_device() { rm -f "$1"; ln -s /dev/zero "$1"; }

# ---- the cases
# name               file          maker                  screen  expected
#   screen: start (the game's first screen), instructions or scores (reached from the menu)
#   expected: "error NN", or a text that the right screen shows
cases=(
    "empty-display        monitor.dat   make_empty             start         error 62"
    "binary-display       monitor.dat   make_binary            start         picture"
    "garbage-display      monitor.dat   make_garbage           start         picture"
    "display-mode-seven   monitor.dat   make_mode_seven        start         prompt-only"
    "folder-display       monitor.dat   make_folder            start         error 75"
    "fifo-display         monitor.dat   make_fifo              start         error 75"
    "truncated-title      001.scr       make_truncated         start         error 62"
    "header-only-title    001.scr       make_header_only       start         error 62"
    "empty-title          001.scr       make_empty             start         error 62"
    "oversized-title      001.scr       make_oversized         start         picture"
    "huge-length-title    001.scr       make_huge_length       start         error 62"
    "missing-title        001.scr       make_missing           start         error 53"
    "truncated-help       003.scr       make_truncated         instructions  error 62"
    "oversized-help       003.scr       make_oversized         instructions  HOW TO PLAY VANTABORNE TRIVIA"
    "huge-length-help     003.scr       make_huge_length       instructions  error 62"
    "missing-help         003.scr       make_missing           instructions  error 53"
    "binary-scores        highscor.sys  make_binary            scores        error 62"
    "ten-thousand-lines   highscor.sys  make_ten_thousand_lines scores       error 62"
    "endless-line         highscor.sys  make_endless_line      scores        error 62"
    "nul-bytes            highscor.sys  make_nul_bytes         scores        NUL NAME10"
    "empty-scores         highscor.sys  make_empty             scores        error 62"
    "missing-scores       highscor.sys  make_missing           scores        error 53"
    "folder-scores        highscor.sys  make_folder            scores        error 75"
    "fifo-scores          highscor.sys  make_fifo              scores        error 75"
    "endless-scores       highscor.sys  make_endless_device    scores        error 75"
    "fifo-help            003.scr       make_fifo              instructions  error 75"
    "folder-help          003.scr       make_folder            instructions  error 75"
)

e2e_start
pristine="$E2E_TMP/pristine"
cp -R "$E2E_GAME/." "$pristine/"

# Waits for the menu after the title picture (any key ends the title).
to_menu() {
    e2e_wait_for "Vantaborne Trivia Game"
    e2e_keys Space
    e2e_wait_for ">(P)lay Game"
}

# The fingerprint of a path: its bytes' checksum, or what kind of thing it is.
fingerprint() {
    if [[ -f $1 ]]; then md5sum <"$1"; elif [[ -e $1 ]]; then echo other; else echo missing; fi
}

for entry in "${cases[@]}"; do
    read -r name file maker screen expected <<<"$entry"
    rm -rf "${E2E_GAME:?}"/*
    cp -R "$pristine/." "$E2E_GAME/"
    "$maker" "$E2E_GAME/$file"
    before=$(fingerprint "$E2E_GAME/$file")

    e2e_run ./vantaborne
    case "$screen" in
    instructions) to_menu; e2e_keys i ;;
    scores) to_menu; e2e_keys h ;;
    esac

    case "$expected" in
    error*)
        e2e_wait_exit
        e2e_expect_eq "$E2E_STATUS" 1 "$name: exit status"
        e2e_expect_eq "$(e2e_last_row 1 | sed 's/ *$//')" "An Error has been found!" "$name: row 1"
        e2e_expect_eq "$(e2e_last_row 3 | sed 's/ *$//')" "Error:  ${expected#error }" "$name: the code"
        ;;
    *)
        case "$expected" in
        picture) e2e_wait_for "Vantaborne Trivia Game" ;;
        prompt-only)
            e2e_wait_for "Press any key..."
            [[ -z "$(e2e_screen | grep -v 'Press any key...' | tr -d ' \n')" ]] ||
                e2e_fail "$name: a picture beside the prompt"
            ;;
        *) e2e_wait_for "$expected" ;;
        esac
        [[ "$screen" == scores ]] && e2e_wait_for "Press any key..."
        e2e_keys Space
        [[ "$screen" == start ]] || e2e_wait_gone "$expected"
        e2e_wait_for ">(P)lay Game"
        e2e_keys q
        e2e_wait_exit
        e2e_expect_eq "$E2E_STATUS" 0 "$name: exit status"
        ;;
    esac
    e2e_expect_restored
    e2e_expect_plain_colours
    e2e_expect_eq "$(fingerprint "$E2E_GAME/$file")" "$before" "$name: the bad file afterwards"
    echo "ok: $name"
done
exit 0
