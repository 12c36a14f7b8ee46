#!/usr/bin/env bash
# Character sets and widths, in xterm: with LANG=C (an 8-bit terminal) the menu comes out
# with the same lines and letters as in UTF-8, drawn through DEC Special Graphics, and no
# byte of it is taken as a control; with ambiguous-width characters two columns wide
# (-cjk_width) the game ends at once with a message naming the setting, the terminal as it
# was found, the lines it showed before the game still there.
source "$(dirname "$0")/lib.sh"
term_start_x
term_need xterm
picture="$TERM_TMP/game/001.scr"

menu_in() { # menu_in NAME LOCALE CHECK: the menu, then xshot.py CHECK on it
    local name=$1 locale=$2 check=$3
    LANG="$locale" LC_ALL="$locale" term_xterm "$name" -e "$TERM_RUN"
    term_shot no-colour "$TERM_BACKGROUND"
    term_keys space
    term_shot changed "$picture"
    term_shot no-colour "$TERM_BACKGROUND"
    term_shot "$check" "$TERM_TMP/menu.pixels"
    term_keys q
    term_wait_exit
}
# The same screen in both: lines, letters and colours.
menu_in vantaborne-utf8 C.UTF-8 save
menu_in vantaborne-8bit C like

# The shell's earlier lines stay: the width is asked before anything is cleared.
printf '\033[31m\xe2\x96\x88\xe2\x96\x88\xe2\x96\x88\033[0m\r\n' >"$TERM_TMP/before"
name=vantaborne-cjk
LANG=C.UTF-8 LC_ALL=C.UTF-8 term_xterm "$name" -cjk_width -e "$TERM_RUN_STAY"
term_wait_exit 1
grep -q "two columns wide" "$TERM_TMP/stderr" || term_fail "no message: $(cat "$TERM_TMP/stderr")"
grep -q "ambiguous-width" "$TERM_TMP/stderr" || term_fail "the setting is not named"
term_shot cell 1 1 cd0000 --timeout 5 # the red line written before the game
