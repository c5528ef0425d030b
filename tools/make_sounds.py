#!/usr/bin/env python3
"""Writes the Doubloon Bay sounds under content/Sounds: the effects as 16-bit PCM mono WAV at
22050 Hz, and the music as mono Ogg Vorbis, encoded by oggenc from Debian's vorbis-tools: a harbour
waltz and a shanty, two and a half minutes each, played in turn as one five-minute loop.

Standard library and oggenc only; every random choice comes from a fixed seed and the Ogg stream
serial is fixed, so the output is the same on every run. Run it from anywhere:

    python3 tools/make_sounds.py

Effects are normalised to about -3 dBFS peak with short fades at both ends. "fire" and the music
are loops: notes and noise that run past the end wrap round to the start, so the loop has no seam;
each piece is checked for clipping, DC and its seam before it is written.
The generator owns only the files it writes (listed in tools/manifests/make_sounds.txt).
"""

import math
import random
import struct
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import generated  # noqa: E402

SR = 22050
OUT = Path(__file__).resolve().parent.parent / "content" / "Sounds"
TAU = 2 * math.pi


# --- buffers -----------------------------------------------------------------------------------

def buf(seconds):
    return [0.0] * int(round(seconds * SR))


def mix(dst, src, start_s=0.0, gain=1.0, wrap=False):
    """Adds src into dst from start_s seconds; with wrap the overflow continues at the start."""
    n = len(dst)
    i0 = int(round(start_s * SR))
    for k, v in enumerate(src):
        i = i0 + k
        if i >= n:
            if not wrap:
                break
            i %= n
        dst[i] += v * gain


def normalise(x, peak_db):
    peak = max(abs(v) for v in x) or 1.0
    target = 10 ** (peak_db / 20.0)
    return [v * target / peak for v in x]


def fades(x, fade_in=0.004, fade_out=0.012):
    n_in, n_out = int(fade_in * SR), int(fade_out * SR)
    for i in range(min(n_in, len(x))):
        x[i] *= i / n_in
    for i in range(min(n_out, len(x))):
        x[len(x) - 1 - i] *= i / n_out
    return x


def lowpass(x, cutoff, circular=False):
    """One-pole low-pass. `circular` runs the filter round the loop twice so that its state at the
    start matches the end."""
    a = math.exp(-TAU * cutoff / SR)
    y, state = [0.0] * len(x), 0.0
    passes = 2 if circular else 1
    for p in range(passes):
        for i, v in enumerate(x):
            state = (1 - a) * v + a * state
            if p == passes - 1:
                y[i] = state
    return y


def highpass(x, cutoff, circular=False):
    lp = lowpass(x, cutoff, circular)
    return [a - b for a, b in zip(x, lp)]


def write(name, x):
    OUT.mkdir(parents=True, exist_ok=True)
    write_wav(OUT / f"{name}.wav", x)
    generated.record(OUT / f"{name}.wav")


def write_wav(file, x):
    frames = bytearray()
    for v in x:
        s = int(round(max(-1.0, min(1.0, v)) * 32767))
        frames += struct.pack("<h", s)
    with wave.open(str(file), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(bytes(frames))


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12.0)


NOTE = {"C": 0, "C#": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "Bb": 10, "B": 11}


def note_number(name):
    """'D5' -> 74, 'C#4' -> 61."""
    return 12 * (int(name[-1]) + 1) + NOTE[name[:-1]]


# --- voices ------------------------------------------------------------------------------------

def partials_tone(freq, seconds, partials, attack=0.004, phase_seed=None):
    """Sum of decaying sine partials: (ratio, amplitude, decay per second)."""
    n = int(seconds * SR)
    rng = random.Random(phase_seed)
    phases = [rng.uniform(0, TAU) if phase_seed is not None else 0.0 for _ in partials]
    out = [0.0] * n
    n_att = max(1, int(attack * SR))
    for (ratio, amp, decay), ph in zip(partials, phases):
        w = TAU * freq * ratio / SR
        if freq * ratio >= SR / 2:
            continue
        k = math.exp(-decay / SR)
        e = amp
        for i in range(n):
            out[i] += math.sin(w * i + ph) * e
            e *= k
    for i in range(min(n_att, n)):
        out[i] *= i / n_att
    return out


