#!/usr/bin/env bash
# vantaborne-volume's command line: each case's exact output on standard output and standard
# error and its exit status.
set -uo pipefail
tool=$1 version=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/vantaborne-volume.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
expect() { # what, expected status, expected stdout, expected stderr, command...
    local what=$1 status=$2 out=$3 err=$4
    shift 4
    "$@" >out 2>err
    local got=$?
    if [[ $got != "$status" || "$(cat out)" != "$out" || "$(cat err)" != "$err" ]]; then
        echo "FAIL: $what: status $got (want $status)"
        echo "  stdout: $(cat out)"; echo "  want:   $out"
        echo "  stderr: $(cat err)"; echo "  want:   $err"
        failed=1
    fi
}
hint="Try 'vantaborne-volume --help' for the commands."

expect "--version" 0 "vantaborne-volume $version" "" "$tool" --version
expect "no command" 2 "" "vantaborne-volume: a command is missing
$hint" "$tool"
expect "an unknown option" 2 "" "vantaborne-volume: unknown option '--bogus'
$hint" "$tool" --bogus
expect "an unknown command" 2 "" "vantaborne-volume: unknown command 'chek'
$hint" "$tool" chek questions.toml
expect "check without its file" 2 "" "vantaborne-volume: usage: vantaborne-volume check FILE
$hint" "$tool" check
expect "export with a stray argument" 2 "" "vantaborne-volume: usage: vantaborne-volume export
$hint" "$tool" export extra
"$tool" --help >help
grep -q "^usage: vantaborne-volume check FILE$" help || { echo "FAIL: --help: $(cat help)"; failed=1; }

# A full disk under standard output is a failure, with its reason.
expect "export to a full disk" 1 "" "vantaborne-volume: cannot write the output: No space left on device" \
    sh -c "\"$tool\" export >/dev/full"

# Files no volume or import can need, refused by their size before they are read.
truncate -s 100M big.toml big.json
expect "a 100 MB volume" 1 "" "big.toml: the file is 104857600 bytes long; a volume file is at most 1048576 bytes (1 MiB), more than a hundred questions can fill" \
    "$tool" check big.toml
expect "a 100 MB import" 1 "" "vantaborne-volume: big.json: the file is 104857600 bytes long; an Open Trivia DB file is at most 67108864 bytes (64 MiB), far more than its answers hold" \
    "$tool" import-opentdb big.json
expect "a missing volume" 1 "" "missing.toml: cannot be read (cannot open missing.toml)" \
    "$tool" check missing.toml
# Where the site to copy is missing, the message names what is: a folder named with --from that
# holds no site, the build's own tool (which has none beside it), an installation without one.
"$tool" export >v.toml
expect "--from a folder without a site" 1 "" \
    "vantaborne-volume: nowhere is no web site of the game's: it has no index.html (the web build makes one in build/web/site)" \
    "$tool" site v.toml -o made --from nowhere
expect "the build's own tool without --from" 1 "" \
    "vantaborne-volume: this is the build's own vantaborne-volume, which has no web site beside it; make one with the web build (./play --web, or cmake --preset web && cmake --build --preset web --target site) and name it with --from build/web/site" \
    "$tool" site v.toml -o made
mkdir -p stage/bin stage/share/vantaborne
cp "$tool" stage/bin/
expect "an installation without its web version" 1 "" \
    "vantaborne-volume: no web site at $(cd stage && pwd -P)/share/vantaborne/site: the game was installed without its web version; name a site the web build made with --from SITE" \
    stage/bin/vantaborne-volume site v.toml -o made
[[ ! -e made ]] || { echo "FAIL: a site was begun"; failed=1; }

# title-picture: the volume's title drawn, with the sources to draw on; none for a volume
# without a title; a file that is there kept unless --force; a source made into its picture.
sed 's/^title = .*/title = "Harbour Quiz"/' v.toml >h.toml
mkdir pictures
expect "title-picture of a volume" 0 "pictures/001.scr
pictures/001.sci
pictures/title.art
pictures/title-mono.art" "" "$tool" title-picture h.toml -o pictures
expect "title-picture again" 1 "" \
    "vantaborne-volume: pictures/001.scr is there; --force puts the new one in its place" \
    "$tool" title-picture h.toml -o pictures
cp pictures/001.scr drawn.scr
expect "title-picture of its source" 0 "pictures/001.scr" "" \
    "$tool" title-picture pictures/title.art --force
cmp -s drawn.scr pictures/001.scr || { echo "FAIL: the source does not make the picture drawn"; failed=1; }
sed '/^title = /d' v.toml >untitled.toml
expect "title-picture of a volume without a title" 1 "" \
    "vantaborne-volume: untitled.toml has no title of its own to draw (the game shows its own picture); give it one, title = \"...\"" \
    "$tool" title-picture untitled.toml
# Open Trivia DB files read one at a time: none once a volume's worth fit.
{
    printf '{"results": ['
    for ((k = 1; k <= 100; ++k)); do
        ((k > 1)) && printf ','
        printf '{"type": "multiple", "category": "C", "question": "Question %d?", "correct_answer": "A", "incorrect_answers": ["B", "C", "D"]}' "$k"
    done
    printf ']}'
} >hundred.json
printf 'not even JSON' >later.json
expect "files after a volume's worth are not read" 0 "$("$tool" import-opentdb hundred.json 2>/dev/null)" \
    "not read: later.json (the first 100 records that fit came before it)" \
    "$tool" import-opentdb hundred.json later.json
exit $failed
