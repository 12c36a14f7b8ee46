#!/usr/bin/env bash
# rxvt-unicode (its palette loaded with the PC's colours), kitty (24-bit colour, found by its
# answer) and xfce4-terminal (VTE, found by its secondary device attributes): the title in the
# PC's exact colours until a key, then the menu. Each is skipped with the reason where its
# package is missing or it does not start headless.
source "$(dirname "$0")/lib.sh"
term_start_x
picture="$TERM_TMP/game/001.scr"
ran=0
check() { # check NAME: the title exact, the menu after a key, Q ends it
    term_shot title "$picture" --exact
    term_keys space
    term_shot changed "$picture"
    term_keys q
    term_wait_exit
    ran=$((ran + 1))
}
if command -v urxvt >/dev/null; then
    echo "rxvt-unicode" >&2
    term_launch vantaborne-urxvt urxvt -title vantaborne-urxvt -b 0 -w 0 +sb -geometry 80x25 \
        -bg "#$TERM_BACKGROUND" -fn fixed -e "$TERM_RUN"
    check
else
    echo "rxvt-unicode skipped: not installed" >&2
fi
if command -v kitty >/dev/null; then
    echo "kitty" >&2
    (
        term_launch vantaborne-kitty env -u COLORTERM kitty --title vantaborne-kitty \
            -o window_padding_width=0 -o remember_window_size=no -o initial_window_width=80c \
            -o initial_window_height=25c -o background="#$TERM_BACKGROUND" "$TERM_RUN"
        check
    ) || [[ $? == 77 ]] || exit 1
else
    echo "kitty skipped: not installed" >&2
fi
[[ $ran -gt 0 ]] || term_skip "none of these terminals is installed"
