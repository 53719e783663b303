"""A very small additive synthesizer in plain Python (no third-party modules),
for the signal sounds and the simple animal and horn sounds. Signals are
lists of floats at RATE samples per second."""

import math
import random
import struct
import wave

RATE = 22050


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def tone(seconds, freq, partials=((1, 1.0),), vibrato=(0.0, 0.0), phase=0.0):
    """freq: a number or a function of time (s) -> Hz. partials: (multiple, amplitude)."""
    n = int(round(seconds * RATE))
    out = [0.0] * n
    f_of = freq if callable(freq) else (lambda t, f=freq: f)
    vib_rate, vib_depth = vibrato
    acc = phase
    for i in range(n):
        t = i / RATE
        f = f_of(t) * (1 + vib_depth * math.sin(2 * math.pi * vib_rate * t))
        acc += 2 * math.pi * f / RATE
        v = 0.0
        for m, a in partials:
            v += a * math.sin(m * acc)
        out[i] = v
    return out


def noise(seconds, seed=1):
    rnd = random.Random(seed)
    return [rnd.uniform(-1, 1) for _ in range(int(round(seconds * RATE)))]


def envelope(sig, attack=0.01, release=0.05, hold_level=1.0, decay=None):
    """Linear attack and release; optional exponential decay time constant (s)."""
    n = len(sig)
    a, r = int(attack * RATE), int(release * RATE)
    out = []
    for i, v in enumerate(sig):
        g = hold_level
        if a and i < a:
            g *= i / a
        if r and i > n - r:
            g *= max(0.0, (n - i) / r)
        if decay:
            g *= math.exp(-i / RATE / decay)
        out.append(v * g)
    return out


def am(sig, rate, depth):
    return [v * (1 - depth + depth * (0.5 + 0.5 * math.sin(2 * math.pi * rate * i / RATE)))
            for i, v in enumerate(sig)]


def lowpass(sig, cutoff):
    """One-pole low-pass; cutoff a number or function of time."""
    out, y = [], 0.0
    c_of = cutoff if callable(cutoff) else (lambda t, c=cutoff: c)
    for i, v in enumerate(sig):
        a = 1 - math.exp(-2 * math.pi * c_of(i / RATE) / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def bandpass(sig, centre, q=2.0):
    """RBJ biquad band-pass (constant peak gain)."""
    w0 = 2 * math.pi * centre / RATE
    alpha = math.sin(w0) / (2 * q)
    b0, b1, b2 = alpha, 0.0, -alpha
    a0, a1, a2 = 1 + alpha, -2 * math.cos(w0), 1 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in sig:
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def mix(*sigs, gains=None):
    n = max(len(s) for s in sigs)
    gains = gains or [1.0] * len(sigs)
    out = [0.0] * n
    for s, g in zip(sigs, gains):
        for i, v in enumerate(s):
            out[i] += g * v
    return out


def concat(*sigs):
    out = []
    for s in sigs:
        out.extend(s)
    return out


def place(base, sig, at_seconds, gain=1.0):
    """Add sig into base starting at at_seconds, growing base if needed."""
    start = int(round(at_seconds * RATE))
    need = start + len(sig)
    if need > len(base):
        base.extend([0.0] * (need - len(base)))
    for i, v in enumerate(sig):
        base[start + i] += gain * v
    return base


def scale_peak(sig, peak=0.5):
    m = max(1e-9, max(abs(v) for v in sig))
    return [v * peak / m for v in sig]


def write_wav(path, sig):
    sig = scale_peak(sig, 0.5)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(v * 32767))) for v in sig))


def bell(freq, seconds=0.6, bright=True):
    """A short glockenspiel-like note: inharmonic partials with fast decay."""
    partials = ((1, 1.0), (2.76, 0.45), (5.4, 0.25), (8.93, 0.12)) if bright else ((1, 1.0), (2.0, 0.25))
    return envelope(tone(seconds, freq, partials), attack=0.002, release=0.05, decay=seconds / 3.5)


def note_hz(name):
    names = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}
    pitch, octave = name[:-1], int(name[-1])
    midi = 12 * (octave + 1) + names[pitch]
    return 440.0 * 2 ** ((midi - 69) / 12)
