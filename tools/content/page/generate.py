#!/usr/bin/python3
"""The web page's own pictures: the app icons the browser installs the page with and the
small picture the page shows while the game loads.

    /usr/bin/python3 tools/content/page/generate.py [--out Resources] [--only NAME]

Sizes come from tools/content/names/page.tsv. One drawing at every size: the baby's face
on a round sunny tile, the full square filled so that a launcher's mask may cut it to a
circle or a rounded square and keep the face whole.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

from common import raster, runner, style, svg  # noqa: E402

NAMES_FILE = "page.tsv"


def baby_face(w, h, *, background):
    c = style.c
    s = min(w, h)
    cx, cy = w / 2, h / 2 + s * 0.04
    k = s / 192.0  # outlines scale with the picture
    body = []
    if background:
        body.append(svg.rect(0, 0, w, h, c("yellow"), stroke=None))
        body.append(svg.circle(cx, h / 2, s * 0.46, c("cream"), stroke=None))
    r = s * 0.3
    # Ears, head, a curl of hair.
    for sx in (-1, 1):
        body.append(svg.circle(cx + sx * r * 0.98, cy + r * 0.05, r * 0.2, c("skin"), sw=style.STROKE * k))
    body.append(svg.circle(cx, cy, r, c("skin"), sw=style.STROKE * k))
    body.append(svg.path("M%.1f,%.1f q%.1f,%.1f %.1f,%.1f q%.1f,%.1f %.1f,%.1f" % (
        cx - r * 0.12, cy - r * 0.92, r * 0.02, -r * 0.35, r * 0.3, -r * 0.3,
        r * 0.12, r * 0.06, r * 0.02, r * 0.22), None, sw=style.STROKE * k * 1.2))
    body.append(svg.face(cx, cy + r * 0.1, r * 1.2))
    return svg.doc(w, h, "\n".join(body))


def generate(out_dir, rows):
    missing = []
    for row in rows:
        name, w, h = row["name"], row["width"], row["height"]
        if name.startswith("web_icon_"):
            art = baby_face(w, h, background=True)
        elif name == "web_loading.png":
            art = baby_face(w, h, background=False)
        else:
            missing.append(name)
            continue
        raster.write_svg_png(art, w, h, os.path.join(out_dir, name))
    return missing


if __name__ == "__main__":
    runner.main(generate, NAMES_FILE)
