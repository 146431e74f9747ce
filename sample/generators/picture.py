"""Paints pictures from functions of the pixel position, with nothing but the standard library."""

import math
import struct
import zlib


def clamp(value, low=0.0, high=1.0):
    return max(low, min(high, value))


def mix(a, b, share):
    share = clamp(share)
    return tuple(x + (y - x) * share for x, y in zip(a, b))


def rgb(text):
    return tuple(int(text[i:i + 2], 16) / 255 for i in (1, 3, 5))


def cover(distance):
    """How much of a pixel lies inside an edge that is `distance` pixels away; inside is negative."""
    return clamp(0.5 - distance)


def rounded_box(x, y, half_width, half_height, radius):
    dx, dy = abs(x) - half_width + radius, abs(y) - half_height + radius
    return math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0) - radius


def segment(x, y, a, b):
    along = (b[0] - a[0], b[1] - a[1])
    share = clamp(((x - a[0]) * along[0] + (y - a[1]) * along[1]) / (along[0] ** 2 + along[1] ** 2))
    return math.hypot(x - a[0] - along[0] * share, y - a[1] - along[1] * share)


def save_png(path, width, height, paint):
    """`paint(x, y)` gives red, green, blue and alpha from 0 to 1. The origin is in the middle and y points up."""
    data, above = bytearray(), bytes(4 * width)
    for line in range(height):
        y = height / 2 - line - 0.5
        row = bytes(round(255 * clamp(part)) for x in range(width) for part in paint(x + 0.5 - width / 2, y))
        data += b"\2" + bytes((now - before) & 255 for now, before in zip(row, above))
        above = row

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    head = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b""))
