#!/usr/bin/env python3
"""Writes the application icons into packaging/icons/: the emblem (yellow bars
forming a diamond on black) as 16, 32 and 64 px PNG and as SVG, with the bar
geometry of look::emblem(), so the desktop icon matches the window icon.

Run it again after changing the design; the results are kept in the repository
so that building needs no image tools."""

import os
import struct
import sys
import zlib

APP_ID = "org.example.Wortquell"
BAR = (0xFF, 0xE0, 0x00)
GROUND = (0x00, 0x00, 0x00)


def bars(size):
    """(left, top, width, height) of each bar, as look::emblem() places them."""
    count = 9 if size >= 32 else 5
    step = size / count
    half = size / 2.0
    h = max(1, int(step * 0.6))
    out = []
    for i in range(count):
        mid = (i + 0.5) * step
        width = size * (1.0 - abs(mid - half) / half)
        out.append((half - width / 2, mid - h / 2.0, width, h))
    return out


def png(size):
    # Aliased like QPainter::fillRect: a pixel is a bar's when its centre is inside.
    rows = []
    rects = bars(size)
    for y in range(size):
        row = bytearray([0])  # filter type: none
        for x in range(size):
            cx, cy = x + 0.5, y + 0.5
            inside = any(l <= cx < l + w and t <= cy < t + h for l, t, w, h in rects)
            row += bytes(BAR if inside else GROUND)
        rows.append(bytes(row))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)  # 8-bit RGB
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def svg():
    size = 64
    colour = "#%02X%02X%02X" % BAR
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (size, size, size, size),
             '  <rect width="%d" height="%d" fill="#000000"/>' % (size, size)]
    for l, t, w, h in bars(size):
        lines.append('  <rect x="%.3f" y="%.3f" width="%.3f" height="%d" fill="%s"/>' % (l, t, w, h, colour))
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")
    os.makedirs(out, exist_ok=True)
    for size in (16, 32, 64):
        with open(os.path.join(out, "%s-%d.png" % (APP_ID, size)), "wb") as f:
            f.write(png(size))
    with open(os.path.join(out, APP_ID + ".svg"), "w") as f:
        f.write(svg())


if __name__ == "__main__":
    main()
