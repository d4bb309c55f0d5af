#!/usr/bin/env python3
"""Draws the program's Windows icon, src/missiongen.ico: a white aircraft seen from above
on a round olive badge with a darker rim, at 16, 24, 32, 48 and 256 pixels. Drawn here
from plain shapes, no picture of anyone else's. Run again after changing the drawing:
    python3 scripts/make-windows-icon.py src/missiongen.ico
"""
import math
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 256)
SAMPLES = 4  # per side of a pixel, for smooth edges

BADGE = (0x55, 0x6B, 0x2F)  # olive
RIM = (0x2E, 0x3B, 0x1A)
PLANE = (0xF4, 0xF1, 0xE6)


def inside_plane(x, y):
    """The aircraft, nose up, in a square from -1 to 1."""
    # Fuselage: a long narrow shape along the vertical axis.
    if abs(x) <= 0.09 and -0.72 <= y <= 0.62:
        return True
    # Nose: rounded.
    if x * x + (y - 0.62) ** 2 <= 0.09 ** 2:
        return True
    # Wings: swept back a little, narrowing to the tips.
    t = abs(x) / 0.80
    if t <= 1 and 0.04 - 0.10 * t <= y <= 0.24 - 0.16 * t:
        return True
    # Tailplane.
    t = abs(x) / 0.32
    if t <= 1 and -0.68 - 0.02 * t <= y <= -0.52 - 0.06 * t:
        return True
    return False


def colour_at(x, y):
    """RGBA of one sample; x, y from -1 to 1, y up."""
    r = math.hypot(x, y)
    if r > 0.98:
        return (0, 0, 0, 0)
    if inside_plane(x, y):
        return PLANE + (255,)
    if r > 0.86:
        return RIM + (255,)
    return BADGE + (255,)


def draw(size):
    """Rows of RGBA pixels, top row first."""
    rows = []
    for j in range(size):
        row = []
        for i in range(size):
            total = [0, 0, 0, 0]
            for sj in range(SAMPLES):
                for si in range(SAMPLES):
                    x = ((i + (si + 0.5) / SAMPLES) / size) * 2 - 1
                    y = 1 - ((j + (sj + 0.5) / SAMPLES) / size) * 2
                    c = colour_at(x, y)
                    a = c[3]
                    total[0] += c[0] * a
                    total[1] += c[1] * a
                    total[2] += c[2] * a
                    total[3] += a
            n = SAMPLES * SAMPLES
            alpha = total[3] / n
            if total[3] == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(v / total[3]) for v in total[:3]) + (round(alpha),))
        rows.append(row)
    return rows


def bitmap_entry(rows):
    """An icon image as a BMP without its file header: 32-bit BGRA, bottom row first,
    then the 1-bit mask (all shown: the alpha decides)."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_row = ((size + 31) // 32) * 4
    return header + pixels + bytes(mask_row * size)


def png_entry(rows):
    size = len(rows)
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon():
    images = [(size, png_entry(draw(size)) if size >= 256 else bitmap_entry(draw(size))) for size in SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, data in images)


if __name__ == "__main__":
    with open(sys.argv[1] if len(sys.argv) > 1 else "src/missiongen.ico", "wb") as f:
        f.write(icon())
