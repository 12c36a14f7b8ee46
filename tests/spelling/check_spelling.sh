#!/usr/bin/env bash
# Spell-checks the text that a command prints, with aspell's British English dictionary and a
# list of the series' own names. Lists every unknown word and fails when there is one.
# Usage: check_spelling.sh WORD_LIST ASPELL_MODE COMMAND [ARGUMENT...]
set -euo pipefail
words="$1"
mode="$2"
shift 2
if ! command -v aspell >/dev/null; then
    echo "aspell is not installed (scripts/install-deps --test installs it)" >&2
    exit 1
fi
text="$("$@")"
unknown="$(printf '%s\n' "$text" |
    aspell list --lang=en_GB --encoding=utf-8 --mode="$mode" --personal="$words" | sort -u)"
if [[ -n "$unknown" ]]; then
    echo "Unknown words:" >&2
    printf '%s\n' "$unknown" >&2
    exit 1
fi
echo "No unknown words in $(printf '%s\n' "$text" | wc -w) words."
