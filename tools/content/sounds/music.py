"""The title music "MAIN SCREEN.mp3": a cheerful 16-bar tune in C major.

A toy-piano melody, off-beat chord plucks, an oom-pah bass and soft drums
(kick, shaker, a light snap on 2 and 4), note by note at 120 beats a
minute: 16 bars of 4 beats = 32 s.  Everything is placed on a circular
buffer of exactly that length, so notes ringing past the end sound at the
start, and the room is added as if the tune had already played once: the
file loops without a seam.
"""
import math
import random

import synth as S

RATE = 44100
BPM = 120.0
BEAT = 60.0 / BPM
BARS = 16
SECONDS = BARS * 4 * BEAT

# Chord of each bar: root name and the triad as note names.
CHORDS = {
    "C": ("C3", ["C4", "E4", "G4"]),
    "F": ("F2", ["F4", "A4", "C5"]),
    "G": ("G2", ["G4", "B4", "D5"]),
    "Am": ("A2", ["A4", "C5", "E5"]),
}
PROGRESSION = ["C", "F", "G", "C", "C", "F", "G", "C",
               "Am", "F", "C", "G", "C", "F", "G", "C"]

# Melody, bar by bar: (note or None for a rest, beats).  Each bar is 4 beats.
MELODY = [
    [("C5", 1), ("E5", .5), ("D5", .5), ("C5", 1), ("G4", 1)],
    [("A4", 1), ("C5", .5), ("A4", .5), ("F4", 1), ("A4", 1)],
    [("G4", .5), ("A4", .5), ("B4", .5), ("C5", .5), ("D5", 1), ("B4", 1)],
    [("C5", 1.5), ("G4", .5), ("C5", 2)],
    [("E5", 1), ("G5", .5), ("E5", .5), ("C5", 1), ("E5", 1)],
    [("F5", 1), ("E5", .5), ("D5", .5), ("C5", 1), ("A4", 1)],
    [("B4", .5), ("C5", .5), ("D5", .5), ("E5", .5), ("D5", 1), ("G4", 1)],
    [("C5", 3), (None, 1)],
    [("A4", .5), ("B4", .5), ("C5", .5), ("A4", .5), ("E5", 1), ("C5", 1)],
    [("F5", .5), ("E5", .5), ("D5", .5), ("C5", .5), ("A4", 2)],
    [("G4", .5), ("C5", .5), ("E5", .5), ("G5", .5), ("E5", 1), ("C5", 1)],
    [("D5", 1), ("E5", .5), ("D5", .5), ("B4", 1), ("G4", 1)],
    [("C5", 1), ("E5", .5), ("D5", .5), ("C5", 1), ("G4", 1)],
    [("A4", 1), ("C5", .5), ("A4", .5), ("F5", 1), ("E5", .5), ("D5", .5)],
    [("D5", 1), ("B4", .5), ("C5", .5), ("D5", 1), ("G5", 1)],
    [("E5", 1), ("D5", .5), ("B4", .5), ("C5", 2)],
]


def check_score():
    for i, bar in enumerate(MELODY):
        beats = sum(b for _, b in bar)
        if abs(beats - 4) > 1e-9:
            raise ValueError("bar %d has %g beats" % (i + 1, beats))
    if len(MELODY) != BARS or len(PROGRESSION) != BARS:
        raise ValueError("score must have %d bars" % BARS)


def toy_piano(freq, beats):
    dur = beats * BEAT * 0.95 + 0.35
    x = S.tone(dur, RATE, freq, ((1, 1.0), (2, 0.32), (3, 0.12), (4.2, 0.05)))
    S.env_perc(x, RATE, attack=0.004, decay=0.28 + 0.12 * beats, release=0.06)
    return x


def chord_pluck(freq):
    x = S.tone(0.28, RATE, freq, ((1, 1.0), (2, 0.2)))
    return S.env_perc(x, RATE, attack=0.003, decay=0.07, release=0.04)


