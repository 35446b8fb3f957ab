"""Synthesised sound effects, one recipe per file name.

Each recipe draws its sound from a few building blocks (pluck, bell, blip,
noise bursts, bubbles, swept filters) at RATE and returns the samples; the
registry says whether it loops and how much room it gets.  Lengths follow
what the scenes do with them: the drag sounds fit the 1.9 s gap between two
starts, the brushing sound the 1.5 s brush lock, the drain the 3 s the water
takes to sink, the cradle's creaks the six 0.5 s swings.
"""
import math

import synth as S

RATE = 32000

# name -> (recipe, options)
EFFECTS = {}


def effect(name, loop=False, reverb=(15, 25, -10)):
    """Register a recipe.  reverb = (reverberance %, room %, wet dB) or None."""
    def wrap(fn):
        EFFECTS[name] = (fn, {"loop": loop, "reverb": reverb})
        return fn
    return wrap


# ------------------------------------------------------------ building blocks

def zeros(dur):
    return [0.0] * S.samples(dur, RATE)


def blip(f0, f1, dur, decay=None, partials=((1, 1.0), (2, 0.25))):
    x = S.tone(dur, RATE, f0, partials, freq_end=f1)
    return S.env_perc(x, RATE, attack=0.002, decay=decay or dur / 3.0)


def bell(freq, dur=1.0, bright=1.0):
    """Glockenspiel-like: inharmonic partials, the high ones die first."""
    out = zeros(dur)
    for mult, amp, dec in ((1.0, 1.0, 0.45), (2.76, 0.45, 0.2), (5.40, 0.22, 0.09),
                           (8.93, 0.1, 0.05)):
        if freq * mult > RATE * 0.45:
            continue
        p = S.tone(dur, RATE, freq * mult)
        S.env_perc(p, RATE, attack=0.001, decay=dur * dec)
        S.add_into(out, p, 0, amp * (bright if mult > 1 else 1.0))
    return out


def pluck(freq, dur=0.3, decay=0.08, partials=((1, 1.0), (2, 0.35), (3, 0.15))):
    x = S.tone(dur, RATE, freq, partials)
    return S.env_perc(x, RATE, attack=0.002, decay=decay)


def burst(rng, dur, kind, f0, q=1.0, attack=0.001, decay=0.03, color="white"):
    """A filtered noise burst: the clap, the click, the crunch, the pat."""
    x = S.noise(dur, RATE, rng, color)
    x = S.biquad(x, RATE, kind, f0, q)
    return S.env_perc(x, RATE, attack=attack, decay=decay)


def click(rng, gain=1.0, f0=3500):
    x = burst(rng, 0.012, "highpass", f0, 0.7, 0.0005, 0.002)
    return S.scale(x, gain)


def thump(freq=150, dur=0.12, decay=0.035, drop=0.6):
    x = S.tone(dur, RATE, freq, ((1, 1.0),), freq_end=freq * drop)
    return S.env_perc(x, RATE, attack=0.002, decay=decay)


def bubble(freq, dur=0.03, rise=1.8):
    """A bursting bubble: a sine whose pitch rises while it dies away."""
    x = S.tone(dur, RATE, freq, ((1, 1.0),), freq_end=freq * rise)
    return S.env_perc(x, RATE, attack=0.001, decay=dur / 3.0)


def whoosh(rng, dur, f_start, f_end, q=1.5, shape=((0, 0.0), (0.4, 1.0), (1.0, 0.0)),
           color="pink"):
    x = S.noise(dur, RATE, rng, color)
    x = S.sweep_bandpass(x, RATE, f_start, f_end, q)
    return S.env_points(x, RATE, [(dur * t, g) for t, g in shape])


def strokes(dur, count, sharp=1.5):
    """An envelope of `count` rubbing strokes (humps) over dur."""
    n = S.samples(dur, RATE)
    out = [0.0] * n
    for i in range(n):
        ph = (i / float(n)) * count
        out[i] = math.sin(math.pi * (ph - int(ph))) ** sharp
    return out


