#!/usr/bin/env bash
# Lets the real game idle for a long time and reports its memory and CPU at intervals, to show
# that nothing grows while it waits.
#
#   idle_memory.sh [--minutes N] [--every S] GAME_FOLDER
#
# Two copies of the game run side by side, each in its own 80 x 25 tmux window (a real
# pseudo-terminal) from its own copy of the folder: one waits at the main menu, the other is
# sent into a game ("p" at the menu), where the first question counts down, runs out and leaves
# the game waiting at the "Press Any Key..." box. Both are then left alone for N minutes (10 by
# default). Every S seconds (30 by default) a line is printed for each: the resident memory
# (VmRSS), the peak (VmHWM), the CPU time used in that interval as a share of one core, and the
# voluntary wake-ups in it. At the end the first and last samples are compared: any growth of
# VmRSS or VmHWM after the first sample is reported, and the status is 1 if there was any.
set -euo pipefail

minutes=10
every=30
while [[ "${1:-}" == --* ]]; do
    case "$1" in
    --minutes) minutes=$2 ;;
    --every) every=$2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift 2
done
(($# == 1)) || { echo "usage: $0 [--minutes N] [--every S] GAME_FOLDER" >&2; exit 2; }
folder=$(cd "$1" && pwd)

unset TMUX
work=$(mktemp -d "${TMPDIR:-/tmp}/vantaborne-idle-memory.XXXXXX")
socket="$work/tmux.socket"
cleanup() {
    tmux -S "$socket" kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
printf '%s\n' 'set -g status off' 'set -g remain-on-exit on' >"$work/tmux.conf"

t() { tmux -S "$socket" "$@"; }
status_kib() { awk -v k="$2:" '$1 == k {print $2}' "/proc/$1/status"; }
cpu_ns() { cut -d' ' -f1 "/proc/$1/schedstat"; }
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/status"; }

# Polls (bounded) until the window shows the text.
wait_for() {
    local session=$1 text=$2
    for _ in $(seq 400); do
        t capture-pane -p -t "$session" | grep -qF -- "$text" && return 0
        sleep 0.05
    done
    echo "$session: \"$text\" never appeared" >&2
    t capture-pane -p -t "$session" >&2
    exit 1
}

start() {
    local session=$1
    mkdir -p "$work/$session"
    cp -R "$folder/." "$work/$session/"
    if [[ -z "$(t list-sessions 2>/dev/null)" ]]; then
        t -f "$work/tmux.conf" new-session -d -s "$session" -x 80 -y 25 -c "$work/$session" \
            "exec ./vantaborne"
    else
        t new-session -d -s "$session" -x 80 -y 25 -c "$work/$session" "exec ./vantaborne"
    fi
}

start menu
start game
for session in menu game; do
    sleep 0.3
    t send-keys -t "$session" Space # the title waits for any key
    wait_for "$session" "(P)lay Game"
done
t send-keys -t game p
wait_for game "Enter Answer (1-4)?"
wait_for game "Press Any Key..."

declare -A pid first_rss first_hwm last_rss last_hwm ns wake
for session in menu game; do
    pid[$session]=$(t display-message -p -t "$session" '#{pane_pid}')
    ns[$session]=$(cpu_ns "${pid[$session]}")
    wake[$session]=$(wakeups "${pid[$session]}")
done

printf '%8s %-6s %10s %10s %10s %9s\n' "time (s)" "where" "VmRSS kB" "VmHWM kB" "% of core" "wake-ups"
samples=$((minutes * 60 / every))
for ((i = 0; i <= samples; ++i)); do
    ((i == 0)) || sleep "$every"
    for session in menu game; do
        p=${pid[$session]}
        kill -0 "$p" 2>/dev/null || { echo "$session: the game ended" >&2; exit 1; }
        rss=$(status_kib "$p" VmRSS) hwm=$(status_kib "$p" VmHWM)
        now_ns=$(cpu_ns "$p") now_wake=$(wakeups "$p")
        share=$(awk -v d=$((now_ns - ns[$session])) -v s="$every" \
            'BEGIN {printf "%.4f", 100 * d / (s * 1e9)}')
        ((i == 0)) && share="-"
        printf '%8d %-6s %10d %10d %10s %9d\n' $((i * every)) "$session" "$rss" "$hwm" "$share" \
            $((now_wake - wake[$session]))
        ns[$session]=$now_ns wake[$session]=$now_wake
        if ((i == 0)); then
            first_rss[$session]=$rss first_hwm[$session]=$hwm
        fi
        last_rss[$session]=$rss last_hwm[$session]=$hwm
    done
done

grew=0
for session in menu game; do
    printf '%s: VmRSS %d -> %d kB, VmHWM %d -> %d kB\n' "$session" "${first_rss[$session]}" \
        "${last_rss[$session]}" "${first_hwm[$session]}" "${last_hwm[$session]}"
    if ((last_rss[$session] > first_rss[$session] || last_hwm[$session] > first_hwm[$session])); then
        echo "$session: memory grew while idle"
        grew=1
    fi
done
exit "$grew"
