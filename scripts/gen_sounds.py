#!/usr/bin/env python3
"""Synthesises the sound effects of the content pack (content/sounds/*.wav).

Every clip is computed from sines, plucked strings (Karplus-Strong), filtered noise and
envelopes; the noise comes from a seeded linear congruential generator, so every run writes the
same bytes. 16-bit mono WAV at 22050 Hz through the standard library's `wave`. Standard library
only.

    python3 scripts/gen_sounds.py       # writes content/sounds/*.wav only

gen_content.py calls write_sounds, which also writes one SoundPreset per clip
(presets/sound/<Name>.json) and settings/Sound.json.
"""

import io
import math
import os
import struct
import sys
import wave

RATE = 22050
TAU = 2 * math.pi


class Noise:
    """White noise in -1..1 from a 32-bit linear congruential generator (same numbers every run)."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def __call__(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


def mix_into(dst, src, start=0.0, gain=1.0):
    """Adds src into dst from `start` seconds on, growing dst when needed."""
    s = samples(start)
    if len(dst) < s + len(src):
        dst.extend([0.0] * (s + len(src) - len(dst)))
    for i, v in enumerate(src):
        dst[s + i] += v * gain
    return dst


def envelope(n, attack, release, curve=3.0):
    """Rise over `attack` seconds, then an exponential-like fall to 0 at the end."""
    a = max(1, samples(attack))
    out = []
    for i in range(n):
        rise = min(1.0, i / a)
        t = i / max(1, n - 1)
        fall = (1 - t) ** curve if release else 1.0
        out.append(rise * fall)
    return out


def tone(freq, seconds, attack=0.005, curve=3.0, harmonics=((1, 1.0),), sweep_to=None):
    """A sine (with harmonics) whose pitch may glide to sweep_to; phase-continuous."""
    n = samples(seconds)
    env = envelope(n, attack, True, curve)
    out, phase = [], 0.0
    for i in range(n):
        f = freq if sweep_to is None else freq + (sweep_to - freq) * i / max(1, n - 1)
        phase += TAU * f / RATE
        v = sum(g * math.sin(phase * k) for k, g in harmonics)
        out.append(v * env[i])
    return out


def lowpass(x, cutoff_start, cutoff_end=None):
    """One-pole low-pass whose cut-off may glide."""
    out, y = [], 0.0
    n = len(x)
    for i, v in enumerate(x):
        fc = cutoff_start if cutoff_end is None else cutoff_start + (cutoff_end - cutoff_start) * i / max(1, n - 1)
        a = 1 - math.exp(-TAU * fc / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def noise_burst(seconds, seed, cutoff, cutoff_end=None, attack=0.002, curve=3.0):
    n = samples(seconds)
    rnd = Noise(seed)
    env = envelope(n, attack, True, curve)
    return [v * e for v, e in zip(lowpass([rnd() for _ in range(n)], cutoff, cutoff_end), env)]


def pluck(freq, seconds, seed, damping=0.996, brightness=0.5):
    """A plucked string (Karplus-Strong)."""
    period = max(2, int(RATE / freq))
    rnd = Noise(seed)
    buf = lowpass([rnd() for _ in range(period)], 2000 + 8000 * brightness)
    out = []
    for i in range(samples(seconds)):
        j = i % period
        v = buf[j]
        buf[j] = damping * 0.5 * (v + buf[(j + 1) % period])
        out.append(v)
    return out


def note(name):
    """'A4' -> 440 Hz (equal temperament; sharps as '#')."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0,
             "A#": 1, "B": 2}
    return 440.0 * 2 ** ((names[name[:-1]] + 12 * (int(name[-1]) - 4)) / 12)


# ---------------------------------------------------------------- the clips

def click():
    return mix_into(tone(1400, 0.04, 0.001, 4), noise_burst(0.012, 1, 6000), 0, 0.3)


def buy():
    out = tone(880, 0.09, 0.002, 2, ((1, 1.0), (2, 0.3)))
    return mix_into(out, tone(1320, 0.22, 0.002, 3, ((1, 1.0), (2, 0.3), (3, 0.1))), 0.07)


def merge():
    out = []
    for i, n in enumerate(["C5", "E5", "G5", "C6"]):
        mix_into(out, tone(note(n), 0.25, 0.004, 3, ((1, 1.0), (2, 0.25))), i * 0.06, 0.7)
    return mix_into(out, noise_burst(0.35, 2, 6000, 1500, 0.05), 0.05, 0.15)


def move():
    return noise_burst(0.18, 3, 400, 2500, 0.06, 2)


def swap():
    out = noise_burst(0.12, 4, 500, 2500, 0.03, 2)
    return mix_into(out, noise_burst(0.12, 5, 2500, 500, 0.03, 2), 0.1)


def error():
    buzz = ((1, 1.0), (3, 0.33), (5, 0.2))  # a soft square
    out = tone(190, 0.11, 0.004, 1, buzz)
    return mix_into(out, tone(150, 0.16, 0.004, 2, buzz), 0.13)


def coin():
    ping = ((1, 1.0), (2.76, 0.4), (5.4, 0.15))  # bell-like partials
    out = tone(1760, 0.08, 0.001, 2, ping)
    return mix_into(out, tone(2350, 0.3, 0.001, 3, ping), 0.06)


def popup():
    return tone(320, 0.16, 0.005, 1.5, ((1, 1.0), (2, 0.2)), sweep_to=900)


def bow():
    out = pluck(98, 0.3, 6, 0.99, 0.7)
    return mix_into(out, noise_burst(0.2, 7, 3000, 800, 0.01), 0.02, 0.35)


