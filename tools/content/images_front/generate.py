#!/usr/bin/python3
"""Images of the front screens (splash, main, level, language pop-up, panel,
hints), the dress-up scene and the hidden-objects scene.

    /usr/bin/python3 tools/content/images_front/generate.py [--out Resources] [--only NAME]

Sizes come from tools/content/names/images_front.tsv; each name is drawn by the
function that the drawing modules register for it (drawers()).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, HERE)

from common import raster, runner  # noqa: E402

import dressup  # noqa: E402
import front  # noqa: E402
import hidden  # noqa: E402

NAMES_FILE = "images_front.tsv"
# Full-colour PNG for pictures whose soft gradients band in 256 colours.
FULL_COLOUR = set()


def drawers():
    table = {}
    for mod in (front, dressup, hidden):
        for name, fn in mod.drawers().items():
            if name in table:
                raise ValueError("two drawings for %s" % name)
            table[name] = fn
    return table


_TABLE = None
_OUT = None


def _make(row):
    name, w, h = row["name"], row["width"], row["height"]
    fn = _TABLE.get(name)
    if fn is None:
        return name
    art = fn(w, h)
    img = raster.render(art, w, h) if isinstance(art, str) else art
    if img.size != (w, h):
        raise ValueError("%s drawn at %s, listed %dx%d" % (name, img.size, w, h))
    raster.save_png(img, os.path.join(_OUT, name), colors=None if name in FULL_COLOUR else 256)
    return None


def generate(out_dir, rows):
    """Draw every image row; returns the names that have no drawing."""
    global _TABLE, _OUT
    _TABLE = drawers()
    _OUT = out_dir
    rows = [r for r in rows if r["kind"] == "image"]
    missing = [m for m in runner.parallel_map(_make, rows) if m]
    return missing


if __name__ == "__main__":
    runner.main(generate, NAMES_FILE)
