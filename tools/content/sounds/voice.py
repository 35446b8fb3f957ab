"""Voice prompts and praise, spoken by espeak-ng in a friendly high voice.

The words come from the names list (the quoted text of the `what` column,
itself the file name with its misspellings read as meant: "slepy" is said
"sleepy", "fw" "few").  Prompts use a warm female voice, praise a brighter,
higher child-like one.  The raw speech is trimmed of silence, slowed or
hurried only where a scene needs it shorter, brightened a little and given
a small room.
"""
import os

import audio
import synth as S

RATE = audio.PROFILES["voice"]["rate"]
ESPEAK = "espeak-ng"

STYLES = {
    # espeak-ng voice+variant, pitch (0-99), words per minute
    "prompt": {"voice": "en-us+f3", "pitch": 72, "speed": 140},
    "praise": {"voice": "en-us+f4", "pitch": 84, "speed": 138},
}

# Longest a voice may last where a scene starts the next sound after a fixed
# time (the next prompt would talk over it, or the praise lock of 2 s ends).
MAX_SECONDS = {
    "the baby wants to bath can you help him.mp3": 2.9,      # "apply some soap" at 3.0 s
    "let's find out the hidden objects.mp3": 2.9,            # next prompt at 3.0 s
    "baby seems to be hungry can you feed him milk .mp3": 4.6,  # next prompt at 4.8 s
    "the baby seems slepy .mp3": 1.9,                        # next prompt at 2.0 s
    "aww little baby is crying .mp3": 2.4,                   # next prompt at 2.5 s
    "a soother for the baby .mp3": 1.6,                      # the crying starts 1.0 s in, softly
    "stir it well .mp3": 1.9,                                # "now feed the baby" at 2.0 s
}
PRAISE_MAX_SECONDS = 1.9                                     # praise lock of 2.0 s


def spoken_text(what):
    """The words between the first and the last double quote of `what`."""
    a = what.find('"')
    b = what.rfind('"')
    if a < 0 or b <= a:
        raise ValueError("no quoted words in %r" % what)
    return what[a + 1:b]


def style_of(what):
    return "praise" if what.lower().startswith("praise") else "prompt"


def speak(text, style, tmp, max_seconds=None, tag="v"):
    """Speak text to samples at RATE: trimmed, fitted, brightened, roomed."""
    st = STYLES[style]
    raw = os.path.join(tmp, tag + "_raw.wav")
    audio.run([ESPEAK, "-v", st["voice"], "-p", str(st["pitch"]), "-s", str(st["speed"]),
               "-a", "140", "-w", raw, text])
    if not os.path.exists(raw) or os.path.getsize(raw) < 1000:
        raise audio.AudioError("espeak-ng wrote no speech for %r" % text)
    trimmed = os.path.join(tmp, tag + "_trim.wav")
    audio.sox_file(raw, trimmed, ["highpass", 90, "silence", 1, 0.01, "-45d", "reverse",
                                  "silence", 1, 0.01, "-45d", "reverse",
                                  "equalizer", 3000, "1.2q", 3], rate=RATE)
    x, rate = S.read_wav(trimmed)
    budget = None if max_seconds is None else max_seconds - 0.25  # room for the reverb tail
    if budget is not None and len(x) / float(rate) > budget:
        factor = (len(x) / float(rate)) / budget
        fitted = os.path.join(tmp, tag + "_fit.wav")
        audio.sox_file(trimmed, fitted, ["tempo", "-s", "%.4f" % factor])
        x, rate = S.read_wav(fitted)
    x = S.concat(S.silence(0.02, rate), x)
    return audio.reverb(x, rate, tmp, reverberance=20, room=25, wet_db=-12, tail=0.3)


def render(name, what, tmp):
    style = style_of(what)
    limit = MAX_SECONDS.get(name)
    if style == "praise":
        limit = min(limit or PRAISE_MAX_SECONDS, PRAISE_MAX_SECONDS)
    return speak(spoken_text(what), style, tmp, limit)


def render_title(what, tmp):
    """The game's name said brightly over a rising chime and a bell chord."""
    words = speak(spoken_text(what), "praise", tmp, 3.0, tag="title")
    t = S.Track(RATE, 3.2)
    base = S.note_hz("C6")
    for k, semis in enumerate((0, 4, 7, 12, 16)):
        ch = S.tone(0.9, RATE, base * 2 ** (semis / 12.0), ((1, 1.0), (2.76, 0.3)))
        t.put(0.04 * k, S.env_perc(ch, RATE, 0.001, 0.25), 0.22)
    t.put(0.3, words)
    end = 0.3 + len(words) / float(RATE)
    for semis in (0, 4, 7):
        ch = S.tone(1.2, RATE, base * 2 ** (semis / 12.0), ((1, 1.0), (2.76, 0.25)))
        t.put(end - 0.1, S.env_perc(ch, RATE, 0.002, 0.35), 0.18)
    return audio.trim_tail(t.buf, RATE)
