#!/usr/bin/env bash
# Character sets and widths, in xterm: with LANG=C (an 8-bit terminal) the menu comes out
# with the same lines and letters as in UTF-8, drawn through DEC Special Graphics, and no
# byte of it is taken as a control; with ambiguous-width characters two columns wide
# (-cjk_width) the game ends at once with a message naming the setting, the terminal as it
# was found.
source "$(dirname "$0")/lib.sh"
term_start_x
term_need xterm
picture="$TERM_TMP/game/001.scr"

menu_in() { # menu_in NAME LOCALE: the menu's pixels into $TERM_TMP/NAME.pixels
    local name=$1 locale=$2
    LANG="$locale" LC_ALL="$locale" term_xterm "$name" -e "$TERM_RUN"
    term_shot no-colour "$TERM_BACKGROUND"
    term_keys space
    term_shot changed "$picture"
    term_shot no-colour "$TERM_BACKGROUND"
    term_shot save "$TERM_TMP/$name.pixels"
    term_keys q
    term_wait_exit
}
menu_in vantaborne-utf8 C.UTF-8
menu_in vantaborne-8bit C
# The same screen: lines, letters and colours; only the double lines of the boxes come out
# single in the DEC set.
python3 - "$TERM_TMP/vantaborne-utf8.pixels" "$TERM_TMP/vantaborne-8bit.pixels" <<'PY'
import sys
a, b = (open(p, "rb").read() for p in sys.argv[1:])
assert len(a) == len(b), "the two windows differ in size"
differ = sum(1 for i in range(8, len(a), 4) if a[i:i + 3] != b[i:i + 3])
share = differ / ((len(a) - 8) / 4)
print(f"{share:.2%} of the pixels differ between UTF-8 and the 8-bit set")
sys.exit(0 if share < 0.02 else 1)
PY

name=vantaborne-cjk
LANG=C.UTF-8 LC_ALL=C.UTF-8 term_xterm "$name" -cjk_width -e "$TERM_RUN"
term_wait_exit 1
grep -q "two columns wide" "$TERM_TMP/stderr" || term_fail "no message: $(cat "$TERM_TMP/stderr")"
grep -q "ambiguous-width" "$TERM_TMP/stderr" || term_fail "the setting is not named"
