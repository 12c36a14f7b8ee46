#!/usr/bin/env bash
# A plain Release build of the game in SOURCE with COMPILER (and GENERATOR), as someone who
# just builds it does: no preset, so warnings are not errors and the tests are off. Only the
# game and its volume tool are built, with two jobs, in a temporary folder; the build prints
# no warning (GCC 12's false -Wrestrict alarms at -O3 included).
set -euo pipefail
source=$1 compiler=$2 generator=$3
build=$(mktemp -d "${TMPDIR:-/tmp}/vantaborne-plain.XXXXXX")
trap 'rm -rf "$build"' EXIT
fail() { echo "FAIL: $*" >&2; tail -n 40 "$build/log" >&2; exit 1; }

cmake -S "$source" -B "$build" -G "$generator" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER="$compiler" >"$build/log" 2>&1 || fail "configuring with $compiler"
grep -q 'VANTABORNE_WARNINGS_AS_ERRORS:BOOL=OFF' "$build/CMakeCache.txt" || fail "warnings are errors"
grep -q 'VANTABORNE_TESTS:BOOL=OFF' "$build/CMakeCache.txt" || fail "the tests are on"
cmake --build "$build" --target vantaborne vantaborne-volume --parallel 2 >>"$build/log" 2>&1 ||
    fail "building with $compiler"
! grep -q 'warning:' "$build/log" || fail "the build with $compiler warns: $(grep 'warning:' "$build/log" | head -5)"
"$build/game/vantaborne" --version >"$build/version" || fail "the built game does not run"
grep -q '^vantaborne ' "$build/version" || fail "--version printed $(cat "$build/version")"
