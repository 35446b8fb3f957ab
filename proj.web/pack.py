#!/usr/bin/python3
"""Lays out the built page for serving: the content in two packages, the offline worker,
the app manifest and its icons, and a compressed copy of every file that shrinks.

    proj.web/pack.py --resources Resources --page proj.web --out build/web

- first.data / first.js: what the splash, the main screen and the level screen show (and
  the baby, the panel, the hints, the language pop-up and the bursts that they share),
  loaded before the game starts;
- later.data / later.js: every activity's content, fetched in the background once the
  first frame is drawn (Resources/manifest.tsv says which scenes use each file);
- sw.js: the offline worker, with the build's version key and its list of files;
- manifest.webmanifest and the icons the content generator drew (the manifest's "web page"
  rows, which stay out of the game's packages);
- NAME.gz beside each file that gzip makes smaller, for the server to send as it is.
"""
import argparse
import csv
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

# The scenes whose content is there before the first frame: everything the player can
# reach without entering an activity.
FIRST_SCENES = {
    "SplashScreen", "Main_Screen", "Level_screen", "LanguageSelection", "Character",
    "SettingPanal", "HintAnimation", "ParticleSetup",
}
PAGE_SCENE = "web page"
FILE_PACKAGER = "/usr/share/emscripten/tools/file_packager.py"
# What the page serves besides the packages (built by emcc, copied from proj.web).
PROGRAM_FILES = ["index.html", "baby_game.js", "baby_game.wasm"]
COMPRESSED_KINDS = (".html", ".js", ".wasm", ".data", ".webmanifest", ".json")


def read_manifest(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f, delimiter="\t"))


def split(rows):
    """(first, later, page): file names of each part, from the manifest's scenes column."""
    first, later, page = [], [], []
    for row in rows:
        # Scenes are listed with commas, here and there only with blanks.
        scenes = set()
        for part in row["scenes"].split(","):
            part = part.strip()
            scenes.update([part] if part == PAGE_SCENE else part.split())
        if PAGE_SCENE in scenes:
            page.append(row["name"])
        elif not scenes or scenes & FIRST_SCENES:
            first.append(row["name"])
        else:
            later.append(row["name"])
    return first, later, page


def stage(resources, names, folder):
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(folder)
    for name in names:
        shutil.copyfile(os.path.join(resources, name), os.path.join(folder, name))


def package(out, name, folder):
    done = subprocess.run([sys.executable, FILE_PACKAGER, name + ".data", "--preload", folder + "@/Resources",
                           "--js-output=" + name + ".js"], cwd=out, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit("web pack: file_packager failed for %s:\n%s%s" % (name, done.stdout, done.stderr))


def compress(path):
    """Writes path.gz when it is smaller than the file; removes a stale one otherwise."""
    with open(path, "rb") as f:
        data = f.read()
    packed = gzip.compress(data, compresslevel=9, mtime=0)
    target = path + ".gz"
    if len(packed) < len(data):
        with open(target, "wb") as f:
            f.write(packed)
    elif os.path.exists(target):
        os.remove(target)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--resources", required=True)
    parser.add_argument("--page", required=True, help="proj.web: index.html, sw.js, the manifest")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    resources = os.path.abspath(args.resources)

    first, later, page = split(read_manifest(os.path.join(resources, "manifest.tsv")))
    for part, names in (("first", first), ("later", later)):
        folder = os.path.join(out, "pack", part)
        stage(resources, names, folder)
        package(out, part, folder)
    for name in page:
        shutil.copyfile(os.path.join(resources, name), os.path.join(out, name))
    shutil.copyfile(os.path.join(args.page, "index.html"), os.path.join(out, "index.html"))
    shutil.copyfile(os.path.join(args.page, "manifest.webmanifest"), os.path.join(out, "manifest.webmanifest"))

    # Every file of the build, and a key that changes whenever any of them does.
    served = PROGRAM_FILES + ["first.js", "first.data", "later.js", "later.data", "manifest.webmanifest"] + page
    digest = hashlib.sha256()
    for name in served:
        with open(os.path.join(out, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    version = digest.hexdigest()[:16]
    with open(os.path.join(args.page, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace('"@VERSION@"', json.dumps(version)).replace('["@FILES@"]', json.dumps(["./"] + served))
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)

    for name in served + ["sw.js"]:
        if name.endswith(COMPRESSED_KINDS):
            compress(os.path.join(out, name))
    sizes = {part: sum(os.path.getsize(os.path.join(resources, n)) for n in names)
             for part, names in (("first", first), ("later", later))}
    print("web pack: version %s, first %d files (%d KB), later %d files (%d KB)"
          % (version, len(first), sizes["first"] // 1024, len(later), sizes["later"] // 1024))


if __name__ == "__main__":
    main()