def noise(n, rng):
    return [rng.uniform(-1, 1) for _ in range(n)]


def pluck(freq, seconds, rng, brightness=0.5, damping=0.996):
    """Karplus-Strong plucked string."""
    n = int(seconds * SR)
    period = max(2, int(round(SR / freq)))
    line = lowpass(noise(period, rng), 400 + 5000 * brightness)
    out = [0.0] * n
    idx = 0
    for i in range(n):
        cur = line[idx]
        nxt = line[(idx + 1) % period]
        line[idx] = damping * 0.5 * (cur + nxt)
        out[i] = cur
        idx = (idx + 1) % period
    # Soft release so the note ends without a click.
    rel = min(n, int(0.03 * SR))
    for i in range(rel):
        out[n - 1 - i] *= i / rel
    return out


def reed(freq, seconds, level=1.0, attack=0.03, release=0.08, vibrato=4.6):
    """Accordion-like reed pair: two slightly detuned buzzy oscillators with a soft envelope."""
    n = int((seconds + release) * SR)
    n_hold = int(seconds * SR)
    out = [0.0] * n
    harm = [(1, 1.0), (2, 0.45), (3, 0.28), (4, 0.14), (5, 0.08), (6, 0.05)]
    harm = [(h, a) for h, a in harm if freq * h * 1.01 < SR / 2]
    detune = (1.0, 1.0035)
    ph = [0.0, 0.0]
    for i in range(n):
        t = i / SR
        if i < attack * SR:
            env = i / (attack * SR)
        elif i < n_hold:
            env = 1.0 - 0.15 * (i - attack * SR) / max(1, n_hold - attack * SR)
        else:
            env = 0.85 * (1 - (i - n_hold) / max(1, n - n_hold))
        vib = 1 + 0.002 * math.sin(TAU * vibrato * t)
        s = 0.0
        for j, d in enumerate(detune):
            ph[j] += TAU * freq * d * vib / SR
            for h, a in harm:
                s += a * math.sin(ph[j] * h)
        out[i] = s * env * level * 0.5
    return out


# --- effects -----------------------------------------------------------------------------------

def click():
    rng = random.Random(1)
    x = buf(0.06)
    body = partials_tone(1350, 0.06, [(1, 1.0, 70), (2.13, 0.5, 110), (3.4, 0.25, 160)], attack=0.0008)
    mix(x, body)
    tick = highpass([v * math.exp(-i / (0.003 * SR)) for i, v in enumerate(noise(len(x), rng))], 1500)
    mix(x, tick, gain=0.8)
    return normalise(fades(x, 0.0008, 0.01), -3)


def card():
    rng = random.Random(2)
    n = int(0.15 * SR)
    src = noise(n, rng)
    # A swish: band of noise that opens up and fades, with a flick at the start.
    y, state = [0.0] * n, 0.0
    for i, v in enumerate(src):
        t = i / n
        cutoff = 1200 + 4200 * math.sin(math.pi * min(1.0, t * 1.3))
        a = math.exp(-TAU * cutoff / SR)
        state = (1 - a) * v + a * state
        env = math.sin(math.pi * t) ** 1.5
        y[i] = state * env
    y = highpass(y, 700)
    flick = partials_tone(2400, 0.02, [(1, 0.25, 200)], attack=0.0005)
    mix(y, flick)
    return normalise(fades(y, 0.002, 0.015), -3)


