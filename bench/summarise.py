"""Prints the ratios of bench/run.sh's results against their hand-written limits."""
import json
import os
import sys


def load(path):
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        data = json.load(f)
    runs = {}
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        if b.get("error_occurred"):
            continue
        name = b["run_name"] if "run_name" in b else b["name"]
        name = name.replace("/real_time", "")
        runs[name] = b
    return runs


def ms(b):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["real_time"] * scale


def main(folder):
    sizes = [100, 300, 1000, 3000]
    engine = load(os.path.join(folder, "engine_frame.json"))
    if engine:
        print("\nEngine frame on the null renderer (time per frame; ratio to the flat loop; aim <= 1.5)")
        print(f"{'sprites':>8} {'frame':>10} {'flat':>10} {'ratio':>6} {'walk':>10} {'flat walk':>10} {'ratio':>6} {'cmds':>6} {'allocs':>7}")
        for n in sizes:
            e, f = engine.get(f"BM_EngineFrame/sprites:{n}"), engine.get(f"BM_FlatFrame/sprites:{n}")
            w, fw = engine.get(f"BM_BuildDrawList/sprites:{n}"), engine.get(f"BM_FlatBuild/sprites:{n}")
            if not (e and f and w and fw):
                continue
            print(f"{n:>8} {ms(e)*1000:>8.1f}us {ms(f)*1000:>8.1f}us {ms(e)/ms(f):>6.2f} "
                  f"{ms(w)*1000:>8.1f}us {ms(fw)*1000:>8.1f}us {ms(w)/ms(fw):>6.2f} "
                  f"{e['commands']:>6.0f} {e['allocs_per_frame']:>7.2f}")
    for label, file in (("software renderer", "sdl_software.json"), ("OpenGL under Xvfb", "sdl_opengl.json")):
        runs = load(os.path.join(folder, file))
        backends = sorted({k.split("/")[1] for k in runs})
        for backend in backends:
            print(f"\nSDL drawing, {label}, {backend} (ms per frame; ratio to the hand-written SDL loop; aim <= 1.1)")
            print(f"{'sprites':>8} {'engine':>9} {'hand':>9} {'ratio':>6} {'frame':>9} {'calls':>6} {'calls/quad':>10} "
                  f"{'allocs':>7} {'SDL allocs':>10}")
            for n in sizes:
                d, h, fr = (runs.get(f"{kind}/{backend}/sprites:{n}") for kind in ("BM_SdlDraw", "BM_HandSdl", "BM_SdlFrame"))
                if not (d and h):
                    continue
                frame = f"{ms(fr):>9.2f}" if fr else f"{'-':>9}"
                print(f"{n:>8} {ms(d):>9.2f} {ms(h):>9.2f} {ms(d)/ms(h):>6.2f} {frame} {d['draw_calls']:>6.0f} "
                      f"{d['calls_per_quad']:>10.2f} {d['allocs_per_frame']:>7.2f} {d['sdl_allocs_per_frame']:>10.0f}")

    bath = load(os.path.join(folder, "bath_bench.json"))
    bath.update(load(os.path.join(folder, "bath_opengl.json")))
    if bath:
        print("\nBath with the shower running and all foam shown (time per frame; ratio to the flat loop)")
        print(f"{'back-end':>9} {'frame':>11} {'flat':>11} {'ratio':>6} {'quads':>6} {'particles':>9} {'allocs':>7}")
        for backend in ("null", "software", "opengl"):
            e, f = bath.get(f"BM_BathFrame/{backend}"), bath.get(f"BM_FlatBathFrame/{backend}")
            if not (e and f):
                continue
            print(f"{backend:>9} {ms(e):>9.3f}ms {ms(f):>9.3f}ms {ms(e)/ms(f):>6.2f} {e['quads']:>6.0f} "
                  f"{e['particles']:>9.0f} {e['allocs_per_frame']:>7.2f}")
        walk = bath.get("BM_BathBuildDrawList/null")
        if walk:
            print(f"{'walk':>9} {ms(walk):>9.3f}ms (the tree walk into the draw list alone)")

    scenes = load(os.path.join(folder, "scenes_bench.json"))
    scenes.update(load(os.path.join(folder, "scenes_opengl.json")))
    if scenes:
        print("\nEvery scene, steady frame (null: update and draw list only; aims: null < 1 ms, software < 8 ms;"
              " worst frame of the first two seconds < 16.7 ms)")
        print("  (build: the frame that builds the scene; enter: the frame after; ahead: the scene before, while"
              " it decodes the next one's images; aim for all three < 16.7 ms)")
        print(f"{'scene':>16} {'back-end':>9} {'frame':>10} {'allocs':>7} {'build':>9} {'enter':>9} {'ahead':>9} "
              f"{'worst 2 s':>10} {'quads':>6}")
        names = sorted({k.split("/")[1] for k in scenes})
        for name in names:
            for backend in ("null", "software", "opengl"):
                b = scenes.get(f"BM_Scene/{name}/{backend}")
                if not b:
                    continue
                print(f"{name:>16} {backend:>9} {ms(b) * 1000:>8.0f}us {b['allocs_per_frame']:>7.2f} {b['build_ms']:>7.2f}ms "
                      f"{b.get('enter_ms', 0):>7.2f}ms {b.get('ahead_ms', 0):>7.2f}ms "
                      f"{b['worst_ms']:>8.2f}ms {b['quads']:>6.0f}")

        gles2_names = [n for n in names if scenes.get(f"BM_Scene/{n}/gles2_plain")]
        if gles2_names:
            print("\nGLES 2 on an EGL pbuffer, side by side in one run (plain: decoding each picture when the scene"
                  " asks for it, quads drawn whole; ahead: decoded ahead; trim: ahead, quads cut to their pictures)")
            print(f"{'scene':>16} {'build plain':>11} {'build ahead':>11} {'ratio':>6} {'enter plain':>11} "
                  f"{'enter ahead':>11} {'frame ahead':>11} {'frame trim':>10} {'ratio':>6}")
            for name in gles2_names:
                p, a, t = (scenes.get(f"BM_Scene/{name}/{v}") for v in ("gles2_plain", "gles2_ahead", "gles2"))
                if not (p and a and t):
                    continue
                print(f"{name:>16} {p['build_ms']:>9.2f}ms {a['build_ms']:>9.2f}ms {a['build_ms'] / p['build_ms']:>6.2f} "
                      f"{p['enter_ms']:>9.2f}ms {a['enter_ms']:>9.2f}ms {ms(a):>9.2f}ms {ms(t):>8.2f}ms "
                      f"{ms(t) / ms(a):>6.2f}")

    trips = load(os.path.join(folder, "roundtrip_bench.json"))
    if trips:
        print("\nMemory after round trips main screen -> activity -> main screen (MB; aim: RSS after 100 / after 1 <= 1.05)")
        print(f"{'activity':>16} {'scene change':>12} {'RSS 1':>8} {'RSS 10':>8} {'RSS 100':>8} {'100/1':>6} "
              f"{'tex 1':>7} {'tex 100':>8} {'RSS vs kept':>11}")
        for name in sorted({k.split("/")[1] for k in trips}):
            kept = trips.get(f"BM_RoundTrips/{name}/kept/iterations:1")
            for mode in ("released", "kept"):
                b = trips.get(f"BM_RoundTrips/{name}/{mode}/iterations:1")
                if not b:
                    continue
                versus = f"{b['rss_mb_100'] / kept['rss_mb_100']:>11.2f}" if kept else f"{'-':>11}"
                print(f"{name:>16} {mode:>12} {b['rss_mb_1']:>8.1f} {b['rss_mb_10']:>8.1f} {b['rss_mb_100']:>8.1f} "
                      f"{b['rss_100_over_1']:>6.3f} {b['texture_mb_1']:>7.1f} {b['texture_mb_100']:>8.1f} {versus}")

    for file, label in (("skeleton_bench.json", "Baby skeleton"), ("particles_bench.json", "Particle systems")):
        runs = load(os.path.join(folder, file))
        if runs:
            print(f"\n{label} (time per call)")
            for name, b in sorted(runs.items()):
                print(f"  {name:<48} {ms(b) * 1000:>10.1f}us")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build/release/bench-results")
