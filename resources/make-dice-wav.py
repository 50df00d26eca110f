#!/usr/bin/env python3
"""Synthesizes dice.wav, the roll sound: a few dice hitting a table and each other.

Each hit is a short burst of noise that rings a handful of damped resonances (the hard
plastic of a die) over a dull thump (the table), and the hits come closer together and
softer as the dice settle. The random generator is seeded, so the file is the same on every
run. Uses the Python standard library only.

    resources/make-dice-wav.py [output.wav]     (default: dice.wav beside this script)
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
LENGTH = 0.62  # seconds
SEED = 20261216

# (time in seconds, strength) of each hit: a first clatter, bounces, and the dice settling.
HITS = [
    (0.000, 1.00),
    (0.034, 0.75),
    (0.095, 0.85),
    (0.128, 0.45),
    (0.205, 0.60),
    (0.247, 0.35),
    (0.318, 0.40),
    (0.371, 0.22),
    (0.429, 0.18),
    (0.470, 0.10),
]

# Resonances of a die: (frequency in Hz, decay time constant in seconds, weight).
DIE_MODES = [
    (2350.0, 0.020, 1.0),
    (3900.0, 0.014, 0.7),
    (5600.0, 0.009, 0.5),
    (7400.0, 0.006, 0.3),
]
THUMP = (170.0, 0.010, 0.35)


def resonator(frequency, decay):
    """Coefficients of a two-pole resonator ringing at frequency with the given decay."""
    radius = math.exp(-1.0 / (decay * RATE))
    return 2.0 * radius * math.cos(2.0 * math.pi * frequency / RATE), -radius * radius


def render_hit(rng, strength, samples):
    """One hit: a 1.5 ms noise burst through the die's modes (each slightly detuned) and the
    table's thump, each mode brought to its weight at its loudest."""
    burst = [rng.uniform(-1.0, 1.0) * math.exp(-i / (0.0003 * RATE))
             for i in range(int(0.0015 * RATE))]
    out = [0.0] * samples
    modes = [(f * rng.uniform(0.93, 1.07), d, w) for f, d, w in DIE_MODES] + [THUMP]
    for frequency, decay, weight in modes:
        a1, a2 = resonator(frequency, decay)
        ring = []
        y1 = y2 = 0.0
        for i in range(samples):
            x = burst[i] if i < len(burst) else 0.0
            y = x + a1 * y1 + a2 * y2
            ring.append(y)
            y2, y1 = y1, y
        scale = weight * strength / (max(abs(v) for v in ring) or 1.0)
        for i, value in enumerate(ring):
            out[i] += value * scale
    return out


def synthesize():
    rng = random.Random(SEED)
    total = int(LENGTH * RATE)
    mix = [0.0] * total
    hit_length = int(0.09 * RATE)
    for start, strength in HITS:
        offset = int(start * RATE)
        for i, value in enumerate(render_hit(rng, strength, min(hit_length, total - offset))):
            mix[offset + i] += value
    # A short fade at the end, so the file stops without a click.
    fade = int(0.03 * RATE)
    for i in range(fade):
        mix[total - fade + i] *= 1.0 - i / fade
    peak = max(abs(v) for v in mix) or 1.0
    return [int(round(v / peak * 0.8 * 32767)) for v in mix]


def main():
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "dice.wav")
    samples = synthesize()
    with wave.open(target, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(struct.pack("<%dh" % len(samples), *samples))


if __name__ == "__main__":
    main()
