#!/usr/bin/python3
"""Contact sheet of the baby as our runtime poses and renders it.

    BABY_SKELETON_SHOTS=build/baby_shots build/debug/tests/engine_tests --gtest_filter='SkeletonBabyRender.*'
    /usr/bin/python3 tools/content/baby/contact_sheet.py build/baby_shots build/baby_contact_sheet.png

The test renders each moment headless with the SDL back-end and lists them in
moments.tsv; this lays them out four to a row with their names.
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont


def main(shots, out):
    rows = [l.rstrip("\n").split("\t") for l in open(os.path.join(shots, "moments.tsv"), encoding="utf-8") if l.strip()]
    cell_w, cell_h, label = 384, 512, 30
    cols = 4
    sheet = Image.new("RGB", (cols * cell_w, ((len(rows) + cols - 1) // cols) * (cell_h + label)), "white")
    draw = ImageDraw.Draw(sheet)
    try:
        font = ImageFont.truetype("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 20)
    except OSError:
        font = ImageFont.load_default()
    for i, (name, anim, t) in enumerate(rows):
        im = Image.open(os.path.join(shots, name)).convert("RGB").resize((cell_w, cell_h), Image.LANCZOS)
        x, y = (i % cols) * cell_w, (i // cols) * (cell_h + label)
        sheet.paste(im, (x, y + label))
        draw.text((x + 8, y + 3), "%s  t=%s s" % (anim, t), fill=(40, 30, 50), font=font)
    sheet.save(out)
    print(out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
