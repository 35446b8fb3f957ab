#!/usr/bin/env python3
"""Start-up of the game against the least an SDL program does to present one frame.

Runs the two programs in turn (A B A B ...), each headless on SDL's dummy drivers, and
takes from every run:
  - launch to the first presented frame: the CLOCK_MONOTONIC time just before the launch,
    against the time the program prints after its first present (BABY_STARTUP_CLOCK);
  - the whole process: launch to reaped, wall time and CPU (user + system).
Prints the medians and the median of the pair-by-pair ratios game / yardstick.

Usage: bench/startup.py [--runs N] [--game CMD] [--yardstick CMD]
(defaults: the release build's baby_game --headless --frames 1 and bench/minimal_sdl).
"""

import argparse
import os
import shlex
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.path.join(ROOT, "build/release/proj.linux/baby_game") + " --headless --frames 1"
YARDSTICK = os.path.join(ROOT, "build/release/bench/minimal_sdl")


def run_once(argv, env):
    """(launch to first present, whole wall, whole cpu), in milliseconds."""
    start = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
    child = subprocess.Popen(argv, env=env, cwd=ROOT, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    err = child.stderr.read()
    _, status, usage = os.wait4(child.pid, 0)
    end = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"startup: {argv[0]} exited with {child.returncode}: {err.decode(errors='replace')[-400:]}")
    present = None
    for line in err.decode(errors="replace").splitlines():
        if line.startswith("first present: CLOCK_MONOTONIC "):
            seconds, _, fraction = line.split()[-1].partition(".")
            present = int(seconds) * 1_000_000_000 + int(fraction.ljust(9, "0")[:9])
            break
    if present is None:
        sys.exit(f"startup: {argv[0]} printed no first-present line")
    cpu = (usage.ru_utime + usage.ru_stime) * 1000.0
    return (present - start) / 1e6, (end - start) / 1e6, cpu


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=21, help="counted runs of each (21)")
    parser.add_argument("--warmup", type=int, default=2, help="uncounted runs of each first (2)")
    parser.add_argument("--game", default=GAME, help="command A")
    parser.add_argument("--yardstick", default=YARDSTICK, help="command B")
    args = parser.parse_args()

    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy", BABY_STARTUP_CLOCK="1")
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    commands = [shlex.split(args.game), shlex.split(args.yardstick)]
    for _ in range(args.warmup):
        for argv in commands:
            run_once(argv, env)
    runs = [[], []]
    for _ in range(args.runs):
        for i, argv in enumerate(commands):
            runs[i].append(run_once(argv, env))

    names = ["launch to first present", "whole process, wall", "whole process, cpu"]
    print(f"start-up, {args.runs} runs each in turn; A = {args.game}; B = {args.yardstick}")
    print(f"{'':26}{'A ms':>9}{'B ms':>9}{'A/B':>8}  (medians; A/B pair by pair)")
    for k, name in enumerate(names):
        a = [r[k] for r in runs[0]]
        b = [r[k] for r in runs[1]]
        ratios = [x / y for x, y in zip(a, b) if y > 0]
        print(f"{name:26}{statistics.median(a):9.1f}{statistics.median(b):9.1f}{statistics.median(ratios):8.2f}")


if __name__ == "__main__":
    main()
