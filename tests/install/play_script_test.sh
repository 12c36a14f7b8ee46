#!/usr/bin/env bash
# ./play, as the README says it: in a copy of the source as a fresh clone has it, it builds the
# game and starts it at its title (here in tmux, at 80 x 25), and has built the volume tool,
# which then answers --version at build/play/tools/vantaborne-volume. Two build jobs.
#   play_script_test.sh SOURCE VERSION
set -euo pipefail
source=$1 version=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/vantaborne-play.XXXXXX")
socket="$work/tmux.socket"
trap 'tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    tmux -S "$socket" capture-pane -p -t play >&2 2>/dev/null || true
    exit 1
}

mkdir "$work/tree"
(cd "$source" && git ls-files -z | xargs -0 cp --parents -t "$work/tree")
printf '%s\n' 'set -g status off' 'set -g remain-on-exit on' >"$work/tmux.conf"
tmux -S "$socket" -f "$work/tmux.conf" new-session -d -s play -x 80 -y 25 \
    "cd '$work/tree' && env CMAKE_BUILD_PARALLEL_LEVEL=2 TERM=xterm-256color LANG=C.UTF-8 ./play"
# The title picture stands once the game is built and started.
for ((waited = 0; ; ++waited)); do
    tmux -S "$socket" capture-pane -p -t play | grep -q "Vantaborne Trivia Game" && break
    ((waited < 1700)) || fail "./play did not reach the title within 850 s"
    sleep 0.5
done
tmux -S "$socket" send-keys -t play Space
for ((waited = 0; ; ++waited)); do
    tmux -S "$socket" capture-pane -p -t play | grep -q "(Q)uit to DOS" && break
    ((waited < 100)) || fail "no menu"
    sleep 0.1
done
tmux -S "$socket" send-keys -t play q
said=$("$work/tree/build/play/tools/vantaborne-volume" --version) || fail "no vantaborne-volume where the README says"
[[ "$said" == "vantaborne-volume $version" ]] || fail "vantaborne-volume --version: $said"
