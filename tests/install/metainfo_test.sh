#!/usr/bin/env bash
# The AppStream metainfo METAINFO passes appstreamcli validate without even a pedantic remark
# (but the one that an id under .invalid may not be a real domain), names the desktop entry
# ENTRY as its launchable and gives the release VERSION.
set -euo pipefail
metainfo=$1 entry=$2 version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
report=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) ||
    fail "appstreamcli validate: $report"
remarks=$(grep -E '^[EWIP]:' <<<"$report" | grep -v 'cid-maybe-not-rdns' || true)
[[ -z "$remarks" ]] || fail "appstreamcli validate: $remarks"
grep -qF "<launchable type=\"desktop-id\">$(basename "$entry")</launchable>" "$metainfo" ||
    fail "the launchable is not $(basename "$entry")"
grep -qF "<release version=\"$version\"" "$metainfo" || fail "no release $version"
