#!/usr/bin/python3
"""Draws resources/images/nav_back_light@2x.png: the light navigation bar's back chevron.

A 13 x 21 point chevron at 2 pixels per point, in the light palette's text colour (88, 99, 104),
antialiased by 4 x 4 supersampling. Plain Python (zlib only). Run from anywhere; the output is
committed.
"""
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "resources", "images", "nav_back_light@2x.png")
SCALE = 2
WIDTH, HEIGHT = 13 * SCALE, 21 * SCALE
COLOUR = (88, 99, 104)
STROKE = 3.0 * SCALE  # line width in pixels, with round ends
# The chevron's two strokes meet at the tip on the left.
TOP, TIP, BOTTOM = (11.0 * SCALE, 1.75 * SCALE), (2.0 * SCALE, 10.5 * SCALE), (11.0 * SCALE, 19.25 * SCALE)


def distance_to_segment(p, a, b):
    ax, ay = a
    bx, by = b
    px, py = p
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def coverage(x, y, samples=4):
    inside = 0
    for sy in range(samples):
        for sx in range(samples):
            p = (x + (sx + 0.5) / samples, y + (sy + 0.5) / samples)
            d = min(distance_to_segment(p, TOP, TIP), distance_to_segment(p, TIP, BOTTOM))
            inside += d <= STROKE / 2
    return inside / (samples * samples)


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main():
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            row += [*COLOUR, round(255 * coverage(x, y))]
        rows.append(row)
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(png(WIDTH, HEIGHT, rows))
    print(OUT)


if __name__ == "__main__":
    main()