def coin_clink(freq, seconds, rng, gain=1.0):
    parts = [(1.0, 1.0, 9), (1.467, 0.7, 11), (2.09, 0.5, 15), (2.56, 0.33, 19), (3.21, 0.22, 24), (4.05, 0.12, 30)]
    x = partials_tone(freq, seconds, [(r * rng.uniform(0.995, 1.005), a, d) for r, a, d in parts], attack=0.0006,
                      phase_seed=rng.randint(0, 10 ** 6))
    hit = [v * math.exp(-i / (0.002 * SR)) for i, v in enumerate(noise(int(0.01 * SR), rng))]
    mix(x, highpass(hit, 3000), gain=0.6)
    return [v * gain for v in x]


def coin():
    rng = random.Random(3)
    x = buf(0.25)
    mix(x, coin_clink(2150, 0.25, rng))
    mix(x, coin_clink(2150 * 1.19, 0.2, rng, 0.5), 0.045)
    return normalise(fades(x, 0.001, 0.03), -3)


def doubloons():
    rng = random.Random(4)
    x = buf(0.6)
    times = sorted(rng.uniform(0.0, 0.38) for _ in range(8))
    times[0] = 0.0
    for t in times:
        f = rng.uniform(1750, 3300)
        mix(x, coin_clink(f, 0.6 - t, rng, rng.uniform(0.45, 1.0)), t)
    return normalise(fades(x, 0.001, 0.05), -3)


def bell(freq, seconds):
    return partials_tone(freq, seconds, [(1, 1.0, 5.5), (2, 0.35, 8), (3, 0.16, 12), (4.2, 0.08, 18)], attack=0.003)


def correct():
    x = buf(0.4)
    mix(x, bell(midi(84), 0.4))          # C6
    mix(x, bell(midi(91), 0.28), 0.12)   # G6
    return normalise(fades(x, 0.002, 0.05), -3)


def wrong():
    rng = random.Random(5)
    n = int(0.35 * SR)
    x = [0.0] * n
    ph1 = ph2 = 0.0
    for i in range(n):
        t = i / SR
        f = 150 - 55 * (t / 0.35)
        ph1 += TAU * f / SR
        ph2 += TAU * f * 1.06 / SR
        s = sum(math.sin(ph1 * h) / h for h in range(1, 9)) + 0.7 * sum(math.sin(ph2 * h) / h for h in range(1, 7))
        env = min(1.0, t / 0.01) * math.exp(-t * 6)
        x[i] = s * env * 0.5
    x = lowpass(x, 1100)
    thud = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / SR
        ph += TAU * (85 - 35 * min(1.0, t / 0.15)) / SR
        thud[i] = math.sin(ph) * math.exp(-t * 14) * 1.2
    mix(x, thud)
    mix(x, lowpass([v * math.exp(-i / (0.01 * SR)) for i, v in enumerate(noise(n, rng))], 600), gain=0.6)
    return normalise(fades(x, 0.002, 0.04), -3)


def hint():
    rng = random.Random(6)
    x = buf(0.5)
    steps = [84, 86, 88, 91, 93, 96, 98]   # a rising pentatonic run
    for k, m in enumerate(steps):
        t = k * 0.05
        mix(x, partials_tone(midi(m), 0.5 - t, [(1, 1.0, 9), (2.0, 0.3, 14), (3.0, 0.1, 20)], attack=0.002,
                             phase_seed=k), t, gain=0.55 + 0.06 * k)
    shimmer = noise(len(x), rng)
    shimmer = highpass(shimmer, 5000)
    for i in range(len(shimmer)):
        t = i / len(shimmer)
        shimmer[i] *= 0.18 * math.sin(math.pi * t)
    mix(x, shimmer)
    return normalise(fades(x, 0.002, 0.06), -3)


