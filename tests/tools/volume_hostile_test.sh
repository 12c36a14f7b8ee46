#!/usr/bin/env bash
# vantaborne-volume against what an author's folder, a download or a spreadsheet may hold to
# harm it: each case with its exact outcome on standard output, standard error and the files,
# and its exit status. The tool must never destroy a file, never write through a link, never
# copy a site into itself, and answer each file in time and memory that its length bounds.
#   volume_hostile_test.sh TOOL SITE_INDEX_HTML [full-disk]
# With "full-disk" it runs the one case that needs a small file system of its own (a mount
# namespace: unshare -m, which needs root), and exits 77 where there is none.
set -uo pipefail
tool=$1 index=$2 only=${3:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/vantaborne-hostile.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
fail() { echo "FAIL: $*"; failed=1; }
expect() { # what, expected status, expected stdout, expected stderr, command...
    local what=$1 status=$2 out=$3 err=$4
    shift 4
    "$@" >out 2>err
    local got=$?
    if [[ $got != "$status" || "$(cat out)" != "$out" || "$(cat err)" != "$err" ]]; then
        echo "FAIL: $what: status $got (want $status)"
        echo "  stdout: $(head -c 600 out)"; echo "  want:   $out"
        echo "  stderr: $(head -c 600 err)"; echo "  want:   $err"
        failed=1
    fi
}

# A site as the web build makes one, small: its real page, a script, a game folder.
"$tool" export >v.toml
sed 's/^name = .*/name = "Harbour Quiz"/' v.toml >h.toml
mkdir -p site/game site/font
cp "$index" site/index.html
echo 'page script' >site/page.js
printf 'Shipped\r\n 100 \r\n' >site/game/highscor.sys
echo 1 >site/game/monitor.dat
echo font >site/font/f

if [[ "$only" == full-disk ]]; then
    # A full file system: "no space left" said as such, and nothing of the site left behind.
    if ! unshare -m true 2>/dev/null; then
        echo "SKIP: no mount namespace of our own here (unshare -m needs root)"
        exit 77
    fi
    head -c 400000 /dev/zero >site/big.bin
    mkdir small
    unshare -m sh -c 'mount -t tmpfs -o size=256k none small &&
        "$1" site h.toml -o small/out --from site >out 2>err; echo $? >status;
        ls -A small >left' sh "$tool"
    [[ "$(cat status)" == 1 ]] || fail "a full disk: status $(cat status)"
    [[ "$(cat err)" == "vantaborne-volume: no space left on the device for the site in small/out; nothing was changed" ]] ||
        fail "a full disk: $(cat err)"
    [[ ! -s left ]] || fail "a full disk left $(cat left)"
    exit $failed
fi

# Links planted in the folder the site goes to: with --force the site's own names are plain
# files of the new site and the files the links led to are as they were; a link the site has
# no name for stays a link, and what the folder held besides stays, a game folder's table too.
mkdir -p outside planted/game
for name in a.txt b.txt c.txt; do echo "outside $name" >"outside/$name"; done
mkdir outside/d
ln -s ../outside/a.txt planted/index.html
ln -s ../outside/b.txt planted/page.js
ln -s ../outside/c.txt planted/questions.toml
ln -s ../outside/d planted/sub
printf "Player\r\n 900 \r\n" >planted/game/highscor.sys
echo "the author's notes" >planted/notes.txt
expect "links in DIR, refused without --force" 1 "" \
    "vantaborne-volume: planted is there and not empty; --force puts the site in it all the same (its files take the place of theirs, the rest stays)" \
    "$tool" site h.toml -o planted --from site
expect "links in DIR, --force" 0 \
    "planted: a web site that plays the 100 questions of h.toml; put its files on any static web host" "" \
    "$tool" site h.toml -o planted --from site --force
for name in a.txt b.txt c.txt; do
    [[ "$(cat "outside/$name")" == "outside $name" ]] || fail "outside/$name was written: $(cat "outside/$name")"
done
[[ -z "$(ls -A outside/d)" ]] || fail "something was written through the link sub: $(ls -A outside/d)"
for name in index.html page.js questions.toml; do
    [[ -f "planted/$name" && ! -L "planted/$name" ]] || fail "planted/$name is not a plain file of the site"
done
cmp -s planted/questions.toml h.toml || fail "planted/questions.toml is not the volume"
[[ -L planted/sub ]] || fail "the link sub, which the site has no name for, went"
[[ "$(cat planted/notes.txt)" == "the author's notes" ]] || fail "the author's notes went"
[[ "$(head -c 6 planted/game/highscor.sys)" == Player ]] || fail "the game folder's table was replaced"
[[ -z "$(ls -A . | grep '^\.')" ]] || fail "left behind: $(ls -A . | grep '^\.')"

# DIR a link itself, DIR inside the site it copies, the site inside DIR.
ln -s outside/d linked
expect "DIR a symbolic link" 1 "" \
    "vantaborne-volume: linked is a symbolic link; name the folder it leads to, or another" \
    "$tool" site h.toml -o linked --from site
mkdir s3
cp -R site/. s3/
expect "-o inside --from" 1 "" \
    "vantaborne-volume: cannot make the site in s3/out: it is inside s3, the site it is copied from" \
    "$tool" site h.toml -o s3/out --from s3
expect "--from inside -o" 1 "" \
    "vantaborne-volume: cannot make the site in .: it holds s3, the site it is copied from" \
    "$tool" site h.toml -o . --from s3
[[ ! -e s3/out ]] || fail "s3/out was made"
diff -r site s3 >/dev/null || fail "the site copied from changed"
# A site to copy that holds a link: refused, nothing made.
ln -s ../v.toml s3/linked.toml
expect "a link in the site copied" 1 "" \
    "vantaborne-volume: s3/linked.toml is a symbolic link; a site is copied from its plain files and folders alone" \
    "$tool" site h.toml -o fromlinks --from s3
[[ ! -e fromlinks ]] || fail "a site with a link was copied in part"
rm s3/linked.toml

# A question of 4 MiB: skipped by its length, at once.
{
    printf '{"results": [{"type": "multiple", "category": "C", "question": "'
    head -c 4194304 /dev/zero | tr '\0' 'x'
    printf ' x?", "correct_answer": "A", "incorrect_answers": ["B", "C", "D"]}]}'
} >long.json
expect "a 4 MiB question" 1 "" \
    "skipped: long.json: record 1 has a question too long for two lines of 77
vantaborne-volume: only 0 of the records fit; a volume needs 100" \
    "$tool" import-opentdb long.json
# 60 MiB of [: refused where the nesting goes deeper than an answer, before it is parsed.
head -c 62914560 /dev/zero | tr '\0' '[' >deep.json
expect "60 MiB of [" 1 "" \
    "vantaborne-volume: deep.json:1:5: nested deeper than an Open Trivia DB answer is (4 brackets and braces)" \
    "$tool" import-opentdb deep.json

# A sheet of a million stray quotes in one cell: one problem for the cell, not a million.
{
    printf 'category,question,right answer,wrong answer 1,wrong answer 2,wrong answer 3\n'
    printf 'X,Q?,A'
    head -c 1000000 /dev/zero | tr '\0' '"'
    printf ',B,C,D\n'
} >quotes.csv
expect "a million quotes" 1 "" \
    "quotes.csv: row 2: cell 3 holds a quote but does not start with one (a quoted cell starts and ends with its quote, and doubles the quotes inside)
quotes.csv: 1 rows of questions; a volume holds exactly 100" \
    "$tool" import-csv quotes.csv
# Escape bytes in a header cell: shown as their codes, never sent to the terminal.
printf 'category,question,right answer,wrong answer 1,wrong answer 2,wrong answer 3,\033]0;owned\007\033[2J\n' >escape.csv
expect "escape bytes in a header" 1 "" \
    "escape.csv: row 1: column 7 is named \"U+001B]0;ownedU+0007U+001B[2J\", which is none of the known columns
escape.csv: 0 rows of questions; a volume holds exactly 100" \
    "$tool" import-csv escape.csv

# Cells a spreadsheet would evaluate: written as texts, and read back exactly.
sed '0,/^answers = .*/s//answers = ["=1+1", "+44 20", "-5", "@SUM(A1)"]/' v.toml >formulas.toml
"$tool" export-csv formulas.toml >formulas.csv
grep -q ",'=1+1,'+44 20,'-5,'@SUM(A1)," formulas.csv || fail "= cells unguarded: $(sed -n 2p formulas.csv)"
"$tool" import-csv formulas.csv >back.toml 2>/dev/null || fail "the guarded sheet does not import"
"$tool" export-csv back.toml | cmp -s - formulas.csv || fail "the guarded cells did not come back exactly"
grep -q '^answers = \["=1+1", "+44 20", "-5", "@SUM(A1)"\]' back.toml || fail "the answers came back as $(grep -m1 '^answers' back.toml)"
exit $failed
