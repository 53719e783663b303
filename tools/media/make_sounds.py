#!/usr/bin/python3
"""Writes every catalogued sound of the program as 16-bit mono PCM WAV,
22050 Hz, all at one loudness (EBU R128 integrated -18 LUFS, true peak
below -1 dBTP).

usage: make_sounds.py OUT_DIR [NAME ...]

Speech: espeak-ng, German voice. Instruments: fluidsynth with the FluidR3 GM
sound font. Signals, horn and animal calls: the small synthesizer in synth.py.
"""

import argparse
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import audio  # noqa: E402
import synth as sy  # noqa: E402
from audio import note, run  # noqa: E402

WAV_FILES = (
    [f"{d}.WAV" for d in range(10)]
    + ["CELLULAR.WAV", "DRUMROL3.WAV", "GEIGE.WAV", "HAHN.WAV", "HARFE.WAV", "HONK.WAV", "HUND.WAV",
       "J1.WAV", "J10.WAV", "J11.WAV", "J12.WAV", "J13.WAV", "J14.WAV", "J15.WAV", "J16.WAV", "J17.WAV",
       "J2.WAV", "J3.WAV", "J4.WAV", "J5.WAV", "J6.WAV", "J7.WAV", "J8.WAV", "J9.WAV", "JINGLE.WAV", "KUH.WAV",
       "N1.WAV", "N10.WAV", "N11.WAV", "N12.WAV", "N13.WAV", "N14.WAV", "N15.WAV", "N16.WAV", "N17.WAV",
       "N18.WAV", "N19.WAV", "N2.WAV", "N20.WAV", "N3.WAV", "N4.WAV", "N5.WAV", "N6.WAV", "N7.WAV", "N8.WAV",
       "N9.WAV", "ORGEL.WAV", "S1.WAV", "S1WBL.WAV", "S2.WAV", "S2WBL.WAV", "TROMPETE.WAV", "VOGEL.WAV",
       "WAHLPULS.WAV", "WAHLTON.WAV"]
)

DIGIT_WORDS = ("null", "eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun")
# In the heard modes the telephone leaves only about 20 ms between two digit
# sounds, so each digit file carries its own pause: the word (at most 0.68 s)
# then silence up to DIGIT_SECONDS, giving one digit per second as in the
# read mode (1000 ms gap).
DIGIT_SECONDS = 0.98
DIGIT_MAX_WORD = 0.68

PRAISE = ("Prima!", "Super!", "Sehr gut!", "Toll!", "Klasse!", "Bravo!", "Richtig!", "Ausgezeichnet!",
          "Wunderbar!", "Spitze!", "Genau!", "Perfekt!", "Gut gemacht!", "Weiter so!", "Hervorragend!",
          "Stark!", "Treffer!")
COMFORT = ("Schade!", "Leider falsch.", "Nicht ganz.", "Knapp daneben.", "Oh, schade.", "Leider nicht.",
           "Nur Mut!", "Kopf hoch!", "Fast!", "Daneben.", "Nicht verzagen!", "Falsche Nummer.",
           "Macht nichts.", "Kein Anschluss.", "Noch einmal!", "Nicht aufgeben!", "Gleich klappt es.",
           "Beim nächsten Mal.", "Das schaffen Sie!", "Versuchen Sie es weiter.")

# Rising bright arpeggios before the praise words, falling dull ones before
# the comfort words; each list is cycled so neighbouring numbers differ.
PRAISE_CHIMES = (("C6", "E6", "G6"), ("G5", "C6", "E6"), ("D6", "F#6", "A6"), ("C6", "G6"),
                 ("E6", "G6", "C7"), ("F5", "A5", "C6", "F6"))
COMFORT_TONES = (("G3", "E3"), ("A3", "F3"), ("E3", "C3"), ("F3", "D3"), ("G3", "D#3"))