def brass(freq, seconds, release=0.08, vibrato=False):
    n = int((seconds + release) * SR)
    hold = int(seconds * SR)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / SR
        f = freq * (1 + (0.006 * math.sin(TAU * 5.5 * t) * min(1.0, t / 0.25) if vibrato else 0))
        ph += TAU * f / SR
        # Brightness grows during the attack, like a horn opening up.
        bright = min(1.0, t / 0.04)
        s = sum(math.sin(ph * h) * (1.0 / h ** 0.9) * (bright if h > 2 else 1.0) for h in range(1, 8)
                if freq * h < SR / 2)
        if i < 0.015 * SR:
            env = i / (0.015 * SR)
        elif i < hold:
            env = 1.0 - 0.2 * (i / max(1, hold))
        else:
            env = 0.8 * (1 - (i - hold) / max(1, n - hold))
        out[i] = s * env
    return out


def confetti():
    rng = random.Random(7)
    x = buf(0.9)
    notes = [(67, 0.0, 0.1), (72, 0.12, 0.1), (76, 0.24, 0.1), (79, 0.36, 0.42)]   # G4 C5 E5 G5
    for m, t, d in notes:
        mix(x, brass(midi(m), d, vibrato=d > 0.2), t, gain=0.8)
        mix(x, brass(midi(m - 12), d, vibrato=d > 0.2), t, gain=0.25)
    sparkle = highpass(noise(len(x), rng), 6000)
    for i in range(len(sparkle)):
        t = i / SR
        sparkle[i] *= 0.5 * math.exp(-(t - 0.36) * 6) if t >= 0.36 else 0.0
    mix(x, sparkle)
    return normalise(fades(x, 0.002, 0.08), -3)


def fire():
    rng = random.Random(8)
    n = int(2.0 * SR)
    # Rumble: low-passed noise, filtered round the loop so the ends meet.
    rumble = lowpass(lowpass(noise(n, rng), 180, circular=True), 400, circular=True)
    peak = max(abs(v) for v in rumble) or 1
    rumble = [v / peak * 0.22 for v in rumble]
    # Hiss that breathes slowly; two whole cycles of the slow swell fit in the loop.
    hiss = highpass(noise(n, rng), 2500, circular=True)
    for i in range(n):
        hiss[i] *= 0.05 * (1 + 0.5 * math.sin(TAU * 2 * i / n))
    x = [a + b for a, b in zip(rumble, hiss)]
    # Crackles: short bright pops at random places; a pop near the end spills over to the start.
    for _ in range(42):
        at = rng.uniform(0, 2.0)
        length = rng.uniform(0.002, 0.012)
        m = int(length * SR)
        amp = rng.uniform(0.4, 1.0)
        pop = [rng.uniform(-1, 1) * amp * math.exp(-i / (m / 4.0)) for i in range(m)]
        pop = highpass(pop, rng.uniform(1200, 3500))
        mix(x, pop, at, wrap=True)
    return normalise(x, -3)


# --- music -------------------------------------------------------------------------------------
#
# Two pieces, one for each screen, both in bars of six eighths: the menu's is a slow harbour waltz
# in G major (3/4), the game screen's a jig-like shanty in D minor (6/8). A piece is a few
# sections of melody over chords, played in an arrangement that repeats them with the tune moved
# from one voice to another, so that two and a half minutes pass before the loop comes round.
# Each piece loops: whatever rings past its end is mixed back into its start.

# Notes as "D5/2": a pitch and a length in eighths; "-/1" is a rest; "|" ends a bar.
def bars(text):
    out = []
    for bar in text.split("|"):
        notes = []
        for item in bar.split():
            name, length = item.split("/")
            notes.append((name, int(length)))
        assert sum(n for _, n in notes) == 6, bar
        out.append(notes)
    return out


CHORD_TONES = {"Dm": ("D4", "F4", "A4"), "C": ("C4", "E4", "G4"), "A": ("C#4", "E4", "A4"),
               "Bb": ("D4", "F4", "Bb4"), "F": ("C4", "F4", "A4"), "Gm": ("D4", "G4", "Bb4"),
               "G": ("D4", "G4", "B3"), "D": ("D4", "F#4", "A3"), "Em": ("E4", "G4", "B3"),
               "Am": ("C4", "E4", "A3"), "B": ("D#4", "F#4", "B3")}
