#!/usr/bin/env bash
# The manual page PAGE (compressed, as installed) renders with man -l without a warning, names
# the VERSION and its date, and has the SECTIONS and mentions the WORDS (each a list split by
# "|") a reader looks for.
set -euo pipefail
page=$1 version=$2
IFS='|' read -r -a sections <<<"$3"
IFS='|' read -r -a words <<<"$4"
fail() { echo "FAIL: $*" >&2; exit 1; }
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

[[ "$page" == *.gz ]] && gzip -t "$page" || fail "$page is not compressed"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=all -l "$page" 2>"$err" | col -bx >"$out" ||
    fail "man -l failed: $(cat "$err")"
[[ ! -s "$err" ]] || fail "man -l warned: $(cat "$err")"
for section in "${sections[@]}"; do
    grep -qx "$section" "$out" || fail "no $section section"
done
# Words looked for in the running text, whatever line ends and indents fall between them.
text=$(tr -s ' \n' '  ' <"$out")
for word in "${words[@]}"; do
    grep -qF -- "$word" <<<"$text" || fail "$word is not described"
done
grep -qE "vantaborne $version +[0-9]{4}-[0-9]{2}-[0-9]{2} " "$out" ||
    fail "the page does not name version $version and its date: $(tail -1 "$out")"