def grains(rng, track, t0, t1, count, band=(2000, 6000), dur=(0.002, 0.006), gain=(0.3, 1.0)):
    """Scatter tiny crackles (paper, flakes, bristles) between t0 and t1."""
    for _ in range(count):
        t = rng.uniform(t0, t1)
        f = rng.uniform(*band)
        g = burst(rng, rng.uniform(*dur) * 3, "bandpass", f, 1.5, 0.0005, rng.uniform(*dur))
        track.put(t, g, rng.uniform(*gain))


def shimmer(rng, dur, gain=0.3):
    """High sparkling hiss that twinkles (tremolo) and fades."""
    x = S.noise(dur, RATE, rng)
    x = S.biquad(x, RATE, "highpass", 6500, 0.7)
    n = len(x)
    for i in range(n):
        t = i / float(RATE)
        x[i] *= (0.55 + 0.45 * math.sin(S.TAU * 23 * t)) * math.exp(-3.5 * t / dur) * gain
    return S.fade(x, RATE, 0.01, 0.05)


PENTA = [0, 2, 4, 7, 9]


def penta_hz(base, step):
    """The step-th note of a major pentatonic scale above base."""
    octave, k = divmod(step, len(PENTA))
    return base * 2 ** ((12 * octave + PENTA[k]) / 12.0)


# -------------------------------------------------------------------- buttons

@effect("tap button.mp3", reverb=(10, 15, -10))
def tap_button(rng):
    t = S.Track(RATE, 0.12)
    t.put(0, blip(1150, 700, 0.08, decay=0.018))
    t.put(0, click(rng, 0.25))
    return t.buf


@effect("Other button.mp3", reverb=(10, 15, -10))
def other_button(rng):
    t = S.Track(RATE, 0.2)
    t.put(0, blip(520, 1250, 0.11, decay=0.04, partials=((1, 1.0), (2, 0.15))))
    t.put(0.055, blip(1250, 1650, 0.1, decay=0.03), 0.45)
    return t.buf


@effect("put tap button.mp3", reverb=(10, 15, -10))
def put_tap_button(rng):
    t = S.Track(RATE, 0.16)
    t.put(0, pluck(720, 0.14, 0.03, ((1, 1.0), (2.3, 0.4), (4.1, 0.18))))
    t.put(0, thump(190, 0.1, 0.025), 0.5)
    return t.buf


@effect("next tap.mp3", reverb=(10, 15, -10))
def next_tap(rng):
    t = S.Track(RATE, 0.22)
    t.put(0, pluck(S.note_hz("E6"), 0.1, 0.03))
    t.put(0.07, pluck(S.note_hz("A6"), 0.14, 0.045))
    return t.buf


@effect("diaper put tap.mp3", reverb=(10, 15, -10))
def diaper_put_tap(rng):
    t = S.Track(RATE, 0.25)
    t.put(0, burst(rng, 0.14, "lowpass", 1300, 0.7, 0.003, 0.035, "pink"))
    t.put(0, thump(130, 0.12, 0.04), 0.7)
    t.put(0.02, blip(950, 820, 0.08, decay=0.02), 0.25)
    return t.buf


# -------------------------------------------------------------------- bottle

@effect("bottle tap.mp3")
def bottle_tap(rng):
    t = S.Track(RATE, 0.4)
    x = S.tone(0.35, RATE, 1760, ((1, 1.0), (2.45, 0.5), (5.1, 0.18)))
    t.put(0, S.env_perc(x, RATE, 0.001, 0.08))
    t.put(0, click(rng, 0.4, 2500))
    return t.buf


@effect("bottle close tap.mp3")
def bottle_close_tap(rng):
    t = S.Track(RATE, 0.4)
    for k, at in enumerate((0.0, 0.05, 0.1, 0.15)):
        t.put(at, burst(rng, 0.02, "bandpass", 2600 + 300 * k, 3.0, 0.0005, 0.004), 0.6)
    t.put(0.22, click(rng, 1.0, 1800))
    t.put(0.22, thump(260, 0.1, 0.03), 0.8)
    t.put(0.22, S.env_perc(S.tone(0.15, RATE, 1400, ((1, 1.0), (2.6, 0.3))), RATE, 0.001, 0.03), 0.3)
    return t.buf