BASS = {"Dm": ("D3", "A2"), "C": ("C3", "G2"), "A": ("A2", "E2"), "Bb": ("Bb2", "F2"), "F": ("F2", "C3"),
        "Gm": ("G2", "D3"), "G": ("G2", "D3"), "D": ("D3", "A2"), "Em": ("E2", "B2"), "Am": ("A2", "E3"),
        "B": ("B2", "F#2")}


class Piece:
    def __init__(self, eighth, style, sections, arrangement, brightness):
        self.eighth = eighth            # seconds
        self.style = style              # "shanty" or "waltz": where the bass and chords fall
        self.sections = sections        # name -> (melody bars or None, chord names)
        self.arrangement = arrangement  # [(section, melody voice)]
        self.brightness = brightness    # low-pass cutoff of the whole mix, Hz
        for melody, chords in sections.values():
            assert melody is None or len(melody) == len(chords)

    def bar_count(self):
        return sum(len(self.sections[name][1]) for name, _ in self.arrangement)

    def seconds(self):
        return self.bar_count() * 6 * self.eighth


# The shanty of the game screen. Its first section is the tune the game has always had.
SHANTY_A = bars(
    "D5/2 A4/1 A4/2 F4/1 | D4/2 F4/1 A4/3 | G4/2 E4/1 C4/2 E4/1 | G4/2 A4/1 G4/3 |"
    "D5/2 A4/1 A4/2 F4/1 | A4/2 C5/1 D5/2 E5/1 | F5/2 E5/1 D5/2 C#5/1 | D5/5 -/1 |"
    "F5/2 E5/1 D5/2 A4/1 | D5/2 E5/1 F5/3 | E5/2 D5/1 C5/2 G4/1 | C5/2 D5/1 E5/3 |"
    "F5/2 E5/1 D5/2 A4/1 | Bb4/2 A4/1 G4/2 F4/1 | E4/2 G4/1 A4/2 C#5/1 | D5/3 D4/3 |"
    "C5/1 C5/1 C5/1 F5/2 C5/1 | A4/2 F4/1 A4/2 C5/1 | G4/1 G4/1 G4/1 C5/2 G4/1 | E4/2 G4/1 C5/3 |"
    "D5/2 F5/1 A5/2 F5/1 | D5/2 Bb4/1 F4/2 Bb4/1 | A4/2 C#5/1 E5/2 G5/1 | F5/2 E5/1 C#5/2 A4/1")
SHANTY_A_CHORDS = ["Dm", "Dm", "C", "C", "Dm", "Dm", "A", "Dm", "Dm", "Dm", "C", "C", "Dm", "Bb", "A", "Dm",
                   "F", "F", "C", "C", "Dm", "Bb", "A", "A"]
# A brighter turn in F major.
SHANTY_B = bars(
    "A4/2 C5/1 F5/2 C5/1 | A4/2 G4/1 F4/3 | G4/2 C5/1 E5/2 C5/1 | G4/2 A4/1 Bb4/2 G4/1 |"
    "F5/2 D5/1 Bb4/2 D5/1 | C5/2 A4/1 F4/2 A4/1 | G4/1 A4/1 Bb4/1 C5/2 E4/1 | F4/5 -/1 |"
    "D5/2 F5/1 A5/2 F5/1 | E5/2 D5/1 C5/2 A4/1 | D5/2 Bb4/1 F4/2 Bb4/1 | C5/2 E5/1 G5/3 |"
    "A5/2 G5/1 F5/2 C5/1 | D5/2 C5/1 Bb4/2 G4/1 | E5/2 C#5/1 A4/2 C#5/1 | E5/2 D5/1 C#5/3")
