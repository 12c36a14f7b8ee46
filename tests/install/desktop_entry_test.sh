#!/usr/bin/env bash
# The desktop entry ENTRY passes desktop-file-validate and opens the game in a terminal.
set -euo pipefail
entry=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[[ -z "$report" ]] || fail "desktop-file-validate warned: $report"
grep -qx 'Terminal=true' "$entry" || fail "the entry does not ask for a terminal"
grep -qx 'Exec=vantaborne' "$entry" || fail "the entry does not start vantaborne"
grep -qx 'Icon=vantaborne' "$entry" || fail "the entry has no icon"
grep -qx 'Categories=Game;Amusement;' "$entry" || fail "the entry is not a game and an amusement"
grep -qE '^Comment=.*80 x 25' "$entry" || fail "the entry's comment does not say the game needs 80 x 25"
