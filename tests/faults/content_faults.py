#!/usr/bin/env python3
"""Content faults: the game started with one content file missing, cut in half, or
replaced by junk of the same size, played through the scene that uses it.

Each case runs the desktop runner headless on a folder of its own (links to every content
file but the damaged one, given with --resources so no other folder is searched) and
replays the tour (every scene, recorded once from the bot on the intact content) up to
the end of the last visit of the file's scenes, then presses the back key. The game is judged by what it does, not
by the bot: the replay is plain touches, so a picture that is not there is simply not hit.

A case passes when the runner ends by itself within the time limit (no crash, no hang,
no sanitizer report), its log names the file (and not over and over), and a scene that
uses the file was entered and then left.

Usage: content_faults.py GAME WORK_DIR [--all | --slice N] [--jobs J] [--faults missing,half,junk]
  default: the CI slice, N files chosen by the day (BABY_FAULT_ROTATION overrides it)
  covering every kind of content; --all: every file in the names list.
"""

import argparse
import concurrent.futures
import os
import random
import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
NAMES = ROOT / "tools" / "content" / "names"
RESOURCES = ROOT / "Resources"
SEED = "5"
# No usage hits: nothing leaves the machine.
os.environ.pop("BABY_ANALYTICS_HOST", None)
SIZE = "48x64"  # the smallest picture keeps drawing cheap; every image is still decoded
TIME_LIMIT = int(os.environ.get("BABY_FAULT_TIME_LIMIT", "240"))
MAX_LINES_NAMING = 20  # more than this for one file is a log flood

def activity_scenes(game):
    """Every scene of the activity table, from the activities.tsv the build writes beside
    the runner's folder (build/<preset>/)."""
    table = Path(game).resolve().parents[1] / "activities.tsv"
    if not table.is_file():
        sys.exit(f"content_faults: no activity table at {table} (the build writes it)")
    lines = table.read_text(encoding="utf-8").splitlines()
    column = lines[0].split("\t").index("scene")
    return {line.split("\t")[column] for line in lines[1:] if line.strip()}


def components(activities):
    """Shared parts of scenes: any activity with the baby (or the panel, hints, bursts) shows them."""
    return {"Character": activities, "ParticleSetup": activities, "SettingPanal": activities,
            "HintAnimation": activities, "LanguageSelection": {"Level_screen", "Main_Screen"}}


def read_names(shared):
    files = []
    for tsv in sorted(NAMES.glob("*.tsv")):
        lines = tsv.read_text(encoding="utf-8").splitlines()
        header = lines[0].split("\t")
        for line in lines[1:]:
            if not line.strip():
                continue
            row = dict(zip(header, line.split("\t")))
            scenes = set()
            for token in re.split(r"[,\s]+", row.get("scenes", "")):
                if token:
                    scenes |= shared.get(token, {token})
            files.append((row["name"], row["kind"], scenes))
    return files


def scene_log(text):
    """[(frame, scene)] from the runner's scene lines."""
    return [(int(m.group(2)), m.group(1)) for m in re.finditer(r"^runner: scene (\S+) at frame (\d+)$", text, re.M)]


def make_tour(game, work):
    tour = work / "tour.replay"
    out = subprocess.run([game, "--headless", "--size", SIZE, "--seed", SEED, "--resources", str(RESOURCES),
                          "--tour", "--record", str(tour)], capture_output=True, text=True, timeout=TIME_LIMIT * 2)
    scenes = scene_log(out.stdout + out.stderr)
    if out.returncode != 0 or not scenes:
        sys.exit("content_faults: the tour on intact content failed:\n" + (out.stdout + out.stderr)[-2000:])
    return tour, scenes


def files_used(game, work, tour):
    """The content files the intact tour opens (from strace), or None without strace."""
    strace = shutil.which("strace")
    if not strace:
        return None
    trace = work / "tour.strace"
    subprocess.run([strace, "-f", "-qq", "-e", "trace=open,openat", "-o", str(trace), game, "--headless", "--size",
                    SIZE, "--seed", SEED, "--resources", str(RESOURCES), "--replay", str(tour)],
                   capture_output=True, timeout=TIME_LIMIT * 4)
    prefix = str(RESOURCES) + "/"
    used = set()
    for m in re.finditer(r'open(?:at)?\([^"]*"([^"]+)"', trace.read_bytes().decode("utf-8", "replace")):
        if m.group(1).startswith(prefix):
            used.add(m.group(1)[len(prefix):])
    return used


def frames_for(scenes_wanted, tour_scenes):
    """Frames to replay: to one second after the last visit of a wanted scene ended."""
    end = None
    for i, (frame, scene) in enumerate(tour_scenes):
        if scene in scenes_wanted and i + 1 < len(tour_scenes):
            end = tour_scenes[i + 1][0] + 60
    return end