@effect("bottle shake.mp3")
def bottle_shake(rng):
    t = S.Track(RATE, 0.65)
    for k in range(5):
        at = k * 0.1
        f0, f1 = (500, 950) if k % 2 == 0 else (900, 480)
        t.put(at, whoosh(rng, 0.11, f0, f1, 2.0, ((0, 0), (0.2, 1), (1, 0)), "white"), 0.8)
        for _ in range(3):
            t.put(at + rng.uniform(0.0, 0.08), bubble(rng.uniform(500, 1200), 0.025), 0.35)
    return t.buf


# ---------------------------------------------------------------- toys, taps

@effect("toy touch.mp3")
def toy_touch(rng):
    def f0(t):
        u = t / 0.28
        return 650 + 500 * math.sin(math.pi * min(1.0, u)) ** 0.7
    src = S.osc_contour(0.28, RATE, f0, "saw")
    x = S.formant_filter(src, RATE, [(lambda t: 1300, 5.0, 1.0), (lambda t: 2600, 6.0, 0.6)])
    x = S.env_points(x, RATE, [(0, 0), (0.02, 1), (0.22, 0.8), (0.28, 0)])
    t = S.Track(RATE, 0.4)
    t.put(0, x)
    return t.buf


@effect("wrong touch.mp3")
def wrong_touch(rng):
    soft = ((1, 1.0), (3, 0.11), (5, 0.04))
    t = S.Track(RATE, 0.5)
    a = S.tone(0.16, RATE, 330, soft, vibrato=0.15, vibrato_hz=7)
    b = S.tone(0.26, RATE, 247, soft, vibrato=0.2, vibrato_hz=7)
    t.put(0, S.env_adsr(a, RATE, 0.005, 0.04, 0.7, 0.04))
    t.put(0.17, S.env_adsr(b, RATE, 0.005, 0.06, 0.6, 0.1))
    return t.buf


@effect("wind chimes tap.mp3", reverb=(45, 60, -8))
def wind_chimes(rng):
    t = S.Track(RATE, 3.4)
    base = S.note_hz("C6")
    steps = [0, 1, 2, 3, 4, 5, 6, 7, 4, 2]
    at = 0.0
    for k, st in enumerate(steps):
        ring = S.fade(bell(penta_hz(base, st), 2.2, 0.8), RATE, 0.0, 0.4)
        t.put(at, ring, rng.uniform(0.45, 0.8))
        at += rng.uniform(0.09, 0.2)
    return t.buf


@effect("light off.mp3", reverb=(10, 15, -10))
def light_off(rng):
    t = S.Track(RATE, 0.2)
    t.put(0, click(rng, 1.0, 2500))
    t.put(0, S.env_perc(S.tone(0.05, RATE, 2300), RATE, 0.0005, 0.006), 0.4)
    t.put(0, thump(420, 0.05, 0.01), 0.6)
    t.put(0.075, click(rng, 0.5, 3200))
    t.put(0.075, thump(520, 0.04, 0.008), 0.3)
    return t.buf


@effect("clap sound.mp3", reverb=(25, 35, -10))
def clap_sound(rng):
    t = S.Track(RATE, 1.8)
    at = 0.0
    for k in range(7):
        clap = zeros(0.1)
        for j in range(3):  # a clap is a few spikes a few ms apart
            b = burst(rng, 0.09, "bandpass", rng.uniform(1000, 1500), 0.9, 0.0005,
                      0.006 if j < 2 else 0.03)
            S.add_into(clap, b, S.samples(0.004 * j, RATE), 0.6 if j < 2 else 1.0)
        t.put(at, clap, rng.uniform(0.75, 1.0))
        at += rng.uniform(0.2, 0.25)
    return t.buf


