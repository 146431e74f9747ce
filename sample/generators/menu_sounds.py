#!/usr/bin/env python3
"""Makes the menus' click and the title's music in sample/fmodbank/sounds."""

import math
import struct
import wave
from pathlib import Path

SOUNDS = Path(__file__).resolve().parent.parent / "fmodbank" / "sounds"
RATE = 11025
BEAT = 0.4  # seconds
CHORDS = [(50, 57, 62, 65, 69, 65), (46, 53, 58, 62, 65, 62), (48, 55, 60, 64, 67, 64), (45, 52, 57, 60, 64, 60)]


def pluck(note, seconds, decay):
    turn = 2 * math.pi * 440 * 2 ** ((note - 69) / 12)
    for time in (index / RATE for index in range(int(seconds * RATE))):
        loudness = min(1, time / 0.004) * math.exp(-decay * time)
        yield loudness * (math.sin(turn * time) + 0.3 * math.exp(-6 * time) * math.sin(2 * turn * time))


def title():
    notes = [note for chord in CHORDS for note in chord]
    samples = [0.0] * int(len(notes) * BEAT * RATE)
    for beat, note in enumerate(notes):
        # The last notes ring on into the first, so that the loop has no seam.
        for index, value in enumerate(pluck(note, 3, 2), int(beat * BEAT * RATE)):
            samples[index % len(samples)] += value
    return samples


def save_wav(path, samples):
    gain = 0.7 * 32767 / max(map(abs, samples))
    with wave.open(str(path), "wb") as file:
        file.setparams((1, 2, RATE, 0, "NONE", ""))
        file.writeframes(b"".join(struct.pack("<h", round(value * gain)) for value in samples))


if __name__ == "__main__":
    save_wav(SOUNDS / "click.wav", list(pluck(81, 0.12, 45)))
    save_wav(SOUNDS / "title.wav", title())
