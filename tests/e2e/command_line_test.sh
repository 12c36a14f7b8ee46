#!/usr/bin/env bash
# The command line: --help and --version answer on standard output with status 0; a mistake
# prints the usage on standard error with status 2 before anything else happens: the terminal
# keeps its settings and sees no byte of the game, and no game folder is made.
source "$(dirname "$0")/lib.sh"
: "${E2E_VERSION:?the version of the project (set by CMake)}"
e2e_start
game="$E2E_GAME/vantaborne"
fresh="$E2E_TMP/xdg"

# Runs the game with ARGS... from an empty folder, its two outputs kept apart.
run_with() {
    E2E_GAME="$E2E_TMP/run"
    rm -rf "$E2E_GAME" && mkdir "$E2E_GAME"
    e2e_run bash -c 'XDG_DATA_HOME="$1" exec "$2" "${@:3}" >out.txt 2>err.txt' - "$fresh" "$game" "$@"
    e2e_wait_exit
    e2e_expect_restored
    out=$(cat "$E2E_GAME/out.txt")
    err=$(cat "$E2E_GAME/err.txt")
    [[ ! -e "$fresh" ]] || e2e_fail "$* made a game folder"
}

for help in --help -h; do
    run_with "$help"
    e2e_expect_eq "$E2E_STATUS" 0 "status of $help"
    [[ "$out" == "Usage: vantaborne [--folder DIR]"* ]] || e2e_fail "$help printed: $out"
    e2e_expect_eq "$err" "" "standard error of $help"
done

for version in --version -V; do
    run_with "$version"
    e2e_expect_eq "$E2E_STATUS" 0 "status of $version"
    e2e_expect_eq "$out" "vantaborne (Vantaborne Trivia Game Vol.1) $E2E_VERSION" "$version"
    e2e_expect_eq "$err" "" "standard error of $version"
done

for mistake in "--bogus" "-x" "--folder" "stray" "--folder saves stray" "--help=yes"; do
    # shellcheck disable=SC2086 # each case is words
    run_with $mistake
    e2e_expect_eq "$E2E_STATUS" 2 "status of: $mistake"
    e2e_expect_eq "$out" "" "standard output of: $mistake"
    [[ "$err" == "vantaborne: "*$'\n'"Usage: vantaborne [--folder DIR]"* ]] ||
        e2e_fail "standard error of $mistake: $err"
    [[ "$err" != *$'\e'* ]] || e2e_fail "$mistake sent escape sequences"
done
[[ ! -e "$E2E_TMP/run/saves" ]] || e2e_fail "a mistaken --folder was made"