def bass_note(freq, dur):
    x = S.tone(dur, RATE, freq, ((1, 1.0), (2, 0.3), (3, 0.1)))
    return S.env_perc(x, RATE, attack=0.006, decay=0.22, release=0.05)


def kick():
    x = S.tone(0.16, RATE, 130, ((1, 1.0),), freq_end=48)
    return S.env_perc(x, RATE, attack=0.002, decay=0.05)


def shaker(rng, accent):
    x = S.noise(0.05, RATE, rng)
    x = S.biquad(x, RATE, "highpass", 7000, 0.7)
    return S.scale(S.env_perc(x, RATE, attack=0.004, decay=0.012), accent)


def snap(rng):
    x = S.noise(0.12, RATE, rng)
    x = S.biquad(x, RATE, "bandpass", 1800, 0.8)
    return S.env_perc(x, RATE, attack=0.001, decay=0.03)


def glock(freq):
    dur = 0.8
    out = [0.0] * S.samples(dur, RATE)
    for mult, amp, dec in ((1.0, 1.0, 0.3), (2.76, 0.35, 0.1), (5.4, 0.15, 0.05)):
        p = S.tone(dur, RATE, freq * mult)
        S.env_perc(p, RATE, attack=0.001, decay=dec)
        S.add_into(out, p, 0, amp)
    return out


def render():
    """The whole loop as samples at RATE (not yet levelled)."""
    check_score()
    rng = random.Random(20240607)
    lead = S.Track(RATE, SECONDS, loop=True)
    keys = S.Track(RATE, SECONDS, loop=True)
    bass = S.Track(RATE, SECONDS, loop=True)
    drums = S.Track(RATE, SECONDS, loop=True)
    sparkle = S.Track(RATE, SECONDS, loop=True)

    for bar in range(BARS):
        t0 = bar * 4 * BEAT
        # melody
        at = t0
        for note, beats in MELODY[bar]:
            if note:
                lead.put(at, toy_piano(S.note_hz(note), beats), 0.55)
            at += beats * BEAT
        # chords on the off-beats ("and" of every beat)
        root, triad = CHORDS[PROGRESSION[bar]]
        for beat in range(4):
            for k, n in enumerate(triad):
                keys.put(t0 + (beat + 0.5) * BEAT + 0.004 * k, chord_pluck(S.note_hz(n)), 0.2)
        # oom-pah bass: root on 1, fifth on 3, every other bar a passing third
        rf = S.note_hz(root)
        bass.put(t0, bass_note(rf, 0.9), 0.6)
        bass.put(t0 + 2 * BEAT, bass_note(rf * 1.5, 0.9), 0.5)
        if bar % 2 == 1:
            bass.put(t0 + 3.5 * BEAT, bass_note(S.note_hz(triad[1]) / 4, 0.3), 0.3)
        # drums: kick on 1 and 3, snap on 2 and 4, shaker on every eighth
        for beat in range(4):
            tb = t0 + beat * BEAT
            if beat in (0, 2):
                drums.put(tb, kick(), 0.55)
            else:
                drums.put(tb, snap(rng), 0.16)
            drums.put(tb, shaker(rng, 0.16))
            drums.put(tb + 0.5 * BEAT, shaker(rng, 0.09))
        # a glockenspiel twinkle at the end of every fourth bar
        if bar % 4 == 3:
            for k, n in enumerate(("G5", "C6", "E6", "G6")):
                sparkle.put(t0 + 3 * BEAT + k * BEAT / 4, glock(S.note_hz(n)), 0.12)

    mix = [0.0] * len(lead.buf)
    for tr in (lead, keys, bass, drums, sparkle):
        for i, v in enumerate(tr.buf):
            mix[i] += v
    # keep the bass from booming on small speakers, periodically
    mix = S.periodic(lambda v: S.biquad(v, RATE, "highpass", 55, 0.7), mix)
    return mix