SHANTY_B_CHORDS = ["F", "F", "C", "C", "Bb", "F", "C", "F", "Dm", "Dm", "Bb", "C", "F", "Bb", "A", "A"]
# A calm passage of long notes, the sea between two islands.
SHANTY_C = bars(
    "A4/6 | Bb4/3 A4/3 | G4/6 | A4/3 E4/3 | F4/3 A4/3 | G4/3 Bb4/3 | A4/3 C#5/3 | D5/6 |"
    "C5/3 A4/3 | G4/3 E4/3 | F4/3 D4/3 | D4/3 F4/3 | G4/2 A4/1 Bb4/3 | A4/2 F4/1 D4/3 | E4/2 G4/1 C#5/3 | E5/6")
SHANTY_C_CHORDS = ["Dm", "Bb", "C", "A", "Dm", "Gm", "A", "Dm", "F", "C", "Dm", "Bb", "Gm", "Dm", "A", "A"]

GAME_PIECE = Piece(
    eighth=0.2, style="shanty", brightness=6000,
    sections={"intro": (None, ["Dm", "Dm", "A", "A"]), "A": (SHANTY_A, SHANTY_A_CHORDS),
              "B": (SHANTY_B, SHANTY_B_CHORDS), "C": (SHANTY_C, SHANTY_C_CHORDS)},
    arrangement=[("intro", None), ("A", "reed"), ("B", "pluck"), ("A", "bell"), ("C", "reed low"),
                 ("B", "reed"), ("A", "reed and bell")])

# The waltz of the menu: the ship at anchor in the bay.
WALTZ_A = bars(
    "D5/4 B4/2 | G4/4 B4/2 | C5/2 E5/2 C5/2 | B4/4 G4/2 | A4/2 C5/2 E5/2 | D5/4 C5/2 | B4/2 A4/2 F#4/2 | G4/6 |"
    "B4/2 D5/2 G5/2 | G5/4 E5/2 | E5/2 D5/2 C5/2 | D5/4 B4/2 | C5/2 B4/2 A4/2 | F#4/2 A4/2 D5/2 |"
    "C5/2 B4/2 A4/2 | G4/4 -/2")
WALTZ_A_CHORDS = ["G", "G", "C", "G", "Am", "D", "D", "G", "G", "Em", "C", "G", "Am", "D", "D", "G"]
# A turn to E minor.
WALTZ_B = bars(
    "E5/4 B4/2 | G4/2 B4/2 E5/2 | C5/4 A4/2 | B4/6 | E5/2 D5/2 C5/2 | B4/2 D5/2 G5/2 | F#5/4 D#5/2 | B4/6 |"
    "G5/4 F#5/2 | E5/2 B4/2 G4/2 | A4/2 C5/2 E5/2 | F#5/4 D5/2 | E5/2 D5/2 C5/2 | B4/2 D#5/2 F#5/2 |"
    "C5/2 B4/2 A4/2 | F#4/4 A4/2")
WALTZ_B_CHORDS = ["Em", "Em", "Am", "Em", "C", "G", "B", "B", "Em", "Em", "Am", "D", "C", "B", "Am", "D"]
# A quiet song in C major.
WALTZ_C = bars(
    "E5/4 G5/2 | E5/2 D5/2 C5/2 | A4/4 C5/2 | G4/6 | A4/2 C5/2 E5/2 | G5/4 E5/2 | F5/2 E5/2 D5/2 | D5/6 |"
    "C5/2 E5/2 G5/2 | G5/2 F5/2 D5/2 | E5/4 C5/2 | B4/4 G4/2 | A4/2 C5/2 F5/2 | E5/2 C5/2 G4/2 |"
    "F#4/2 A4/2 C5/2 | D5/4 -/2")
WALTZ_C_CHORDS = ["C", "C", "F", "C", "Am", "Em", "F", "G", "C", "G", "Am", "Em", "F", "C", "D", "D"]

