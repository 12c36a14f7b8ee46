# End-to-end tests: the real binary in a real terminal (tmux), read back from the screen.
#
# Each test is a bash script in this folder that sources this file, registered in
# CMakeLists.txt with e2e_add_test(<name> <script> [TIMEOUT <seconds>] [MAY_SKIP]). A test:
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_start                       # a private tmux server, an 80 x 25 window with a shell,
#                                   # and a copy of the game folder in a temporary directory
#   e2e_run "$E2E_GAME/vantaborne"  # types a command line that runs the binary from the copy
#                                   # and records `stty -g` before and after and its status
#   e2e_wait_for "Some text"        # polls the screen until the text appears (bounded)
#   e2e_keys Down Enter q           # tmux send-keys names: Enter, Escape, Up, C-c, F1, ...
#   e2e_wait_exit                   # waits for the program to end; sets E2E_STATUS
#   e2e_expect_restored             # stty as before, cursor shown, wrap on, normal screen
#
# Other helpers: e2e_screen [-e] (the screen as text, -e with colour sequences), e2e_row N,
# e2e_prompt_row, e2e_last_screen [ROWS [AFTER]] and e2e_last_row N (the shell's prompt's row,
# and the program's last screen once it has ended, found above the prompt),
# e2e_colours ROW COLUMN LENGTH (the colours the characters there are shown in),
# e2e_flag NAME (a tmux pane flag: cursor_flag, wrap_flag, alternate_on), e2e_game_pid,
# e2e_expect_plain_colours (text the shell writes after the program is in the default
# colours), e2e_resize COLS ROWS, e2e_expect_eq ACTUAL EXPECTED WHAT, e2e_expect_rows
# "ROW|TEXT"... (rows of the screen as text; e2e_expect_last_rows for the last screen), e2e_fail MESSAGE (shows the screen). Waits poll
# every 50 ms up to E2E_TIMEOUT seconds (default 30: a deadline for what never comes, so a
# loaded machine is waited for; a time-out itself takes about 13 seconds); nothing sleeps
# for a fixed long time. Everything is removed when the script exits.
#
# The environment comes from CMake: E2E_GAME_DIR (the built game folder), E2E_CHECK_SCREEN
# (a test binary that draws a known screen and waits for keys; see
# terminal_check_screen.cpp), E2E_ANSWER_KEY and E2E_SCREEN_READER (for game_player.sh).

set -euo pipefail

: "${E2E_GAME_DIR:?the game folder (set by CMake)}"
E2E_TIMEOUT=${E2E_TIMEOUT:-30}
unset TMUX # the private server works the same inside a tmux session
E2E_TMP=""
E2E_STATUS=""

# Runs tmux on the test's own server.
e2e_tmux() {
    tmux -S "$E2E_TMP/tmux.socket" "$@"
}

e2e_cleanup() {
    if [[ -n "$E2E_TMP" ]]; then
        e2e_tmux kill-server 2>/dev/null || true
        rm -rf "$E2E_TMP"
    fi
}

# Shows the screen and fails the test.
e2e_fail() {
    echo "FAIL: $*" >&2
    if [[ -n "$E2E_TMP" ]] && e2e_tmux has-session 2>/dev/null; then
        echo "---- screen ----" >&2
        e2e_tmux capture-pane -p -t e2e >&2 || true
        echo "----------------" >&2
    fi
    exit 1
}

# Starts a private tmux server with one window of COLS x ROWS (80 x 25) running a plain
# interactive shell whose prompt is "$ ", in a fresh temporary directory that holds a copy of
# the game folder ($E2E_GAME), so the real high-score file is never touched.
e2e_start() {
    local columns=${1:-80} rows=${2:-25}
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/vantaborne-e2e.XXXXXX")
    trap e2e_cleanup EXIT
    E2E_GAME="$E2E_TMP/game"
    mkdir -p "$E2E_GAME"
    cp -R "$E2E_GAME_DIR/." "$E2E_GAME/"
    printf '%s\n' 'set -g status off' 'set -g default-terminal xterm-256color' \
        'set -g escape-time 0' >"$E2E_TMP/tmux.conf"
    e2e_tmux -f "$E2E_TMP/tmux.conf" new-session -d -s e2e -x "$columns" -y "$rows" \
        "env -i PATH='$PATH' HOME='$E2E_TMP' TERM=xterm-256color LANG=C.UTF-8 PS1='$ ' HISTFILE=/dev/null \
         bash --norc --noprofile -i"
    e2e_wait_for '$' || e2e_fail "the shell did not start"
}

# The screen as text, one line per row; with -e, colours and attributes as sequences.
e2e_screen() {
    e2e_tmux capture-pane -p -t e2e "$@"
}

# Row N (from 1) of the screen as text.
e2e_row() {
    e2e_screen | sed -n "${1}p"
}

