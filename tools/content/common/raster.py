"""Rasterise SVG with rsvg-convert and write small, byte-stable PNGs.

render(svg_text, w, h)           -> PIL RGBA image (exactly w x h)
save_png(img, path, colors=256)  -> writes a palette PNG (libimagequant),
                                    no metadata, so a second run is byte-equal
write_svg_png(svg_text, w, h, path, colors=256) does both.

colors=None keeps full RGBA (use for soft gradients that band badly).
"""
import io
import os
import shutil
import subprocess

from PIL import Image

RSVG = shutil.which("rsvg-convert") or "/usr/bin/rsvg-convert"


class RasterError(RuntimeError):
    pass


def render(svg_text, w, h):
    """Rasterise an SVG document to an RGBA image of w x h pixels."""
    try:
        proc = subprocess.run([RSVG, "-w", str(w), "-h", str(h), "-f", "png"],
                              input=svg_text.encode("utf-8"), stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, check=False)
    except FileNotFoundError:
        raise RasterError("rsvg-convert not found (install librsvg2-bin)")
    if proc.returncode != 0 or not proc.stdout:
        raise RasterError("rsvg-convert failed: %s" % proc.stderr.decode("utf-8", "replace")[:400])
    img = Image.open(io.BytesIO(proc.stdout))
    img.load()
    img = img.convert("RGBA")
    if img.size != (w, h):
        raise RasterError("rsvg gave %s, wanted %dx%d" % (img.size, w, h))
    return img


def _quantize(img, colors):
    try:
        method = Image.Quantize.LIBIMAGEQUANT
        return img.quantize(colors=colors, method=method, dither=Image.Dither.FLOYDSTEINBERG)
    except (ValueError, AttributeError):
        return img.quantize(colors=colors, method=Image.Quantize.FASTOCTREE)


def clean_alpha(img):
    """Zero the colour of fully transparent pixels (compresses better, stable)."""
    img = img.convert("RGBA")
    a = img.getchannel("A")
    mask = a.point(lambda v: 255 if v == 0 else 0)
    blank = Image.new("RGBA", img.size, (0, 0, 0, 0))
    img.paste(blank, (0, 0), mask)
    return img


def save_png(img, path, colors=256):
    """Write img as PNG without metadata; palette-quantised unless colors is None."""
    img = clean_alpha(img)
    if colors:
        out = _quantize(img, colors)
    else:
        out = img
    d = os.path.dirname(path)
    if d:
        os.makedirs(d, exist_ok=True)
    buf = io.BytesIO()
    out.save(buf, format="PNG", optimize=True, pnginfo=None)
    data = buf.getvalue()
    # Leave an unchanged file untouched so mtimes and git stay quiet.
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return path
    with open(path, "wb") as f:
        f.write(data)
    return path


def write_svg_png(svg_text, w, h, path, colors=256):
    return save_png(render(svg_text, w, h), path, colors)