@effect("cradle swing sound.mp3", reverb=(30, 45, -10))
def cradle_swing(rng):
    t = S.Track(RATE, 3.3)
    for k in range(6):
        up = k % 2 == 0
        base = rng.uniform(170, 210)

        def f0(tt, up=up, base=base):
            u = min(1.0, tt / 0.34)
            return base * (1.0 + (0.35 * u if up else 0.35 * (1 - u)))
        src = S.osc_contour(0.34, RATE, f0, "saw", jitter=0.02, rng=rng)
        x = S.formant_filter(src, RATE, [(lambda tt: 850, 4.0, 1.0), (lambda tt: 2100, 5.0, 0.5)])
        x = S.env_points(x, RATE, [(0, 0), (0.08, 0.8), (0.2, 1.0), (0.34, 0)])
        t.put(0.5 * k + 0.08, x, 0.55)
        t.put(0.5 * k, thump(110, 0.12, 0.04), 0.25)
    return t.buf


# -------------------------------------------------------------- celebrations

def sparkle(rng, base, steps, dur=1.0, spacing=0.035, final=None):
    t = S.Track(RATE, dur)
    at = 0.0
    for st in steps:
        t.put(at, bell(penta_hz(base, st), 0.5, 0.7), 0.45)
        at += spacing
    if final is not None:
        t.put(at + 0.03, bell(penta_hz(base, final), 0.9, 1.0), 0.8)
    t.put(0.0, shimmer(rng, dur * 0.85, 0.35))
    return t.buf


@effect("sparkle for diaper.mp3", reverb=(40, 50, -8))
def sparkle_diaper(rng):
    return sparkle(rng, S.note_hz("C6"), range(0, 9), final=10)


@effect("sparkle for t-shirt.mp3", reverb=(40, 50, -8))
def sparkle_top(rng):
    return sparkle(rng, S.note_hz("D6"), [0, 2, 4, 6, 8, 7, 5, 3], final=5)


@effect("sparkle for pant.mp3", reverb=(40, 50, -8))
def sparkle_pants(rng):
    return sparkle(rng, S.note_hz("E6"), range(0, 8), spacing=0.04, final=8)


@effect("sparkle for socks.mp3", reverb=(40, 50, -8))
def sparkle_socks(rng):
    return sparkle(rng, S.note_hz("G5"), [0, 1, 2, 3, 4, 5, 6, 7, 8, 9], spacing=0.03, final=10)


@effect("sparkle for shoes.mp3", reverb=(40, 50, -8))
def sparkle_shoes(rng):
    buf = sparkle(rng, S.note_hz("A5"), [4, 3, 2, 1, 0, 2, 4, 6], spacing=0.04, final=7)
    t = S.Track(RATE, 1.1)
    t.put(0, buf)
    t.put(0.5, bell(penta_hz(S.note_hz("A5"), 10), 0.6, 1.0), 0.5)
    return t.buf


@effect("paraticle2.mp3", reverb=(40, 50, -8))
def particle_pop(rng):
    t = S.Track(RATE, 1.0)
    t.put(0, blip(280, 900, 0.07, decay=0.025, partials=((1, 1.0),)), 0.9)
    t.put(0, burst(rng, 0.05, "bandpass", 1800, 1.0, 0.0005, 0.01), 0.5)
    base = S.note_hz("C6")
    for k, st in enumerate((0, 2, 4, 5, 7)):
        t.put(0.05 + 0.04 * k, bell(penta_hz(base, st), 0.6, 0.8), 0.4)
    t.put(0.05, shimmer(rng, 0.75, 0.3))
    return t.buf


@effect("paraticle3.mp3", reverb=(45, 60, -7))
def particle_celebrate(rng):
    t = S.Track(RATE, 1.7)
    t.put(0, blip(250, 800, 0.08, decay=0.03, partials=((1, 1.0),)), 0.9)
    base = S.note_hz("C6")
    for k, st in enumerate(range(0, 10)):
        t.put(0.04 + 0.035 * k, bell(penta_hz(base, st), 0.5, 0.7), 0.35)
    for st in (0, 2, 3):  # C E G, rung together: ta-da
        t.put(0.42, bell(penta_hz(base, st), 1.2, 1.0), 0.45)
    t.put(0.42, bell(penta_hz(base / 2, 0), 1.2, 0.6), 0.4)
    t.put(0.04, shimmer(rng, 1.4, 0.3))
    return t.buf


