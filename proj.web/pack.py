#!/usr/bin/python3
"""Lays out the built page for serving: the content in two packages, the offline worker,
the app manifest and its icons, and a compressed copy of every file that shrinks.

    proj.web/pack.py --resources Resources --page proj.web --out build/web

- first.data / first.js: what the splash shows, loaded before the game starts;
- front.data / front.js: the main screen and the level screen (and the baby, the panel,
  the hints, the language pop-up, the bursts and the music that they share), fetched as
  soon as the first frame is drawn: the splash waits for it before it hands over;
- later.data / later.js: every activity's content, fetched in the background after it
  (Resources/manifest.tsv says which scenes use each file);
- sw.js: the offline worker, with the build's version key and its list of files;
- manifest.webmanifest and the icons the content generator drew (the manifest's "web page"
  rows, which stay out of the game's packages);
- NAME.gz and NAME.br beside each file that gzip or brotli make smaller, for the server
  to send as they are (brotli through node's zlib, as emscripten needs node anyway).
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

# The scene whose content is there before the first frame, and the scenes the player can
# reach without entering an activity.
FIRST_SCENES = {"SplashScreen"}
FRONT_SCENES = {
    "Main_Screen", "Level_screen", "LanguageSelection", "Character", "SettingPanal", "HintAnimation", "ParticleSetup",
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
    """(first, front, later, page): file names of each part, from the manifest's scenes column."""
    first, front, later, page = [], [], [], []
    for row in rows:
        # Scenes are listed with commas, here and there only with blanks.
        scenes = set()
        for part in row["scenes"].split(","):
            part = part.strip()
            scenes.update([part] if part == PAGE_SCENE else part.split())
        if PAGE_SCENE in scenes:
            page.append(row["name"])
        elif scenes & FIRST_SCENES and row.get("kind") != "sound":
            first.append(row["name"])
        # The splash's music starts as it hands over (and a browser holds sound until the
        # first touch): it comes with the front screens.
        elif not scenes or scenes & (FRONT_SCENES | FIRST_SCENES):
            front.append(row["name"])
        else:
            later.append(row["name"])
    return first, front, later, page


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


BROTLI = r"""
const zlib = require("zlib"), fs = require("fs");
for (const file of process.argv.slice(1)) {
  const data = fs.readFileSync(file);
  const packed = zlib.brotliCompressSync(data, { params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length } });
  if (packed.length < data.length) fs.writeFileSync(file + ".br", packed);
  else if (fs.existsSync(file + ".br")) fs.unlinkSync(file + ".br");
}
"""


def compress_brotli(paths):
    node = shutil.which("node") or shutil.which("nodejs")
    if not node:
        print("web pack: no node, so no brotli copies (gzip only)")
        return
    subprocess.run([node, "-e", BROTLI] + paths, check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--resources", required=True)
    parser.add_argument("--page", required=True, help="proj.web: index.html, sw.js, the manifest")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    resources = os.path.abspath(args.resources)

    first, front, later, page = split(read_manifest(os.path.join(resources, "manifest.tsv")))
    parts = (("first", first), ("front", front), ("later", later))
    for part, names in parts:
        folder = os.path.join(out, "pack", part)
        stage(resources, names, folder)
        package(out, part, folder)
    for name in page:
        shutil.copyfile(os.path.join(resources, name), os.path.join(out, name))
    shutil.copyfile(os.path.join(args.page, "index.html"), os.path.join(out, "index.html"))
    shutil.copyfile(os.path.join(args.page, "manifest.webmanifest"), os.path.join(out, "manifest.webmanifest"))

    # Every file of the build, and a key that changes whenever any of them does.
    served = PROGRAM_FILES + [part + kind for part, _ in parts for kind in (".js", ".data")] + ["manifest.webmanifest"] + page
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

    packed = [os.path.join(out, name) for name in served + ["sw.js"] if name.endswith(COMPRESSED_KINDS)]
    for path in packed:
        compress(path)
    compress_brotli(packed)
    print("web pack: version %s; %s" % (version, ", ".join(
        "%s %d files (%d KB)" % (part, len(names), sum(os.path.getsize(os.path.join(resources, n)) for n in names) // 1024)
        for part, names in parts)))


if __name__ == "__main__":
    main()
