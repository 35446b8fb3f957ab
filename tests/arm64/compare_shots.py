#!/usr/bin/python3
"""Compares two folders of PNG screenshots pixel by pixel (the same names in both).

Usage: compare_shots.py DIR_A DIR_B
Prints each picture that differs (the box of differing pixels, how many, the largest
channel difference) and exits 1 when any differs, a name is missing on either side, or
there is nothing to compare.
"""
import os
import sys

from PIL import Image, ImageChops


def max_channel(image):
    """A grey picture of each pixel's largest channel."""
    r, g, b, a = image.split()
    return ImageChops.lighter(ImageChops.lighter(r, g), ImageChops.lighter(b, a))


def main():
    a, b = sys.argv[1], sys.argv[2]
    names_a = {n for n in os.listdir(a) if n.endswith(".png")}
    names_b = {n for n in os.listdir(b) if n.endswith(".png")}
    failed = False
    for name in sorted(names_a ^ names_b):
        print(f"only in {a if name in names_a else b}: {name}")
        failed = True
    same = 0
    for name in sorted(names_a & names_b):
        x = Image.open(os.path.join(a, name)).convert("RGBA")
        y = Image.open(os.path.join(b, name)).convert("RGBA")
        if x.size != y.size:
            print(f"{name}: {x.size} against {y.size}")
            failed = True
            continue
        if x.tobytes() == y.tobytes():
            same += 1
            continue
        diff = ImageChops.difference(x, y)
        # NOTE: getbbox of an RGBA picture looks at its alpha alone; the largest of the four
        # channels, as one grey picture, shows colour changes too.
        box = max_channel(diff).getbbox()
        pixels = [p for p in diff.getdata() if any(p)]
        print(f"{name}: {len(pixels)} pixels differ in {box}, by up to {max(max(p) for p in pixels)}")
        failed = True
    if not names_a & names_b:
        print("no pictures to compare")
        failed = True
    print(f"screenshots: {same} of {len(names_a | names_b)} the same to the pixel")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
