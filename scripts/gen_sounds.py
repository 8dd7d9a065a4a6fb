#!/usr/bin/env python3
"""Synthesises the sound effects and music loops of the content pack (content/sounds/*.wav).

Every clip is computed from sines with their own pitch and decay per partial, plucked strings
(Karplus-Strong), filtered noise (one-pole and resonant two-pole filters) and envelopes; the noise
comes from a seeded linear congruential generator, so every run writes the same bytes. 16-bit mono
WAV at 22050 Hz through the standard library's `wave`. Standard library only.

    python3 scripts/gen_sounds.py       # writes content/sounds/*.wav only

gen_content.py calls write_sounds, which also writes one SoundPreset per clip
(presets/sound/<Name>.json) and settings/Sound.json: its cue table (which preset each moment of
the game plays, by the numbers of the SoundCue enumeration in src/services/sound_cue.h) and the
music of the merge phase and of the battle.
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

    def uniform(self, lo, hi):
        return lo + (hi - lo) * (self() + 1) / 2


def samples(seconds):
    return int(round(seconds * RATE))


def mix_into(dst, src, start=0.0, gain=1.0, wrap=False):
    """Adds src into dst from `start` seconds on; grows dst, or (wrap) folds the overhang onto
    its start, which keeps a loop seamless."""
    s = samples(start)
    n = len(dst)
    if wrap:
        for i, v in enumerate(src):
            dst[(s + i) % n] += v * gain
        return dst
    if n < s + len(src):
        dst.extend([0.0] * (s + len(src) - n))
    for i, v in enumerate(src):
        dst[s + i] += v * gain
    return dst


def scale(x, gain):
    return [v * gain for v in x]


def decay(n, tau, attack=0.002):
    """A linear rise over `attack` seconds, then an exponential fall with time constant tau;
    the last 5 ms fade to 0 so the clip ends without a click."""
    a = max(1, samples(attack))
    tail = max(1, samples(0.005))
    out = []
    for i in range(n):
        t = i / RATE
        e = min(1.0, i / a) * math.exp(-max(0.0, t - attack) / tau)
        if i >= n - tail:
            e *= (n - 1 - i) / tail
        out.append(e)
    return out


def partials(freq, seconds, parts, attack=0.002, glide=None, vibrato=(0.0, 0.0)):
    """Sines at freq x ratio, each with its own gain and decay time: parts = [(ratio, gain, tau)].
    `glide` = (depth, tau): the pitch starts depth x freq higher and settles exponentially, as a
    struck or plucked body does. `vibrato` = (rate Hz, depth as a fraction of the pitch)."""
    n = samples(seconds)
    envs = [decay(n, tau, attack) for _, _, tau in parts]
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = freq
        if glide:
            f *= 1 + glide[0] * math.exp(-t / glide[1])
        if vibrato[1]:
            f *= 1 + vibrato[1] * math.sin(TAU * vibrato[0] * t)
        phase += TAU * f / RATE
        out.append(sum(g * envs[k][i] * math.sin(phase * r) for k, (r, g, _) in enumerate(parts)))
    return out


def sweep(f0, f1, seconds, tau, harmonics=((1, 1.0),), attack=0.002):
    """A tone gliding exponentially from f0 to f1 over its length."""
    n = samples(seconds)
    env = decay(n, tau, attack)
    out, phase = [], 0.0
    for i in range(n):
        f = f0 * (f1 / f0) ** (i / max(1, n - 1))
        phase += TAU * f / RATE
        out.append(env[i] * sum(g * math.sin(phase * k) for k, g in harmonics))
    return out


def lowpass(x, cutoff_start, cutoff_end=None):
    """One-pole low-pass whose cut-off may glide (exponentially)."""
    out, y = [], 0.0
    n = len(x)
    for i, v in enumerate(x):
        fc = cutoff_start if cutoff_end is None else cutoff_start * (cutoff_end / cutoff_start) ** (i / max(1, n - 1))
        a = 1 - math.exp(-TAU * fc / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [v - l for v, l in zip(x, low)]


def bandpass(x, freq_start, q, freq_end=None):
    """A resonant two-pole band-pass (constant peak gain) whose centre may glide."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    n = len(x)
    for i, v in enumerate(x):
        f = freq_start if freq_end is None else freq_start * (freq_end / freq_start) ** (i / max(1, n - 1))
        w = TAU * min(f, RATE * 0.45) / RATE
        alpha = math.sin(w) / (2 * q)
        b0, a0, a1, a2 = alpha, 1 + alpha, -2 * math.cos(w), 1 - alpha
        y = (b0 * v - b0 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, v, y1, y
        out.append(y)
    return out


def white(seconds, seed):
    rnd = Noise(seed)
    return [rnd() for _ in range(samples(seconds))]


def shaped(x, env):
    return [v * e for v, e in zip(x, env)]


def noise_burst(seconds, seed, cutoff, cutoff_end=None, tau=None, attack=0.002, poles=2):
    """Low-passed noise (`poles` one-pole stages, so the colour really darkens as the cut-off
    falls) with an exponential decay (tau defaults to a third of the length); peak 1."""
    n = samples(seconds)
    x = white(seconds, seed)
    for _ in range(poles):
        x = lowpass(x, cutoff, cutoff_end)
    return shaped(normalised(x), decay(n, tau or seconds / 3, attack))


def band_burst(seconds, seed, freq, q, tau, freq_end=None, attack=0.001):
    """Noise through a resonant band-pass: a knock, a tick, a whoosh when it glides; peak 1."""
    n = samples(seconds)
    return shaped(normalised(bandpass(white(seconds, seed), freq, q, freq_end)), decay(n, tau, attack))


def pluck(freq, seconds, seed, damping=0.996, brightness=0.5):
    """A plucked string (Karplus-Strong); brightness 0..1 colours the initial noise."""
    period = max(2, int(round(RATE / freq)))
    rnd = Noise(seed)
    buf = lowpass([rnd() for _ in range(period)], 1500 + 9000 * brightness)
    mean = sum(buf) / period
    buf = [v - mean for v in buf]
    n = samples(seconds)
    out = []
    for i in range(n):
        j = i % period
        v = buf[j]
        buf[j] = damping * 0.5 * (v + buf[(j + 1) % period])
        out.append(v)
    tail = samples(0.01)
    for i in range(max(0, n - tail), n):
        out[i] *= (n - 1 - i) / tail
    return out


def soft_clip(x, drive):
    """tanh saturation: louder body without harsh peaks."""
    k = math.tanh(drive)
    return [math.tanh(v * drive) / k for v in x]


def normalised(x, peak=1.0):
    top = max((abs(v) for v in x), default=0.0) or 1.0
    return [v / top * peak for v in x]


def echo(x, taps, wrap=False):
    """A small room: delayed copies [(seconds, gain)] added, folded onto the start for loops."""
    out = list(x)
    if not wrap:
        out.extend([0.0] * samples(max(t for t, _ in taps)))
    n = len(out)
    for t, g in taps:
        d = samples(t)
        for i, v in enumerate(x):
            j = i + d
            if wrap:
                j %= n
            out[j] += v * g
    return out


def note(name):
    """'A4' -> 440 Hz (equal temperament; sharps as '#', flats as 'b')."""
    names = {"C": -9, "C#": -8, "Db": -8, "D": -7, "D#": -6, "Eb": -6, "E": -5, "F": -4, "F#": -3, "Gb": -3,
             "G": -2, "G#": -1, "Ab": -1, "A": 0, "A#": 1, "Bb": 1, "B": 2}
    return 440.0 * 2 ** ((names[name[:-1]] + 12 * (int(name[-1]) - 4)) / 12)


# ---------------------------------------------------------------- the effects

def click():
    """A button: a crisp tick (a resonant knock at 2.6 kHz) over a short wooden body at 900 Hz."""
    out = band_burst(0.04, 1, 2600, 4, 0.004, attack=0.0003)
    mix_into(out, partials(900, 0.04, [(1, 1.0, 0.007), (2.3, 0.3, 0.004)], 0.0005), 0, 0.25)
    return out


def buy():
    """A purchase: coins dropped in a purse (two bright bell strikes) over a soft wooden thump."""
    bell = [(1, 1.0, 0.18), (2.76, 0.35, 0.07), (5.4, 0.12, 0.03)]
    out = partials(note("E6"), 0.12, bell, 0.001)
    mix_into(out, partials(note("B6"), 0.42, bell, 0.001), 0.08)
    mix_into(out, partials(140, 0.12, [(1, 1.0, 0.04), (2, 0.3, 0.02)], 0.002, glide=(0.4, 0.02)), 0, 0.6)
    mix_into(out, band_burst(0.04, 2, 5000, 3, 0.006), 0.0, 0.2)
    mix_into(out, band_burst(0.04, 3, 6500, 3, 0.006), 0.08, 0.15)
    return out


def lift():
    """A group picked up: a quick rising whoosh and a light wooden pick."""
    out = scale(band_burst(0.16, 4, 500, 1.5, 0.09, freq_end=2600, attack=0.05), 0.5)
    mix_into(out, partials(660, 0.06, [(1, 1.0, 0.015), (2.1, 0.4, 0.008)], 0.001, glide=(-0.15, 0.02)), 0.02, 0.6)
    return out


def move():
    """A group set down in a room: a wooden thunk (a body that drops in pitch as it lands) and the
    knock of the contact."""
    out = partials(240, 0.16, [(1, 1.0, 0.045), (1.9, 0.5, 0.025), (3.1, 0.2, 0.012)], 0.001, glide=(0.5, 0.015))
    mix_into(out, band_burst(0.05, 5, 1100, 2.5, 0.008), 0, 0.4)
    return out


def swap():
    """Two groups changing rooms: a short swish and two thunks, the second a step lower."""
    out = band_burst(0.14, 6, 2200, 1.5, 0.06, freq_end=700, attack=0.03)
    out = scale(out, 0.3)
    for at, f, seed in ((0.03, 230, 7), (0.13, 170, 8)):
        mix_into(out, partials(f, 0.13, [(1, 1.0, 0.04), (1.9, 0.3, 0.02)], 0.001, glide=(0.4, 0.015)), at)
        mix_into(out, band_burst(0.04, seed, 1200, 2.5, 0.006), at, 0.35)
    return out


def merge():
    """Two groups becoming one stronger: a rising major arpeggio of bells, a sparkle above it and a
    whoosh that opens up."""
    bell = [(1, 1.0, 0.35), (2, 0.3, 0.15), (3, 0.12, 0.08), (4.2, 0.06, 0.04)]
    out = scale(band_burst(0.5, 9, 400, 1.2, 0.25, freq_end=3000, attack=0.2), 0.2)
    for i, n in enumerate(["C5", "E5", "G5", "C6", "E6"]):
        mix_into(out, partials(note(n), 0.5, bell, 0.003), i * 0.055, 0.6)
    rnd = Noise(10)
    for i in range(7):
        f = rnd.uniform(3000, 6000)
        mix_into(out, partials(f, 0.12, [(1, 1.0, 0.03)], 0.001), 0.22 + i * 0.045, 0.12)
    return echo(out, [(0.07, 0.25), (0.13, 0.12)])


def error():
    """A buy that cannot be made: a soft, muted "bonk-bonk", the second a fourth lower (a no,
    not an alarm)."""
    muted = [(1, 1.0, 0.06), (2, 0.3, 0.03), (3, 0.12, 0.015)]
    out = partials(233, 0.12, muted, 0.004, glide=(0.08, 0.02))
    return lowpass(mix_into(out, partials(175, 0.2, muted, 0.004, glide=(0.08, 0.02)), 0.13), 1800)


def coin():
    """Money earned: the classic two-note coin (B5 then E6), bell partials, the second ringing."""
    bell = [(1, 1.0, 0.25), (2.76, 0.3, 0.06), (5.4, 0.1, 0.025)]
    out = partials(note("B5"), 0.075, bell, 0.001)
    return mix_into(out, partials(note("E6"), 0.4, bell, 0.001), 0.07)


def popup():
    """A panel popping open: a rising bubble and a bright ding on top."""
    out = sweep(300, 1100, 0.14, 0.08, ((1, 1.0), (2, 0.2)), 0.004)
    mix_into(out, partials(note("A6"), 0.3, [(1, 1.0, 0.1), (2.76, 0.25, 0.03)], 0.001), 0.1, 0.5)
    return out


def bow():
    """An arrow loosed: the bowstring's twang (a bright pluck whose pitch settles as the string
    comes to rest) and the arrow's swish leaving."""
    # A bowstring is stopped by the bow within a fraction of a second: a quick decay (about
    # -36 dB a second at this pitch), not a guitar's ring.
    string = pluck(165, 0.3, 11, 0.975, 0.9)
    ring = partials(165, 0.3, [(1, 0.6, 0.06), (2, 0.35, 0.035), (3, 0.2, 0.02)], 0.001, glide=(0.12, 0.02))
    out = [a + b for a, b in zip(string, ring)]
    mix_into(out, band_burst(0.14, 12, 4200, 1.8, 0.04, freq_end=1400, attack=0.006), 0.01, 0.35)
    mix_into(out, band_burst(0.012, 13, 3000, 2, 0.003), 0, 0.3)  # the string's slap on the grip
    return out


def ballista():
    """A bolt loosed: the heavy arm striking its stop (a low wooden thunk with a thump below), a
    thick rope twang and the bolt's rush."""
    out = partials(70, 0.45, [(1, 1.0, 0.1), (2, 0.6, 0.05), (3, 0.35, 0.03)], 0.001, glide=(0.8, 0.02))
    mix_into(out, band_burst(0.12, 14, 560, 3, 0.025), 0, 1.2)
    mix_into(out, band_burst(0.03, 15, 1800, 2, 0.005), 0, 0.35)
    mix_into(out, pluck(110, 0.4, 16, 0.982, 0.6), 0.005, 0.6)
    mix_into(out, band_burst(0.25, 17, 1600, 1.3, 0.07, freq_end=500, attack=0.02), 0.02, 0.3)
    return soft_clip(normalised(out), 1.6)


def hit():
    """A projectile striking a unit: a dull body thud and a short cloth-and-armour slap."""
    out = partials(170, 0.16, [(1, 1.0, 0.035), (2, 0.6, 0.02), (3.1, 0.35, 0.012)], 0.0008, glide=(0.7, 0.01))
    mix_into(out, noise_burst(0.1, 18, 1800, 400, 0.02, 0.0008), 0, 0.8)
    mix_into(out, band_burst(0.025, 19, 1300, 2, 0.005), 0, 0.35)
    return soft_clip(normalised(out), 1.4)


def brick():
    """A brick knocked loose: the crack of the strike, then stone pieces clattering down, each a
    short resonant knock at its own pitch, quieter with every bounce."""
    out = noise_burst(0.05, 20, 6000, 1500, 0.008, 0.0005, poles=1)
    mix_into(out, partials(180, 0.1, [(1, 1.0, 0.025), (2.2, 0.4, 0.012)], 0.001, glide=(0.5, 0.01)), 0, 0.4)
    rnd = Noise(21)
    t = 0.03
    for i in range(9):
        f = rnd.uniform(1400, 3800)
        mix_into(out, band_burst(0.05, 22 + i, f, 7, rnd.uniform(0.006, 0.014)), t, 0.8 * 0.82 ** i)
        t += rnd.uniform(0.02, 0.065)
    return out


def explosion():
    """A bomb's blast: a sharp crack, a deep boom that sinks in pitch, and a rumbling tail of
    noise whose colour darkens as it dies away; saturated for weight."""
    out = partials(58, 1.3, [(1, 1.0, 0.3), (2, 0.4, 0.15), (3, 0.2, 0.08)], 0.003, glide=(0.9, 0.05))
    mix_into(out, noise_burst(1.5, 23, 3000, 120, 0.35, 0.003), 0, 1.2)
    mix_into(out, noise_burst(0.06, 24, 9000, 2500, 0.012, 0.0005, poles=1), 0, 0.6)
    rumble = normalised(lowpass(lowpass(lowpass(white(1.5, 25), 160), 160), 160))
    rnd = Noise(26)
    wobble = normalised(lowpass(lowpass([rnd() for _ in range(len(rumble))], 5), 5))
    env = decay(len(rumble), 0.5, 0.08)
    mix_into(out, [r * (0.6 + 0.4 * w) * e for r, w, e in zip(rumble, wobble, env)], 0.02, 0.8)
    return soft_clip(normalised(out), 2.2)


def pop():
    """A balloon popping: a very short, bright burst of air and the snap of the rubber."""
    out = highpass(noise_burst(0.07, 27, 10000, 3000, 0.01, 0.0003, poles=1), 900)
    mix_into(out, sweep(1100, 300, 0.05, 0.012, ((1, 1.0),), 0.0005), 0, 0.2)
    mix_into(out, band_burst(0.05, 28, 2200, 4, 0.008), 0.002, 0.3)
    return out


def brass(freq, seconds, tau=0.6, vibrato=(5.5, 0.004)):
    """A brass-like note: harmonics that come in a little after the fundamental."""
    n = samples(seconds)
    parts = [(1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (5, 0.1)]
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + vibrato[1] * math.sin(TAU * vibrato[0] * t) * min(1.0, t / 0.2))
        phase += TAU * f / RATE
        bright = min(1.0, t / 0.04)
        out.append(sum(g * (bright if k > 1 else 1.0) * math.sin(phase * k) for k, g in parts))
    return shaped(out, decay(n, tau, 0.015))


def victory():
    """The battle won: a rising fanfare (three quick notes and a long high one) over a major chord
    that swells in, timpani strokes and sparkles."""
    out = []
    step = 0.12
    for i, n in enumerate(["G4", "C5", "E5"]):
        mix_into(out, brass(note(n), step * 1.3, 0.2), i * step, 0.5)
    mix_into(out, brass(note("G5"), 1.3, 0.7, (5.5, 0.006)), 3 * step, 0.6)
    for n in ("C4", "E4", "G4", "C5"):
        mix_into(out, brass(note(n), 1.3, 0.8, (0, 0)), 3 * step, 0.22)
    for at in (0.0, 3 * step):
        mix_into(out, partials(98, 0.6, [(1, 1.0, 0.2), (1.5, 0.3, 0.1)], 0.002, glide=(0.2, 0.03)), at, 0.5)
    rnd = Noise(29)
    for i in range(8):
        mix_into(out, partials(rnd.uniform(2500, 5000), 0.15, [(1, 1.0, 0.04)], 0.001), 0.4 + i * 0.09, 0.1)
    return echo(out, [(0.09, 0.22), (0.17, 0.12)])


def defeat():
    """The battle lost: a falling brass line that sags a semitone at a time, the last note long and
    drooping with a slow wobble, over a low drum."""
    out = []
    for i, n in enumerate(["A#3", "A3", "G#3"]):
        mix_into(out, brass(note(n), 0.34, 0.25, (0, 0)), i * 0.3, 0.55)
    last = brass(note("G3"), 1.2, 0.5, (4.5, 0.02))
    mix_into(out, last, 0.9, 0.6)
    mix_into(out, partials(65, 0.7, [(1, 1.0, 0.25), (1.6, 0.25, 0.1)], 0.003, glide=(0.15, 0.05)), 0.9, 0.5)
    return echo(lowpass(out, 2500), [(0.1, 0.2), (0.19, 0.1)])


# ---------------------------------------------------------------- the music

def kick(seed, f=80, gain=1.0):
    out = partials(f, 0.3, [(1, 1.0, 0.09)], 0.001, glide=(1.2, 0.02))
    mix_into(out, band_burst(0.02, seed, 1500, 2, 0.004), 0, 0.3)
    return scale(out, gain)


def shaker(seed, gain=1.0):
    return scale(highpass(band_burst(0.06, seed, 7000, 1.5, 0.015, attack=0.004), 3000), gain)


def pad(names, seconds):
    """A soft sustained chord: detuned sines that swell in and out."""
    n = samples(seconds)
    out = [0.0] * n
    for k, name in enumerate(names):
        f = note(name)
        for detune in (0.997, 1.003):
            ph = k * 0.7
            for i in range(n):
                t = i / n
                ph += TAU * f * detune / RATE
                out[i] += math.sin(ph) * math.sin(math.pi * t) ** 1.5 * 0.5
    return out


def merge_music():
    """The merge phase: an easy-going four-bar loop at 104 beats a minute in G major (G, Em, C, D)
    of a lute-like arpeggio, a round bass, a soft pad and a light shaker; 9.2 s. Notes that ring past
    the end fold onto the start, so the loop has no seam."""
    beat = 60 / 104
    bar = 4 * beat
    n = samples(4 * bar)
    out = [0.0] * n
    chords = [("G2", ["G3", "B3", "D4", "G4"]), ("E2", ["E3", "G3", "B3", "E4"]),
              ("C2", ["C3", "E3", "G3", "C4"]), ("D2", ["D3", "F#3", "A3", "D4"])]
    arp = [0, 1, 2, 3, 2, 1, 2, 1]
    seed = 40
    for b, (root, tones) in enumerate(chords):
        t0 = b * bar
        mix_into(out, pluck(note(root), bar * 0.9, seed, 0.997, 0.25), t0, 0.55, wrap=True)
        mix_into(out, pluck(note(root), beat * 1.5, seed + 1, 0.996, 0.25), t0 + 2.5 * beat, 0.35, wrap=True)
        for k, idx in enumerate(arp):
            f = note(tones[idx]) * 2
            mix_into(out, pluck(f, beat * 1.2, seed + 2 + k, 0.996, 0.6), t0 + k * beat / 2, 0.22, wrap=True)
        mix_into(out, pad(tones[1:], bar), t0, 0.05, wrap=True)
        for k in range(8):
            mix_into(out, shaker(seed + 20 + k, 0.06 if k % 2 else 0.03), t0 + k * beat / 2, wrap=True)
        seed += 30
    melody = [("D5", 0, 1), ("B4", 1, 1), ("G4", 2, 2), ("E5", 4, 1.5), ("D5", 5.5, 0.5), ("B4", 6, 2),
              ("C5", 8, 1), ("E5", 9, 1), ("G5", 10, 2), ("F#5", 12, 1), ("E5", 13, 1), ("D5", 14, 2)]
    for name, at, length in melody:
        tone = partials(note(name), length * beat + 0.3, [(1, 1.0, 0.5), (2, 0.15, 0.2), (3, 0.05, 0.1)], 0.02,
                        vibrato=(5, 0.003))
        mix_into(out, tone, at * beat, 0.1, wrap=True)
    return echo(out, [(0.11, 0.2), (0.23, 0.1)], wrap=True)


def battle_music():
    """The battle: a driving four-bar loop at 132 beats a minute in A minor (Am, F, G, E) of war
    drums, a staccato bass ostinato, horn stabs and a short brass call; 7.3 s, seamless."""
    beat = 60 / 132
    bar = 4 * beat
    n = samples(4 * bar)
    out = [0.0] * n
    roots = ["A1", "F1", "G1", "E1"]
    stabs = [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"], ["E3", "G#3", "B3"]]
    seed = 60
    for b in range(4):
        t0 = b * bar
        for k in range(8):  # eighth-note bass, octave jumps on the off-beats
            f = note(roots[b]) * (2 if k % 2 else 1)
            mix_into(out, pluck(f * 2, beat * 0.45, seed + k, 0.993, 0.5), t0 + k * beat / 2, 0.3, wrap=True)
        for at, g in ((0, 1.0), (1.5, 0.6), (2, 0.9), (3, 0.6), (3.5, 0.5)):  # war drums
            mix_into(out, kick(seed + 10, 70, g), t0 + at * beat, 0.55, wrap=True)
        for at in (1, 3):  # a snare-like crack on the back beats
            mix_into(out, band_burst(0.12, seed + 12, 1800, 0.8, 0.04), t0 + at * beat, 0.22, wrap=True)
        for k in range(8):
            mix_into(out, shaker(seed + 20 + k, 0.05), t0 + k * beat / 2 + beat / 4, wrap=True)
        for name in stabs[b]:  # horn stabs on the one and the and-of-two
            for at in (0, 2.5):
                mix_into(out, brass(note(name), beat * 0.5, 0.12, (0, 0)), t0 + at * beat, 0.06, wrap=True)
        seed += 30
    call = [("E4", 0, 0.5), ("A4", 0.5, 0.5), ("C5", 1, 1), ("B4", 2, 0.5), ("A4", 2.5, 0.5), ("E5", 3, 1)]
    for rep, at0 in enumerate((0, 2 * bar)):
        for name, at, length in call:
            f = note(name) * (2 ** (-2 / 12) if rep and name == "E5" else 1)  # the answer ends on D5
            mix_into(out, brass(f, length * beat * 0.9, 0.35, (5, 0.004)), at0 + at * beat, 0.12, wrap=True)
    return echo(out, [(0.09, 0.15), (0.18, 0.07)], wrap=True)


CLIPS = {
    "click": click, "buy": buy, "lift": lift, "move": move, "swap": swap, "merge": merge, "error": error,
    "coin": coin, "popup": popup, "bow": bow, "ballista": ballista, "hit": hit, "brick": brick,
    "explosion": explosion, "pop": pop, "victory": victory, "defeat": defeat, "music_merge": merge_music,
    "music_battle": battle_music,
}

# Peak of each clip in full scale: the music sits under the effects; the preset volumes below
# balance the effects against each other.
MUSIC_PEAK = 0.7
EFFECT_PEAK = 0.89


def wav_bytes(x, peak):
    """16-bit mono WAV, normalised to `peak` of full scale."""
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in normalised(x, peak))
    f = io.BytesIO()
    with wave.open(f, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    return f.getvalue()


# Per clip: volume before the global sound volume, the random pitch offsets of each play (variety
# for the sounds heard many times a volley), and looping. Sounds heard often (shots, hits, bricks)
# are quieter than the rare ones that mark progress (merge, blast, victory).
PRESETS = {
    "click": (0.4, -0.03, 0.03, False), "buy": (0.75, 0, 0, False), "lift": (0.5, -0.05, 0.05, False),
    "move": (0.7, -0.06, 0.06, False), "swap": (0.7, -0.04, 0.04, False), "merge": (0.75, 0, 0, False),
    "error": (0.45, 0, 0, False), "coin": (0.5, -0.03, 0.03, False), "popup": (0.7, 0, 0, False),
    "bow": (0.45, -0.12, 0.1, False), "ballista": (0.6, -0.08, 0.06, False), "hit": (0.5, -0.15, 0.1, False),
    "brick": (0.55, -0.15, 0.15, False), "explosion": (1.0, -0.06, 0.04, False), "pop": (0.6, -0.1, 0.1, False),
    "victory": (0.8, 0, 0, False), "defeat": (0.8, 0, 0, False), "music_merge": (0.8, 0, 0, True),
    "music_battle": (0.8, 0, 0, True),
}

# The numbers of the SoundCue enumeration (src/services/sound_cue.h) and the clip each plays.
CUES = [
    (1, "click"),      # Button
    (2, "buy"),        # Buy
    (3, "lift"),       # Lift
    (4, "move"),       # Drop
    (5, "swap"),       # Swap
    (6, "merge"),      # Merge
    (7, "bow"),        # BowRelease
    (8, "ballista"),   # BoltRelease
    (9, "hit"),        # UnitHit
    (10, "brick"),     # BrickLoose
    (11, "explosion"),  # BombBlast
    (12, "pop"),       # BalloonPop
    (13, "coin"),      # Coin
    (14, "victory"),   # Victory
    (15, "defeat"),    # Defeat
    (16, "popup"),     # Popup
    (17, "error"),     # Error
]


def preset_path(name):
    """presets/sound/<Name>.json: the SoundPreset that plays sounds/<name>.wav ("music_merge" ->
    MusicMerge.json)."""
    return "presets/sound/%s.json" % "".join(part.capitalize() for part in name.split("_"))


def clip_bytes(name):
    return wav_bytes(CLIPS[name](), MUSIC_PEAK if name.startswith("music") else EFFECT_PEAK)


def write_sounds(put, asset):
    """Hands every clip to put(content path, bytes), and its SoundPreset and the sound settings
    to put(content path, JSON value) built with asset(type, fields)."""
    for name in CLIPS:
        put("sounds/%s.wav" % name, clip_bytes(name))
        volume, pitch_min, pitch_max, loop = PRESETS[name]
        put(preset_path(name), asset("SoundPreset", {
            "Clip": "sounds/%s.wav" % name, "Volume": volume, "Pitch": 1, "RandomPitchMin": pitch_min,
            "RandomPitchMax": pitch_max, "Loop": loop}))
    put("settings/Sound.json", asset("SoundSettings", {
        "StoreName": "sound", "SoundVolume": 1, "MusicVolume": 0.5,
        "Cues": [{"Cue": cue, "Preset": preset_path(name)} for cue, name in CUES],
        "MergeMusic": preset_path("music_merge"), "BattleMusic": preset_path("music_battle")}))


def main():
    """Writes the clips named on the command line (all without names); the presets are
    gen_content.py's to write."""
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sounds")
    names = sys.argv[1:] or list(CLIPS)
    unknown = [n for n in names if n not in CLIPS]
    if unknown:
        print("gen_sounds.py: no clip named %s; the clips are %s" % (", ".join(unknown), ", ".join(CLIPS)))
        return 2
    os.makedirs(root, exist_ok=True)
    for name in names:
        with open(os.path.join(root, name + ".wav"), "wb") as f:
            f.write(clip_bytes(name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
