#!/usr/bin/env python3
"""Paints the pictures of the post-processing into sample/shared/post/."""

import math
from pathlib import Path

from picture import clamp, save_png

FOLDER = Path(__file__).resolve().parent.parent / "shared" / "post"
SIDE = 64


def heat_noise(x, y):
    """Red and green push the picture sideways and up. Whole numbers of waves make it tile."""
    u, v = math.tau * x / SIDE, math.tau * y / SIDE
    across = math.sin(5 * v + 2 * math.sin(2 * u)) + 0.6 * math.sin(3 * u - 7 * v)
    up = math.sin(4 * u + 2 * math.sin(3 * v)) + 0.6 * math.sin(5 * u + 2 * v)
    return 0.5 + 0.3 * across, 0.5 + 0.3 * up, 0.5, 1


def vignette(x, y):
    light = 1 - clamp(math.hypot(x, y) / SIDE * 2.2 - 0.6) ** 2
    return light, light, light, 1


for paint in (heat_noise, vignette):
    save_png(FOLDER / f"{paint.__name__}.png", SIDE, SIDE, paint)
