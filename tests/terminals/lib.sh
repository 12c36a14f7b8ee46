# Real terminal emulators under Xvfb: the game started in one, keys sent with xdotool, its
# window's pixels read back with xwd (xshot.py samples them).
#
#   source "$(dirname "$0")/lib.sh"
#   term_start_x                      # a private Xvfb (skips, status 77, without one)
#   term_need xterm                   # skips with a reason where a program is missing
#   term_launch NAME COMMAND...       # starts a terminal whose title is NAME (or whose
#                                     # class is C: class=C), running
#                                     # "$TERM_RUN" (the game in a copy of its folder,
#                                     # its status and stty before and after recorded)
#   term_shot title|changed|prompt|no-colour|save|like ...  # xshot.py on the window
#   term_xterm NAME OPTION...         # term_launch of xterm at 80 x 25, no border
#   term_keys KEY...                  # xdotool key names: space, Down, Return, q
#   term_menu_then_quit PICTURE       # a key, the menu drawn whole, Q, term_wait_exit
#   term_wait_exit [STATUS]           # waits for the game to end; checks status and stty
#   term_close                        # closes the terminal launched last
#   "$TERM_RUN_STAY"                  # the game, then the window stays (term_after_swatches:
#                                     # what is written after it)
#
# Every wait polls for what it expects up to a bound; nothing sleeps a fixed time alone.

set -euo pipefail
: "${TERM_GAME_DIR:?the game folder (set by CMake)}"
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
TERM_TMP=$(mktemp -d)
TERM_XVFB_PID=""
TERM_PIDS=()
TERM_WINDOW=""
# The default background every terminal is given: a colour the game never draws.
TERM_BACKGROUND=123456

term_cleanup() {
    local status=$? pid i
    for pid in "${TERM_PIDS[@]}" $TERM_XVFB_PID; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    # A terminal's helpers (konsole's) may still be writing their settings as they go.
    for ((i = 0; i < 50; i++)); do
        rm -rf "$TERM_TMP" 2>/dev/null && break
        sleep 0.1
    done
    exit "$status"
}
trap term_cleanup EXIT

term_skip() {
    echo "SKIP: $*" >&2
    exit 77
}

term_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

term_need() {
    for program in "$@"; do
        command -v "$program" >/dev/null || term_skip "$program is not installed"
    done
}

term_start_x() {
    term_need Xvfb xdotool xwd python3
    exec 3>"$TERM_TMP/display"
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset >"$TERM_TMP/xvfb.log" 2>&1 &
    TERM_XVFB_PID=$!
    exec 3>&-
    local i
    for ((i = 0; i < 200; i++)); do
        [[ -s "$TERM_TMP/display" ]] && break
        kill -0 "$TERM_XVFB_PID" 2>/dev/null || term_skip "Xvfb does not start: $(cat "$TERM_TMP/xvfb.log")"
        sleep 0.05
    done
    [[ -s "$TERM_TMP/display" ]] || term_skip "Xvfb gave no display"
    export DISPLAY=":$(head -n1 "$TERM_TMP/display")"
    # The game's own copy of its folder, and what runs in the terminal.
    cp -r "$TERM_GAME_DIR" "$TERM_TMP/game"
    cat >"$TERM_TMP/run" <<RUN
#!/bin/sh
cd "$TERM_TMP/game"
stty -g >"$TERM_TMP/stty.before"
./vantaborne 2>"$TERM_TMP/stderr"
echo \$? >"$TERM_TMP/status.new"
stty -g >"$TERM_TMP/stty.after"
mv "$TERM_TMP/status.new" "$TERM_TMP/status"
RUN
    chmod +x "$TERM_TMP/run"
    TERM_RUN="$TERM_TMP/run"
    # The same, but the window stays: the text of "$TERM_TMP/before" (if any) is written
    # before the game, as a shell's earlier lines, and once the game has ended the text of
    # "$TERM_TMP/after" where the game left the cursor, as the shell's prompt would be, in the
    # terminal's own state (Ctrl-C ends the game, not this script).
    cat >"$TERM_TMP/run-stay" <<RUN
#!/bin/sh
trap : INT QUIT
cd "$TERM_TMP/game"
[ -f "$TERM_TMP/before" ] && cat "$TERM_TMP/before"
stty -g >"$TERM_TMP/stty.before"
./vantaborne 2>"$TERM_TMP/stderr"
echo \$? >"$TERM_TMP/status.new"
stty -g >"$TERM_TMP/stty.after"
[ -f "$TERM_TMP/after" ] && cat "$TERM_TMP/after"
mv "$TERM_TMP/status.new" "$TERM_TMP/status"
exec sleep 600
RUN
    chmod +x "$TERM_TMP/run-stay"
    TERM_RUN_STAY="$TERM_TMP/run-stay"
}

