#!/usr/bin/env python3
"""Writes the built-in menu check mark, a 16 x 16 24-bit BMP, from the picture below.

usage: make_menu_checked.py OUT.bmp
W white (the mask colour), G green (0, 203, 29), D dark grey (87, 87, 87)."""
import struct
import sys

PICTURE = [
    "WWWWWWWWWWWWWWWW",
    "WWWWWWWWWWWWWWWW",
    "WWWWWWWWWWWWWWWW",
    "WWWWWWWWWWWWWWWW",
    "WWWWWWWWWWWWGGGW",
    "WWWWWWWWWWWGGGGW",
    "WGGGWWWWWWGGGGDW",
    "WGGGGWWWWGGGGDWW",
    "WDGGGGWWGGGGDWWW",
    "WWDGGGGGGGGDWWWW",
    "WWWDGGGGGGDWWWWW",
    "WWWWDGGGGDWWWWWW",
    "WWWWWDDDDWWWWWWW",
    "WWWWWWWWWWWWWWWW",
    "WWWWWWWWWWWWWWWW",
    "WWWWWWWWWWWWWWWW",
]
COLOURS = {"W": (255, 255, 255), "G": (0, 203, 29), "D": (87, 87, 87)}


def bmp(picture):
    width, height = len(picture[0]), len(picture)
    row_size = (width * 3 + 3) & ~3
    rows = []
    for line in reversed(picture):  # bottom-up
        row = b"".join(bytes((b, g, r)) for r, g, b in (COLOURS[c] for c in line))
        rows.append(row + b"\0" * (row_size - len(row)))
    data = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54) + info + data


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as f:
        f.write(bmp(PICTURE))
