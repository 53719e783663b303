"""Helpers around the command-line sound tools: espeak-ng for speech,
fluidsynth with a General MIDI sound font for instruments, sox for editing,
ffmpeg's ebur128 filter for loudness."""

import os
import re
import struct
import subprocess

SOUND_FONT_CANDIDATES = ("/usr/share/sounds/sf2/FluidR3_GM.sf2",)
RATE = 22050
TARGET_LUFS = -18.0
LIMIT_DBTP = -1.5  # aim a little below the -1 dBTP ceiling


def run(cmd, **kw):
    if cmd[0] == "sox":
        cmd = ["sox", "-R"] + list(cmd[1:])  # repeatable dither: same sources, same files
    return subprocess.run(cmd, check=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kw)


def sound_font():
    for p in SOUND_FONT_CANDIDATES:
        if os.path.exists(p):
            return p
    raise SystemExit("General MIDI sound font missing: apt-get install fluid-soundfont-gm")


# ---------------------------------------------------------------- speech

def speak(text, out, speed=150, pitch=45, voice="de"):
    """German speech by espeak-ng, leading and trailing silence removed."""
    raw = out + ".raw.wav"
    run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch), "-w", raw, text])
    trim_silence(raw, out)
    os.remove(raw)


def trim_silence(src, out, threshold="0.5%"):
    run(["sox", src, "-r", str(RATE), "-c", "1", "-b", "32", "-e", "floating-point", out,
         "silence", "1", "0.01", threshold, "reverse", "silence", "1", "0.01", threshold, "reverse"])


def duration(path):
    return float(run(["soxi", "-D", path]).stdout.strip())


# ---------------------------------------------------------------- MIDI

def _vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.insert(0, (n & 0x7F) | 0x80)
        n >>= 7
    return bytes(out)


def write_midi(path, notes, programs, bpm=120, ppq=480):
    """notes: (start_beat, length_beats, channel, key, velocity); programs: {channel: GM program 0..127}.
    Channel 9 is the percussion channel."""
    events = []
    for ch, prog in programs.items():
        events.append((0, 0, bytes([0xC0 | ch, prog])))
    for start, length, ch, key, vel in notes:
        on = int(round(start * ppq))
        off = int(round((start + length) * ppq))
        events.append((on, 2, bytes([0x90 | ch, key, vel])))
        events.append((off, 1, bytes([0x80 | ch, key, 0])))
    events.sort(key=lambda e: (e[0], e[1]))
    tempo = int(60_000_000 / bpm)
    track = b"\x00\xff\x51\x03" + tempo.to_bytes(3, "big")
    last = 0
    for tick, _, data in events:
        track += _vlq(tick - last) + data
        last = tick
    track += b"\x00\xff\x2f\x00"
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, ppq))
        f.write(b"MTrk" + struct.pack(">I", len(track)) + track)


def render_midi(mid, out, max_seconds, fade=0.4):
    """Render with fluidsynth, mono, cut to max_seconds with a fade-out."""
    stereo = out + ".fs.wav"
    run(["fluidsynth", "-ni", "-q", "-r", "44100", "-g", "0.7", "-F", stereo, sound_font(), mid])
    trim_silence(stereo, out + ".t.wav", "0.1%")
    length = min(duration(out + ".t.wav"), max_seconds)
    run(["sox", out + ".t.wav", out, "trim", "0", f"{length:.3f}", "fade", "t", "0.005", f"{length:.3f}",
         f"{fade:.3f}"])
    os.remove(stereo)
    os.remove(out + ".t.wav")


def note(name):
    names = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}
    return 12 * (int(name[-1]) + 1) + names[name[:-1]]


# ---------------------------------------------------------------- loudness

def measure(path):
    """(integrated LUFS, true peak dBTP, sample peak dBFS, duration s)."""
    p = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-i", path, "-af", "ebur128=peak=true+sample",
                        "-f", "null", "-"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    log = p.stderr
    summary = log[log.rfind("Summary:"):]
    integrated = float(re.search(r"I:\s+(-?[\d.]+|-inf) LUFS", summary).group(1))
    peaks = re.findall(r"Peak:\s+(-?[\d.]+|-inf) dBFS", summary)
    # the summary lists the sample peak first, then the true peak
    sample_peak = float(peaks[0]) if peaks else float("nan")
    true_peak = float(peaks[-1]) if peaks else float("nan")
    return integrated, true_peak, sample_peak, duration(path)


def loudness(path):
    """Integrated loudness; a sound too short for the 400 ms gating blocks is
    measured as a loop of itself, which gives its loudness while it sounds."""
    integrated, tp, _, length = measure(path)
    if integrated > -69 and length >= 0.5:
        return integrated, tp
    looped = path + ".loop.wav"
    run(["sox", path, path, path, path, looped])
    integrated = measure(looped)[0]
    os.remove(looped)
    return integrated, tp


def normalise(src, out):
    """Bring src to TARGET_LUFS integrated with the true peak at most LIMIT_DBTP,
    limiting peaks where the gain alone would push them over, and write 16-bit PCM."""
    work = src
    compressed = False
    for step in range(10):
        integrated, tp = loudness(work)
        gain = TARGET_LUFS - integrated
        if abs(gain) < 0.1 and tp <= LIMIT_DBTP + 0.3:
            break
        nxt = f"{out}.n{step}.wav"
        limit = 10 ** ((LIMIT_DBTP - 0.6) / 20)
        filters = f"volume={gain:.3f}dB"
        if step >= 2 and gain > 0.5 and not compressed:
            # very peaky sounds (clicks, wood block) do not get louder by limiting alone:
            # compress them once so that their peaks come closer to their body, then measure again
            filters = "acompressor=threshold=0.1:ratio=4:attack=0.5:release=60:knee=4"
            compressed = True
        elif tp + gain > LIMIT_DBTP:
            # limit on an oversampled signal so that the true peak stays below the ceiling
            filters += (f",aresample=88200,alimiter=limit={limit:.4f}:attack=1:release=40:level=disabled"
                        f",aresample={RATE}")
        run(["ffmpeg", "-hide_banner", "-y", "-i", work, "-af", filters, "-ar", str(RATE), "-ac", "1",
             "-c:a", "pcm_f32le", nxt])
        if work != src:
            os.remove(work)
        work = nxt
    run(["sox", work, "-b", "16", "-e", "signed-integer", out, "dither"])
    if work != src:
        os.remove(work)
