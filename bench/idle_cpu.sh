#!/usr/bin/env bash
# How much CPU a program on the real terminal platform uses while it waits for a key.
#
#   idle_cpu.sh [--seconds N] PROGRAM...
#
# Each PROGRAM is started in its own 80 x 25 tmux window (a real pseudo-terminal), from a copy
# of its folder, and left alone for N seconds (10 by default) once its screen has been drawn.
# Printed for each: the CPU time it used meanwhile (from /proc/<pid>/schedstat, in
# nanoseconds, and /proc/<pid>/stat, in clock ticks), that time as a share of one core, and
# how often it woke up (voluntary context switches). A program that sleeps in poll() until a
# key comes uses next to nothing and wakes only for its own deadlines.
set -euo pipefail

seconds=10
if [[ "${1:-}" == "--seconds" ]]; then
    seconds=$2
    shift 2
fi
(($# > 0)) || { echo "usage: $0 [--seconds N] PROGRAM..." >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/vantaborne-idle.XXXXXX")
socket="$work/tmux.socket"
cleanup() {
    tmux -S "$socket" kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
printf '%s\n' 'set -g status off' 'set -g remain-on-exit on' >"$work/tmux.conf"

cpu_ns() { cut -d' ' -f1 "/proc/$1/schedstat"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/status"; }

printf '%-28s %14s %10s %10s %10s\n' "program" "CPU (ns)" "CPU ticks" "% of core" "wake-ups"
for program in "$@"; do
    name=$(basename "$program")
    copy="$work/$name.folder"
    mkdir -p "$copy"
    cp -R "$(dirname "$program")/." "$copy/"
    session="idle-$name"
    tmux -S "$socket" -f "$work/tmux.conf" new-session -d -s "$session" -x 80 -y 25 \
        -c "$copy" "exec ./$name"
    pid=$(tmux -S "$socket" display-message -p -t "$session" '#{pane_pid}')
    # Wait (bounded) until the program has drawn something, so start-up is not counted.
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        [[ -n "$(tmux -S "$socket" capture-pane -p -t "$session" | tr -d ' \n')" ]] && break
        sleep 0.05
    done
    sleep 0.5
    if ! kill -0 "$pid" 2>/dev/null; then
        printf '%-28s %s\n' "$name" "ended before the wait"
        continue
    fi
    ns0=$(cpu_ns "$pid") ticks0=$(cpu_ticks "$pid") wake0=$(wakeups "$pid")
    sleep "$seconds"
    if ! kill -0 "$pid" 2>/dev/null; then
        printf '%-28s %s\n' "$name" "ended during the wait"
        continue
    fi
    ns1=$(cpu_ns "$pid") ticks1=$(cpu_ticks "$pid") wake1=$(wakeups "$pid")
    printf '%-28s %14d %10d %10.4f %10d\n' "$name ($seconds s)" $((ns1 - ns0)) \
        $((ticks1 - ticks0)) "$(awk -v ns=$((ns1 - ns0)) -v s="$seconds" 'BEGIN {print 100 * ns / (s * 1e9)}')" \
        $((wake1 - wake0))
    tmux -S "$socket" kill-session -t "$session"
done
