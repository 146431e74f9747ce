#!/usr/bin/env python3
"""Paints sample/ui/hud/art: the battle panel's buttons, emblems and symbols. Shapes are distance functions on a square
that runs from -32 to 32."""

import math
from pathlib import Path

from picture import clamp, cover, mix, rgb, rounded_box, save_png, segment

ART = Path(__file__).resolve().parent.parent / "ui" / "hud" / "art"
INK = rgb("#0E1224")


def disc(x, y, radius, at=(0, 0)):
    return math.hypot(x - at[0], y - at[1]) - radius


def stroke(x, y, width, *points):
    return min(segment(x, y, a, b) for a, b in zip(points, points[1:])) - width


def polygon(x, y, *points):
    sides = list(zip(points, points[1:] + points[:1]))
    crossings = sum((a[1] > y) != (b[1] > y) and x < a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1]) for a, b in sides)
    return min(segment(x, y, a, b) for a, b in sides) * (-1 if crossings % 2 else 1)


def turned(x, y, degrees):
    cos, sin = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return x * cos + y * sin, y * cos - x * sin


def folded(x, y, count):
    """Into the wedge round the upward axis, so that a shape drawn there repeats `count` times round the middle."""
    wedge = 360 / count
    return turned(x, y, round((math.degrees(math.atan2(y, x)) - 90) / wedge) * wedge)


def star(x, y, count, outer, inner):
    side = inner * math.sin(math.pi / count), inner * math.cos(math.pi / count)
    return polygon(*folded(x, y, count), (0, outer), side, (side[0], -9), (-side[0], -9), (-side[0], side[1]))


def sword(x, y):
    x, y = turned(x, y, -45)
    blade = polygon(x, y, (0, 36), (5, 27), (5, -10), (-5, -10), (-5, 27))
    fuller = stroke(x, y, 0.8, (0, -4), (0, 22))
    return min(max(blade, -fuller), rounded_box(x, y + 14, 13, 2.6, 2), stroke(x, y, 2.6, (0, -16), (0, -27)), disc(x, y, 4.4, (0, -30)))


def dodge(x, y):
    return min(stroke(x - shift, y, width, (-6, 17), (8, 0), (-6, -17)) for shift, width in ((-18, 1.6), (-3, 2.8), (14, 4)))


def shot(x, y):
    x, y = turned(x, y, 35)
    trails = (stroke(x, y, 1.8, (start, side), (end, side)) for start, end, side in ((-20, 0, 9), (-29, -2, 0), (-20, 0, -9)))
    return min(disc(x, y, 12, (15, 0)), *trails)


def area(x, y):
    return min(disc(x, y, 6), abs(disc(x, y, 15)) - 2, polygon(*folded(x, y, 8), (0, 30), (5, 21), (-5, 21)))


def bolt(x, y):
    return polygon(x, y, (9, 30), (-17, -5), (-2, -5), (-9, -30), (17, 6), (2, 6))


def sun(x, y):
    return min(disc(x, y, 13), polygon(*folded(x, y, 10), (0, 29), (4, 17), (-4, 17)))


def drop(x, y):
    return min(disc(x, y, 17, (0, -10)), polygon(x, y, (0, 29), (15.2, -2.5), (-15.2, -2.5)))


def flame(x, y):
    x -= 4 * math.sin(y / 8) * clamp((y + 8) / 24)
    return max(drop(x, y), -drop(x * 2.2, y * 2.2 + 32) / 2.2)


def snowflake(x, y):
    x, y = folded(x, y, 6)
    return min(stroke(x, y, 2, (0, 0), (0, 27)), stroke(x, y, 1.8, (-7, 22), (0, 15), (7, 22)))


def shield(x, y):
    return polygon(x, y, (0, 27), (21, 20), (20, -3), (12, -18), (0, -27), (-12, -18), (-20, -3), (-21, 20)) - 1


def broken_shield(x, y):
    return max(shield(x, y), -stroke(x, y, 2.6, (4, 30), (-6, 9), (6, -3), (-2, -30)))


def skull(x, y):
    head = min(disc(x, y, 21, (0, 6)), rounded_box(x, y + 16, 12, 10, 3))
    holes = min(disc(abs(x), y, 6, (9, 3)), stroke(abs(x), y, 1.3, (4, -18), (4, -28)))
    return max(head, -holes)


