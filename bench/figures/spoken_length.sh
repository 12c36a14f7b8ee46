#!/usr/bin/env bash
# How long each built-in question takes to hear with its four answers, spoken by espeak-ng at
# its default rate (the voice Orca speaks with here through speech-dispatcher): the longest,
# the median and how many take longer than 10 and 12 s. The extended-time setting for players
# with a screen reader is sized from these figures.
#
#   bash spoken_length.sh SPOKEN_QUESTIONS_PROGRAM
set -euo pipefail
command -v espeak-ng >/dev/null || { echo "espeak-ng is not installed" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
n=0
while IFS= read -r words; do
    n=$((n + 1))
    espeak-ng -w "$tmp/$n.wav" -- "$words"
    # 16-bit mono samples after a 44-byte header, at the rate the header gives.
    rate=$(od -An -t u4 -j 24 -N 4 "$tmp/$n.wav" | tr -d ' ')
    bytes=$(stat -c %s "$tmp/$n.wav")
    printf '%s\t%s\n' "$(awk -v b="$bytes" -v r="$rate" 'BEGIN { printf "%.2f", (b - 44) / (2 * r) }')" "$words"
done < <("$1") | sort -n >"$tmp/lengths"
awk -F'\t' '{ s[NR] = $1; if ($1 > 10) ten++; if ($1 > 12) twelve++ }
    END {
        median = (NR % 2) ? s[(NR + 1) / 2] : (s[NR / 2] + s[NR / 2 + 1]) / 2
        printf "questions: %d\nmedian: %.2f s\nlongest: %.2f s\nlonger than 10 s: %d\nlonger than 12 s: %d\n", NR, median, s[NR], ten + 0, twelve + 0
    }' "$tmp/lengths"
echo "the longest: $(tail -n 1 "$tmp/lengths" | cut -f2)"
