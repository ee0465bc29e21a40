#!/usr/bin/env python3
"""Draws Flagwright's icon, a 16-colour 32 x 32 picture of a ticked flag box
on a pennant, and writes it with 64, 128, 256 and 512 pixel copies scaled by
whole pixels, a Windows icon (.ico) of the sizes Windows shows, and the 32
and 64 pixel images wrapped for macOS (.icns):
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


def rgba(pixels):
    return [[(0, 0, 0, 0) if c == 0 else PALETTE[c] + (255,) for c in row] for row in pixels]


def halved(pixels):
    """A smooth half-size copy: each pixel the average of four, alpha-weighted."""
    out = []
    for y in range(0, len(pixels), 2):
        row = []
        for x in range(0, len(pixels[0]), 2):
            quad = [pixels[y][x], pixels[y][x + 1], pixels[y + 1][x], pixels[y + 1][x + 1]]
            alpha = sum(p[3] for p in quad)
            if alpha == 0:
                row.append((0, 0, 0, 0))
                continue
            row.append(tuple(round(sum(p[i] * p[3] for p in quad) / alpha) for i in range(3))
                       + (round(alpha / 4),))
        out.append(row)
    return out


def and_mask(opaque):
    """The 1-bit mask of an icon entry, bottom-up, rows padded to 32 bits."""
    width = len(opaque[0])
    stride = (width + 31) // 32 * 4
    mask = b""
    for row in reversed(opaque):
        bits = bytearray(stride)
        for x, solid in enumerate(row):
            if not solid:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return mask


def bmp_16_colours(pixels):
    """An icon entry as Windows' own 16-colour bitmap: 4 bits a pixel."""
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE + [(0, 0, 0)] * (16 - len(PALETTE)))
    xor = b""
    for row in reversed(pixels):
        packed = bytes((row[x] << 4) | row[x + 1] for x in range(0, size, 2))
        xor += packed + bytes(-len(packed) % 4)
    return header + palette + xor + and_mask([[c != 0 for c in row] for row in pixels])


def bmp_true_colour(pixels):
    """An icon entry as a 32-bit bitmap with alpha, for the smooth sizes."""
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b"".join(bytes((b, g, r, a)) for row in reversed(pixels) for r, g, b, a in row)
    return header + xor + and_mask([[p[3] > 0 for p in row] for row in pixels])


def ico(images):
    """An .ico of (size, data, bits per pixel) entries."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, blobs = b"", b""
    for size, data, bits in images:
        colours = 16 if bits == 4 else 0
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits, len(data), offset)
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
    # The page's app manifest: browsers install an app whose icon is at least
    # 144 pixels and show 512 on a splash screen.
    (out / "flagwright@8x.png").write_bytes(png(scaled(image, 8)))
    (out / "flagwright@16x.png").write_bytes(png(scaled(image, 16)))
    # Windows: the 16-colour 32 x 32 picture itself, smooth 16 and 48 pixel
    # renditions for title bars and Explorer, and whole-pixel 64, 128 and 256
    # ones (the last two as PNG, which Windows reads inside an icon).
    (out / "flagwright.ico").write_bytes(ico([
        (16, bmp_true_colour(halved(rgba(image))), 32),
        (32, bmp_16_colours(image), 4),
        (48, bmp_true_colour(halved(rgba(scaled(image, 3)))), 32),
        (64, bmp_true_colour(rgba(scaled(image, 2))), 32),
        (128, png(scaled(image, 4)), 32),
        (256, png(scaled(image, 8)), 32),
    ]))
    (out / "flagwright.icns").write_bytes(icns(images))


if __name__ == "__main__":
    main()