class Maker:
    def __init__(self, tmp):
        self.tmp = tmp

    def t(self, name):
        return os.path.join(self.tmp, name)

    # ---------------------------------------------------------------- speech

    def digit(self, d):
        word = self.t(f"digit{d}.wav")
        audio.speak(DIGIT_WORDS[d], word, speed=155, pitch=42)
        length = audio.duration(word)
        if length > DIGIT_MAX_WORD:
            fitted = self.t(f"digit{d}f.wav")
            run(["sox", word, fitted, "tempo", "-s", f"{length / DIGIT_MAX_WORD:.4f}"])
            word = fitted
            length = audio.duration(word)
        out = self.t(f"{d}.wav")
        run(["sox", word, out, "pad", "0.03", f"{DIGIT_SECONDS - 0.03 - length:.4f}"])
        return out

    def _with_signal(self, sig, phrase, name, pitch, speed):
        chime = self.t(name + "_c.wav")
        sy.write_wav(chime, sig)
        voice = self.t(name + "_v.wav")
        audio.speak(phrase, voice, speed=speed, pitch=pitch)
        voice_f = self.t(name + "_vf.wav")
        run(["sox", voice, "-r", str(sy.RATE), voice_f, "gain", "-n", "-3"])
        chime_f = self.t(name + "_cf.wav")
        run(["sox", chime, "-b", "32", "-e", "floating-point", chime_f, "gain", "-n", "-9"])
        out = self.t(name + ".wav")
        run(["sox", chime_f, voice_f, out, "pad", "0", "0.05"])
        return out

    def praise(self, k):
        notes = PRAISE_CHIMES[k % len(PRAISE_CHIMES)]
        sig = []
        for i, n in enumerate(notes):
            sy.place(sig, sy.bell(sy.note_hz(n), 0.5), i * 0.09)
        sig.extend(sy.silence(0.03))
        return self._with_signal(sig, PRAISE[k], f"J{k + 1}", pitch=58, speed=165)

    def comfort(self, k):
        hi, lo = COMFORT_TONES[k % len(COMFORT_TONES)]
        sig = []
        for i, n in enumerate((hi, lo)):
            t = sy.envelope(sy.tone(0.32, sy.note_hz(n), ((1, 1.0), (2, 0.3), (3, 0.1))), 0.01, 0.12, decay=0.25)
            sy.place(sig, sy.lowpass(t, 900), i * 0.2)
        sig.extend(sy.silence(0.06))
        return self._with_signal(sig, COMFORT[k], f"N{k + 1}", pitch=38, speed=145)

    # ---------------------------------------------------------------- instruments (fluidsynth)

    def midi(self, name, notes, programs, bpm, max_seconds, fade=0.4):
        mid = self.t(name + ".mid")
        audio.write_midi(mid, notes, programs, bpm)
        out = self.t(name + ".wav")
        audio.render_midi(mid, out, max_seconds, fade)
        return out

    def jingle(self):
        mel = [("E5", 0, .5), ("G5", .5, .5), ("A5", 1, .5), ("B5", 1.5, .5), ("D6", 2, .5), ("B5", 2.5, .5),
               ("E6", 3, 1.6)]
        notes = [(s, l, 0, note(n), 100) for n, s, l in mel]
        notes += [(3, 1.6, 0, note(n), 80) for n in ("E5", "G5", "B5")]
        notes += [(s, .45, 1, note(n), 100) for n, s in (("E3", 0), ("B2", 1), ("E3", 2), ("E2", 3))]
        notes += [(s / 2, .2, 9, 42, 60) for s in range(6)] + [(3, 1, 9, 49, 90), (3, .5, 9, 36, 100)]
        return self.midi("jingle", notes, {0: 11, 1: 45}, 150, 2.8, 0.6)

    def harp(self):
        scale = ["C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5", "D5", "E5", "F5", "G5", "A5", "B5", "C6"]
        notes = [(i * 0.18, 3, 0, note(n), 90) for i, n in enumerate(scale)]
        notes += [(2.9, 2, 0, note(n), 95) for n in ("C4", "E4", "G4", "C5")]
        return self.midi("harfe", notes, {0: 46}, 120, 2.6, 0.5)

    def organ(self):
        notes = [(0, .12, 0, note("A4"), 100), (.12, .12, 0, note("G4"), 100), (.24, .9, 0, note("A4"), 100)]
        notes += [(1.3, 2.4, 0, note(n), 100) for n in ("D3", "A3", "D4", "F4", "A4")]
        notes += [(1.3, 2.4, 1, note("D2"), 100)]
        return self.midi("orgel", notes, {0: 19, 1: 19}, 120, 2.6, 0.5)

    def trumpet(self):
        seq = [("C5", 0, .3), ("C5", .33, .3), ("C5", .66, .3), ("G5", 1.0, .9), ("E5", 2.0, .4), ("G5", 2.5, .3),
               ("C6", 3.0, 1.4)]
        notes = [(s, l, 0, note(n), 110) for n, s, l in seq]
        return self.midi("trompete", notes, {0: 56}, 150, 2.6, 0.4)

    def violin(self):
        seq = [("E5", 0, .5), ("F#5", .5, .5), ("G5", 1, .5), ("A5", 1.5, .5), ("B5", 2, 2.0)]
        notes = [(s, l + 0.05, 0, note(n), 100) for n, s, l in seq]
        return self.midi("geige", notes, {0: 40}, 110, 2.6, 0.5)

    def drum_roll(self):
        notes = []
        steps = 44
        for i in range(steps):
            notes.append((i * 0.0625, 0.06, 9, 38, 45 + int(70 * i / steps)))
        notes += [(steps * 0.0625, 1.5, 9, 49, 120), (steps * 0.0625, 0.5, 9, 36, 120)]
        return self.midi("drumrol3", notes, {}, 120, 2.7, 0.8)

    def signal(self, name, keys, program, tail=0.0):
        notes = [(i * 0.25, 0.5, 0, note(n), 105) for i, n in enumerate(keys)]
        out = self.midi(name, notes, {0: program}, 120, 1.2, 0.3)
        if tail:  # the wood block dies away at once; keep the file long enough to measure
            padded = self.t(name + "_p.wav")
            run(["sox", out, padded, "pad", "0", f"{tail:.2f}"])
            out = padded
        return out

    # ---------------------------------------------------------------- synthesized

    def synth(self, name, sig):
        out = self.t(name + ".wav")
        sy.write_wav(out, sig)
        return out

    def dial_tone(self):
        # German dial tone: 425 Hz, continuous
        return self.synth("wahlton", sy.envelope(sy.tone(1.6, 425.0), 0.02, 0.02))

    def dial_pulses(self):
        # rotary dial: 10 pulses per second (60 ms break, 40 ms make), digits 3 and 5, with the dial's
        # wind-up rattle before each
        sig = []
        t = 0.0
        for digit in (3, 5):
            for k in range(digit + 3):  # ratchet while the dial is wound up
                tick = sy.envelope(sy.bandpass(sy.noise(0.01, 40 + digit * 10 + k), 3500, 2), 0.001, 0.005,
                                   decay=0.003)
                sy.place(sig, tick, t + k * 0.045, 0.35)
            t += (digit + 3) * 0.045 + 0.15
            for _ in range(digit):
                click = sy.envelope(sy.mix(sy.bandpass(sy.noise(0.045, int(t * 100)), 1800, 1.5),
                                           sy.tone(0.045, 320.0, ((1, 1.0), (2, 0.5))), gains=[0.8, 0.6]),
                                    0.001, 0.01, decay=0.015)
                sy.place(sig, click, t)
                t += 0.1
            t += 0.45
        return self.synth("wahlpuls", sig)

    def cellular(self):
        sig = []
        for burst in range(2):
            start = burst * 1.25
            for i in range(30):
                f = 1180.0 if i % 2 == 0 else 1480.0
                seg = sy.envelope(sy.tone(0.033, f, ((1, 1.0), (3, 0.2))), 0.002, 0.002)
                sy.place(sig, seg, start + i * 0.033)
        sig.extend(sy.silence(0.1))
        return self.synth("cellular", sig)

    def honk(self):
        def blast(seconds):
            a = sy.tone(seconds, 415.0, tuple((m, 1.0 / m) for m in range(1, 9)))
            b = sy.tone(seconds, 523.0, tuple((m, 1.0 / m) for m in range(1, 9)))
            return sy.envelope(sy.lowpass(sy.mix(a, b), 2200), 0.015, 0.04)
        return self.synth("honk", sy.concat(blast(0.22), sy.silence(0.1), blast(0.55), sy.silence(0.05)))

    def hen(self):
        # A hen cackles: a few short clucks, then the drawn-out, rising "gaaack".
        def cluck(seconds, f0, f1):
            f = (lambda t: f0 + (f1 - f0) * t / seconds)
            raw = sy.tone(seconds, f, tuple((m, 1.0 / m ** 0.8) for m in range(1, 9)))
            raw = sy.am(raw, 40, 0.3)
            shaped = sy.mix(sy.bandpass(raw, 1400, 1.4), sy.bandpass(raw, 2600, 2), raw, gains=[1.0, 0.5, 0.2])
            return sy.envelope(shaped, 0.008, 0.03)
        sig = sy.concat(cluck(0.07, 520, 470), sy.silence(0.11), cluck(0.07, 540, 480), sy.silence(0.11),
                        cluck(0.08, 560, 490), sy.silence(0.09), cluck(0.07, 530, 470), sy.silence(0.08),
                        cluck(0.12, 560, 700), sy.silence(0.015), cluck(0.36, 760, 640), sy.silence(0.05))
        return self.synth("hahn", sig)

    def dog(self):
        def bark(seed):
            f = (lambda t: 520 - 900 * t if t < 0.2 else 340)
            voiced = sy.tone(0.2, f, tuple((m, 1.0 / m) for m in range(1, 12)))
            breath = sy.noise(0.2, seed)
            body = sy.mix(sy.bandpass(voiced, 900, 1.3), sy.bandpass(breath, 1200, 1.0), voiced,
                          gains=[1.0, 0.35, 0.15])
            return sy.envelope(body, 0.006, 0.07, decay=0.09)
        return self.synth("hund", sy.concat(bark(1), sy.silence(0.18), bark(2), sy.silence(0.1)))

    def cow(self):
        seconds = 1.7

        def f0(t):
            if t < 0.35:
                return 105 + 30 * t / 0.35
            if t < 1.2:
                return 135
            return 135 - 35 * (t - 1.2) / 0.5
        raw = sy.tone(seconds, f0, tuple((m, 1.0 / m) for m in range(1, 25)), vibrato=(5.0, 0.01))
        opened = sy.lowpass(sy.lowpass(raw, lambda t: 250 + 700 * min(1.0, t / 0.5) - 300 * max(0.0, t - 1.1)),
                            900)
        formant = sy.bandpass(raw, 700, 2.0)
        body = sy.mix(opened, formant, gains=[1.0, 0.25])
        return self.synth("kuh", sy.concat(sy.envelope(body, 0.12, 0.35), sy.silence(0.05)))

    def bird(self):
        def chirp(seconds, f0, f1):
            f = (lambda t: f0 + (f1 - f0) * (t / seconds) ** 0.7)
            return sy.envelope(sy.tone(seconds, f, ((1, 1.0), (2, 0.12))), 0.005, 0.02)
        sig = []
        t = 0.0
        for f0, f1, d, gap in ((2600, 4200, 0.07, 0.06), (2600, 4200, 0.07, 0.18), (4400, 3000, 0.12, 0.05),
                               (3000, 4600, 0.06, 0.04), (3200, 4800, 0.06, 0.04), (3400, 5000, 0.06, 0.2),
                               (2500, 4000, 0.08, 0.06), (4300, 2800, 0.15, 0.1)):
            sy.place(sig, chirp(d, f0, f1), t)
            t += d + gap
        # a short trill
        for i in range(10):
            sy.place(sig, chirp(0.025, 3800, 4400), t + i * 0.04, 0.8)
        sig.extend(sy.silence(0.08))
        return self.synth("vogel", sig)


