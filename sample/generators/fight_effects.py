#!/usr/bin/env python3
"""Makes the pictures of the fighters' effects in sample/effect/art, and their sounds in sample/fmodbank/sounds."""
import math
import random
from pathlib import Path

from menu_sounds import RATE, SOUNDS, pluck, save_wav
from picture import clamp, cover, save_png

ART = Path(__file__).resolve().parent.parent / "effect" / "art"


def arc(x, y):
    """A blade's trail, whose head is on the left and whose tail runs over the top to the right."""
    share = clamp((math.atan2(y, x) + 0.2) / 3)
    inside = 62 - math.hypot(x, y)
    return cover(-inside) * clamp(1 - inside / (2 + 26 * share)) * share * clamp(12 * (1 - share))


def crescent(x, y):
    return cover(math.hypot(x, y) - 60) * clamp((math.hypot(x, y + 34) - 68) / 22)


def shockwave(x, y):
    inside = 62 - math.hypot(x, y)
    return cover(-inside) * clamp(1 - inside / 22) ** 2


def warning(x, y):
    inside = 62 - math.hypot(x, y)
    return cover(-inside) * max(cover(inside - 2.5), 0.25 + 0.3 * clamp(1 - inside / 30))


def twinkle(x, y):
    return clamp(3 * (1 - (math.sqrt(abs(x)) + math.sqrt(abs(y))) / 8))


def noise(seconds, brightness, loudness):
    """Muffled hiss. Both functions go by the share of the time that has passed."""
    chance, level, count = random.Random(3), 0.0, int(seconds * RATE)
    for index in range(count):
        level += brightness(index / count) * (chance.uniform(-1, 1) - level)
        yield level * loudness(index / count)


def glide(seconds, start, end, fall=2):
    """A tone that slides between two frequencies as it dies away."""
    phase, count = 0.0, int(seconds * RATE)
    for index in range(count):
        phase += 2 * math.pi * start * (end / start) ** (index / count) / RATE
        yield math.sin(phase) * min(1, index / 30) * (1 - index / count) ** fall


def blow(seconds, pitch, brightness):
    crack = noise(seconds, lambda share: brightness, lambda share: (1 - share) ** 5)
    return [1.5 * a + b for a, b in zip(crack, glide(seconds, pitch, pitch / 3))]


def chime(*notes):
    gap = int(0.07 * RATE)
    samples = [0.0] * (gap * len(notes) + RATE // 2)
    for step, note in enumerate(notes):
        for index, value in enumerate(pluck(note, 0.5, 9), step * gap):
            samples[index] += value
    return samples


NOISES = {
    "swing": list(noise(0.2, lambda share: 0.1 + 0.6 * share, lambda share: math.sin(math.pi * share) ** 2)),
    "hit": blow(0.16, 260, 0.7),
    "thud": blow(0.22, 150, 0.3),
    "blast": blow(0.7, 95, 0.22),
    "cast": list(glide(0.25, 380, 1300, 1)),
    "perish": list(glide(0.35, 420, 70, 1)),
    "summon": chime(67, 71, 74, 79),
    "pickup": chime(88, 95),
}

if __name__ == "__main__":
    for shape in (arc, crescent, shockwave, warning, twinkle):
        save_png(ART / f"{shape.__name__}.png", 128, 128, lambda x, y: (1, 1, 1, shape(x, y)))
    for name, samples in NOISES.items():
        save_wav(SOUNDS / f"{name}.wav", samples)
