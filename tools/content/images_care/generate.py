#!/usr/bin/python3
"""Images of the feeding (cereal, fruit, milk bottle), bath, sick-baby care and
sleep activities, and of the fruit-cutting pop-up.

    /usr/bin/python3 tools/content/images_care/generate.py --out Resources [--only NAME]

Names and pixel sizes come from tools/content/names/images_care.tsv; every
picture is drawn by a painter in one of the modules beside this file
(kitchen, fruit, bath, care, sleep).  The sizes are chosen so that every drop,
bite and hit test of the scenes is reached by a natural drag; README.md
explains each choice.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, HERE)

from common import raster, runner  # noqa: E402

import bath  # noqa: E402
import care  # noqa: E402
import fruit  # noqa: E402
import kitchen  # noqa: E402
import sleep  # noqa: E402

NAMES_FILE = "images_care.tsv"


def painters():
    table = {}
    for mod in (kitchen, fruit, bath, care, sleep):
        for name, fn in mod.painters().items():
            if name in table:
                raise ValueError("two painters for %s" % name)
            table[name] = fn
    return table


def _paint(job):
    name, w, h, out_dir = job
    fn = painters().get(name)
    if fn is None:
        return name
    result = fn(w, h)
    colors = 256
    if isinstance(result, tuple):
        result, colors = result
    if isinstance(result, str):
        img = raster.render(result, w, h)
    else:
        img = result
    if img.size != (w, h):
        raise ValueError("%s drawn at %s, listed %dx%d" % (name, img.size, w, h))
    raster.save_png(img, os.path.join(out_dir, name), colors)
    return None


def generate(out_dir, rows):
    """Draw every image row into out_dir; returns the names it could not make."""
    jobs = [(r["name"], r["width"], r["height"], out_dir) for r in rows if r["kind"] == "image"]
    results = runner.parallel_map(_paint, jobs)
    return [m for m in results if m]


if __name__ == "__main__":
    runner.main(generate, NAMES_FILE)
