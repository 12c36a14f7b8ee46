#!/usr/bin/env bash
# rxvt-unicode and mlterm (their palettes loaded with the PC's colours), kitty (24-bit colour,
# found by its answer), xfce4-terminal (VTE, found by its secondary device attributes) and konsole (found by
# its XTVERSION), none told by COLORTERM: the title in the PC's exact colours, then the menu
# after a key. Each is skipped with the reason where its
# package is missing or it does not start headless.
source "$(dirname "$0")/lib.sh"
term_start_x
picture="$TERM_TMP/game/001.scr"
ran=0
check() { # the title exact, the menu after a key, Q ends it
    term_shot title "$picture" --exact
    term_menu_then_quit "$picture"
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
if command -v xfce4-terminal >/dev/null; then
    echo "xfce4-terminal" >&2
    (
        term_launch vantaborne-vte env -u COLORTERM xfce4-terminal --disable-server \
            --hide-menubar --hide-toolbar --hide-scrollbar --hide-borders --geometry 80x25 \
            --color-bg="#$TERM_BACKGROUND" -T vantaborne-vte -x "$TERM_RUN"
        check
    ) || [[ $? == 77 ]] || exit 1
else
    echo "xfce4-terminal skipped: not installed" >&2
fi
if command -v mlterm >/dev/null; then
    echo "mlterm" >&2
    (
        term_launch vantaborne-mlterm env -u COLORTERM mlterm --title vantaborne-mlterm \
            -g 80x25 --sbmod=none --bg "#$TERM_BACKGROUND" -e "$TERM_RUN"
        check
    ) || [[ $? == 77 ]] || exit 1
else
    echo "mlterm skipped: not installed" >&2
fi
if command -v konsole >/dev/null; then
    echo "konsole" >&2
    (
        # Its own settings in a home of its own: a colour scheme with the test's background,
        # no scroll bar, no margin, no size hint over the middle of the screen.
        export HOME="$TERM_TMP/home" XDG_CONFIG_HOME="$TERM_TMP/home/.config"
        mkdir -p "$HOME/.local/share/konsole"
        printf '[Background]\nColor=%d,%d,%d\n[Foreground]\nColor=101,67,33\n[General]\nDescription=Test\n' \
            $((0x${TERM_BACKGROUND:0:2})) $((0x${TERM_BACKGROUND:2:2})) $((0x${TERM_BACKGROUND:4:2})) \
            >"$HOME/.local/share/konsole/Test.colorscheme"
        printf '[Appearance]\nColorScheme=Test\n[General]\nName=Test\nShowTerminalSizeHint=false\nTerminalColumns=80\nTerminalRows=25\nTerminalMargin=0\n[Scrolling]\nScrollBarPosition=2\n' \
            >"$HOME/.local/share/konsole/Test.profile"
        term_launch class=konsole env -u COLORTERM konsole --nofork --hide-menubar --hide-tabbar \
            --profile Test -e "$TERM_RUN"
        check
    ) || [[ $? == 77 ]] || exit 1
else
    echo "konsole skipped: not installed" >&2
fi
[[ $ran -gt 0 ]] || term_skip "none of these terminals is installed"