# What run-stay writes after the game: five full blocks in the terminal's default colours (the
# prompt's), then a swatch of two blanks on each of its 16 palette colours.
term_after_swatches() {
    local i
    {
        printf '\xe2\x96\x88\xe2\x96\x88\xe2\x96\x88\xe2\x96\x88\xe2\x96\x88'
        for ((i = 0; i < 16; i++)); do
            printf '\033[48;5;%dm  ' "$i"
        done
        printf '\033[0m'
    } >"$TERM_TMP/after"
}

# term_launch NAME COMMAND...: starts the terminal, waits for its window named NAME.
term_launch() {
    local name=$1
    shift
    rm -f "$TERM_TMP/status" "$TERM_TMP/grid"
    "$@" >"$TERM_TMP/terminal.log" 2>&1 &
    TERM_PIDS+=($!)
    local pid=$!
    local i
    TERM_WINDOW=""
    for ((i = 0; i < 300; i++)); do
        if [[ "$name" == class=* ]]; then # a terminal that will not take a title of ours
            TERM_WINDOW=$(xdotool search --onlyvisible --class "${name#class=}" 2>/dev/null | head -n1 || true)
        else
            TERM_WINDOW=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n1 || true)
        fi
        [[ -n "$TERM_WINDOW" ]] && break
        [[ -f "$TERM_TMP/status" ]] && return 0 # over before its window was seen
        kill -0 "$pid" 2>/dev/null || term_skip "$1 does not start headless: $(tail -3 "$TERM_TMP/terminal.log")"
        sleep 0.1
    done
    [[ -n "$TERM_WINDOW" ]] || term_skip "$1 shows no window"
    term_focus
}

# Gives the window the keyboard (there is no window manager to do it), once it is mapped.
term_focus() {
    local i
    for ((i = 0; i < 100; i++)); do
        xdotool windowfocus "$TERM_WINDOW" 2>/dev/null && return 0
        [[ -f "$TERM_TMP/status" ]] && return 0 # the run is over, its window gone with it
        sleep 0.05
    done
    term_fail "cannot give the window the keyboard"
}

# Closes the terminal launched last (its game, if still running, ends with it).
term_close() {
    kill "${TERM_PIDS[-1]}" 2>/dev/null || true
    wait "${TERM_PIDS[-1]}" 2>/dev/null || true
}

# term_xterm NAME OPTION...: xterm at 80 x 25 with no border, in the test's colours.
term_xterm() {
    local name=$1
    shift
    term_launch "$name" xterm -T "$name" -b 0 -bw 0 -geometry 80x25 +sb \
        -bg "#$TERM_BACKGROUND" -fg "#654321" "$@"
}

# term_menu_then_quit PICTURE: a key ends the title PICTURE; the menu paints every cell; Q
# ends the game, which leaves the terminal as it was.
term_menu_then_quit() {
    term_keys space
    term_shot changed "$1"
    term_shot no-colour "$TERM_BACKGROUND"
    term_keys q
    term_wait_exit
}

term_shot() {
    local command=$1
    shift
    python3 "$HERE/xshot.py" "$command" "$TERM_WINDOW" --grid "$TERM_TMP/grid" \
        --background "$TERM_BACKGROUND" "$@" || term_fail "$command $*"
}

term_keys() {
    term_focus
    xdotool key --delay 30 "$@"
}

# Waits for the game to end with status 0 and the terminal's settings as before.
term_wait_exit() {
    local i
    for ((i = 0; i < 200; i++)); do
        [[ -f "$TERM_TMP/status" ]] && break
        sleep 0.1
    done
    [[ -f "$TERM_TMP/status" ]] || term_fail "the game did not end"
    local status
    status=$(cat "$TERM_TMP/status")
    [[ "$status" == "${1:-0}" ]] || term_fail "status $status, not ${1:-0}: $(cat "$TERM_TMP/stderr")"
    # VTE turns IUTF8 on in its terminal's input flags a moment after the program starts,
    # whatever the program does: that one flag is left out.
    local before after
    before=$(cut -d: -f2- "$TERM_TMP/stty.before"):$((0x$(cut -d: -f1 "$TERM_TMP/stty.before") & ~0x4000))
    after=$(cut -d: -f2- "$TERM_TMP/stty.after"):$((0x$(cut -d: -f1 "$TERM_TMP/stty.after") & ~0x4000))
    [[ "$before" == "$after" ]] ||
        term_fail "terminal settings not restored: $(cat "$TERM_TMP/stty.before") became $(cat "$TERM_TMP/stty.after")"
}
