#!/usr/bin/python3
"""Regenerate every content file under Resources/.

    /usr/bin/python3 tools/content/build.py [--out Resources] [--only MODULE ...]
                                            [--no-generate] [--sheet-only]

1. runs every generator module tools/content/<module>/generate.py --out DIR
   (modules run side by side; each one may use several processes itself),
2. writes the manifest DIR/manifest.tsv from the names list
   (tools/content/names/*.tsv) with the real pixel size of every image,
3. checks that every listed name exists (and images have the listed size),
4. writes the contact sheets build/contact_sheet.png (all images) and
   build/contact_sheet_<names file>.png (one per names file); not committed.
Exits non-zero when a module fails or a listed name is missing.
"""
import argparse
import glob
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from common import names  # noqa: E402
from common import sheet  # noqa: E402

PYTHON = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable


def modules(only):
    found = sorted(os.path.basename(os.path.dirname(p))
                   for p in glob.glob(os.path.join(HERE, "*", "generate.py")))
    if only:
        found = [m for m in found if m in only]
    return found


def run_modules(mods, out_dir):
    procs = []
    for m in mods:
        log_path = os.path.join(names.REPO_DIR, "build", "content_%s.log" % m)
        os.makedirs(os.path.dirname(log_path), exist_ok=True)
        log = open(log_path, "w")
        p = subprocess.Popen([PYTHON, os.path.join(HERE, m, "generate.py"), "--out", out_dir],
                             stdout=log, stderr=subprocess.STDOUT, cwd=names.REPO_DIR)
        procs.append((m, p, log, log_path, time.time()))
    failed = []
    for m, p, log, log_path, t0 in procs:
        rc = p.wait()
        log.close()
        print("%-14s %s  %.1fs" % (m, "ok" if rc == 0 else "FAILED (rc %d, see %s)" % (rc, log_path),
                                   time.time() - t0))
        if rc != 0:
            failed.append(m)
            with open(log_path) as f:
                tail = f.read()[-2000:]
            sys.stderr.write(tail)
    return failed


def image_size(path):
    from PIL import Image
    with Image.open(path) as im:
        return im.size


def write_manifest(rows, out_dir):
    """Manifest = the names list with each image's real size; returns problems."""
    problems = []
    out_rows = []
    seen = set()
    for r in rows:
        if r["name"] in seen:
            problems.append("listed twice: %s" % r["name"])
            continue
        seen.add(r["name"])
        path = os.path.join(out_dir, r["name"])
        row = dict(r)
        if not os.path.exists(path):
            problems.append("missing: %s" % r["name"])
        elif r["kind"] == "image" and r["name"].lower().endswith(".png"):
            w, h = image_size(path)
            if r["width"] and (w, h) != (r["width"], r["height"]):
                problems.append("size %s: listed %dx%d, file %dx%d" % (
                    r["name"], r["width"], r["height"], w, h))
            row["width"], row["height"] = w, h
        out_rows.append(row)
    out_rows.sort(key=lambda r: r["name"])
    names.write_tsv(os.path.join(out_dir, "manifest.tsv"), out_rows)
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=names.RESOURCES_DIR)
    ap.add_argument("--only", action="append", default=[], help="run only this module")
    ap.add_argument("--no-generate", action="store_true", help="manifest and sheet only")
    ap.add_argument("--no-sheet", action="store_true")
    args = ap.parse_args()
    out_dir = os.path.abspath(args.out)
    os.makedirs(out_dir, exist_ok=True)
    t0 = time.time()
    failed = []
    if not args.no_generate:
        failed = run_modules(modules(args.only), out_dir)
    rows = names.load_all()
    problems = write_manifest(rows, out_dir)
    if not args.no_sheet:
        build_dir = os.path.join(names.REPO_DIR, "build")
        sheet.contact_sheets(rows, out_dir, build_dir)
    for p in problems:
        print(p, file=sys.stderr)
    total = sum(os.path.getsize(p) for p in glob.glob(os.path.join(out_dir, "*")) if os.path.isfile(p))
    print("%d names, %d problems, Resources %.2f MB, %.1fs" % (
        len(rows), len(problems), total / 1e6, time.time() - t0))
    sys.exit(1 if failed or problems else 0)


if __name__ == "__main__":
    main()