def ballista():
    out = pluck(62, 0.45, 8, 0.992, 0.4)
    mix_into(out, tone(70, 0.2, 0.002, 4, sweep_to=40), 0, 0.8)
    return mix_into(out, noise_burst(0.3, 9, 1500, 400, 0.01), 0.02, 0.4)


def hit():
    out = noise_burst(0.12, 10, 1200, 300, 0.001, 4)
    return mix_into(out, tone(120, 0.1, 0.001, 4, sweep_to=60), 0, 0.7)


def brick():
    out = noise_burst(0.25, 11, 2500, 600, 0.001, 3)
    for i, t in enumerate([0.0, 0.05, 0.09, 0.14]):
        mix_into(out, noise_burst(0.03, 12 + i, 5000), t, 0.5)
    return out


def explosion():
    out = noise_burst(1.2, 20, 1800, 120, 0.004, 2.2)
    mix_into(out, tone(55, 0.6, 0.003, 3, sweep_to=30), 0, 0.9)
    return mix_into(out, noise_burst(0.08, 21, 7000), 0, 0.4)


def pop():
    out = tone(700, 0.09, 0.001, 3, sweep_to=160)
    return mix_into(out, noise_burst(0.015, 22, 8000), 0, 0.4)


def fanfare(names, step, last):
    out = []
    brass = ((1, 1.0), (2, 0.45), (3, 0.25), (4, 0.1))
    for i, n in enumerate(names):
        length = last if i == len(names) - 1 else step * 1.6
        mix_into(out, tone(note(n), length, 0.01, 2.5, brass), i * step, 0.5)
    return out


def victory():
    return fanfare(["C5", "E5", "G5", "C6"], 0.14, 0.75)


def defeat():
    return fanfare(["G4", "D#4", "C4"], 0.3, 0.8)


def music():
    """A two-bar loop at 120 beats a minute (4 s): a plucked bass and a soft lead. Notes that
    ring past the end wrap to the start, so the loop has no seam."""
    beat = 0.5
    n = samples(8 * beat)
    out = [0.0] * n
    bass = ["C3", "C3", "G2", "G2", "A2", "A2", "F2", "G2"]
    lead = ["E4", "G4", "D4", "G4", "C4", "E4", "F4", "D4"]
    parts = []
    for i, name in enumerate(bass):
        parts.append((i * beat, [v * 0.5 for v in pluck(note(name), beat * 1.5, 30 + i, 0.995, 0.3)]))
    for i, name in enumerate(lead):
        parts.append((i * beat + beat / 2, tone(note(name), beat * 1.2, 0.02, 2, ((1, 1.0), (2, 0.2)))))
    for start, clip in parts:
        s = samples(start)
        for j, v in enumerate(clip):
            out[(s + j) % n] += v * 0.35
    return out


CLIPS = {
    "click": click, "buy": buy, "merge": merge, "move": move, "swap": swap, "error": error, "coin": coin,
    "popup": popup, "bow": bow, "ballista": ballista, "hit": hit, "brick": brick, "explosion": explosion,
    "pop": pop, "victory": victory, "defeat": defeat, "music": music,
}


def wav_bytes(x, peak=0.8):
    """16-bit mono WAV, normalised to `peak` of full scale."""
    top = max((abs(v) for v in x), default=0.0) or 1.0
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v / top * peak)) * 32767))) for v in x)
    f = io.BytesIO()
    with wave.open(f, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    return f.getvalue()


# Per clip: volume before the global sound volume, the random pitch offsets of each play (a
# little variety for sounds heard often), and looping.
PRESETS = {
    "click": (0.7, -0.04, 0.04, False), "buy": (0.9, 0, 0, False), "merge": (1.0, 0, 0, False),
    "move": (0.6, -0.08, 0.08, False), "swap": (0.7, -0.05, 0.05, False), "error": (0.8, 0, 0, False),
    "coin": (0.8, -0.06, 0.06, False), "popup": (0.8, 0, 0, False), "bow": (0.6, -0.1, 0.1, False),
    "ballista": (0.8, -0.08, 0.08, False), "hit": (0.7, -0.12, 0.12, False), "brick": (0.7, -0.12, 0.12, False),
    "explosion": (1.0, -0.05, 0.05, False), "pop": (0.8, -0.1, 0.1, False), "victory": (1.0, 0, 0, False),
    "defeat": (1.0, 0, 0, False), "music": (0.5, 0, 0, True),
}


def preset_path(name):
    """presets/sound/<Name>.json: the SoundPreset that plays sounds/<name>.wav."""
    return "presets/sound/%s.json" % "".join(part.capitalize() for part in name.split("_"))


def write_sounds(put, asset):
    """Hands every clip to put(content path, bytes), and its SoundPreset and the sound settings
    to put(content path, JSON value) built with asset(type, fields)."""
    for name, make in CLIPS.items():
        put("sounds/%s.wav" % name, wav_bytes(make(), 0.55 if name == "music" else 0.8))
        volume, pitch_min, pitch_max, loop = PRESETS[name]
        put(preset_path(name), asset("SoundPreset", {
            "Clip": "sounds/%s.wav" % name, "Volume": volume, "Pitch": 1, "RandomPitchMin": pitch_min,
            "RandomPitchMax": pitch_max, "Loop": loop}))
    put("settings/Sound.json", asset("SoundSettings", {"StoreName": "sound", "SoundVolume": 1, "MusicVolume": 0.5}))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

    def put(path, data):
        if isinstance(data, bytes):  # the presets are gen_content.py's to write
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb") as f:
                f.write(data)
    write_sounds(put, lambda type_name, fields: None)
    return 0


if __name__ == "__main__":
    sys.exit(main())