# The window's line of the shell's prompt ("$ ", captured as "$" on a line of its own, or
# followed by what the program left on the rest of the row it came on), waited for; the last.
e2e_prompt_row() {
    local row=""
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until row=$(e2e_screen | grep -n '^\$\( \|$\)' | tail -n 1 | cut -d: -f1) && [[ -n "$row" ]]; do
        ((SECONDS < deadline)) || e2e_fail "no shell prompt on the screen"
        sleep 0.05
    done
    echo "$row"
}

# The ROWS (default 25) rows of the program's last screen once it has ended. In a window of
# exactly 25 rows nothing scrolls: the screen is the window's rows, the shell's prompt over the
# start of row 25 or below the error screen's last line. Otherwise they are those right above
# the shell's prompt, which comes on the line after the screen, or AFTER lines after it (what
# the program wrote on standard error at its end); in a window smaller than the screen the
# line end below it scrolls it up by one, so its first rows are read from the scrollback.
e2e_last_screen() {
    local rows=${1:-25} after=${2:-0} prompt height lines
    prompt=$(e2e_prompt_row)
    height=$(e2e_flag pane_height)
    if ((height == 25 && rows == 25 && after == 0)); then
        e2e_screen
        return
    fi
    mapfile -t lines < <(e2e_screen -S -"$((rows + after))")
    # The screen's last row's index in the capture: after the scrollback lines it holds (maybe
    # fewer than asked for), at the prompt's row of the window less AFTER lines.
    local end=$((${#lines[@]} - height + prompt - 1 - after))
    ((end >= rows)) || e2e_fail "fewer than $rows rows above the prompt"
    printf '%s\n' "${lines[@]:end-rows:rows}"
}

# Row N (from 1) of the program's last screen once it has ended.
e2e_last_row() {
    e2e_last_screen | sed -n "${1}p"
}

# The colours of the characters in LENGTH cells of row ROW from column COLUMN (both from 1),
# as the terminal holds them: each different pair once, in order, as FOREGROUND/BACKGROUND in
# the terms of the SGR sequences that set them ("31/40" red on black, "94/49" bright blue on
# the default background, "38;5;208/49", "38;2;170;85;0/40"). Blank cells, whose foreground
# cannot be seen, are left out.
e2e_colours() {
    local row=$1 first=$2 length=$3
    local line
    line=$(e2e_screen -e -S $((row - 1)) -E $((row - 1)))
    local LC_ALL=C.UTF-8 # one character a cell
    local fg=39 bg=49 column=0 i=0 j k count colour character params pairs=" "
    local -a codes
    while ((i < ${#line})); do
        character=${line:i:1}
        if [[ "$character" == $'\e' ]]; then
            # ESC [ parameters m: the only sequence a capture holds.
            params=${line:i+2}
            params=${params%%m*}
            i=$((i + 3 + ${#params}))
            IFS=';' read -ra codes <<<"${params:-0}"
            for ((j = 0; j < ${#codes[@]}; j++)); do
                case ${codes[j]} in
                "" | 0) fg=39 bg=49 ;;
                3[0-79] | 9[0-7]) fg=${codes[j]} ;;
                4[0-79] | 10[0-7]) bg=${codes[j]} ;;
                38 | 48) # 5;n or 2;r;g;b after it
                    colour=${codes[j]} count=2
                    [[ "${codes[j + 1]:-}" == 2 ]] && count=4
                    for ((k = 1; k <= count; k++)); do
                        colour+=";${codes[j + k]:-}"
                    done
                    j=$((j + count))
                    if [[ "$colour" == 38* ]]; then fg=$colour; else bg=$colour; fi
                    ;;
                esac
            done
            continue
        fi
        column=$((column + 1))
        if ((column >= first && column < first + length)) && [[ "$character" != " " ]] &&
            [[ "$pairs" != *" $fg/$bg "* ]]; then
            pairs+="$fg/$bg "
        fi
        i=$((i + 1))
    done
    pairs=${pairs# }
    printf '%s' "${pairs% }"
}

# A flag of the pane: cursor_flag, wrap_flag, alternate_on, ...
e2e_flag() {
    e2e_tmux display-message -p -t e2e "#{$1}"
}

# Sends keys by tmux name (Enter, C-c, Up) or as literal text.
e2e_keys() {
    e2e_tmux send-keys -t e2e "$@"
}

# Polls until the screen contains TEXT (a fixed string); fails after E2E_TIMEOUT seconds.
e2e_wait_for() {
    local text=$1 deadline=$((SECONDS + E2E_TIMEOUT))
    while ! e2e_screen | grep -qF -- "$text"; do
        ((SECONDS < deadline)) || e2e_fail "timed out waiting for \"$text\""
        sleep 0.05
    done
}

# Polls until the screen no longer contains TEXT.
e2e_wait_gone() {
    local text=$1 deadline=$((SECONDS + E2E_TIMEOUT))
    while e2e_screen | grep -qF -- "$text"; do
        ((SECONDS < deadline)) || e2e_fail "timed out waiting for \"$text\" to go"
        sleep 0.05
    done
}

# Polls until COMMAND... succeeds.
e2e_wait_until() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until "$@"; do
        ((SECONDS < deadline)) || e2e_fail "timed out waiting until: $*"
        sleep 0.05
    done
}

# Types a command line that runs PROGRAM ARGS... in the copy of the game folder, with the
# terminal settings recorded before and after and the exit status kept for e2e_wait_exit.
# The screen is cleared first. The runner catches SIGINT and SIGQUIT for itself, so a Ctrl-C
# meant for the program does not stop the recording.
e2e_run() {
    rm -f "$E2E_TMP/status" "$E2E_TMP/runner.pid"
    {
        echo 'trap : INT QUIT'
        echo "cd '$E2E_GAME'"
        echo "echo \$\$ > '$E2E_TMP/runner.pid'"
        echo "stty -g > '$E2E_TMP/stty.before'"
        printf '%q ' "$@"
        echo
        echo "echo \$? > '$E2E_TMP/status.new'"
        echo "stty -g > '$E2E_TMP/stty.after'"
        echo "mv '$E2E_TMP/status.new' '$E2E_TMP/status'"
    } >"$E2E_TMP/run.sh"
    e2e_keys -l "clear; bash '$E2E_TMP/run.sh'"
    e2e_keys Enter
    e2e_wait_until test -s "$E2E_TMP/runner.pid"
}

# The process id of the program e2e_run started.
e2e_game_pid() {
    local pid=""
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while [[ -z "$pid" ]]; do
        pid=$(pgrep -P "$(cat "$E2E_TMP/runner.pid")" | head -n 1 || true)
        [[ -n "$pid" ]] && break
        ((SECONDS < deadline)) || e2e_fail "the program did not start"
        sleep 0.05
    done
    echo "$pid"
}

# Waits for the program to end and puts its exit status in E2E_STATUS (128 + n for signal n).
e2e_wait_exit() {
    e2e_wait_until test -s "$E2E_TMP/status"
    E2E_STATUS=$(cat "$E2E_TMP/status")
}

# Resizes the window.
e2e_resize() {
    e2e_tmux resize-window -t e2e -x "$1" -y "$2"
}

e2e_expect_eq() {
    [[ "$1" == "$2" ]] || e2e_fail "$3: expected \"$2\", got \"$1\""
}

# Each "ROW|TEXT" argument: row ROW of the screen reads TEXT, trailing blanks aside.
e2e_expect_rows() {
    local entry row
    for entry in "$@"; do
        row=${entry%%|*}
        e2e_expect_eq "$(e2e_row "$row" | sed 's/ *$//')" "${entry#*|}" "row $row"
    done
}

# The same for the program's last screen once it has ended (see e2e_last_screen).
e2e_expect_last_rows() {
    local entry row last
    last=$(e2e_last_screen)
    for entry in "$@"; do
        row=${entry%%|*}
        e2e_expect_eq "$(sed -n "${row}p" <<<"$last" | sed 's/ *$//')" "${entry#*|}" "row $row"
    done
}

# The terminal is as it was before the program: the same stty settings, the cursor shown,
# automatic wrap on, the normal screen (not the alternate one).
e2e_expect_restored() {
    e2e_expect_eq "$(cat "$E2E_TMP/stty.after")" "$(cat "$E2E_TMP/stty.before")" "stty -g after the run"
    e2e_expect_eq "$(e2e_flag cursor_flag)" 1 "cursor shown"
    e2e_expect_eq "$(e2e_flag wrap_flag)" 1 "automatic wrap"
    e2e_expect_eq "$(e2e_flag alternate_on)" 0 "alternate screen"
}

# Text that the shell writes after the program shows in the terminal's default colours, with no
# attribute of the program's left in force.
e2e_expect_plain_colours() {
    e2e_keys -l "printf '%s\\n' COLOUR-\$((6 * 7))"
    e2e_keys Enter
    e2e_wait_for "COLOUR-42"
    local row line
    row=$(e2e_screen | grep -nF "COLOUR-42" | tail -n 1 | cut -d: -f1)
    # Captured alone, the row begins in the default colours, so a colour that the text was
    # written in shows as a sequence before it. (Cells behind the text may keep the colours
    # the program cleared them in.)
    line=$(e2e_screen -e -S $((row - 1)) -E $((row - 1)))
    [[ "$line" == COLOUR-42* ]] || e2e_fail "colours left in force after the program: $(printf %q "$line")"
}