def damage(original, target, fault, rng):
    data = original.read_bytes()
    if fault == "missing":
        return
    if fault == "half":
        target.write_bytes(data[: len(data) // 2])
    else:  # junk of the same size
        target.write_bytes(bytes(rng.getrandbits(8) for _ in range(len(data))))


def farm(folder, skip):
    """A content folder of links to every file but `skip`."""
    if folder.exists():
        shutil.rmtree(folder)
    folder.mkdir(parents=True)
    for entry in RESOURCES.iterdir():
        if entry.name != skip:
            os.symlink(entry, folder / entry.name)


def run_case(game, work, tour, tour_scenes, name, kind, scenes, fault, used):
    case = work / "cases" / f"{fault}_{re.sub(r'[^A-Za-z0-9]', '_', name)}"
    folder = case / "Resources"
    farm(folder, name)
    damage(RESOURCES / name, folder / name, fault, random.Random(name + fault))
    frames = frames_for(scenes, tour_scenes)
    problems = []
    if frames is None:
        return name, fault, [f"the tour never leaves a scene of {sorted(scenes)}"], 0.0
    # The tour's touches up to the end of the visit, then the back key: a scene the damage
    # has made unfinishable must still let the child out.
    replay = case / "replay.txt"
    kept = [line for line in tour.read_text(encoding="utf-8").splitlines()
            if line.strip() and not line.startswith("#") and int(line.split()[0]) < frames]
    replay.write_text("\n".join(kept + [f"{frames} back"]) + "\n", encoding="utf-8")
    frames += 120
    command = [game, "--headless", "--size", SIZE, "--seed", SEED, "--resources", str(folder),
               "--replay", str(replay), "--frames", str(frames)]
    start = time.monotonic()
    try:
        out = subprocess.run(command, capture_output=True, timeout=TIME_LIMIT)
        log = (out.stdout + out.stderr).decode("utf-8", "replace")
        status = out.returncode
    except subprocess.TimeoutExpired as e:  # killed with SIGKILL: a hang may ignore SIGTERM
        log = ((e.stdout or b"") + (e.stderr or b"")).decode("utf-8", "replace")
        status = None
        problems.append(f"hangs: no end after {TIME_LIMIT} s")
    seconds = time.monotonic() - start
    (case / "run.log").write_text(log[-200000:], encoding="utf-8")
    if status is not None and status != 0:
        problems.append(f"exit status {status}" + (" (a signal)" if status < 0 else ""))
    if re.search(r"runtime error|AddressSanitizer|LeakSanitizer", log):
        problems.append("sanitizer report")
    naming = [line for line in log.splitlines() if name in line and not line.startswith("runner: ")]
    notes = []
    if not naming and used and kind == "sound" and fault == "half":
        # MP3 frames stand alone: the decoder plays the half that is there and has
        # nothing to report.
        notes.append("plays the half that is there, without a log line")
    elif not naming and used:
        problems.append("no log line names it")
    elif len(naming) > MAX_LINES_NAMING:
        problems.append(f"{len(naming)} log lines name it (a flood)")
    seen = scene_log(log)
    entered = [i for i, (_, s) in enumerate(seen) if s in scenes]
    if not entered:
        problems.append(f"no scene of {sorted(scenes)} was reached (scenes: {[s for _, s in seen]})")
    elif entered[0] + 1 >= len(seen):
        problems.append(f"{seen[entered[0]][1]} was reached but never left")
    if not problems:
        shutil.rmtree(case, ignore_errors=True)
    return name, fault, problems, notes, seconds


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("work")
    parser.add_argument("--all", action="store_true")
    parser.add_argument("--slice", type=int, default=6)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--faults", default="missing,half,junk")
    parser.add_argument("--only", help="a comma-separated list of file names")
    args = parser.parse_args()

    work = Path(args.work)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    files = read_names(components(activity_scenes(args.game)))
    missing_from_disk = [n for n, _, _ in files if not (RESOURCES / n).exists()]
    if missing_from_disk:
        sys.exit(f"content_faults: in the names list but not in Resources: {missing_from_disk}")

    start = time.monotonic()
    tour, tour_scenes = make_tour(args.game, work)
    used = files_used(args.game, work, tour)
    if used is None:
        print("content_faults: no strace: every file is taken as used by the tour")
    else:
        unused = sorted(n for n, _, _ in files if n not in used)
        print(f"content_faults: the tour opens {len(files) - len(unused)} of the {len(files)} listed files; "
              f"not opened (their faults cannot show): {', '.join(unused) or 'none'}")

    if args.only:
        wanted = set(args.only.split(","))
        chosen = [f for f in files if f[0] in wanted]
    elif args.all:
        chosen = files
    else:
        files = [f for f in files if used is None or f[0] in used]
        # Every kind at least once, then the rest of the slice from all files; the day
        # turns the choice so that CI runs cover every file over time.
        rotation = int(os.environ.get("BABY_FAULT_ROTATION", str(int(time.time() // 86400))))
        rng = random.Random(rotation)
        by_kind = {}
        for f in files:
            by_kind.setdefault(f[1], []).append(f)
        # The skeleton and its atlas count as one kind: one of the two each time.
        by_kind.setdefault("skeleton", []).extend(by_kind.pop("atlas", []))
        chosen = [rng.choice(group) for _, group in sorted(by_kind.items())]
        rest = [f for f in files if f not in chosen]
        chosen += rng.sample(rest, max(0, min(len(rest), args.slice - len(chosen))))
        print(f"content_faults: rotation {rotation}: {', '.join(f[0] for f in chosen)}")

    faults = args.faults.split(",")
    cases = [(n, k, s, fault) for n, k, s in chosen for fault in faults]
    failures = []
    cpu = 0.0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(run_case, args.game, work, tour, tour_scenes, n, k, s, fault, used is None or n in used)
                   for n, k, s, fault in cases]
        for future in concurrent.futures.as_completed(futures):
            name, fault, problems, notes, seconds = future.result()
            cpu += seconds
            for note in notes:
                print(f"note: {name} ({fault}): {note}")
            if problems:
                failures.append(f"{name} ({fault}): " + "; ".join(problems))
    print(f"content_faults: {len(cases)} cases ({len(chosen)} files x {len(faults)} faults) in "
          f"{time.monotonic() - start:.0f} s, {cpu:.0f} s of runs; work in {work}")
    for line in sorted(failures):
        print("FAULT: " + line)
    if failures:
        print(f"content_faults: {len(failures)} of {len(cases)} cases failed; logs under {work}/cases")
        return 1
    print("content_faults: every case passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
