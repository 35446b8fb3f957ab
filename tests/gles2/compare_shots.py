#!/usr/bin/python3
"""Compares two folders of screenshots of the same run drawn by two renderers.

Usage: compare_shots.py REFERENCE_DIR CANDIDATE_DIR [--tolerance N] [--max-share F]
                        [--max-patch B] [--diff-dir DIR]

Every PNG of the reference must exist in the candidate with the same size. A candidate
pixel differs when it is more than N (default 32) away, in its worst of red, green and
blue, from the reference pixel at the same place and from each of that pixel's eight
neighbours; a picture passes when at most the share F (default 0.01, one pixel in a hundred)
of its pixels differ and no patch differs: at most B (default 16) differing pixels may have
all eight neighbours differing too. The renderers sample scaled and turned sprites differently (nearest
against linear), which moves an edge by up to a pixel and no more; a real fault (a
missing sprite, a wrong colour or blend, a mirrored image, a clip in the wrong place)
makes whole areas differ, which the patch rule catches even when the area is small.
"""
import argparse
import os
import sys

from PIL import Image, ImageChops, ImageFilter


def channel_max(diff):
    r, g, b = diff.split()
    return ImageChops.lighter(ImageChops.lighter(r, g), b)


def compare(reference, candidate, tolerance):
    a = Image.open(reference).convert("RGB")
    b = Image.open(candidate).convert("RGB")
    if a.size != b.size:
        return None, None, f"sizes differ: {a.size} and {b.size}"
    # Per candidate pixel: the smallest of its differences from the reference pixel and the
    # reference's eight neighbours (each the largest of the three channel differences), so
    # an edge that lands one pixel over is no difference but a wrong colour is.
    nearest = None
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            shifted = ImageChops.offset(a, dx, dy)
            worst = channel_max(ImageChops.difference(shifted, b))
            nearest = worst if nearest is None else ImageChops.darker(nearest, worst)
    mask = nearest.point(lambda v: 255 if v > tolerance else 0)
    differing = mask.histogram()[255]
    solid = mask.filter(ImageFilter.MinFilter(3)).histogram()[255]
    return (differing, solid), mask, None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("reference")
    parser.add_argument("candidate")
    parser.add_argument("--tolerance", type=int, default=32)
    parser.add_argument("--max-share", type=float, default=0.01)
    parser.add_argument("--max-patch", type=int, default=16)
    parser.add_argument("--diff-dir")
    args = parser.parse_args()

    names = sorted(n for n in os.listdir(args.reference) if n.endswith(".png"))
    if not names:
        print(f"FAIL: no screenshots in {args.reference}")
        return 1
    failed = False
    worst_share = 0.0
    worst_patch = 0
    for name in names:
        other = os.path.join(args.candidate, name)
        if not os.path.exists(other):
            print(f"FAIL {name}: missing from {args.candidate}")
            failed = True
            continue
        differing, mask, error = compare(os.path.join(args.reference, name), other, args.tolerance)
        if error:
            print(f"FAIL {name}: {error}")
            failed = True
            continue
        differing, solid = differing
        share = differing / (mask.size[0] * mask.size[1])
        worst_share = max(worst_share, share)
        worst_patch = max(worst_patch, solid)
        bad = share > args.max_share or solid > args.max_patch
        print(f"{'FAIL' if bad else 'ok  '} {name}: {differing} pixels ({share:.3%}) differ by more than "
              f"{args.tolerance}, {solid} inside a differing patch")
        failed = failed or bad
        if args.diff_dir and differing:
            os.makedirs(args.diff_dir, exist_ok=True)
            mask.save(os.path.join(args.diff_dir, name))
    print(f"{len(names)} screenshots compared; the worst differs in {worst_share:.3%} of its pixels "
          f"(allowed {args.max_share:.3%} beyond a difference of {args.tolerance} per channel) and has "
          f"{worst_patch} pixels inside differing patches (allowed {args.max_patch})")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
