#!/usr/bin/env bash
# The committed icon ICON is what scripts/make-icon draws now from the build BUILD's title
# picture: a changed picture or rasterizer shows here until the icon is drawn again.
set -euo pipefail
source_dir=$1 build=$2 icon=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/vantaborne-icon-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
VANTABORNE_BUILD=$build "$source_dir/scripts/make-icon" "$work/icon.png"
cmp -s "$work/icon.png" "$icon" ||
    { echo "FAIL: $icon is not what scripts/make-icon draws; run it again" >&2; exit 1; }
