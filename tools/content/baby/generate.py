#!/usr/bin/python3
"""The baby's skeleton: Baby.json (Spine 3.8 layout), Baby.atlas and its page Baby.png.

    /usr/bin/python3 tools/content/baby/generate.py [--out Resources]

Each body part is drawn as SVG in skeleton units (parts.py), rasterised with
rsvg-convert, packed onto one 2048 x 1024 page (tall parts are stored turned,
as atlases allow), and hung on the bones of skeleton.py; animations.py keys
every animation the game plays. The output is the same on every run.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, ".."))

from PIL import Image  # noqa: E402

from common import raster, runner  # noqa: E402
import animations  # noqa: E402
import parts  # noqa: E402
import skeleton  # noqa: E402

PAGE_W, PAGE_H = 2048, 1024
GAP = 4  # keeps linear filtering from bleeding a neighbour in


def render_part(item):
    name, (fragment, bbox) = item
    doc, w, h = parts.part_svg(fragment, bbox)
    img = raster.render(doc, w, h)
    l, b, r, t = bbox
    pad = (w - (r - l)) / 2.0
    # Centre of the image in bone units (y up).
    cx = l - pad + w / 2.0
    cy = b - (h - (t - b)) / 2.0 + h / 2.0
    return name, img, cx, cy


def pack(images):
    """Shelf packing; returns name -> (x, y, rotated). Tall images are stored turned."""
    placed = {}
    order = []
    for name, img in images.items():
        w, h = img.size
        rotated = h > w * 1.2
        pw, ph = (h, w) if rotated else (w, h)
        order.append((ph, pw, name, rotated))
    order.sort(key=lambda e: (-e[0], -e[1], e[2]))
    x = y = GAP
    shelf = 0
    for ph, pw, name, rotated in order:
        if x + pw + GAP > PAGE_W:
            x = GAP
            y += shelf + GAP
            shelf = 0
        if y + ph + GAP > PAGE_H:
            raise RuntimeError("baby parts do not fit on the page")
        placed[name] = (x, y, rotated)
        x += pw + GAP
        shelf = max(shelf, ph)
    return placed


def atlas_text(images, placed):
    lines = ["", "Baby.png", "size: %d,%d" % (PAGE_W, PAGE_H), "format: RGBA8888", "filter: Linear,Linear",
             "repeat: none"]
    for name in sorted(images):
        w, h = images[name].size
        x, y, rotated = placed[name]
        lines += [name, "  rotate: %s" % ("true" if rotated else "false"), "  xy: %d, %d" % (x, y),
                  "  size: %d, %d" % (w, h), "  orig: %d, %d" % (w, h), "  offset: 0, 0", "  index: -1"]
    return "\n".join(lines) + "\n"


def skeleton_json(regions):
    doc = {
        "skeleton": {"hash": "baby-care-sitting-baby", "spine": "3.8.99", "x": -300, "y": 0,
                     "width": 640, "height": 935, "images": "./images/", "audio": ""},
        "bones": skeleton.bones_json(),
        "slots": skeleton.slots_json(),
        "skins": skeleton.skin_json(regions),
        "animations": animations.all_animations(),
    }
    return json.dumps(doc, indent=1, ensure_ascii=False) + "\n"


def write_if_changed(path, data):
    mode = "rb" if isinstance(data, bytes) else "r"
    if os.path.exists(path):
        with open(path, mode) as f:
            if f.read() == data:
                return
    with open(path, "wb" if isinstance(data, bytes) else "w") as f:
        f.write(data)


def generate(out_dir, rows):
    wanted = {r["name"] for r in rows} or {"Baby.json", "Baby.atlas", "Baby.png"}
    rendered = runner.parallel_map(render_part, sorted(parts.all_parts().items()))
    images = {name: img for name, img, _, _ in rendered}
    regions = {name: (img.size[0], img.size[1], cx, cy) for name, img, cx, cy in rendered}
    placed = pack(images)
    page = Image.new("RGBA", (PAGE_W, PAGE_H), (0, 0, 0, 0))
    for name, img in images.items():
        x, y, rotated = placed[name]
        # Turned counter-clockwise: the image's top edge runs down the block's left side.
        page.paste(img.rotate(90, expand=True) if rotated else img, (x, y))
    raster.save_png(page, os.path.join(out_dir, "Baby.png"), colors=256)
    write_if_changed(os.path.join(out_dir, "Baby.atlas"), atlas_text(images, placed))
    write_if_changed(os.path.join(out_dir, "Baby.json"), skeleton_json(regions))
    return [n for n in wanted if not os.path.exists(os.path.join(out_dir, n))]


if __name__ == "__main__":
    runner.main(generate, "baby.tsv")