MENU_PIECE = Piece(
    eighth=0.25, style="waltz", brightness=4500,
    sections={"intro": (None, ["G", "G", "D", "D"]), "A": (WALTZ_A, WALTZ_A_CHORDS),
              "B": (WALTZ_B, WALTZ_B_CHORDS), "C": (WALTZ_C, WALTZ_C_CHORDS)},
    arrangement=[("intro", None), ("A", "reed"), ("B", "pluck"), ("A", "bell"), ("C", "reed low"),
                 ("B", "reed"), ("A", "reed and bell")])


_voice_cache = {}


def cached(key, make):
    """The same note sounds many times in a piece; it is synthesised once."""
    if key not in _voice_cache:
        _voice_cache[key] = make()
    return _voice_cache[key]


def melody_note(voice, freq, seconds, rng):
    if voice == "reed":
        return [(cached(("reed", freq, seconds), lambda: reed(freq, seconds, 0.5)), 1.0)]
    if voice == "reed low":
        f = freq / 2
        return [(cached(("reed", f, seconds), lambda: reed(f, seconds, 0.5)), 0.9)]
    if voice == "bell":
        ring = seconds + 0.6
        return [(cached(("bell", freq, ring), lambda: bell(freq, ring)), 0.75)]
    if voice == "reed and bell":
        return melody_note("reed", freq, seconds, rng) + [(v, g * 0.4) for v, g in melody_note("bell", freq, seconds, rng)]
    if voice == "pluck":
        ring = seconds + 0.3
        return [(pluck(freq, ring, rng, 0.7, damping=0.997), 1.3)]
    raise ValueError(voice)


def render(piece, seed):
    rng = random.Random(seed)
    e = piece.eighth
    bar_s = 6 * e
    x = buf(piece.seconds())
    t0 = 0.0
    for name, voice in piece.arrangement:
        melody, chords = piece.sections[name]
        for b, chord in enumerate(chords):
            if melody is not None and voice is not None:
                t = t0
                for note, length in melody[b]:
                    if note != "-":
                        f = midi(note_number(note))
                        for sound, gain in melody_note(voice, f, length * e * 0.92, rng):
                            mix(x, sound, t, gain=gain, wrap=True)
                    t += length * e
            accompany(x, piece, chord, t0, rng)
            t0 += bar_s
    x = lowpass(x, piece.brightness, circular=True)
    # No DC: the mean comes off, which leaves the loop's ends as they were.
    mean = sum(x) / len(x)
    return normalise([v - mean for v in x], -6)


def accompany(x, piece, chord, t0, rng):
    e = piece.eighth
    root, fifth = BASS[chord]
    stab = lambda name: cached(("stab", name, e), lambda: reed(midi(note_number(name)), e * 0.45, 0.09,
                                                               attack=0.015, release=0.05))
    if piece.style == "shanty":
        # Root on the first beat, fifth on the second, short chords on the off-beats: oom-pa-pa.
        mix(x, pluck(midi(note_number(root)), 3 * e, rng, 0.35), t0, gain=0.55, wrap=True)
        mix(x, pluck(midi(note_number(fifth)), 3 * e, rng, 0.35), t0 + 3 * e, gain=0.5, wrap=True)
        chord_at, drum_at = (1, 2, 4, 5), (0, 3)
    else:
        # Waltz: the root on one, the chord on two and three, the fifth once in a while under it.
        mix(x, pluck(midi(note_number(root)), 2 * e, rng, 0.3), t0, gain=0.6, wrap=True)
        mix(x, pluck(midi(note_number(fifth)), 2 * e, rng, 0.3), t0 + 4 * e, gain=0.25, wrap=True)
        chord_at, drum_at = (2, 4), (0,)
    for k in chord_at:
        for name in CHORD_TONES[chord]:
            mix(x, stab(name), t0 + k * e, wrap=True)
    drum = cached(("drum",), lambda: partials_tone(70, 0.18, [(1, 1.0, 22), (1.6, 0.3, 40)], attack=0.002))
    for k in range(6):
        if k in drum_at:
            mix(x, drum, t0 + k * e, gain=0.28 if piece.style == "shanty" else 0.2, wrap=True)
        shaker = [rng.uniform(-1, 1) * math.exp(-i / (0.012 * SR)) for i in range(int(0.05 * SR))]
        level = (0.05 if k % 3 else 0.08) if piece.style == "shanty" else (0.03 if k % 2 else 0.05)
        mix(x, highpass(shaker, 5000), t0 + k * e, gain=level, wrap=True)


