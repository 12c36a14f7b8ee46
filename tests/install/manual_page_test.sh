#!/usr/bin/env bash
# The manual page PAGE renders with man -l without a warning, names the VERSION, and has the
# sections a player looks for.
set -euo pipefail
page=$1 version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=all -l "$page" 2>"$err" | col -bx >"$out" ||
    fail "man -l failed: $(cat "$err")"
[[ ! -s "$err" ]] || fail "man -l warned: $(cat "$err")"
for section in NAME SYNOPSIS DESCRIPTION KEYS OPTIONS FILES ENVIRONMENT "EXIT STATUS"; do
    grep -qx "$section" "$out" || fail "no $section section"
done
for option in --folder --help --version XDG_DATA_HOME monitor.dat highscor.sys; do
    grep -qF -- "$option" "$out" || fail "$option is not described"
done
grep -qF "vantaborne $version" "$out" || fail "the page does not name version $version"
