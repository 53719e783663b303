#!/usr/bin/python3
"""Prints a Markdown table of every catalogued sound: format, length,
integrated loudness, true peak, sample peak and RMS (sox stats), and checks
them against the delivery rules (16-bit mono PCM, -18 LUFS +- 0.5, true peak
at most -1 dBTP, no clipping). Exits non-zero when a rule is broken.

usage: measure_sounds.py WAV_DIR
"""

import os
import re
import subprocess
import sys
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from audio import loudness, measure  # noqa: E402
from make_sounds import WAV_FILES  # noqa: E402


def sox_stats(path):
    p = subprocess.run(["sox", path, "-n", "stats"], stderr=subprocess.PIPE, text=True)
    rms = re.search(r"RMS lev dB\s+(-?[\d.]+)", p.stderr)
    flat = re.search(r"Flat factor\s+(-?[\d.]+)", p.stderr)
    return float(rms.group(1)), float(flat.group(1)) if flat else 0.0


def main():
    wav_dir = sys.argv[1]
    bad = []
    print("| file | format | length s | integrated LUFS | true peak dBTP | sample peak dBFS | RMS dBFS |")
    print("|---|---|---:|---:|---:|---:|---:|")
    for name in WAV_FILES:
        path = os.path.join(wav_dir, name)
        with wave.open(path) as w:
            fmt = f"{w.getframerate()} Hz {w.getsampwidth() * 8}-bit {'mono' if w.getnchannels() == 1 else 'stereo'}"
            if w.getsampwidth() != 2 or w.getnchannels() != 1 or w.getframerate() not in (22050, 44100):
                bad.append(f"{name}: format {fmt}")
        integrated, tp, sp, length = measure(path)
        if integrated < -69:
            integrated, _ = loudness(path)
        rms, flat = sox_stats(path)
        if abs(integrated + 18) > 0.5:
            bad.append(f"{name}: loudness {integrated}")
        if tp > -1.0 or sp >= -0.1 or flat > 0:
            bad.append(f"{name}: peak {tp} dBTP / {sp} dBFS")
        print(f"| {name} | {fmt} | {length:.2f} | {integrated:.1f} | {tp:.1f} | {sp:.1f} | {rms:.1f} |")
    if bad:
        print("\nProblems:\n" + "\n".join(f"- {b}" for b in bad))
        sys.exit(1)
    print(f"\nAll {len(WAV_FILES)} sounds: 16-bit mono PCM, -18 LUFS +- 0.5, true peak <= -1 dBTP, no clipping.")


if __name__ == "__main__":
    main()