# ---------------------------------------------------------------- pouring

def pour(rng, dur, f_start, f_end, bubbles, bubble_band, q=1.3, body_gain=1.0):
    """Liquid into a vessel: a band of noise whose pitch rises as it fills,
    a fluttering stream and bubbles popping."""
    t = S.Track(RATE, dur)
    x = S.noise(dur, RATE, rng, "pink")
    x = S.sweep_bandpass(x, RATE, f_start, f_end, q)
    flutter = S.smooth_random(len(x), rng, int(dur * 14), loop=False)
    for i in range(len(x)):
        x[i] *= 0.55 + 0.45 * flutter[i]
    x = S.env_points(x, RATE, [(0, 0), (0.12, 1.0), (dur - 0.35, 0.9), (dur, 0)])
    t.put(0, x, body_gain)
    for _ in range(bubbles):
        at = rng.uniform(0.05, dur - 0.3)
        f = rng.uniform(*bubble_band) * (1 + 0.5 * at / dur)
        t.put(at, bubble(f, rng.uniform(0.015, 0.04)), rng.uniform(0.1, 0.3))
    return t.buf


@effect("water pour.mp3")
def water_pour(rng):
    return pour(rng, 2.0, 550, 1500, 70, (500, 1400))


@effect("Milk pour.mp3")
def milk_pour(rng):
    return pour(rng, 2.0, 380, 950, 35, (300, 800), q=1.1)


@effect("Milk pour powder.mp3")
def milk_powder(rng):
    dur = 2.0
    t = S.Track(RATE, dur)
    x = S.noise(dur, RATE, rng)
    x = S.biquad(x, RATE, "highpass", 2800, 0.7)
    x = S.biquad(x, RATE, "lowpass", 9000, 0.7)
    x = S.env_points(x, RATE, [(0, 0), (0.15, 0.5), (1.6, 0.45), (dur, 0)])
    t.put(0, x)
    tr = S.Track(RATE, dur)
    grains(rng, tr, 0.05, 1.8, 260, (3000, 8000), (0.001, 0.003), (0.1, 0.45))
    t.put(0, tr.buf)
    return t.buf


@effect("corn flake pour.mp3")
def corn_flakes(rng):
    dur = 1.5
    t = S.Track(RATE, dur)
    grains(rng, t, 0.0, 0.5, 40, (1500, 5000), (0.002, 0.006), (0.3, 0.8))
    grains(rng, t, 0.3, 1.2, 150, (1200, 6000), (0.002, 0.008), (0.4, 1.0))
    grains(rng, t, 1.0, 1.4, 25, (1500, 5000), (0.002, 0.006), (0.2, 0.5))
    hiss = S.biquad(S.noise(dur, RATE, rng, "pink"), RATE, "bandpass", 2500, 0.8)
    t.put(0, S.env_points(hiss, RATE, [(0, 0), (0.3, 0.25), (1.1, 0.25), (dur, 0)]))
    return t.buf


@effect("DROP.mp3")
def nuts_drop(rng):
    t = S.Track(RATE, 1.0)
    at = 0.0
    for k in range(8):
        f = rng.uniform(1600, 2800)
        x = S.tone(0.12, RATE, f, ((1, 1.0), (2.3, 0.35)))
        t.put(at, S.env_perc(x, RATE, 0.0005, 0.018), rng.uniform(0.4, 0.8))
        t.put(at, click(rng, 0.5, 2000))
        t.put(at + 0.01, bubble(rng.uniform(250, 450), 0.05, 1.6), 0.35)
        at += rng.uniform(0.05, 0.12)
    return t.buf


