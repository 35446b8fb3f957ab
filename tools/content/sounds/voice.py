"""Voice prompts, praise and the title, spoken by Festival's HMM voice.

The speaker is Festival's US English HTS voice "cmu_us_slt_arctic_hts"
(Debian's festival and festvox-us-slt-hts; the model ships inside the
package, its licence lets the audio go out in a paid game).  It is set up
by voice.scm, which also teaches it the words its lexicon lacks: the
game's name, the interjections ("hmm", "aw"), "cornflakes", "soother".

The words come from the names list (the quoted text of the `what` column,
itself the file name with its misspellings read as meant: "slepy" is said
"sleepy", "fw" "few"); SAY gives the speaker a written form with a pause
where that makes a short line easier for a small child to follow.  Prompts
are said at the speaker's own pace and pitch; the praise two and a half
semitones higher (raised inside her model) and brighter (more presence and
treble).  The speech is trimmed of the pauses around it and fitted where a
scene needs it shorter; it stays dry, as close as a parent beside the
child: a room, a slower pace or a pitch shift of the finished sound blurred
the words for the recogniser of tests/content/test_speech.py.
Festival and sox run without dither or randomness, so the same words give
the same bytes on every run.
"""
import math
import os
import re
import struct

import audio
import synth as S

RATE = audio.PROFILES["voice"]["rate"]
TEXT2WAVE = "text2wave"
SETUP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "voice.scm")
# The speaker's model, as Debian's festvox-us-slt-hts installs it.
MODEL = "/usr/share/festival/voices/us/cmu_us_slt_arctic_hts/hts/cmu_us_slt_arctic_hts.htsvoice"

