#!/usr/bin/env python3
"""Reads a terminal window's pixels under X and checks them against the game's screens.

    xshot.py title WINDOW SCREEN_IMAGE [--exact] [--timeout S]
        waits until the window shows the screen image: every cell that is one colour whole
        (a blank shows its background, a full block its foreground) sampled at its centre;
        with --exact in the PC's own palette, otherwise only "differs from the cells of
        another colour" (the terminal's palette). Prints the share of cells that matched.
    xshot.py changed WINDOW SCREEN_IMAGE [--timeout S]
        waits until the window no longer shows the screen image (another screen came).
    xshot.py prompt WINDOW [--timeout S]
        waits until row 23 shows ink in yellow (the title's prompt), exact palette.
    xshot.py no-colour WINDOW RRGGBB [--timeout S]
        waits until no pixel of the window has that colour (the terminal's own default
        background, which the game never draws) and fails with the count otherwise.
    xshot.py save WINDOW FILE [--timeout S]
        once the window stands still (two shots alike), its pixels into FILE, raw
    xshot.py like WINDOW FILE [--timeout S] [--threshold SHARE] [--rows N]
        waits until fewer than 2 % (or SHARE; 0: none at all) of the window's pixels differ
        from FILE's; with --rows only those of the first N rows of cells are compared
    xshot.py cell WINDOW ROW COLUMN RRGGBB [--timeout S]
        waits until the centre of that cell shows that colour
    xshot.py ink WINDOW ROW RRGGBB [--timeout S]
        waits until some pixel of that row of cells has that colour
    xshot.py ink-rows WINDOW RRGGBB ROWS [--timeout S]
        waits until exactly the rows of cells ROWS (a comma-separated list) hold pixels of
        that colour
    xshot.py colours WINDOW ROW COLUMN COUNT STEP [--timeout S]
        waits until none of the centres of COUNT cells from (ROW, COLUMN), STEP columns apart,
        shows the --background colour, then prints their colours

Where the 80 x 25 cells lie: with --grid FILE as `title` found them and saved them there,
otherwise the whole window (xterm -b 0). `title` finds them as the stretch of the window's
middle row and column not in the terminal's default background (--background RRGGBB, a
colour the game never draws), or else in the PC's colours, which must divide into 80 and 25
whole cells.
Waits poll every 100 ms up to the timeout (default 20 s): nothing waits a fixed time alone.
"""
import os
import struct
import subprocess
import sys
import time

VGA = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
       0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]