def cross(x, y):
    return min(rounded_box(x, y, 22, 7, 2), rounded_box(x, y, 7, 22, 2))


def arrow(x, y):
    return stroke(x, y, 5, (-10, 24), (12, 0), (-10, -24))


def glyph(shape, size=128):
    """White, to be tinted."""
    scale = size / 64
    return size, lambda x, y: (1, 1, 1, cover(shape(x / scale, y / scale) * scale))


def symbol(shape, color):
    """In its own colour, with a dark edge that lifts it off the scene."""
    def paint(x, y):
        distance = shape(x * 1.12, y * 1.12) / 1.12
        return (*mix(INK, rgb(color), cover(distance)), cover(distance - 3))
    return 64, paint


def emblem(shape, color, size=128):
    """On a plate of its own colour."""
    scale = size / 64

    def paint(x, y):
        x, y = x / scale, y / scale
        ground = mix(mix(rgb(color), INK, 0.75), mix(rgb(color), INK, 0.3), (y + 32) / 64)
        figure = cover(shape(x * 1.3, y * 1.3) / 1.3 * scale)
        return (*mix(ground, mix(rgb(color), (1, 1, 1), 0.7), figure), cover(disc(x, y, 31.5) * scale))
    return size, paint


def socket(x, y):
    edge = disc(x, y, 79)
    ground = mix(rgb("#10162A"), rgb("#34426A"), (y + 60) / 160)
    return (*mix(rgb("#D0A44E"), ground, cover(edge + 4)), cover(edge) * (1 - 0.12 * cover(edge + 4)))


def halo(x, y):
    return (1, 1, 1, clamp(1 - abs(disc(x, y, 50)) / 13) ** 2)


def bubbles(x, y):
    places = ((-20, 18, 4), (8, 22, 2.5), (20, 2, 3.5), (-6, -4, 2), (-18, -20, 3), (12, -22, 4.5))
    return (1, 1, 1, cover(min(abs(disc(x, y, radius, (a, b))) - 0.6 for a, b, radius in places)))


PICTURES = {
    "socket": (160, socket),
    "halo": (128, halo),
    "bubbles": (64, bubbles),
    "attack": glyph(sword),
    "dodge": glyph(dodge),
    "shot": glyph(shot),
    "area": glyph(area),
    "fury": glyph(bolt),
    "arrow": symbol(arrow, "#FF7A5E"),
    "coin": symbol(lambda x, y: max(disc(x, y, 26), 2 - abs(disc(x, y, 17))), "#F0BE5E"),
    "skull": symbol(skull, "#E4DCEC"),
    "hero_rowan": emblem(sun, "#F0BE5E"),
    "hero_ember": emblem(flame, "#F0683C"),
    "hero_wren": emblem(snowflake, "#62C4F0"),
    "status_burn": emblem(flame, "#F0683C", 48),
    "status_poison": emblem(drop, "#84D04A", 48),
    "status_chill": emblem(snowflake, "#62C4F0", 48),
    "status_stun": emblem(lambda x, y: star(x, y, 5, 30, 13), "#F0DC5E", 48),
    "status_sundered": emblem(broken_shield, "#C880E8", 48),
    "status_ward": emblem(shield, "#E4DCEC", 48),
    "text_critical": symbol(lambda x, y: star(x, y, 8, 31, 15), "#FFD24A"),
    "text_back": symbol(sword, "#FFD24A"),
    "text_break": symbol(broken_shield, "#FFD24A"),
    "text_guard": symbol(shield, "#B8D4F0"),
    "text_heal": symbol(cross, "#7CE08A"),
    "text_energy": symbol(bolt, "#62C4F0"),
}

if __name__ == "__main__":
    # The HP shader measures along the picture, so this bar is not sliced.
    save_png(ART / "gauge.png", 240, 20, lambda x, y: (*[0.86 + 0.014 * y] * 3, cover(rounded_box(x, y, 120, 10, 6))))
    for name, (size, paint) in PICTURES.items():
        save_png(ART / f"{name}.png", size, size, paint)
