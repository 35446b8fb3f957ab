"""Make every sound of tools/content/names/sounds.tsv into Resources/.

    /usr/bin/python3 tools/content/sounds/generate.py [--out Resources] [--only NAME]

What each row becomes is decided by its `what` column and name:
- "voice prompt: "...""  spoken by Festival's HMM voice (voice.py);
- "praise: "...""        spoken brighter and higher (voice.py);
- "title: "...""         the game's name over a chime (voice.py);
- "music loop: ..."      the title tune (music.py);
- "effect: ..." / "loop: ..."  the synthesised recipe of that name (effects.py).

All files are levelled to one loudness (audio.TARGET_DB) and encoded by
lame at constant bit rate; the run is deterministic (seeded noise, sox in
repeatable mode without dither, no tags with dates), so a second run
changes no byte.  Sounds are made in parallel worker processes.
"""
import os
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, ".."))

import audio  # noqa: E402
import effects  # noqa: E402
import music  # noqa: E402
import synth  # noqa: E402
import voice  # noqa: E402
from common import runner  # noqa: E402


def plan(row):
    """(kind of sound, loops?) for a names-list row, or raise ValueError."""
    what = row["what"].lower()
    name = row["name"]
    if what.startswith("music loop"):
        return "music", True
    if what.startswith("title"):
        return "title", False
    if what.startswith("voice prompt") or what.startswith("praise"):
        return "voice", False
    if what.startswith("effect") or what.startswith("loop"):
        if name not in effects.EFFECTS:
            raise ValueError("%s: no effect recipe of that name" % name)
        return "effect", effects.EFFECTS[name][1]["loop"]
    raise ValueError("%s: what must start with voice prompt/praise/title/effect/loop/music loop"
                     % name)


def make(job):
    """Render, level, encode and write one sound; runs in a worker."""
    row, out_dir = job
    name = row["name"]
    started = time.time()
    try:
        kind, loop = plan(row)
        with tempfile.TemporaryDirectory(prefix="snd_") as tmp:
            if kind == "music":
                x = music.render()
                x = audio.reverb(x, music.RATE, tmp, 35, 50, -10, loop=True)
                res = audio.finish(x, music.RATE, "music", os.path.join(out_dir, name), tmp, loop=True)
            elif kind == "title":
                x = voice.render_title(name, row["what"], tmp)
                res = audio.finish(x, voice.RATE, "voice", os.path.join(out_dir, name), tmp)
            elif kind == "voice":
                x = voice.render(name, row["what"], tmp)
                res = audio.finish(x, voice.RATE, "voice", os.path.join(out_dir, name), tmp)
            else:
                fn, opts = effects.EFFECTS[name]
                x = fn(synth.rng_for(name))
                if opts["reverb"]:
                    rv, room, wet = opts["reverb"]
                    x = audio.reverb(x, effects.RATE, tmp, rv, room, wet, loop=loop)
                res = audio.finish(x, effects.RATE, "effect", os.path.join(out_dir, name), tmp,
                                   loop=loop)
        return name, res[0], res[1], time.time() - started, None
    except Exception as e:  # reported by name; the other sounds still get made
        return name, None, None, time.time() - started, "%s: %s" % (type(e).__name__, e)


def _cost(row):
    """Rough order so the long renders start first."""
    what = row["what"].lower()
    if what.startswith("music"):
        return 0
    if what.startswith("loop"):
        return 1
    return 2


def generate(out_dir, rows):
    rows = [r for r in rows if r["kind"] == "sound"]
    rows.sort(key=_cost)
    jobs = [(r, out_dir) for r in rows]
    results = runner.parallel_map(make, jobs, jobs=max(1, min(16, os.cpu_count() or 1)))
    missing = []
    for name, seconds, level, took, err in results:
        if err:
            print("sound %-55r FAILED %s" % (name, err), file=sys.stderr)
            missing.append(name)
        elif os.environ.get("SOUNDS_VERBOSE"):
            print("sound %-55r %6.2f s %6.1f dB  (%.1f s)" % (name, seconds, level, took))
    return missing


if __name__ == "__main__":
    runner.main(generate, "sounds.tsv")