def check_loop(name, x):
    """Refuses a loop that would clip, carries DC or clicks where its end meets its start: the
    jump across the seam must be no larger than the steps the music itself takes."""
    peak = max(abs(v) for v in x)
    mean = sum(x) / len(x)
    steps = sorted(abs(x[i + 1] - x[i]) for i in range(len(x) - 1))
    typical_big_step = steps[int(len(steps) * 0.999)]
    seam = abs(x[0] - x[-1])
    assert peak < 0.9, f"{name}: peak {peak:.3f} would clip"
    assert abs(mean) < 1e-3, f"{name}: DC offset {mean:.5f}"
    assert seam <= typical_big_step, f"{name}: seam jump {seam:.4f} above {typical_big_step:.4f}"
    return peak, mean, seam, typical_big_step


def write_ogg(name, x, quality=1):
    """Vorbis through oggenc (Debian's vorbis-tools), with a fixed stream serial number so the
    same samples always give the same bytes."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / f"{name}.wav"
        write_wav(wav, x)
        subprocess.run(["oggenc", "--quiet", "--quality", str(quality), "--serial", "1",
                        "--output", str(OUT / f"{name}.ogg"), str(wav)], check=True)
    generated.record(OUT / f"{name}.ogg")


def programme(pieces, overlap=0.6):
    """The pieces played in turn as one loop: each hands over to the next, and the last to the
    first, through an equal-power crossfade of `overlap` seconds, so the one music channel of a
    run plays on across screens with no seam and no restart."""
    n = int(overlap * SR)
    out = []
    for i, x in enumerate(pieces):
        following = pieces[(i + 1) % len(pieces)]
        out.extend(x[n:len(x) - n])
        for j in range(n):
            a = (j + 0.5) / n * math.pi / 2
            out.append(x[len(x) - n + j] * math.cos(a) + following[j] * math.sin(a))
    return out


def music():
    # The harbour waltz first: a run starts on the menu.
    return programme([render(MENU_PIECE, 10), render(GAME_PIECE, 9)])


SOUNDS = [("click", click), ("card", card), ("coin", coin), ("doubloons", doubloons), ("correct", correct),
          ("wrong", wrong), ("hint", hint), ("confetti", confetti), ("fire", fire)]
MUSIC = [("music", music)]


def main():
    # A renamed sound's old file goes in generated.finish, which removes only what an earlier run
    # wrote: a sound made by hand beside these stays.
    OUT.mkdir(parents=True, exist_ok=True)
    total = 0
    for name, make in SOUNDS:
        samples = make()
        write(name, samples)
        size = (OUT / f"{name}.wav").stat().st_size
        total += size
        print(f"{name}.wav  {len(samples) / SR:5.2f} s  {size // 1024} KiB")
    for name, make in MUSIC:
        samples = make()
        peak, mean, seam, step = check_loop(name, samples)
        write_ogg(name, samples)
        size = (OUT / f"{name}.ogg").stat().st_size
        total += size
        print(f"{name}.ogg  {len(samples) / SR:5.2f} s  {size // 1024} KiB  peak {20 * math.log10(peak):.1f} dBFS, "
              f"DC {mean:+.1e}, seam jump {seam:.4f} (99.9th percentile step {step:.4f})")
    removed = generated.finish("make_sounds")
    print(f"make_sounds: {len(SOUNDS) + len(MUSIC)} sounds, {total // 1024} KiB in content/Sounds, "
          f"{removed} stale files removed")


if __name__ == "__main__":
    main()
