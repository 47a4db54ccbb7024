#!/usr/bin/env python3
"""Writes the downloader's completion sound: a short two-note chime.

Usage: make_sound.py OUTPUT.wav

The chime is synthesised here (sine partials under a soft attack and an
exponential decay), so the sound is ours and rebuilt from this file alone.
"""
import math
import os
import struct
import sys
import wave

RATE = 22050
NOTES = [  # (start in s, frequency in Hz, length in s)
    (0.00, 880.00, 0.45),   # A5
    (0.12, 1318.51, 0.55),  # E6
]
LENGTH = 0.70
PEAK = 0.45  # of full scale, so the two notes together never clip


def sample(t):
    value = 0.0
    for start, freq, length in NOTES:
        u = t - start
        if u < 0 or u > length:
            continue
        attack = min(1.0, u / 0.008)
        decay = math.exp(-5.5 * u / length)
        tone = math.sin(2 * math.pi * freq * u) + 0.25 * math.sin(4 * math.pi * freq * u)
        value += attack * decay * tone / 1.25
    return value


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_sound.py OUTPUT.wav")
    out = sys.argv[1]
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    frames = bytearray()
    for i in range(int(RATE * LENGTH)):
        v = max(-1.0, min(1.0, PEAK * sample(i / RATE)))
        frames += struct.pack("<h", int(round(v * 32767)))
    tmp = out + ".part"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    os.replace(tmp, out)


if __name__ == "__main__":
    main()
