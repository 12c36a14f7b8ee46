#!/usr/bin/env bash
# The game in xterm: plain (its bitmap font), with an Xft font (-fa) and as a VT220 (-ti vt220,
# a shorter answer to the start-up questions). In each, the title picture stands in the PC's
# exact colours until a key, through its prompt; a key brings the menu, every cell of which the
# game paints; Q ends it with the terminal as it was.
source "$(dirname "$0")/lib.sh"
term_start_x
term_need xterm
picture="$TERM_TMP/game/001.scr"
variant=0
for options in "" "-fa DejaVuSansMono -fs 9" "-ti vt220"; do
    variant=$((variant + 1))
    name="vantaborne-xterm-$variant"
    echo "xterm $options" >&2
    # shellcheck disable=SC2086
    term_xterm "$name" $options -e "$TERM_RUN"
    term_shot title "$picture" --exact
    term_shot prompt
    term_shot title "$picture" --exact --timeout 1 # still the picture, under its prompt
    term_menu_then_quit "$picture"
done
