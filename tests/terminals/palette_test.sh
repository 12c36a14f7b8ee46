#!/usr/bin/env bash
# rxvt-unicode and mlterm, whose 16 colours take the PC's palette while the game runs: after Q
# (from the menu) and after Ctrl-C (at the title), every one of their 16 colours is their own
# again, as sampled in a window the game never ran in, and what comes after the game is drawn
# in their default colours. Each is skipped where it is not installed.
source "$(dirname "$0")/lib.sh"
term_start_x
term_after_swatches
picture="$TERM_TMP/game/001.scr"
foreground=654321
ran=0

# check NAME LAUNCH...: LAUNCH starts the terminal with its title NAME-..., 80 x 25, the test's
# colours, running the command that follows it.
check() {
    local name=$1 own after row ending
    shift
    # Its own palette, where no game ran, written at the top left as run-stay writes it.
    printf '\033[H' >"$TERM_TMP/own"
    cat "$TERM_TMP/after" >>"$TERM_TMP/own"
    for ending in q ctrl+c; do
        echo "$name, $ending" >&2
        "$@" "$name-${ending%+c}" "$TERM_RUN_STAY"
        term_shot title "$picture" --exact
        if [[ "$ending" == q ]]; then
            term_keys space
            term_shot changed "$picture"
            term_keys q
            term_wait_exit
            row=1 # the menu clears the screen: the prompt comes at its top
        else
            term_keys ctrl+c
            term_wait_exit 130
            row=25 # the title fills the screen: the prompt comes on row 25
        fi
        after=$(term_shot colours "$row" 1 1 1 --background "$TERM_BACKGROUND")
        [[ "$after" == "$foreground" ]] ||
            term_fail "$name after $ending: what follows the game is drawn in #$after, not the default #$foreground"
        after=$(term_shot colours "$row" 6 16 2 --background "$TERM_BACKGROUND")
        cp "$TERM_TMP/grid" "$TERM_TMP/grid.kept"
        term_close
        "$@" "$name-own-${ending%+c}" sh -c "cat '$TERM_TMP/own'; exec sleep 600"
        cp "$TERM_TMP/grid.kept" "$TERM_TMP/grid"
        own=$(term_shot colours 1 6 16 2 --background "$TERM_BACKGROUND")
        term_close
        [[ "$after" == "$own" ]] ||
            term_fail "$name after $ending: its palette is $after, its own is $own"
    done
    ran=$((ran + 1))
}

urxvt_in() { # urxvt_in NAME COMMAND...
    local name=$1
    shift
    term_launch "$name" urxvt -title "$name" -b 0 -w 0 +sb -geometry 80x25 \
        -bg "#$TERM_BACKGROUND" -fg "#$foreground" -fn fixed -e "$@"
}
mlterm_in() { # mlterm_in NAME COMMAND...
    local name=$1
    shift
    term_launch "$name" env -u COLORTERM mlterm --title "$name" -g 80x25 --sbmod=none \
        --bg "#$TERM_BACKGROUND" --fg "#$foreground" -e "$@"
}

if command -v urxvt >/dev/null; then
    check vantaborne-urxvt urxvt_in
else
    echo "rxvt-unicode skipped: not installed" >&2
fi
if command -v mlterm >/dev/null; then
    check vantaborne-mlterm mlterm_in
else
    echo "mlterm skipped: not installed" >&2
fi
[[ $ran -gt 0 ]] || term_skip "neither terminal is installed"
