#!/usr/bin/env bash
# The binaries BINARY... are built with Debian's hardening, as readelf shows it: a
# position-independent executable, relocations read-only after start (RELRO) and all bound at
# start (BIND_NOW), the stack protector and fortified C library calls in use.
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
for binary in "$@"; do
    name=$(basename "$binary")
    header=$(readelf --file-header --wide "$binary")
    grep -qE 'Type:[[:space:]]+DYN' <<<"$header" || fail "$name is not position-independent: $(grep Type: <<<"$header")"
    readelf --program-headers --wide "$binary" | grep -q 'GNU_RELRO' || fail "$name has no RELRO segment"
    dynamic=$(readelf --dynamic --wide "$binary")
    grep -qE '\(FLAGS\).*BIND_NOW|\(BIND_NOW\)' <<<"$dynamic" || fail "$name is not bound at start (BIND_NOW)"
    grep -qE '\(FLAGS_1\).*PIE' <<<"$dynamic" || fail "$name is not flagged PIE"
    symbols=$(readelf --dyn-syms --wide "$binary")
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$name does not use the stack protector"
    grep -qE '__[a-z]+_chk(@|$| )' <<<"$symbols" || fail "$name calls no fortified function"
done
