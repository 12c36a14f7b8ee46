#!/usr/bin/env bash
# cpack -G DEB in the build folder BUILD makes a package that installs the game, its data, its
# manual page and its desktop entry under /usr, with its name, version, dependencies,
# description and maintainer filled in.
set -euo pipefail
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/vantaborne-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work") >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
deb=("$work"/vantaborne_*.deb)
[[ -f "${deb[0]}" ]] || fail "no vantaborne_*.deb in $(ls "$work")"

dpkg-deb -c "${deb[0]}" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
for file in /usr/bin/vantaborne /usr/bin/vantaborne-volume /usr/share/vantaborne/001.scr /usr/share/vantaborne/001.sci \
    /usr/share/vantaborne/003.scr /usr/share/vantaborne/monitor.dat \
    /usr/share/vantaborne/highscor.sys /usr/share/man/man6/vantaborne.6 \
    /usr/share/applications/vantaborne.desktop; do
    grep -qxF "$file" "$work/files" || fail "$file is not in the package: $(cat "$work/files")"
done
# Nothing of the build or the tests comes along.
outside=$(grep -v -e '^/usr/bin/vantaborne$' -e '^/usr/bin/vantaborne-volume$' -e '^/usr/share/' -e '/$' "$work/files" || true)
[[ -z "$outside" ]] || fail "unexpected files in the package: $outside"

field() { dpkg-deb -f "${deb[0]}" "$1"; }
[[ "$(field Package)" == vantaborne ]] || fail "Package: $(field Package)"
[[ "$(field Version)" == "$(cd "$build" && "${build}/game/vantaborne" --version | awk '{print $NF}')" ]] ||
    fail "Version $(field Version) is not the one --version shows"
[[ "$(field Depends)" == *libc6* ]] || fail "Depends: $(field Depends)"
[[ -n "$(field Maintainer)" ]] || fail "no Maintainer"
[[ "$(field Description)" == *Vantaborne* ]] || fail "Description: $(field Description)"
[[ "$(field Section)" == games ]] || fail "Section: $(field Section)"