class Shot:
    def __init__(self, window):
        data = subprocess.run(["xwd", "-silent", "-id", window], check=True,
                              stdout=subprocess.PIPE).stdout
        fields = struct.unpack(">25I", data[:100])
        header_size, bpp, bytes_per_line = fields[0], fields[11], fields[12]
        self.width, self.height = fields[4], fields[5]
        byte_order, ncolors = fields[7], fields[19]
        masks = fields[14:17]
        if bpp != 32 or masks != (0xFF0000, 0xFF00, 0xFF):
            sys.exit(f"unexpected visual: {bpp} bits a pixel, masks {masks}")
        start = header_size + 12 * ncolors
        self.pixels = data[start:start + bytes_per_line * self.height]
        self.stride = bytes_per_line
        self.little = byte_order == 0
        self.grid = (0, 0, self.width // 80, self.height // 25)

    def find_grid(self, background):
        """The cells' origin and size from the stretch not in `background` (or, where the
        window has more around its cells, a tab bar's edge, the stretch in the PC's colours),
        or None."""
        my, mx = self.height // 2, self.width // 2
        row = [self.at(x, my) for x in range(self.width)]
        column = [self.at(mx, y) for y in range(self.height)]
        for belongs in (lambda p: p != background, lambda p: p in VGA):
            xs = [x for x, p in enumerate(row) if belongs(p)]
            ys = [y for y, p in enumerate(column) if belongs(p)]
            if not xs or not ys:
                continue
            w, h = xs[-1] - xs[0] + 1, ys[-1] - ys[0] + 1
            if w % 80 == 0 and h % 25 == 0:
                return (xs[0], ys[0], w // 80, h // 25)
        return None

    def at(self, x, y):
        i = y * self.stride + 4 * x
        word = self.pixels[i:i + 4]
        value = struct.unpack("<I" if self.little else ">I", word)[0]
        return value & 0xFFFFFF

    def cell_centre(self, row, column):
        ox, oy, cw, ch = self.grid
        return self.at(ox + (column - 1) * cw + cw // 2, oy + (row - 1) * ch + ch // 2)

    def count(self, colour):
        """Pixels of `colour` within the cells."""
        ox, oy, cw, ch = self.grid
        return sum(1 for y in range(oy, oy + 25 * ch) for x in range(ox, ox + 80 * cw)
                   if self.at(x, y) == colour)


def solid_cells(path):
    """(row, column, pc colour) of every cell one colour whole, and whether it blinks."""
    data = open(path, "rb").read()[7:7 + 4000]
    cells = []
    for k in range(2000):
        char, attr = data[2 * k], data[2 * k + 1]
        row, column = k // 80 + 1, k % 80 + 1
        if char in (0, 32, 255):
            cells.append((row, column, (attr >> 4) & 7))
        elif char == 219 and not attr & 0x80:
            cells.append((row, column, attr & 15))
    return cells


def title_match(shot, cells, exact):
    if exact:
        bad = [(r, c, f"{VGA[colour]:06x}", f"{shot.cell_centre(r, c):06x}")
               for r, c, colour in cells if shot.cell_centre(r, c) != VGA[colour]]
        if bad and os.environ.get("XSHOT_DEBUG"):
            print(f"grid {shot.grid}; cells not as drawn (row, column, wanted, shown): {bad[:30]}",
                  file=sys.stderr)
        return 1 - len(bad) / len(cells)
    # The terminal's own palette: cells of one PC colour must show one colour, and cells of
    # different PC colours different ones.
    seen = {}
    for r, c, colour in cells:
        seen.setdefault(colour, {}).setdefault(shot.cell_centre(r, c), 0)
        seen[colour][shot.cell_centre(r, c)] += 1
    good = 0
    owner = {}
    for colour, shown in seen.items():
        best, n = max(shown.items(), key=lambda item: item[1])
        if owner.setdefault(best, colour) == colour:
            good += n
    return good / len(cells)


def poll(check, timeout, what):
    end = time.monotonic() + timeout
    last = None
    while True:
        ok, last = check()
        if ok:
            print(last)
            return
        if time.monotonic() > end:
            sys.exit(f"timed out waiting for {what}: {last}")
        time.sleep(0.1)


def main():
    args = sys.argv[1:]
    timeout = 20.0
    if "--timeout" in args:
        i = args.index("--timeout")
        timeout = float(args[i + 1])
        del args[i:i + 2]
    exact = "--exact" in args
    args = [a for a in args if a != "--exact"]
    options = {}
    for name in ("--grid", "--background", "--threshold", "--rows"):
        if name in args:
            i = args.index(name)
            options[name] = args[i + 1]
            del args[i:i + 2]
    grid_file = options.get("--grid")
    saved_grid = None
    if grid_file and os.path.exists(grid_file):
        saved_grid = tuple(int(n) for n in open(grid_file).read().split())

    def shot():
        taken = Shot(window)
        if saved_grid:
            taken.grid = saved_grid
        return taken
    command, window = args[0], args[1]
    if command == "title":
        cells = solid_cells(args[2])
        background = int(options["--background"], 16) if "--background" in options else None

        def check():
            taken = shot()
            if background is not None and not saved_grid:
                grid = taken.find_grid(background)
                if grid is None:
                    return False, "no grid of 80 x 25 cells yet"
                taken.grid = grid
            share = title_match(taken, cells, exact)
            if share >= 0.98 and grid_file:
                open(grid_file, "w").write(" ".join(str(n) for n in taken.grid))
            return share >= 0.98, f"{share:.1%} of {len(cells)} one-colour cells as drawn"
        poll(check, timeout, "the picture")
    elif command == "changed":
        cells = solid_cells(args[2])

        def check():
            share = title_match(shot(), cells, True)
            return share < 0.5, f"{share:.1%} of the picture's cells still shown"
        poll(check, timeout, "another screen")
    elif command == "prompt":
        def check():
            taken = shot()
            ox, oy, cw, ch = taken.grid
            ink = sum(1 for y in range(oy + 22 * ch, oy + 23 * ch)
                      for x in range(ox, ox + 80 * cw) if taken.at(x, y) == VGA[14])
            return ink > 0, f"{ink} yellow pixels on row 23"
        poll(check, timeout, "the prompt")
    elif command == "no-colour":
        colour = int(args[2], 16)

        def check():
            n = shot().count(colour)
            return n == 0, f"{n} pixels of #{colour:06x}"
        poll(check, timeout, "no pixel of the default background")
    elif command == "save":
        # Once the window stands still: two shots a poll apart alike.
        state = {"last": None}

        def check():
            taken = shot()
            now = struct.pack(">II", taken.width, taken.height) + taken.pixels
            still, state["last"] = now == state["last"], now
            return still, "the window stands still"
        poll(check, timeout, "the window to stand still")
        open(args[2], "wb").write(state["last"])
    elif command == "like":
        saved = open(args[2], "rb").read()
        threshold = float(options.get("--threshold", "0.02"))
        rows = int(options.get("--rows", "25"))

        def check():
            taken = shot()
            now = struct.pack(">II", taken.width, taken.height) + taken.pixels
            if len(now) != len(saved):
                return False, "a window of another size"
            # The pixels of the first `rows` rows of cells, by their byte offsets.
            ox, oy, cw, ch = taken.grid
            first = 8 + oy * taken.stride
            last = 8 + (oy + rows * ch) * taken.stride if rows < 25 else len(now)
            differ = sum(1 for i in range(first, last, 4) if now[i:i + 3] != saved[i:i + 3])
            share = differ / ((last - first) / 4)
            ok = differ == 0 if threshold == 0 else share < threshold
            return ok, f"{share:.2%} of the pixels ({differ}) differ from the saved window"
        poll(check, timeout, "the saved picture")
    elif command == "cell":
        row, column, colour = int(args[2]), int(args[3]), int(args[4], 16)

        def check():
            seen = shot().cell_centre(row, column)
            return seen == colour, f"cell ({row}, {column}) shows #{seen:06x}"
        poll(check, timeout, f"#{colour:06x} at cell ({row}, {column})")
    elif command in ("ink", "ink-rows"):
        colour = int(args[3 if command == "ink" else 2], 16)

        def inked(taken):
            ox, oy, cw, ch = taken.grid
            return [r for r in range(1, 26)
                    if any(taken.at(x, y) == colour for y in range(oy + (r - 1) * ch, oy + r * ch)
                           for x in range(ox, ox + 80 * cw))]
        if command == "ink":
            row = int(args[2])

            def check():
                rows = inked(shot())
                return row in rows, f"#{colour:06x} on rows {rows}"
        else:
            wanted = [int(r) for r in args[3].split(",")]

            def check():
                taken = shot()
                rows = inked(taken)
                seen = sorted({taken.cell_centre(r, c) for r in range(1, 26) for c in range(1, 81)})
                return rows == wanted, (f"#{colour:06x} on rows {rows}, not {wanted}; "
                                        f"cell colours {[f'{v:06x}' for v in seen][:8]}")
        poll(check, timeout, f"#{colour:06x} where it belongs")
    elif command == "colours":
        row, column, count, step = (int(a) for a in args[2:6])
        background = int(options["--background"], 16)
        state = {}

        def check():
            taken = shot()
            seen = [taken.cell_centre(row, column + k * step) for k in range(count)]
            state["seen"] = seen
            return background not in seen, " ".join(f"{c:06x}" for c in seen)
        end = time.monotonic() + timeout
        while True:
            ok, last = check()
            if ok:
                break
            if time.monotonic() > end:
                sys.exit(f"timed out waiting for the cells from ({row}, {column}): {last}")
            time.sleep(0.1)
        print(last)
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
