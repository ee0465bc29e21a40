#!/usr/bin/env python3
"""Draws Flagwright's icon, a 16-colour 32 x 32 picture of a ticked flag box
on a pennant, and writes it with 64 x 64 and 128 x 128 copies scaled by whole
pixels, and the 32 and 64 pixel images wrapped for Windows (.ico) and macOS (.icns):
    scripts/make-icon.py data/icons
"""
import struct
import sys
import zlib
from pathlib import Path

# Index 0 is transparent; the rest is a small palette, well under 16 entries.
PALETTE = [
    (0, 0, 0),        # 0 transparent
    (40, 44, 52),     # 1 outline
    (120, 84, 48),    # 2 pole
    (176, 128, 80),   # 3 pole light
    (30, 90, 170),    # 4 cloth
    (70, 140, 220),   # 5 cloth light
    (20, 60, 120),    # 6 cloth shadow
    (250, 250, 250),  # 7 box
    (200, 205, 215),  # 8 box shadow
    (40, 160, 70),    # 9 tick
    (20, 110, 45),    # 10 tick dark
    (230, 190, 60),   # 11 knob
]

SIZE = 32


def draw():
    px = [[0] * SIZE for _ in range(SIZE)]

    def rect(x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                px[y][x] = c

    # pole with a knob
    rect(4, 3, 6, 30, 1)
    rect(5, 4, 5, 29, 2)
    px[5][5] = 3
    rect(3, 1, 7, 3, 1)
    rect(4, 2, 6, 2, 11)
    # cloth: a banner from the pole, its free edge cut into a swallowtail
    for y in range(5, 23):
        right = 28 if y < 10 or y > 17 else 28 - (4 - abs(y - 13.5))
        rect(7, y, int(right), y, 4)
    rect(7, 5, 28, 5, 1)
    rect(7, 22, 28, 22, 1)
    for y in range(6, 22):
        row = px[y]
        last = max(x for x in range(SIZE) if row[x] == 4)
        row[last] = 1
        if y < 21:
            row[8] = 5
    rect(8, 6, 27, 6, 5)
    rect(8, 21, 27, 21, 6)
    # a flag box on the cloth, ticked
    rect(10, 8, 21, 19, 1)
    rect(11, 9, 20, 18, 7)
    rect(11, 18, 20, 18, 8)
    rect(20, 9, 20, 18, 8)
    tick = [(12, 13), (13, 14), (14, 15), (15, 14), (16, 13), (17, 12), (18, 11), (19, 10)]
    for x, y in tick:
        px[y][x] = 9
        px[y + 1][x] = 10
        px[y - 1][x] = 9 if x > 13 else px[y - 1][x]
    return px


def png(pixels):
    height, width = len(pixels), len(pixels[0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for x in range(0, width, 2):
            raw.append((row[x] << 4) | row[x + 1])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    palette = b"".join(bytes(c) for c in PALETTE)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 4, 3, 0, 0, 0))
            + chunk(b"PLTE", palette)
            + chunk(b"tRNS", bytes([0]))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def scaled(pixels, factor):
    """Each pixel as a factor x factor square, so the picture stays crisp."""
    return [[c for c in row for _ in range(factor)] for row in pixels for _ in range(factor)]


def ico(images):
    """An .ico whose entries are the PNG files themselves."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, blobs = b"", b""
    for size, data in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
        blobs += data
    return header + entries + blobs


def icns(images):
    """An .icns with the PNG files as its 32 x 32 and 64 x 64 entries."""
    kinds = {32: b"icp5", 64: b"icp6"}
    body = b"".join(kinds[size] + struct.pack(">I", 8 + len(data)) + data for size, data in images)
    return b"icns" + struct.pack(">I", 8 + len(body)) + body


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "data/icons")
    out.mkdir(parents=True, exist_ok=True)
    image = draw()
    images = [(32, png(image)), (64, png(scaled(image, 2)))]
    (out / "flagwright.png").write_bytes(images[0][1])
    (out / "flagwright@2x.png").write_bytes(images[1][1])
    (out / "flagwright@4x.png").write_bytes(png(scaled(image, 4)))
    (out / "flagwright.ico").write_bytes(ico(images))
    (out / "flagwright.icns").write_bytes(icns(images))


if __name__ == "__main__":
    main()
