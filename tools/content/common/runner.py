"""Command line and parallel running shared by every generate.py.

A module's generate.py ends with

    if __name__ == "__main__":
        runner.main(generate, "images_front.tsv")

and supports:  --out DIR (default Resources/)  --only NAME [--only NAME ...]
"""
import argparse
import multiprocessing
import os
import sys

from . import names


def parallel_map(fn, items, jobs=None):
    """fn over items in worker processes; results in item order (deterministic)."""
    items = list(items)
    jobs = jobs or min(8, os.cpu_count() or 1)
    if jobs <= 1 or len(items) <= 1:
        return [fn(i) for i in items]
    ctx = multiprocessing.get_context("fork")
    with ctx.Pool(jobs) as pool:
        return pool.map(fn, items, chunksize=1)


def main(generate, names_file):
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=names.RESOURCES_DIR)
    ap.add_argument("--only", action="append", default=[],
                    help="generate only these names (repeatable)")
    args = ap.parse_args()
    rows = names.load(names_file)
    if args.only:
        rows = [r for r in rows if r["name"] in set(args.only)]
    os.makedirs(args.out, exist_ok=True)
    missing = generate(args.out, rows) or []
    if missing:
        for m in missing:
            print("not generated: %s" % m, file=sys.stderr)
        sys.exit(1)
