#!/usr/bin/env bash
# The Debian package of a build made with the web site (configured with VANTABORNE_WEB_SITE, as
# ./test's packaging step does) carries the site beside the game's data, and its own
# vantaborne-volume site, given no --from, makes a site of it that plays the volume in a
# browser under the volume's name.
#   package_site_test.sh BUILD SOURCE
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/vantaborne-package-site.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work") >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
deb=("$work"/vantaborne_*.deb)
[[ -f "${deb[0]}" ]] || fail "no vantaborne_*.deb in $(ls "$work")"
dpkg-deb -x "${deb[0]}" "$work/root"
site="$work/root/usr/share/vantaborne/site"
for file in index.html page.js vantaborne.wasm vantaborne-volumes.wasm game/001.scr sw.js; do
    [[ -f "$site/$file" ]] || fail "the package has no $file in its site: $(ls "$site" 2>&1)"
done

tool="$work/root/usr/games/vantaborne-volume"
"$tool" export | sed -e 's/^title = .*/title = "Packaged Quiz"/' -e 's/^name = .*/name = "The Packaged Quiz"/' \
    -e 's/^subject = .*/subject = "Packages"/' >"$work/questions.toml"
(cd "$work" && "$tool" site questions.toml -o "$work/out") >"$work/made" 2>&1 || fail "site: $(cat "$work/made")"
[[ "$(cat "$work/made")" == "$work/out: a web site that plays the 100 questions of questions.toml; put its files on any static web host" ]] ||
    fail "site said: $(cat "$work/made")"
node "$source/tests/install/play_site.mjs" "$work/out" "Packaged Quiz" "The Packaged Quiz"
