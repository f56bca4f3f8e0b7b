#!/usr/bin/env python3
"""Draws the page framework's pictures: the six chart-arrangement previews (64 x 64, black frames on a
transparent ground) and the page header's back arrow (32 x 32). Pure Python (zlib) so it runs anywhere;
run it from the source root to regenerate resources/images/arrangement/ and resources/images/ui/."""

import os
import struct
import zlib

BLACK = (0, 0, 0, 255)
CLEAR = (0, 0, 0, 0)


def write_png(path, pixels, width, height):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixels[y][x])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        out.write(chunk(b"IEND", b""))


def canvas(size):
    return [[CLEAR for _ in range(size)] for _ in range(size)]


def frame(pixels, left, top, right, bottom, width=3):
    """A rectangle outline from (left, top) to (right, bottom), inclusive, `width` pixels thick."""
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            inside = left + width <= x <= right - width and top + width <= y <= bottom - width
            if not inside:
                pixels[y][x] = BLACK


# Frames of each picture as (left, top, right, bottom) in a 64 x 64 grid with a 2-pixel margin.
def rows(count):
    height = 60 // count
    return [(2, 2 + i * height, 61, 2 + (i + 1) * height - 2) for i in range(count)]


ARRANGEMENTS = {
    "charts_1": [(2, 2, 61, 61)],
    "charts_2": rows(2),
    "charts_3": rows(3),
    "charts_3_half": [(2, 2, 61, 30), (2, 33, 30, 61), (33, 33, 61, 61)],
    "charts_4": rows(4),
    "charts_4_cross": [(2, 2, 30, 30), (33, 2, 61, 30), (2, 33, 30, 61), (33, 33, 61, 61)],
}


def arrow_left():
    size = 32
    pixels = canvas(size)
    # Shaft.
    for y in range(14, 18):
        for x in range(8, 27):
            pixels[y][x] = BLACK
    # Head: a filled triangle pointing left.
    for x in range(4, 16):
        half = x - 4
        for y in range(16 - half - 1, 16 + half + 1):
            if 0 <= y < size:
                pixels[y][x] = BLACK
    return pixels, size


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "images")
    arrangement_dir = os.path.join(root, "arrangement")
    ui_dir = os.path.join(root, "ui")
    os.makedirs(arrangement_dir, exist_ok=True)
    os.makedirs(ui_dir, exist_ok=True)
    for name, frames in ARRANGEMENTS.items():
        pixels = canvas(64)
        for rect in frames:
            frame(pixels, *rect)
        write_png(os.path.join(arrangement_dir, name + ".png"), pixels, 64, 64)
    pixels, size = arrow_left()
    write_png(os.path.join(ui_dir, "arrow_left.png"), pixels, size, size)


if __name__ == "__main__":
    main()
