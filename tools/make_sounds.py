#!/usr/bin/env python3
"""Synthesizes the game's sound effects and its music loop as WAV files.

Re-run from the repository root after changing a recipe below:

    python3 tools/make_sounds.py            # writes assets/sounds/*.wav
    python3 tools/make_sounds.py --out DIR  # somewhere else

Every file is 16-bit PCM, mono, 22050 Hz. The output is committed, so the build never runs
this; the noise comes from a fixed-seed generator, so a re-run gives the same bytes.

Sounds and who plays them:
    sfx_click          every button of the screens (SoundController.sfx_button_click)
    sfx_win            the win screen (SoundController.sfx_win)
    sfx_cake_hit       a clown's cake landing (SoundController.sfx_cakeHit)
    sfx_bow_draw       the bow being drawn (the bow prefab's BowAudio)
    sfx_arrow_release  the arrow leaving the bow (the bow prefab's ArrowAudio)
    bgm_main           background music, a seamless 8 s loop (SoundController's music source)
"""

import argparse
import math
import os
import struct
import wave

RATE = 22050
TAU = 2.0 * math.pi


class Noise:
    """A small linear congruential generator: the same white noise on every machine."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (1664525 * self.state + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def samples(seconds):
    return int(round(seconds * RATE))


def note(name):
    """Frequency of a note such as 'C5' or 'F#3' (A4 = 440 Hz)."""
    steps = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3,
             "G": -2, "G#": -1, "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2.0 ** ((steps[pitch] + 12 * (octave - 4)) / 12.0)


def adsr(i, n, attack, release):
    """A linear attack and release inside a note of n samples; sustain at 1 between."""
    a = max(1, samples(attack))
    r = max(1, samples(release))
    if i < a:
        return i / a
    if i > n - r:
        return max(0.0, (n - i) / r)
    return 1.0


def lowpass(signal, cutoff):
    """One-pole low-pass filter; takes the harshness off noise."""
    alpha = 1.0 - math.exp(-TAU * cutoff / RATE)
    out, y = [], 0.0
    for x in signal:
        y += alpha * (x - y)
        out.append(y)
    return out


def normalize(signal, peak):
    top = max(1e-9, max(abs(x) for x in signal))
    return [x * peak / top for x in signal]


def fade_edges(signal, seconds=0.004):
    """Short fades at both ends so a one-shot never starts or stops with a click."""
    n = min(len(signal) // 2, samples(seconds))
    for i in range(n):
        g = i / n
        signal[i] *= g
        signal[-1 - i] *= g
    return signal


def pluck(freq, seconds, seed, damping=0.996):
    """Karplus-Strong plucked string: a burst of noise through a tuned delay line."""
    noise = Noise(seed)
    period = max(2, int(round(RATE / freq)))
    line = [noise.next() for _ in range(period)]
    out = []
    for i in range(samples(seconds)):
        j = i % period
        nxt = line[(j + 1) % period]
        value = line[j]
        line[j] = damping * 0.5 * (value + nxt)
        out.append(value)
    return out


# ---- the effects -----------------------------------------------------------------------

def make_click():
    # A soft wooden tick: a high sine that dies in a few milliseconds over a noise transient.
    n = samples(0.06)
    noise = Noise(11)
    out = []
    for i in range(n):
        t = i / RATE
        tone = math.sin(TAU * 1650 * t) * math.exp(-t * 90)
        body = math.sin(TAU * 820 * t) * math.exp(-t * 60) * 0.5
        click = noise.next() * math.exp(-t * 600) * 0.4
        out.append(tone + body + click)
    return fade_edges(normalize(out, 0.7), 0.002)


def make_win():
    # A bright major arpeggio with bell partials, ending on a held chord.
    length = samples(1.6)
    out = [0.0] * length
    arpeggio = [("C5", 0.00), ("E5", 0.12), ("G5", 0.24), ("C6", 0.36)]
    chord = [("C5", 0.52), ("E5", 0.52), ("G5", 0.52), ("C6", 0.52)]
    for name, start in arpeggio + chord:
        f = note(name)
        held = 1.0 if start >= 0.5 else 0.45
        first = samples(start)
        for i in range(samples(held + 0.3)):
            k = first + i
            if k >= length:
                break
            t = i / RATE
            env = math.exp(-t * (2.2 if held > 0.5 else 5.0)) * min(1.0, t / 0.004)
            partials = (math.sin(TAU * f * t) + 0.35 * math.sin(TAU * 2 * f * t)
                        + 0.12 * math.sin(TAU * 3.01 * f * t))
            out[k] += env * partials
    return fade_edges(normalize(out, 0.8))


def make_cake_hit():
    # A wet splat: a low thump falling in pitch under a burst of filtered noise.
    n = samples(0.4)
    noise = Noise(23)
    raw = [noise.next() for _ in range(n)]
    soft = lowpass(raw, 1800)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        phase += TAU * (180 * math.exp(-t * 9) + 60) / RATE
        thump = math.sin(phase) * math.exp(-t * 14)
        splat = soft[i] * math.exp(-t * 11) * 2.2
        out.append(thump + splat)
    return fade_edges(normalize(out, 0.8))


def make_bow_draw():
    # The string coming under tension: a creak rising in pitch with a breath of noise.
    n = samples(0.8)
    noise = Noise(37)
    hiss = lowpass([noise.next() for _ in range(n)], 900)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 95 + 110 * (t / 0.8)
        phase += TAU * f / RATE
        # A wobble in loudness makes the creak sound like fibres giving way.
        wobble = 0.6 + 0.4 * math.sin(TAU * 23 * t)
        creak = (math.sin(phase) + 0.4 * math.sin(2 * phase) + 0.2 * math.sin(3 * phase))
        env = adsr(i, n, 0.08, 0.12)
        out.append(env * (creak * wobble * 0.5 + hiss[i] * 1.5))
    return fade_edges(normalize(out, 0.55))


def make_arrow_release():
    # The twang of the string and the whoosh of the arrow leaving.
    n = samples(0.55)
    twang = pluck(note("A2"), 0.55, 41, damping=0.993)
    noise = Noise(43)
    whoosh = lowpass([noise.next() for _ in range(n)], 2500)
    out = []
    for i in range(n):
        t = i / RATE
        swell = math.sin(math.pi * min(1.0, t / 0.35)) if t < 0.35 else 0.0
        out.append(twang[i] * math.exp(-t * 7) * 1.2 + whoosh[i] * swell * 1.4)
    return fade_edges(normalize(out, 0.8))


# ---- the music ---------------------------------------------------------------------------

BPM = 120
# Samples of fade-in on every struck note: a note that starts from silence never steps the
# waveform, so the loop point sounds like any other beat.
ONSET = samples(0.003)
BEAT = 60.0 / BPM
BARS = [  # one chord per bar: C, G, Am, F
    ("C3", ["C4", "E4", "G4"]),
    ("G2", ["B3", "D4", "G4"]),
    ("A2", ["C4", "E4", "A4"]),
    ("F2", ["C4", "F4", "A4"]),
]
# The tune, as (beat from the start of the loop, note, beats held).
MELODY = [
    (0.0, "E5", 1), (1.0, "G5", 1), (2.0, "C6", 1.5), (3.5, "G5", 0.5),
    (4.0, "D5", 1), (5.0, "G5", 1), (6.0, "B5", 2),
    (8.0, "C5", 1), (9.0, "E5", 1), (10.0, "A5", 1.5), (11.5, "G5", 0.5),
    (12.0, "F5", 1), (13.0, "A5", 1), (14.0, "G5", 1), (15.0, "E5", 1),
]


def add_wrapped(buffer, start, voice):
    """Mixes `voice` in at `start`; whatever runs past the end comes back in at the front, so
    the tail of the last notes rings over the first beat of the next pass."""
    n = len(buffer)
    for i, v in enumerate(voice):
        buffer[(start + i) % n] += v


def make_music():
    length = samples(BEAT * 4 * len(BARS))
    out = [0.0] * length
    # Pad: soft chord tones, one per bar, slow attack and release.
    for bar, (_, chord) in enumerate(BARS):
        start = samples(bar * 4 * BEAT)
        n = samples(4 * BEAT + 0.4)
        for name in chord:
            f = note(name)
            voice = []
            for i in range(n):
                t = i / RATE
                tri = 2.0 / math.pi * math.asin(math.sin(TAU * f * t))
                voice.append(adsr(i, n, 0.25, 0.5) * (0.6 * math.sin(TAU * f * t) + 0.4 * tri) * 0.18)
            add_wrapped(out, start, voice)
    # Bass: root on every beat, the fifth on the off-beats of the last beat.
    for bar, (root, _) in enumerate(BARS):
        f = note(root)
        for beat in range(4):
            start = samples((bar * 4 + beat) * BEAT)
            n = samples(BEAT * 0.9)
            voice = []
            for i in range(n):
                t = i / RATE
                env = math.exp(-t * 4) * min(1.0, t / 0.01)
                voice.append(env * (math.sin(TAU * f * t) + 0.3 * math.sin(TAU * 2 * f * t)) * 0.45)
            add_wrapped(out, start, voice)
    # Melody: plucked notes.
    for index, (beat, name, held) in enumerate(MELODY):
        start = samples(beat * BEAT)
        seconds = held * BEAT + 0.5
        voice = pluck(note(name), seconds, 100 + index, damping=0.998)
        voice = [v * math.exp(-(i / RATE) * 2.5) * 0.35 * min(1.0, i / ONSET) for i, v in enumerate(voice)]
        add_wrapped(out, start, voice)
    # Shaker: a tick of filtered noise on every eighth note, accented on the beat.
    noise = Noise(7)
    for eighth in range(len(BARS) * 8):
        start = samples(eighth * BEAT / 2)
        n = samples(0.05)
        accent = 1.0 if eighth % 2 == 0 else 0.6
        voice = [noise.next() * math.exp(-(i / RATE) * 120) * 0.12 * accent * min(1.0, i / ONSET)
                 for i in range(n)]
        add_wrapped(out, start, voice)
    # No edge fades: the wrapped mix already continues across the loop point.
    return normalize(out, 0.6)


SOUNDS = {
    "sfx_click": make_click,
    "sfx_win": make_win,
    "sfx_cake_hit": make_cake_hit,
    "sfx_bow_draw": make_bow_draw,
    "sfx_arrow_release": make_arrow_release,
    "bgm_main": make_music,
}


def write_wav(path, signal):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(x * 32767))))) for x in signal)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets", "sounds"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in SOUNDS.items():
        signal = make()
        write_wav(os.path.join(args.out, name + ".wav"), signal)
        print(f"{name}.wav  {len(signal) / RATE:.2f} s")


if __name__ == "__main__":
    main()
