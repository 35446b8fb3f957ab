"""A small pure-Python synthesiser: oscillators, noise, envelopes, filters.

Sounds are plain lists of floats (-1..1) at a given sample rate.  Nothing
here uses the clock or a global random source: every noise generator takes
its own seeded random.Random, so the same call gives the same samples.

Loops are rendered into a circular buffer (`Track(..., loop=True)`): a note
that rings past the end wraps round to the start, so the end of the buffer
flows into its beginning without a click.
"""
import math
import random
import struct
import wave

TAU = 2.0 * math.pi
_TABLE_SIZE = 4096
_SINE = [math.sin(TAU * i / _TABLE_SIZE) for i in range(_TABLE_SIZE + 1)]


def secs(n, rate):
    return n / float(rate)


def samples(seconds, rate):
    return int(round(seconds * rate))


def midi_hz(note):
    """Frequency of a MIDI note number (69 = A4 = 440 Hz)."""
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


_NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_hz(name):
    """'C5', 'F#4', 'Bb3' -> Hz."""
    letter = name[0].upper()
    rest = name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return midi_hz(12 * (octave + 1) + _NOTE_INDEX[letter] + shift)


# ---------------------------------------------------------------- oscillators

def tone(dur, rate, freq, partials=((1, 1.0),), freq_end=None, curve="exp",
         vibrato=0.0, vibrato_hz=5.5, phase=0.0):
    """Additive tone: partials are (multiple, amplitude) pairs.

    The pitch glides from freq to freq_end (exponentially by default) over
    the whole duration; vibrato is a depth in semitones.
    """
    n = samples(dur, rate)
    out = [0.0] * n
    if n == 0:
        return out
    f1 = freq if freq_end is None else freq_end
    table = _SINE
    size = _TABLE_SIZE
    phases = [phase * size] * len(partials)
    for i in range(n):
        t = i / float(n)
        if f1 == freq:
            f = freq
        elif curve == "exp":
            f = freq * (f1 / freq) ** t
        else:
            f = freq + (f1 - freq) * t
        if vibrato:
            f *= 2.0 ** (vibrato * math.sin(TAU * vibrato_hz * i / rate) / 12.0)
        step = f * size / rate
        v = 0.0
        for k, (mult, amp) in enumerate(partials):
            p = phases[k]
            if mult * f < rate * 0.45:
                idx = int(p)
                frac = p - idx
                v += amp * (table[idx] + (table[idx + 1] - table[idx]) * frac)
            p += step * mult
            if p >= size:
                p -= size * int(p / size)
            phases[k] = p
        out[i] = v
    return out


def wave_shape(dur, rate, freq, shape="triangle", freq_end=None):
    """Naive triangle / saw / square (keep to low notes or filter afterwards)."""
    n = samples(dur, rate)
    out = [0.0] * n
    f1 = freq if freq_end is None else freq_end
    p = 0.0
    for i in range(n):
        t = i / float(max(1, n))
        f = freq * (f1 / freq) ** t if f1 != freq else freq
        p += f / rate
        p -= int(p)
        if shape == "triangle":
            v = 4.0 * abs(p - 0.5) - 1.0
        elif shape == "saw":
            v = 2.0 * p - 1.0
        else:
            v = 1.0 if p < 0.5 else -1.0
        out[i] = v
    return out


def noise(dur, rate, rng, color="white"):
    """White, pink (approximate) or brown noise from a seeded rng."""
    n = samples(dur, rate)
    out = [0.0] * n
    if color == "white":
        for i in range(n):
            out[i] = rng.uniform(-1.0, 1.0)
    elif color == "brown":
        v = 0.0
        for i in range(n):
            v = (v + 0.04 * rng.uniform(-1.0, 1.0)) * 0.996
            out[i] = v * 6.0
    else:  # pink, Paul Kellet's economy filter
        b0 = b1 = b2 = 0.0
        for i in range(n):
            w = rng.uniform(-1.0, 1.0)
            b0 = 0.99765 * b0 + w * 0.0990460
            b1 = 0.96300 * b1 + w * 0.2965164
            b2 = 0.57000 * b2 + w * 1.0526913
            out[i] = (b0 + b1 + b2 + w * 0.1848) * 0.25
    return out


