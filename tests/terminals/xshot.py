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
    xshot.py save WINDOW FILE     the window's pixels, raw, for same
    xshot.py same FILE WINDOW [--timeout S]
        waits until the window shows exactly the saved pixels

The window must be 80 x 25 cells with no border (xterm -b 0): cell w = width / 80.
Waits poll every 100 ms up to the timeout (default 20 s): nothing waits a fixed time alone.
"""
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

    def at(self, x, y):
        i = y * self.stride + 4 * x
        word = self.pixels[i:i + 4]
        value = struct.unpack("<I" if self.little else ">I", word)[0]
        return value & 0xFFFFFF

    def cell_centre(self, row, column):
        cw, ch = self.width // 80, self.height // 25
        return self.at((column - 1) * cw + cw // 2, (row - 1) * ch + ch // 2)

    def count(self, colour):
        return sum(1 for y in range(self.height) for x in range(self.width)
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
        good = sum(1 for r, c, colour in cells if shot.cell_centre(r, c) == VGA[colour])
        return good / len(cells)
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
    command, window = args[0], args[1]
    if command == "title":
        cells = solid_cells(args[2])

        def check():
            share = title_match(Shot(window), cells, exact)
            return share >= 0.98, f"{share:.1%} of {len(cells)} one-colour cells as drawn"
        poll(check, timeout, "the picture")
    elif command == "changed":
        cells = solid_cells(args[2])

        def check():
            share = title_match(Shot(window), cells, True)
            return share < 0.5, f"{share:.1%} of the picture's cells still shown"
        poll(check, timeout, "another screen")
    elif command == "prompt":
        def check():
            shot = Shot(window)
            ch = shot.height // 25
            ink = sum(1 for y in range(22 * ch, 23 * ch) for x in range(shot.width)
                      if shot.at(x, y) == VGA[14])
            return ink > 0, f"{ink} yellow pixels on row 23"
        poll(check, timeout, "the prompt")
    elif command == "no-colour":
        colour = int(args[2], 16)

        def check():
            n = Shot(window).count(colour)
            return n == 0, f"{n} pixels of #{colour:06x}"
        poll(check, timeout, "no pixel of the default background")
    elif command == "save":
        shot = Shot(window)
        open(args[2], "wb").write(struct.pack(">II", shot.width, shot.height) + shot.pixels)
    elif command == "same":
        saved = open(args[1], "rb").read()
        window = args[2]

        def check():
            shot = Shot(window)
            now = struct.pack(">II", shot.width, shot.height) + shot.pixels
            if len(saved) != len(now):
                return False, "another size"
            differ = sum(1 for i in range(8, len(now), 4) if saved[i:i + 3] != now[i:i + 3])
            return differ == 0, f"{differ} pixels differ"
        poll(check, timeout, "the same picture")
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
