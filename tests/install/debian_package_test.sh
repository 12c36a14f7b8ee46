#!/usr/bin/env bash
# cpack -G DEB in the build folder BUILD makes a package that installs the game and its tool in
# /usr/games, their data, manual pages, desktop entry, icon, metainfo and documentation under
# /usr, with its name, version, dependencies, description and maintainer filled in.
set -euo pipefail
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/vantaborne-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work") >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
deb=("$work"/vantaborne_*.deb)
[[ -f "${deb[0]}" ]] || fail "no vantaborne_*.deb in $(ls "$work")"

dpkg-deb -c "${deb[0]}" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
for file in /usr/games/vantaborne /usr/games/vantaborne-volume /usr/share/vantaborne/001.scr \
    /usr/share/vantaborne/001.sci /usr/share/vantaborne/003.scr /usr/share/vantaborne/monitor.dat \
    /usr/share/vantaborne/highscor.sys /usr/share/man/man6/vantaborne.6.gz \
    /usr/share/man/man6/vantaborne-volume.6.gz /usr/share/applications/vantaborne.desktop \
    /usr/share/icons/hicolor/256x256/apps/vantaborne.png \
    /usr/share/metainfo/invalid.vantaborne.trivia.metainfo.xml \
    /usr/share/doc/vantaborne/copyright /usr/share/doc/vantaborne/changelog.gz \
    /usr/share/doc/vantaborne/README.md /usr/share/doc/vantaborne/volumes.md \
    /usr/share/doc/vantaborne/examples/questions.toml; do
    grep -qxF "$file" "$work/files" || fail "$file is not in the package: $(cat "$work/files")"
done
# Nothing of the build or the tests comes along, and nothing lands in /usr/bin.
outside=$(grep -v -e '^/usr/games/vantaborne$' -e '^/usr/games/vantaborne-volume$' -e '^/usr/share/' -e '/$' "$work/files" || true)
[[ -z "$outside" ]] || fail "unexpected files in the package: $outside"
! grep -q '^/usr/bin' "$work/files" || fail "the package has /usr/bin: $(grep '^/usr/bin' "$work/files")"
# The example volume is the built-in one, and checks.
dpkg-deb -x "${deb[0]}" "$work/root"
"$work/root/usr/games/vantaborne-volume" check "$work/root/usr/share/doc/vantaborne/examples/questions.toml" >/dev/null ||
    fail "the example volume does not pass its check"
# The installed binary finds its data from /usr/games as from /usr/bin.
[[ -f "$work/root/usr/games/../share/vantaborne/monitor.dat" ]] || fail "no data at ../share/vantaborne from usr/games"

field() { dpkg-deb -f "${deb[0]}" "$1"; }
[[ "$(field Package)" == vantaborne ]] || fail "Package: $(field Package)"
[[ "$(field Version)" == "$(cd "$build" && "${build}/game/vantaborne" --version | awk '{print $NF}')" ]] ||
    fail "Version $(field Version) is not the one --version shows"
[[ "$(field Depends)" == *libc6* ]] || fail "Depends: $(field Depends)"
[[ -n "$(field Maintainer)" ]] || fail "no Maintainer"
[[ "$(field Description)" == *Vantaborne* ]] || fail "Description: $(field Description)"
[[ "$(field Section)" == games ]] || fail "Section: $(field Section)"
[[ "$(field Recommends)" == "libasound2 | libsdl2-2.0-0" ]] ||
    fail "Recommends: $(field Recommends) (ALSA comes first, as the game tries it first)"
[[ "$(field Description)" == *"80 x 25"* ]] || fail "the description does not say the game needs 80 x 25"
