#!/usr/bin/env python3
"""Makes the battle's music in sample/fmodbank/sounds: drums, a running bass and a plucked tune, in D minor."""

import math
import random

from menu_sounds import RATE, SOUNDS, pluck, save_wav

STEP = 0.22  # seconds, an eighth of a bar
ROOTS = [38, 38, 34, 36, 38, 41, 36, 33]
TUNE = [  # a bar to a line, with 0 for a rest
    62, 0, 0, 65, 69, 0, 67, 65,
    62, 0, 0, 57, 62, 0, 64, 0,
    65, 0, 0, 62, 70, 0, 69, 65,
    67, 0, 64, 0, 60, 0, 64, 67,
    74, 0, 0, 72, 69, 0, 65, 67,
    69, 0, 0, 72, 77, 0, 76, 72,
    76, 0, 72, 0, 67, 0, 72, 0,
    73, 0, 69, 0, 64, 0, 61, 0,
]


def drum(pitch, rattle, decay):
    noise = random.Random(1)
    for time in (index / RATE for index in range(int(0.3 * RATE))):
        skin = math.sin(2 * math.pi * pitch * (time + 0.03 * (1 - math.exp(-30 * time))))
        yield math.exp(-decay * time) * (skin + rattle * noise.uniform(-1, 1))


def battle():
    samples = [0.0] * int(len(TUNE) * STEP * RATE)

    def play(step, sound, volume):
        for index, value in enumerate(sound, int(step * STEP * RATE)):
            samples[index % len(samples)] += value * volume

    for step, note in enumerate(TUNE):
        play(step, pluck(ROOTS[step // 8] + (19 if step % 4 == 3 else 12), 0.4, 10), 0.5)
        if note:
            play(step, pluck(note, 1.4, 3.5), 0.7)
        if step % 8 in (0, 3, 4):
            play(step, drum(60, 0.05, 14), 0.9)
        if step % 4 == 2:
            play(step, drum(170, 1.2, 28), 0.3)
    return samples


if __name__ == "__main__":
    save_wav(SOUNDS / "battle.wav", battle())