STYLES = {
    # the speaker's pitch raised in cents (in her model, so the voice stays
    # whole: a pitch shift of the finished sound blurs the words), a presence
    # lift at 3 kHz and a treble shelf at 4.5 kHz (dB)
    "prompt": {"cents": 0, "presence_db": 4, "treble_db": 0},
    "praise": {"cents": 250, "presence_db": 6, "treble_db": 4},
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

# The title: the bell chord's decay (s) and when the name is said after it.
CHORD_DECAY = 0.2
TITLE_WORD_AT = 0.6

# Where the written words would mislead the speaker, what she is given to
# say instead (the names list keeps the words the line means).
SAY = {
    # a thinking pause after the "hmm", as a parent says it
    "hmmm suitable .mp3": "Hmm... suitable!",
    "hmhm good .mp3": "Hmm. Hmm. Good!",
    # a beat before the word that matters, as one speaks to a small child
    "nice choice .mp3": "Nice... choice!",
    "stir it well .mp3": "Stir... it well!",
    "slice the fruit.mp3": "Slice... the fruit!",
    "let's pour milk in the bowl .mp3": "Let's pour milk... in the bowl.",
    "a soother for the baby .mp3": "A soother... for the baby.",
    "give him some toys .mp3": "Give him some... toys.",
    "it's a brushing time .mp3": "It's a... brushing time!",
    # "t-shirt" as one word (voice.scm), not a letter and a word
    "it's nice t- shirt .mp3": "It's nice tshirt!",
    "choose the t-shirt for the baby .mp3": "Choose the tshirt for the baby.",
    "pick matching pants with t-shirt for the baby .mp3": "Pick matching pants, with tshirt, for the baby.",
}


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
    """Speak text to samples at RATE: coloured, trimmed, fitted."""
    st = STYLES[style]
    txt = os.path.join(tmp, tag + ".txt")
    with open(txt, "w", encoding="utf-8") as f:
        f.write(text + "\n")
    raw = os.path.join(tmp, tag + "_raw.wav")
    cmd = [TEXT2WAVE, "-scale", "0.5", "-eval", SETUP]
    if st["cents"]:
        model = raised_model(st["cents"], os.path.join(tmp, "speaker.htsvoice"))
        cmd += ["-eval", '(set! hts_engine_params (cons (list "-m" "%s") hts_engine_params))' % model]
    audio.run(cmd + [txt, "-o", raw])
    if not os.path.exists(raw) or os.path.getsize(raw) < 1000:
        raise audio.AudioError("Festival wrote no speech for %r" % text)
    coloured = os.path.join(tmp, tag + "_col.wav")
    colour = ["highpass", 70, "equalizer", 3000, "1.2q", st["presence_db"]]
    if st["treble_db"]:
        colour += ["treble", st["treble_db"], 4500]
    audio.sox_file(raw, coloured, colour, rate=RATE)
    x, rate = S.read_wav(coloured)
    x = trim_silence(x, rate)
    if max_seconds is not None and len(x) / float(rate) > max_seconds:
        factor = (len(x) / float(rate)) / max_seconds
        fitted = os.path.join(tmp, tag + "_fit.wav")
        S.write_wav(fitted, x, rate)
        audio.sox_file(fitted, fitted + ".wav", ["tempo", "-s", "%.4f" % factor])
        x, rate = S.read_wav(fitted + ".wav")
    return x


def raised_model(cents, out_path):
    """A copy of the speaker's model that speaks `cents` higher: every
    log-F0 mean of her pitch stream moves up by the same interval (what
    she says, how long and with which timbre stay hers)."""
    try:
        with open(MODEL, "rb") as f:
            data = bytearray(f.read())
    except OSError as e:
        raise audio.AudioError("the speaker's model is missing (festvox-us-slt-hts): %s" % e)
    mark = b"[DATA]\n"
    start = data.find(mark)
    if start < 0:
        raise audio.AudioError("%s: no [DATA] section" % MODEL)
    start += len(mark)
    head = data[:start].decode("ascii", "replace")
    pos = re.search(r"STREAM_PDF\[LF0\]:(\d+)-(\d+)", head)
    states = re.search(r"NUM_STATES:(\d+)", head)
    if not (pos and states and "IS_MSD[LF0]:1" in head and "VECTOR_LENGTH[LF0]:1" in head
            and "NUM_WINDOWS[LF0]:3" in head):
        raise audio.AudioError("%s: not the pitch stream this generator knows" % MODEL)
    first, last = start + int(pos.group(1)), start + int(pos.group(2))
    n_states = int(states.group(1))
    counts = struct.unpack_from("<%di" % n_states, data, first)
    # each pitch pdf: 3 means (static, delta, delta-delta), 3 variances, the voiced weight
    floats = 7
    base = first + 4 * n_states
    if base + 4 * floats * sum(counts) != last + 1:
        raise audio.AudioError("%s: the pitch stream has an unexpected size" % MODEL)
    step = math.log(2.0) * cents / 1200.0
    for k in range(sum(counts)):
        at = base + 4 * floats * k
        struct.pack_into("<f", data, at, struct.unpack_from("<f", data, at)[0] + step)
    with open(out_path, "wb") as f:
        f.write(bytes(data))
    return out_path


def trim_silence(x, rate, floor_db=-42.0, lead=0.04, tail=0.08):
    """Cut the speaker's pauses before the first and after the last sound,
    keeping a breath of the quiet around them so soft onsets ("f", "h",
    "th") and the fading end stay whole."""
    top = max((abs(v) for v in x), default=0.0)
    if top <= 0:
        return x
    gate = top * 10 ** (floor_db / 20.0)
    first = next((i for i, v in enumerate(x) if abs(v) > gate), 0)
    last = next((i for i in range(len(x) - 1, -1, -1) if abs(x[i]) > gate), len(x) - 1)
    a = max(0, first - S.samples(lead, rate))
    b = min(len(x), last + 1 + S.samples(tail, rate))
    return x[a:b]


def render(name, what, tmp):
    style = style_of(what)
    limit = MAX_SECONDS.get(name)
    if style == "praise":
        limit = min(limit or PRAISE_MAX_SECONDS, PRAISE_MAX_SECONDS)
    return speak(SAY.get(name, spoken_text(what)), style, tmp, limit)


def render_title(name, what, tmp):
    """The game's name said brightly after a rising chime that opens into a
    bell chord: the bells ring out before the word, so the name stands clear
    (a chord under or after it is heard as a sung "ah")."""
    words = speak(SAY.get(name, spoken_text(what)), "praise", tmp, 3.0, tag="title")
    t = S.Track(RATE, 3.2)
    base = S.note_hz("C6")
    for k, semis in enumerate((0, 4, 7, 12, 16)):
        ch = S.tone(0.9, RATE, base * 2 ** (semis / 12.0), ((1, 1.0), (2.76, 0.3)))
        t.put(0.04 * k, S.env_perc(ch, RATE, 0.001, 0.12), 0.22)
    for semis in (0, 4, 7):
        ch = S.tone(1.0, RATE, base * 2 ** (semis / 12.0), ((1, 1.0), (2.76, 0.25)))
        t.put(0.24, S.env_perc(ch, RATE, 0.002, CHORD_DECAY), 0.18)
    t.put(TITLE_WORD_AT, words)
    return audio.trim_tail(t.buf, RATE)
