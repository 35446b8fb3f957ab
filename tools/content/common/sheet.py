"""Contact sheets: every image of the names list as a labelled thumbnail."""
import os

from PIL import Image, ImageDraw, ImageFont

CELL = 200
THUMB = 170
COLS = 10


def _font(size):
    for p in ("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
              "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"):
        if os.path.exists(p):
            return ImageFont.truetype(p, size)
    return ImageFont.load_default()


def _checker(w, h, s=10):
    im = Image.new("RGBA", (w, h), (236, 236, 236, 255))
    d = ImageDraw.Draw(im)
    for y in range(0, h, s):
        for x in range((y // s) % 2 * s, w, 2 * s):
            d.rectangle([x, y, x + s - 1, y + s - 1], fill=(214, 214, 214, 255))
    return im


def make_sheet(rows, out_dir, path, cols=COLS):
    rows = [r for r in rows if r["kind"] == "image" and r["name"].lower().endswith(".png")]
    if not rows:
        return None
    n_rows = (len(rows) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * CELL, n_rows * CELL), (255, 255, 255, 255))
    bg = _checker(THUMB, THUMB)
    font = _font(11)
    d = ImageDraw.Draw(sheet)
    for i, r in enumerate(rows):
        x0 = (i % cols) * CELL + (CELL - THUMB) // 2
        y0 = (i // cols) * CELL + 4
        sheet.paste(bg, (x0, y0))
        p = os.path.join(out_dir, r["name"])
        label = r["name"]
        if os.path.exists(p):
            try:
                with Image.open(p) as im:
                    im = im.convert("RGBA")
                    label += " %dx%d" % im.size
                    im.thumbnail((THUMB, THUMB))
                    sheet.alpha_composite(im, (x0 + (THUMB - im.width) // 2, y0 + (THUMB - im.height) // 2))
            except OSError:
                label += " (BROKEN)"
        else:
            label += " (MISSING)"
            d.line([x0, y0, x0 + THUMB, y0 + THUMB], fill=(255, 0, 0, 255), width=3)
        d.text(((i % cols) * CELL + 3, y0 + THUMB + 2), label[:34], fill=(0, 0, 0, 255), font=font)
        if len(label) > 34:
            d.text(((i % cols) * CELL + 3, y0 + THUMB + 13), label[34:68], fill=(0, 0, 0, 255), font=font)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    sheet.convert("RGB").save(path)
    return path


def contact_sheets(rows, out_dir, build_dir):
    """build/contact_sheet.png with all images, plus one sheet per names file."""
    make_sheet(rows, out_dir, os.path.join(build_dir, "contact_sheet.png"), cols=16)
    for src in sorted({r["source"] for r in rows}):
        sub = [r for r in rows if r["source"] == src]
        make_sheet(sub, out_dir, os.path.join(build_dir, "contact_sheet_%s.png" % src[:-4]))
