#!/usr/bin/env bash
# lintian --pedantic, Debian's own check of a package, finds no error, warning or anything
# else to say about the package cpack -G DEB makes in the build folder BUILD.
set -euo pipefail
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/vantaborne-lintian.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work") >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
deb=("$work"/vantaborne_*.deb)
[[ -f "${deb[0]}" ]] || fail "no vantaborne_*.deb in $(ls "$work")"
# Everything lintian has to say, infos and pedantic remarks included; it warns when run as
# root, which is no finding.
lintian --pedantic --display-info --display-experimental --fail-on none "${deb[0]}" 2>&1 |
    grep -v '^running with root privileges is not recommended!$' >"$work/report" || true
[[ ! -s "$work/report" ]] || fail "lintian: $(cat "$work/report")"
