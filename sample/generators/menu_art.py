#!/usr/bin/env python3
"""Paints sample/ui/art: the sprites of the shared atlas and the title's backdrop."""

import math
import random
from pathlib import Path

from picture import clamp, cover, mix, rgb, rounded_box, save_png, segment

ART = Path(__file__).resolve().parent.parent / "ui" / "art"


def white(alpha):
    return (1, 1, 1, alpha)


def panel(x, y):
    edge = rounded_box(x, y, 31, 31, 14)
    return (*mix(rgb("#A8833E"), rgb("#161C30"), cover(edge + 2)), cover(edge))


def button(x, y):
    edge = rounded_box(x, y, 23, 23, 10)
    shade = 1 - cover(edge + 2) * (0.17 - 0.09 * y / 24)
    return (shade, shade, shade, cover(edge))


def rule(x, y):
    line = cover(abs(y) - 0.8) * clamp(1.6 * (1 - abs(x) / 240)) * clamp(abs(x) / 6 - 2)
    return white(max(line, cover((abs(x) + abs(y) - 7) * 0.7)))


def quill(x, y):
    # Along and across a shaft that leans to the right and bends a little.
    along, across = (x * 0.64 + y * 0.77) / 2, (x * 0.77 - y * 0.64) / 2
    across += 5 - (along / 24) ** 2
    share = clamp((along + 38) / 112)
    width = 19 * math.sin(math.pi * share ** 0.85) ** 0.7 * (1 if across < 0 else 0.75) if 0 < share < 1 else -1
    vane = cover(2 * (abs(across) - width))
    barbs = 1 - cover(2 * (abs((along - abs(across) * 1.1) % 19 - 9.5) - 0.09 * abs(across) + 0.3))
    spine = cover(2 * (abs(across) - 1.1 * (1 - share)))
    shaft = cover(2 * (abs(across) - 2.4 * clamp((along + 74) / 16) + 0.3)) if along < -30 else 0
    return white(max(vane * barbs * (1 - spine), shaft))


SKY = [(360, rgb("#0A0E22")), (140, rgb("#1E2450")), (-10, rgb("#56406E")), (-110, rgb("#D8846A")), (-360, rgb("#F0B070"))]
MOON = (350, 150, 74)
# From the farthest: height, roughness, phase and colour.
RIDGES = [(-95, 34, 0.4, "#6A4A70"), (-140, 30, 2.1, "#403660"), (-195, 26, 4.4, "#242646"), (-280, 22, 1.2, "#0E1224")]
# The keep on the third ridge: x, half width, top and height of the roof.
TOWERS = [(330, 74, -70, 0), (262, 17, -28, 44), (338, 26, 52, 74), (402, 15, -8, 40), (372, 12, 8, 32)]
WINDOWS = [(338, 22), (338, -24), (262, -52), (402, -38), (300, -98), (362, -104)]


def scatter_stars():
    chance = random.Random(7)
    return {(chance.randrange(-80, 80), chance.randrange(0, 45)): chance.uniform(0.25, 1) for _ in range(210)}


STARS = scatter_stars()


def sky(x, y):
    (top, above), (bottom, below) = next(pair for pair in zip(SKY, SKY[1:]) if y >= pair[1][0])
    color = mix(above, below, (top - y) / (top - bottom))
    if brightness := STARS.get((x // 8, y // 8)):
        color = mix(color, (1, 1, 1), cover(math.hypot(x % 8 - 4, y % 8 - 4) - 1.2 * brightness) * clamp(y / 220))

    to_moon = math.hypot(x - MOON[0], y - MOON[1]) - MOON[2]
    color = mix(color, rgb("#C8B8D8"), 0.4 * math.exp(-max(to_moon, 0) / 70))
    seas = 0.5 + 0.5 * math.sin(x / 19 + 2 * math.sin(y / 31)) * math.sin(y / 23 + 1)
    return mix(color, mix(rgb("#FFF4D8"), rgb("#E6D6BC"), seas), cover(to_moon))


def keep(x, y):
    inside = 0
    for middle, half_width, top, roof in TOWERS:
        if not roof:
            top += 9 * (x // 11 % 2)
        wall = cover(max(abs(x - middle) - half_width, y - top))
        spire = cover(max(abs(x - middle) - (half_width + 5) * (1 - (y - top) / roof), top - 1 - y)) if roof else 0
        inside = max(inside, wall, spire)
    return inside


def moor(x, y):
    color = sky(x, y)
    for index, (height, roughness, phase, paint) in enumerate(RIDGES):
        crest = height + roughness * sum(math.sin(x * 2.1 ** n / 210 + phase * (n + 1)) / 2.2 ** n for n in range(4))
        has_keep = index == 2
        if has_keep:
            crest += 70 * math.exp(-((x - 335) / 190) ** 2)
        inside = max(cover(y - crest), keep(x, y) if has_keep and 230 < x < 430 else 0)
        if inside:
            mist = clamp((crest - y) / 150) * (0.3 - 0.09 * index)
            color = mix(color, mix(rgb(paint), rgb("#B890B0"), mist), inside)
    if 230 < x < 430:
        color = mix(color, rgb("#FFC868"), max(cover(rounded_box(x - a, y - b, 3.5, 7, 3)) for a, b in WINDOWS))
    return (*color, 1)


PICTURES = {
    "white": (8, 8, lambda x, y: white(1)),
    "panel": (64, 64, panel),
    "button": (48, 48, button),
    "bar": (16, 16, lambda x, y: white(cover(rounded_box(x, y, 8, 8, 6)))),
    "circle": (128, 128, lambda x, y: white(cover(math.hypot(x, y) - 63))),
    "ring": (128, 128, lambda x, y: white(cover(abs(math.hypot(x, y) - 60) - 3))),
    "glow": (128, 128, lambda x, y: white(clamp(1 - math.hypot(x, y) / 63) ** 2)),
    "check": (32, 32, lambda x, y: white(cover(min(segment(x, y, (-10, 0), (-3, -8)), segment(x, y, (-3, -8), (10, 9))) - 2.6))),
    "rule": (480, 16, rule),
    "quill": (256, 256, quill),
    "moor": (1280, 720, moor),
}

if __name__ == "__main__":
    for name, (width, height, paint) in PICTURES.items():
        save_png(ART / f"{name}.png", width, height, paint)
