"""Draw what the particle descriptions look like, to check them by eye.

    /usr/bin/python3 tools/content/particles/preview.py [--res Resources] [--out build/particles.png]

Simulates every description in gravity mode the way the loader reads them
(explicit emissionRate first, else maxParticles / particleLifespan; colour
and size linear over life; texture tinted by the colour) at a few moments
after it starts, each at the place a scene puts it, on a 768 x 1024 frame.
A seeded random source keeps the picture the same from run to run.
"""
import argparse
import math
import os
import plistlib
import random

from PIL import Image, ImageDraw

# (file, where the scene puts it, node rotation in degrees clockwise, scale)
PLACES = [
    ("pop.plist", (384, 600), 0, 1.0),
    ("Complete_Particle.plist", (512, 1024), 0, 1.0),
    ("note_green.plist", (125, 290), 0, 1.0),
    ("note_pink.plist", (150, 290), 0, 1.0),
    ("note_lightBlue.plist", (175, 290), 0, 1.0),
    ("Play_btn_particale.plist", (380, 315), 0, 1.0),
    ("shower.plist", (635, 825), 45, 1.0),
    ("shower.plist", (96, 617), -45, 1.0),
    ("brush_bubble.plist", (384, 640), 0, 1.8),
]


def var(rng, base, v):
    return base + v * rng.uniform(-1.0, 1.0)


def simulate(d, seconds, rng, dt=1.0 / 60):
    """Live particles after `seconds`: list of (x, y, size, rot, rgba)."""
    life0 = d["particleLifespan"]
    rate = d.get("emissionRate", 0) or d["maxParticles"] / life0
    acc = 0.0
    t = 0.0
    parts = []
    while t < seconds:
        if d["duration"] < 0 or t < d["duration"]:
            acc += rate * dt
            while acc >= 1.0 and len(parts) < d["maxParticles"]:
                acc -= 1.0
                life = max(0.0, var(rng, life0, d["particleLifespanVariance"]))
                a = math.radians(var(rng, d["angle"], d["angleVariance"]))
                sp = var(rng, d["speed"], d["speedVariance"])
                s0 = max(0.0, var(rng, d["startParticleSize"], d["startParticleSizeVariance"]))
                s1 = s0 if d["finishParticleSize"] < 0 else max(
                    0.0, var(rng, d["finishParticleSize"], d["finishParticleSizeVariance"]))
                c0 = [min(1, max(0, var(rng, d["startColor" + k], d["startColorVariance" + k])))
                      for k in ("Red", "Green", "Blue", "Alpha")]
                c1 = [min(1, max(0, var(rng, d["finishColor" + k], d["finishColorVariance" + k])))
                      for k in ("Red", "Green", "Blue", "Alpha")]
                r0 = var(rng, d["rotationStart"], d["rotationStartVariance"])
                r1 = var(rng, d["rotationEnd"], d["rotationEndVariance"])
                parts.append({"p": [var(rng, 0, d["sourcePositionVariancex"]),
                                    var(rng, 0, d["sourcePositionVariancey"])],
                              "v": [math.cos(a) * sp, math.sin(a) * sp], "age": 0.0, "life": life,
                              "s": (s0, s1), "c": (c0, c1), "r": (r0, r1),
                              "rad": var(rng, d["radialAcceleration"], d["radialAccelVariance"]),
                              "tan": var(rng, d["tangentialAcceleration"], d["tangentialAccelVariance"])})
        for p in parts:
            x, y = p["p"]
            n = math.hypot(x, y)
            rx, ry = (x / n, y / n) if n > 0 else (0.0, 0.0)
            ax = rx * p["rad"] - ry * p["tan"] + d["gravityx"]
            ay = ry * p["rad"] + rx * p["tan"] + d["gravityy"]
            p["v"][0] += ax * dt
            p["v"][1] += ay * dt
            p["p"][0] += p["v"][0] * dt
            p["p"][1] += p["v"][1] * dt
            p["age"] += dt
        parts = [p for p in parts if p["age"] < p["life"]]
        t += dt
    out = []
    for p in parts:
        u = p["age"] / p["life"] if p["life"] else 1.0
        s = p["s"][0] + (p["s"][1] - p["s"][0]) * u
        c = [a + (b - a) * u for a, b in zip(*p["c"])]
        r = p["r"][0] + (p["r"][1] - p["r"][0]) * u
        out.append((p["p"][0], p["p"][1], s, r, c))
    return out


def draw(frame, texture, parts, origin, rot_deg, scale):
    th = math.radians(rot_deg)
    cos_t, sin_t = math.cos(th), math.sin(th)
    for x, y, size, rot, c in parts:
        # node rotation is clockwise on screen (y up)
        wx = origin[0] + scale * (x * cos_t + y * sin_t)
        wy = origin[1] + scale * (-x * sin_t + y * cos_t)
        px = max(1, int(size * scale))
        sp = texture.resize((px, px), Image.BILINEAR).rotate(-(rot + rot_deg), expand=True)
        r, g, b, a = sp.split()
        r = r.point(lambda v, k=c[0]: int(v * k))
        g = g.point(lambda v, k=c[1]: int(v * k))
        b = b.point(lambda v, k=c[2]: int(v * k))
        a = a.point(lambda v, k=c[3]: int(v * k))
        sp = Image.merge("RGBA", (r, g, b, a))
        frame.alpha_composite(sp, (int(wx - sp.width / 2), int(1024 - wy - sp.height / 2)))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.dirname(os.path.dirname(os.path.dirname(here)))
    ap = argparse.ArgumentParser()
    ap.add_argument("--res", default=os.path.join(repo, "Resources"))
    ap.add_argument("--out", default=os.path.join(repo, "build", "particles.png"))
    args = ap.parse_args()
    moments = (0.1, 0.5, 1.5, 3.0)
    sheet = Image.new("RGBA", (384 * len(moments), 512), (255, 255, 255, 255))
    for k, when in enumerate(moments):
        frame = Image.new("RGBA", (768, 1024), (200, 225, 245, 255))
        d0 = ImageDraw.Draw(frame)
        d0.text((20, 20), "t = %.1f s" % when, fill=(0, 0, 0, 255))
        rng = random.Random(7)
        for name, origin, rot, scale in PLACES:
            with open(os.path.join(args.res, name), "rb") as f:
                d = plistlib.load(f)
            tex = Image.open(os.path.join(args.res, d["textureFileName"])).convert("RGBA")
            draw(frame, tex, simulate(d, when, rng), origin, rot, scale)
        sheet.paste(frame.resize((384, 512), Image.LANCZOS), (384 * k, 0))
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    sheet.save(args.out)
    print(args.out)


if __name__ == "__main__":
    main()