def build(name, m):
    base = os.path.splitext(name)[0].upper()
    if base.isdigit():
        return m.digit(int(base))
    if base.startswith("J") and base[1:].isdigit():
        return m.praise(int(base[1:]) - 1)
    if base.startswith("N") and base[1:].isdigit():
        return m.comfort(int(base[1:]) - 1)
    table = {
        "JINGLE": m.jingle, "HARFE": m.harp, "ORGEL": m.organ, "TROMPETE": m.trumpet, "GEIGE": m.violin,
        "DRUMROL3": m.drum_roll, "WAHLTON": m.dial_tone, "WAHLPULS": m.dial_pulses, "CELLULAR": m.cellular,
        "HONK": m.honk, "HAHN": m.hen, "HUND": m.dog, "KUH": m.cow, "VOGEL": m.bird,
        # attention signals, not yet used by a screen: rising (1) and falling (2), on the
        # glockenspiel and on the wood block (WBL)
        "S1": lambda: m.signal("s1", ("C6", "G6"), 9), "S2": lambda: m.signal("s2", ("G6", "C6"), 9),
        "S1WBL": lambda: m.signal("s1wbl", ("C5", "E5", "G5"), 115, 0.3),
        "S2WBL": lambda: m.signal("s2wbl", ("G5", "E5", "C5"), 115, 0.3),
    }
    return table[base]()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out_dir")
    ap.add_argument("names", nargs="*")
    args = ap.parse_args()
    os.makedirs(args.out_dir, exist_ok=True)
    wanted = {n.upper().removesuffix(".WAV") for n in args.names}
    tmp = tempfile.mkdtemp(prefix="kw-sounds-")
    try:
        m = Maker(tmp)
        for name in WAV_FILES:
            if wanted and os.path.splitext(name)[0].upper() not in wanted:
                continue
            raw = build(name, m)
            out = os.path.join(args.out_dir, name)
            audio.normalise(raw, out)
            i, tp, sp, dur = audio.measure(out)
            print(f"{name:14s} {dur:5.2f} s  {i:6.1f} LUFS  TP {tp:5.1f} dBTP")
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    main()