@effect("water Draining.mp3", reverb=(35, 45, -9))
def drain(rng):
    dur = 3.0
    t = S.Track(RATE, dur)
    x = S.noise(dur, RATE, rng, "brown")
    x = S.sweep_bandpass(x, RATE, 420, 200, 2.0)
    glug = S.smooth_random(len(x), rng, int(dur * 9), loop=False)
    for i in range(len(x)):
        x[i] *= 0.25 + 0.75 * glug[i] ** 2
    t.put(0, S.env_points(x, RATE, [(0, 0), (0.2, 1.0), (2.3, 0.9), (dur, 0)]))
    for _ in range(45):
        at = rng.uniform(0.1, 2.6)
        t.put(at, bubble(rng.uniform(140, 420), rng.uniform(0.04, 0.09), 1.5), rng.uniform(0.2, 0.5))
    slurp = S.tone(0.35, RATE, 600, ((1, 1.0),), freq_end=160)
    t.put(2.45, S.env_points(slurp, RATE, [(0, 0), (0.05, 1), (0.35, 0)]), 0.35)
    return t.buf


# --------------------------------------------------------- rubbing, wiping

@effect("shampoo spray.mp3")
def shampoo_spray(rng):
    t = S.Track(RATE, 0.65)
    for at in (0.0, 0.28):
        t.put(at, click(rng, 0.6, 1500))
        x = S.biquad(S.noise(0.24, RATE, rng), RATE, "highpass", 2600, 0.8)
        t.put(at + 0.01, S.env_points(x, RATE, [(0, 0), (0.015, 1), (0.14, 0.7), (0.24, 0)]), 0.8)
    return t.buf


def rub(rng, dur, count, f_lo, f_hi, q, bubbles=0, bubble_band=(900, 2400)):
    t = S.Track(RATE, dur)
    x = S.noise(dur, RATE, rng, "pink")
    n = len(x)
    half = n // (2 * count) or 1
    out = [0.0] * n
    # alternate the band up and down stroke by stroke
    for k in range(2 * count):
        seg = x[k * half:(k + 1) * half]
        f0, f1 = (f_lo, f_hi) if k % 2 == 0 else (f_hi, f_lo)
        S.add_into(out, S.sweep_bandpass(seg, RATE, f0, f1, q), k * half)
    env = strokes(dur, count * 2, 1.2)
    t.put(0, S.fade(S.multiply(out, env), RATE, 0.02, 0.08))
    for _ in range(bubbles):
        t.put(rng.uniform(0, dur - 0.05), bubble(rng.uniform(*bubble_band), rng.uniform(0.01, 0.025)),
              rng.uniform(0.08, 0.25))
    return t.buf


@effect("shampoo rub.mp3")
def shampoo_rub(rng):
    return rub(rng, 1.8, 2, 700, 1600, 1.5, bubbles=90)


@effect("Soap drag.mp3")
def soap_drag(rng):
    buf = rub(rng, 1.8, 2, 1200, 2200, 2.5, bubbles=25)
    t = S.Track(RATE, 1.8)
    t.put(0, buf)
    for at in (0.3, 1.2):  # a little squeak of soap on wet skin
        def f0(tt):
            return 720 + 260 * math.sin(math.pi * min(1.0, tt / 0.18))
        src = S.osc_contour(0.18, RATE, f0, "saw")
        sq = S.formant_filter(src, RATE, [(lambda tt: 1500, 5.0, 1.0)])
        t.put(at, S.env_points(sq, RATE, [(0, 0), (0.03, 1), (0.18, 0)]), 0.25)
    return t.buf


@effect("towel drag.mp3")
def towel_drag(rng):
    return rub(rng, 1.8, 2, 500, 1100, 0.8)


@effect("tissue paper.mp3")
def tissue_paper(rng):
    dur = 1.0
    t = S.Track(RATE, dur)
    grains(rng, t, 0.02, 0.42, 120, (2500, 7000), (0.002, 0.005), (0.2, 0.9))
    grains(rng, t, 0.5, 0.92, 120, (2500, 7000), (0.002, 0.005), (0.2, 0.9))
    t.put(0, whoosh(rng, 0.45, 1500, 3500, 1.0), 0.5)
    t.put(0.5, whoosh(rng, 0.45, 3500, 1500, 1.0), 0.5)
    return t.buf