# ------------------------------------------------------------------ envelopes

def env_perc(x, rate, attack=0.005, decay=0.2, release=None):
    """Fast attack, exponential decay (time constant decay); fades the last
    `release` seconds to zero so the sound ends cleanly."""
    n = len(x)
    a = max(1, samples(attack, rate))
    k = 1.0 / max(1e-6, decay * rate)
    rel = samples(release if release is not None else min(0.02, secs(n, rate) / 4), rate)
    for i in range(n):
        g = (i / a) if i < a else math.exp(-(i - a) * k)
        if rel and i >= n - rel:
            g *= (n - i) / float(rel)
        x[i] *= g
    return x


def env_adsr(x, rate, attack=0.01, decay=0.05, sustain=0.7, release=0.05):
    n = len(x)
    a = samples(attack, rate)
    d = samples(decay, rate)
    r = min(n, samples(release, rate))
    for i in range(n):
        if i < a:
            g = i / float(max(1, a))
        elif i < a + d:
            g = 1.0 - (1.0 - sustain) * (i - a) / float(max(1, d))
        else:
            g = sustain
        if i >= n - r:
            g *= (n - i) / float(max(1, r))
        x[i] *= g
    return x


def env_points(x, rate, points):
    """Piecewise-linear gain through (time, gain) points."""
    n = len(x)
    pts = [(samples(t, rate), g) for t, g in points]
    j = 0
    for i in range(n):
        while j + 1 < len(pts) and pts[j + 1][0] <= i:
            j += 1
        if j + 1 < len(pts):
            (i0, g0), (i1, g1) = pts[j], pts[j + 1]
            g = g0 + (g1 - g0) * (i - i0) / float(max(1, i1 - i0)) if i >= i0 else g0
        else:
            g = pts[-1][1]
        x[i] *= g
    return x


def fade(x, rate, fade_in=0.005, fade_out=0.01):
    n = len(x)
    a = min(n, samples(fade_in, rate))
    b = min(n, samples(fade_out, rate))
    for i in range(a):
        x[i] *= i / float(a)
    for i in range(b):
        x[n - 1 - i] *= i / float(b)
    return x


# -------------------------------------------------------------------- filters

def biquad(x, rate, kind, f0, q=0.707, gain_db=0.0):
    """RBJ cookbook biquad: lowpass, highpass, bandpass, peak."""
    f0 = min(f0, rate * 0.45)
    w0 = TAU * f0 / rate
    cw, sw = math.cos(w0), math.sin(w0)
    alpha = sw / (2.0 * q)
    if kind == "lowpass":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == "highpass":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == "bandpass":
        b0, b1, b2 = alpha, 0.0, -alpha
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    elif kind == "peak":
        A = 10 ** (gain_db / 40.0)
        b0, b1, b2 = 1 + alpha * A, -2 * cw, 1 - alpha * A
        a0, a1, a2 = 1 + alpha / A, -2 * cw, 1 - alpha / A
    else:
        raise ValueError(kind)
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, v
        y2, y1 = y1, y
        out[i] = y
    return out


def sweep_bandpass(x, rate, f_start, f_end, q=4.0, block=64):
    """Band-pass whose centre glides exponentially (updated every block)."""
    n = len(x)
    out = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    for start in range(0, n, block):
        t = start / float(max(1, n))
        f0 = min(f_start * (f_end / f_start) ** t, rate * 0.45)
        w0 = TAU * f0 / rate
        cw, sw = math.cos(w0), math.sin(w0)
        alpha = sw / (2.0 * q)
        a0 = 1 + alpha
        b0, b2 = alpha / a0, -alpha / a0
        a1, a2 = -2 * cw / a0, (1 - alpha) / a0
        for i in range(start, min(n, start + block)):
            v = x[i]
            y = b0 * v + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1 = x1, v
            y2, y1 = y1, y
            out[i] = y
    return out


