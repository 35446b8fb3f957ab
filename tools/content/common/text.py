"""Text sizing for SVG <text>: measure with the same font files that rsvg uses.

rsvg lays text out with Pango and fontconfig; Pillow (with raqm) measures the
same shaped string from the font file that fontconfig picks, so a caption can
be sized to fit its box before it is written into the SVG.
"""
import functools
import subprocess

from PIL import ImageFont

WEIGHTS = {"normal": "regular", "bold": "bold", "900": "black", "black": "black", "800": "extrabold"}


@functools.lru_cache(maxsize=None)
def font_file(family, weight="bold"):
    """(path, face index) that fontconfig picks for family at weight."""
    pat = "%s:%s" % (family, WEIGHTS.get(str(weight), str(weight)))
    out = subprocess.run(["fc-match", "-f", "%{file}\n%{index}", pat], stdout=subprocess.PIPE,
                         check=True).stdout.decode().split("\n")
    return out[0], int(out[1] or 0)


def measure(s, family, size, weight="bold"):
    """(width, height) in pixels of s set at size."""
    path, idx = font_file(family, weight)
    f = ImageFont.truetype(path, max(1, int(round(size))), index=idx, layout_engine=ImageFont.Layout.RAQM)
    x0, y0, x1, y1 = f.getbbox(s)
    return x1 - x0, y1 - y0


def fit_size(s, family, max_w, max_h, weight="bold", start=200):
    """Largest font size (whole pixels) at which s fits max_w x max_h."""
    lo, hi = 4, start
    while lo < hi:
        mid = (lo + hi + 1) // 2
        w, h = measure(s, family, mid, weight)
        if w <= max_w and h <= max_h:
            lo = mid
        else:
            hi = mid - 1
    return lo