@effect("teeth brush.mp3")
def teeth_brush(rng):
    dur = 1.4
    x = S.noise(dur, RATE, rng)
    x = S.biquad(x, RATE, "highpass", 2500, 0.7)
    x = S.biquad(x, RATE, "peak", 5500, 1.2, 8.0)
    env = strokes(dur, 7, 1.0)
    return S.fade(S.multiply(x, env), RATE, 0.01, 0.06)


@effect("stir in bowl.mp3", reverb=(25, 35, -10))
def stir_bowl(rng):
    dur = 4.0
    t = S.Track(RATE, dur)
    x = S.noise(dur, RATE, rng, "pink")
    x = S.sweep_bandpass(x, RATE, 500, 700, 1.5)
    for i in range(len(x)):  # one slow circle a second
        x[i] *= 0.35 + 0.3 * math.sin(S.TAU * 1.0 * i / RATE) ** 2
    t.put(0, S.fade(x, RATE, 0.1, 0.3), 0.8)
    at = 0.1
    while at < dur - 0.3:
        f = rng.uniform(2300, 2800)
        ting = S.tone(0.3, RATE, f, ((1, 1.0), (2.7, 0.3)))
        t.put(at, S.env_perc(ting, RATE, 0.0005, 0.05), rng.uniform(0.25, 0.5))
        at += rng.uniform(0.4, 0.6)
    return t.buf


@effect("cream.mp3")
def cream(rng):
    t = S.Track(RATE, 0.5)
    t.put(0, whoosh(rng, 0.3, 700, 350, 2.5, ((0, 0), (0.15, 1), (1, 0)), "white"), 0.7)
    sq = S.tone(0.25, RATE, 320, ((1, 1.0), (2, 0.3)), freq_end=150)
    t.put(0.05, S.env_points(sq, RATE, [(0, 0), (0.03, 1), (0.25, 0)]), 0.5)
    for _ in range(5):
        t.put(rng.uniform(0.05, 0.3), bubble(rng.uniform(400, 800), 0.03, 1.4), 0.3)
    return t.buf


@effect("eating.mp3")
def eating(rng):
    t = S.Track(RATE, 0.95)
    for k, at in enumerate((0.0, 0.26, 0.52)):
        chew = burst(rng, 0.16, "lowpass", 900, 0.8, 0.01, 0.05, "pink")
        t.put(at, chew, 0.9)
        grains(rng, t, at, at + 0.06, 6, (1500, 3500), (0.002, 0.005), (0.2, 0.5))
        t.put(at, thump(120, 0.1, 0.03), 0.4)
    t.put(0.78, bubble(220, 0.09, 1.8), 0.6)  # gulp
    return t.buf


@effect("cut.mp3")
def cut(rng):
    t = S.Track(RATE, 0.42)
    t.put(0, whoosh(rng, 0.16, 2000, 6500, 1.2, ((0, 0), (0.7, 1), (1, 0)), "white"), 0.7)
    t.put(0.16, thump(160, 0.14, 0.04, 0.7), 0.9)
    t.put(0.16, click(rng, 0.8, 1500))
    return t.buf


@effect("bed-sheet pull.mp3")
def sheet_pull(rng):
    t = S.Track(RATE, 0.6)
    w = whoosh(rng, 0.5, 400, 1800, 1.2)
    for i in range(len(w)):  # cloth flutter
        w[i] *= 0.75 + 0.25 * math.sin(S.TAU * 28 * i / RATE)
    t.put(0, w)
    return t.buf


@effect("bed-sheet put.mp3")
def sheet_put(rng):
    t = S.Track(RATE, 0.6)
    w = whoosh(rng, 0.45, 1600, 500, 1.2)
    for i in range(len(w)):
        w[i] *= 0.75 + 0.25 * math.sin(S.TAU * 24 * i / RATE)
    t.put(0, w)
    t.put(0.4, burst(rng, 0.12, "lowpass", 900, 0.7, 0.003, 0.03, "pink"), 0.6)
    return t.buf


# -------------------------------------------------------------------- loops

SHOWER_SECONDS = 4.0