def onepole_lowpass(x, rate, fc):
    a = math.exp(-TAU * fc / rate)
    out = [0.0] * len(x)
    y = 0.0
    for i, v in enumerate(x):
        y = (1 - a) * v + a * y
        out[i] = y
    return out


# ------------------------------------------------------------------- mixing

def scale(x, g):
    return [v * g for v in x]


def multiply(x, y):
    return [a * b for a, b in zip(x, y)]


def add_into(dst, src, offset=0, gain=1.0, wrap=False):
    """Mix src into dst starting at sample offset (grows dst unless wrap)."""
    n = len(dst)
    if wrap:
        for i, v in enumerate(src):
            dst[(offset + i) % n] += v * gain
        return dst
    need = offset + len(src)
    if need > n:
        dst.extend([0.0] * (need - n))
    for i, v in enumerate(src):
        dst[offset + i] += v * gain
    return dst


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def silence(dur, rate):
    return [0.0] * samples(dur, rate)


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def normalise_peak(x, target=0.9):
    p = peak(x)
    return scale(x, target / p) if p > 0 else x


class Track(object):
    """A buffer of fixed or growing length to place sounds on by time."""

    def __init__(self, rate, length=0.0, loop=False):
        self.rate = rate
        self.loop = loop
        self.buf = [0.0] * samples(length, rate)

    def put(self, t, sound, gain=1.0):
        add_into(self.buf, sound, samples(t, self.rate), gain, wrap=self.loop)

    def pad_to(self, seconds):
        n = samples(seconds, self.rate)
        if len(self.buf) < n:
            self.buf.extend([0.0] * (n - len(self.buf)))


# ------------------------------------------------------------------ loudness

def loudness_db(x, rate, window=0.05):
    """Gated RMS level in dBFS: mean power of the 50 ms windows that are
    within 30 dB of the loudest window (so pauses do not count)."""
    w = max(1, samples(window, rate))
    powers = []
    for s in range(0, len(x), w):
        seg = x[s:s + w]
        if len(seg) < w // 2:
            continue
        powers.append(sum(v * v for v in seg) / len(seg))
    if not powers:
        return -120.0
    top = max(powers)
    if top <= 0:
        return -120.0
    gate = top * 10 ** (-30 / 10.0)
    kept = [p for p in powers if p >= gate and p > 1e-12]
    return 10 * math.log10(sum(kept) / len(kept))


def soft_limit(x, threshold=0.6, ceiling=0.89):
    """Memoryless soft knee: untouched below threshold, never above ceiling
    (-1 dBFS, leaving room for the overshoot of MP3 coding)."""
    span = ceiling - threshold
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        a = abs(v)
        if a > threshold:
            a = threshold + span * math.tanh((a - threshold) / span)
            v = a if v > 0 else -a
        out[i] = v
    return out


def normalise_loudness(x, rate, target_db, max_boost_db=30.0):
    """Gain to the target gated RMS, with a soft limiter on the peaks."""
    level = loudness_db(x, rate)
    gain_db = min(max_boost_db, target_db - level)
    y = scale(x, 10 ** (gain_db / 20.0))
    return soft_limit(y)


# ----------------------------------------------------------------- WAV files

