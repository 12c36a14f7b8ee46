#!/usr/bin/env bash
# The Linux console, read back through /dev/vcsaN: on a free virtual console (none of its
# terminal's files open) the title's every cell, character and attribute, equals 001.scr
# (row 23 aside, where the prompt comes after five seconds; a blank's foreground does not
# show): dark colours stay dark after bright ones, blinking is the attribute's top bit and a
# blank never blinks, which the console shows as a bright background. Keys go in with TIOCSTI. Skipped where the
# machine has no free virtual console or does not allow TIOCSTI.
set -euo pipefail
: "${TERM_GAME_DIR:?the game folder (set by CMake)}"
[[ $(id -u) -eq 0 ]] || { echo "SKIP: needs root for the virtual console" >&2; exit 77; }
[[ "$(cat /proc/sys/dev/tty/legacy_tiocsti 2>/dev/null || echo 1)" == 1 ]] ||
    { echo "SKIP: TIOCSTI is turned off (dev.tty.legacy_tiocsti)" >&2; exit 77; }
free=""
for n in $(seq 2 12); do
    [[ -c /dev/tty$n ]] || continue
    if ! ls -l /proc/[0-9]*/fd/ 2>/dev/null | grep -q " /dev/tty$n\$"; then
        free=$n
        break
    fi
done
[[ -n "$free" ]] || { echo "SKIP: no free virtual console" >&2; exit 77; }
tmp=$(mktemp -d)
trap 'kill "$game" 2>/dev/null || true; rm -rf "$tmp"' EXIT
cp -r "$TERM_GAME_DIR" "$tmp/game"
setsid sh -c "exec </dev/tty$free >/dev/tty$free 2>$tmp/stderr; cd $tmp/game; \
    TERM=linux LANG=C.UTF-8 LC_ALL=C.UTF-8 ./vantaborne; echo \$? >$tmp/status" &
game=$!
python3 - "$free" "$tmp/game/001.scr" "$tmp/status" <<'PY'
import fcntl, os, sys, termios, time
vt, picture, status = sys.argv[1], sys.argv[2], sys.argv[3]
want = open(picture, "rb").read()[7:7 + 4000]

def screen():
    for _ in range(100):
        try:
            data = open(f"/dev/vcsa{vt}", "rb").read()
            break
        except FileNotFoundError:
            time.sleep(0.05)
    rows, cols = data[0], data[1]
    if (rows, cols) != (25, 80):
        print(f"SKIP: the console is {cols} x {rows}", file=sys.stderr)
        sys.exit(77)
    return data[4:4 + 4000]

def differences(shown):
    bad = []
    for k in range(2000):
        if k // 80 == 22:
            continue  # row 23: the prompt
        char, attribute = want[2 * k], want[2 * k + 1]
        if char in (0, 32, 255):
            # A blank shows its background alone, never blinking (bright on the console).
            same = shown[2 * k] == 32 and shown[2 * k + 1] & 0xF0 == attribute & 0x70
        else:
            same = shown[2 * k] == char and shown[2 * k + 1] == attribute
        if not same:
            bad.append((k // 80 + 1, k % 80 + 1, want[2 * k], want[2 * k + 1],
                        shown[2 * k], shown[2 * k + 1]))
    return bad

end = time.monotonic() + 20
while True:
    bad = differences(screen())
    if not bad:
        break
    if time.monotonic() > end:
        print(f"FAIL: {len(bad)} cells differ; first (row, column, wanted char, attribute, "
              f"shown char, attribute): {bad[:5]}", file=sys.stderr)
        sys.exit(1)
    time.sleep(0.1)
print("the title: all 1920 cells as drawn")

tty = os.open(f"/dev/tty{vt}", os.O_RDWR | os.O_NOCTTY)
def type_keys(keys):
    for k in keys:
        fcntl.ioctl(tty, termios.TIOCSTI, k)
type_keys([b" "])
end = time.monotonic() + 20
while len(differences(screen())) < 1000:
    if time.monotonic() > end:
        sys.exit("FAIL: the menu did not come")
    time.sleep(0.1)
type_keys([b"q"])
end = time.monotonic() + 20
while not os.path.exists(status) or not open(status).read().strip():
    if time.monotonic() > end:
        sys.exit("FAIL: the game did not end")
    time.sleep(0.1)
code = open(status).read().strip()
if code != "0":
    sys.exit(f"FAIL: status {code}")
PY