@effect("2 shower.mp3", loop=True, reverb=(35, 45, -9))
def shower(rng):
    """Running shower: a hiss with a slow sway and droplets pattering.
    Everything is periodic over SHOWER_SECONDS, so it loops seamlessly."""
    n = S.samples(SHOWER_SECONDS, RATE)
    x = S.noise(SHOWER_SECONDS, RATE, rng, "pink")
    x = S.periodic(lambda v: S.biquad(S.biquad(v, RATE, "highpass", 900, 0.7),
                                      RATE, "lowpass", 7500, 0.7), x)
    sway = S.smooth_random(n, rng, 8, loop=True)
    for i in range(n):
        x[i] *= 0.7 + 0.3 * sway[i]
    t = S.Track(RATE, SHOWER_SECONDS, loop=True)
    t.put(0, x)
    for _ in range(420):
        at = rng.uniform(0, SHOWER_SECONDS)
        if rng.random() < 0.5:
            t.put(at, bubble(rng.uniform(1500, 4000), rng.uniform(0.006, 0.015), 1.5), rng.uniform(0.05, 0.2))
        else:
            t.put(at, burst(rng, 0.01, "bandpass", rng.uniform(2000, 6000), 2.0, 0.0005, 0.002),
                  rng.uniform(0.1, 0.4))
    return t.buf


CRY_SECONDS = 6.0


def cry_syllable(rng, dur, f_start, f_peak, f_end, vowel="a", onset_w=True):
    """One 'waah' (or 'eh') of a baby: a buzzy voice with a rising-falling
    pitch through moving vowel formants, a little breath on top."""
    def f0(t):
        u = t / dur
        if u < 0.3:
            return f_start + (f_peak - f_start) * (u / 0.3)
        return f_peak + (f_end - f_peak) * ((u - 0.3) / 0.7)
    src = S.osc_contour(dur, RATE, f0, "saw", jitter=0.01, rng=rng)
    breath = S.biquad(S.noise(dur, RATE, rng), RATE, "bandpass", 2500, 0.7)
    src = [a + 0.12 * b for a, b in zip(src, breath)]
    if vowel == "a":
        f1, f2, f3 = 1100.0, 1900.0, 3800.0
    else:
        f1, f2, f3 = 800.0, 2600.0, 4000.0
    w = 0.12 if onset_w else 0.0

    def glide(target, start):
        return lambda t: start + (target - start) * min(1.0, t / w) if w else target
    x = S.formant_filter(src, RATE, [(glide(f1, 450), 6.0, 1.0), (glide(f2, 900), 8.0, 0.7),
                                     (lambda t: f3, 8.0, 0.3)])
    x = S.env_points(x, RATE, [(0, 0), (0.05, 0.7), (0.2, 1.0), (dur - 0.25, 0.9), (dur, 0)])
    return x


def inhale(rng, dur=0.35):
    x = S.noise(dur, RATE, rng)
    x = S.sweep_bandpass(x, RATE, 1500, 2600, 2.0)
    return S.env_points(x, RATE, [(0, 0), (dur * 0.7, 1.0), (dur, 0)])


@effect("kid cry.mp3", loop=True, reverb=(20, 30, -10))
def kid_cry(rng):
    """A crying baby, CRY_SECONDS long: waah - wah - (breath) waaah - eh eh
    - (breath).  It ends on the breath that leads into the first waah, so it
    loops without a seam."""
    t = S.Track(RATE, CRY_SECONDS, loop=True)
    t.put(0.10, cry_syllable(rng, 1.25, 420, 560, 430), 1.0)
    t.put(1.45, cry_syllable(rng, 0.55, 450, 540, 470), 0.8)
    t.put(2.05, inhale(rng, 0.4), 0.12)
    t.put(2.5, cry_syllable(rng, 1.5, 400, 590, 410), 1.0)
    t.put(4.1, cry_syllable(rng, 0.3, 480, 520, 470, "e", False), 0.7)
    t.put(4.45, cry_syllable(rng, 0.35, 470, 530, 450, "e", False), 0.7)
    t.put(4.95, cry_syllable(rng, 0.45, 460, 500, 420, "e", False), 0.6)
    t.put(5.55, inhale(rng, 0.45), 0.12)
    return t.buf