def write_wav(path, x, rate):
    """16-bit mono PCM, rounded (no dither, so the bytes are repeatable)."""
    frames = bytearray(len(x) * 2)
    for i, v in enumerate(x):
        s = int(round(v * 32767.0))
        if s > 32767:
            s = 32767
        elif s < -32768:
            s = -32768
        struct.pack_into("<h", frames, 2 * i, s)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def read_wav(path):
    """(samples as floats, rate) of a 16-bit PCM WAV; stereo is averaged."""
    with wave.open(path, "rb") as w:
        ch, width, rate, n = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
        data = w.readframes(n)
    if width != 2:
        raise ValueError("%s: %d-byte samples, want 16-bit" % (path, width))
    vals = struct.unpack("<%dh" % (len(data) // 2), data)
    if ch == 1:
        return [v / 32768.0 for v in vals], rate
    return [sum(vals[i:i + ch]) / (32768.0 * ch) for i in range(0, len(vals), ch)], rate


def rng_for(name):
    """A random source seeded from a sound's name (stable across runs)."""
    seed = 0
    for ch in name.encode("utf-8"):
        seed = (seed * 131 + ch) % 2147483647
    return random.Random(seed)


# ------------------------------------------------- contour-driven oscillators

def osc_contour(dur, rate, freq_at, shape="sine", jitter=0.0, rng=None):
    """Oscillator whose frequency follows freq_at(t seconds).

    shape: 'sine', or 'saw' (band-limited with polyBLEP, for voices and
    buzzy sources).  jitter adds a slow random wobble (fraction of f).
    """
    n = samples(dur, rate)
    out = [0.0] * n
    p = 0.0
    wob = 0.0
    table = _SINE
    size = _TABLE_SIZE
    for i in range(n):
        f = freq_at(i / float(rate))
        if jitter and rng is not None:
            wob = 0.995 * wob + 0.005 * rng.uniform(-1.0, 1.0)
            f *= 1.0 + jitter * wob * 10.0
        dt = f / rate
        p += dt
        if p >= 1.0:
            p -= 1.0
        if shape == "sine":
            x = p * size
            idx = int(x)
            out[i] = table[idx] + (table[idx + 1] - table[idx]) * (x - idx)
        else:
            v = 2.0 * p - 1.0
            if p < dt:
                t = p / dt
                v -= t + t - t * t - 1.0
            elif p > 1.0 - dt:
                t = (p - 1.0) / dt
                v -= t * t + t + t + 1.0
            out[i] = v
    return out


def formant_filter(x, rate, tracks, block=32):
    """Parallel band-pass resonators whose centres move in time.

    tracks: list of (freq_at(t), q, gain).  Used to shape a buzzy source
    into vowels (the baby's cry) or a squeaky toy.
    """
    n = len(x)
    out = [0.0] * n
    states = [[0.0, 0.0, 0.0, 0.0] for _ in tracks]
    for start in range(0, n, block):
        t = start / float(rate)
        coefs = []
        for freq_at, q, gain in tracks:
            f0 = min(freq_at(t), rate * 0.45)
            w0 = TAU * f0 / rate
            cw, sw = math.cos(w0), math.sin(w0)
            alpha = sw / (2.0 * q)
            a0 = 1 + alpha
            coefs.append((gain * alpha / a0, -2 * cw / a0, (1 - alpha) / a0))
        end = min(n, start + block)
        for k, (b0, a1, a2) in enumerate(coefs):
            st = states[k]
            x1, x2, y1, y2 = st
            for i in range(start, end):
                v = x[i]
                y = b0 * (v - x2) - a1 * y1 - a2 * y2
                x2, x1 = x1, v
                y2, y1 = y1, y
                out[i] += y
            st[0], st[1], st[2], st[3] = x1, x2, y1, y2
    return out


def periodic(fn, x):
    """Apply a filter with memory as if x repeated forever: run it over two
    copies and keep the second, whose start already carries the tail of the
    end (used for every looping sound)."""
    n = len(x)
    y = fn(x + x)
    return y[n:2 * n]


def smooth_random(n, rng, points, loop=True):
    """A slow random curve 0..1 of n samples through `points` random knots
    (cosine-interpolated; with loop the last knot joins the first)."""
    knots = [rng.random() for _ in range(points)]
    if loop:
        knots.append(knots[0])
    else:
        knots.append(rng.random())
    out = [0.0] * n
    seg = n / float(points)
    for i in range(n):
        u = i / seg
        k = int(u)
        f = u - k
        f = (1 - math.cos(math.pi * f)) / 2
        out[i] = knots[k] + (knots[k + 1] - knots[k]) * f
    return out
