"""sox and lame plumbing: reverb, trimming, loudness and MP3 encoding.

Every sound ends here: `finish()` levels it to the one loudness target of
the game, encodes it with lame (constant bit rate, mono, no ID3 tag, the
LAME info frame kept so decoders know the exact length and loops stay
gapless) and writes the file only when its bytes changed.
"""
import os
import shutil
import subprocess

from synth import (loudness_db, normalise_loudness, read_wav, samples, write_wav)

SOX = shutil.which("sox") or "/usr/bin/sox"
LAME = shutil.which("lame") or "/usr/bin/lame"

# One loudness for the whole game: gated RMS in dBFS (see synth.loudness_db).
TARGET_DB = -18.0
# Highest sample allowed in the decoded MP3.
PEAK_CEILING = 0.95

# Sample rate and constant bit rate per kind of sound.
PROFILES = {
    "voice": {"rate": 22050, "kbps": 64},
    "effect": {"rate": 32000, "kbps": 64},
    "music": {"rate": 44100, "kbps": 96},
}


class AudioError(RuntimeError):
    pass


def run(cmd):
    try:
        proc = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    except FileNotFoundError:
        raise AudioError("%s not found (install the packages of tools/content/packages.txt)" % cmd[0])
    if proc.returncode != 0:
        raise AudioError("%s failed: %s" % (" ".join(cmd[:3]),
                                             proc.stderr.decode("utf-8", "replace")[-400:]))
    return proc.stdout


def sox_file(src, dst, effects, rate=None):
    """sox in repeatable mode without dither: the same input gives the same bytes."""
    cmd = [SOX, "-R", "-D", src, "-b", "16", "-c", "1"]
    if rate:
        cmd += ["-r", str(rate)]
    run(cmd + [dst] + [str(e) for e in effects])


def sox_samples(x, rate, effects, tmp, tag="fx"):
    src = os.path.join(tmp, tag + "_in.wav")
    dst = os.path.join(tmp, tag + "_out.wav")
    write_wav(src, x, rate)
    sox_file(src, dst, effects)
    y, _ = read_wav(dst)
    return y


def trim_tail(x, rate, threshold=0.0015, fade=0.012):
    """Cut the silence after the last audible sample and fade the end."""
    last = len(x) - 1
    while last > 0 and abs(x[last]) < threshold:
        last -= 1
    y = x[:last + 1 + samples(0.01, rate)]
    n = min(len(y), samples(fade, rate))
    for i in range(n):
        y[len(y) - 1 - i] *= i / float(n)
    return y


def reverb(x, rate, tmp, reverberance=30, room=40, wet_db=-6, loop=False, tail=0.5):
    """A small room.  For a loop the reverb runs over two copies and the
    second is kept, so the tail of the end sounds at the start."""
    fx = ["reverb", reverberance, 50, room, 100, 0, max(-10, min(10, wet_db))]
    if loop:
        n = len(x)
        y = sox_samples(x + x, rate, fx, tmp, "rv")
        return y[n:2 * n]
    y = sox_samples(x + [0.0] * samples(tail, rate), rate, fx, tmp, "rv")
    return trim_tail(y, rate)


def encode(wav_path, mp3_path, kbps, rate):
    """CBR mono MP3.  lame writes no ID3 tag unless asked; --noreplaygain
    keeps the info frame free of analysis values."""
    run([LAME, "--quiet", "--noreplaygain", "-b", str(kbps), "-m", "m",
         "--resample", "%g" % (rate / 1000.0), wav_path, mp3_path])


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def finish(x, rate, kind, out_path, tmp, loop=False):
    """Level, encode and write one sound; returns (seconds, level_db)."""
    prof = PROFILES[kind]
    if rate != prof["rate"]:
        raise AudioError("%s: rendered at %d Hz, %s wants %d" % (out_path, rate, kind, prof["rate"]))
    if not loop:
        x = trim_tail(x, rate)
    y = normalise_loudness(x, rate, TARGET_DB)
    wav = os.path.join(tmp, "final.wav")
    mp3 = os.path.join(tmp, "final.mp3")
    back = os.path.join(tmp, "decoded.wav")
    for _ in range(4):
        write_wav(wav, y, rate)
        encode(wav, mp3, prof["kbps"], rate)
        # sharp clicks overshoot after coding: turn down until the decoded
        # sound stays clear of full scale
        run([LAME, "--quiet", "--decode", mp3, back])
        z, _ = read_wav(back)
        top = max((abs(v) for v in z), default=0.0)
        if top <= PEAK_CEILING:
            break
        y = [v * (PEAK_CEILING * 0.98 / top) for v in y]
    with open(mp3, "rb") as f:
        data = f.read()
    if data[:3] == b"ID3":
        raise AudioError("%s: lame wrote an ID3 tag" % out_path)
    write_if_changed(out_path, data)
    return len(y) / float(rate), loudness_db(y, rate)
