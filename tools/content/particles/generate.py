"""Particle descriptions (Particle Designer property lists) and their textures.

    /usr/bin/python3 tools/content/particles/generate.py [--out Resources] [--only NAME]

Makes every row of tools/content/names/particles.tsv: the eight emitter
descriptions (kind particle) and the small textures they name (kind image).

How each emitter is used decides its settings:
- "pop.plist": the reward burst of ParticleSetup and the level tiles, placed
  on the item and restarted per tap: one short burst of bright stars.
- "Complete_Particle.plist": the full-screen celebration, placed at
  (512, 1024) on the top edge: 2.5 s of confetti raining over the width.
- "note_*.plist": three emitters beside the main screen's sound button,
  left running: a slow trickle of rising, fading music notes.
- "Play_btn_particale.plist": sparkles bursting out of the play button.
- "shower.plist": two emitters turned +-45 degrees at the shower head, left
  running while the shower is on: a steady downward spray of drops.
- "brush_bubble.plist": foam at the baby's mouth while brushing; the node is
  scaled 3 inside a skeleton scaled 0.6, so sizes and speeds are small.

Bursts carry an explicit emissionRate (it wins over maxParticles/lifespan);
continuous emitters carry the same rate that rule would give, so both ways
of reading them agree.  Textures are white or light where the emitter tints
them (stars, confetti, sparkles) and fully coloured where it does not.
"""
import os
import plistlib
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

from common import raster, runner, style, svg  # noqa: E402

OUT = style.OUTLINE

# Every key the loader reads, with the value an emitter gets unless it says
# otherwise (gravity mode, normal alpha blending, opaque white).
DEFAULTS = {
    "emitterType": 0,
    "maxParticles": 50,
    "duration": -1.0,
    "emissionRate": 0.0,
    "particleLifespan": 1.0, "particleLifespanVariance": 0.0,
    "angle": 90.0, "angleVariance": 0.0,
    "speed": 0.0, "speedVariance": 0.0,
    "gravityx": 0.0, "gravityy": 0.0,
    "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
    "maxRadius": 0.0, "maxRadiusVariance": 0.0,
    "minRadius": 0.0, "minRadiusVariance": 0.0,
    "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
    "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
    "startParticleSize": 32.0, "startParticleSizeVariance": 0.0,
    "finishParticleSize": -1.0, "finishParticleSizeVariance": 0.0,
    "rotationStart": 0.0, "rotationStartVariance": 0.0,
    "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0, "startColorAlpha": 1.0,
    "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0,
    "startColorVarianceBlue": 0.0, "startColorVarianceAlpha": 0.0,
    "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0, "finishColorAlpha": 1.0,
    "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0,
    "finishColorVarianceBlue": 0.0, "finishColorVarianceAlpha": 0.0,
    "blendFuncSource": 770, "blendFuncDestination": 771,
    "textureFileName": "",
    "textureImageData": "",
}

INT_KEYS = {"emitterType", "maxParticles", "blendFuncSource", "blendFuncDestination"}


def colour(prefix, r, g, b, a=1.0):
    return {prefix + "Red": r, prefix + "Green": g, prefix + "Blue": b, prefix + "Alpha": a}


def continuous(max_particles, life):
    """Keys of an endless emitter keeping about max_particles alive."""
    return {"duration": -1.0, "maxParticles": max_particles, "particleLifespan": life,
            "emissionRate": round(max_particles / float(life), 4)}


EMITTERS = {
    "pop.plist": dict(
        textureFileName="particle_star.png",
        maxParticles=36, duration=0.12, emissionRate=300.0,
        particleLifespan=0.8, particleLifespanVariance=0.25,
        angle=90.0, angleVariance=180.0, speed=260.0, speedVariance=90.0,
        gravityy=-450.0, radialAcceleration=-80.0,
        sourcePositionVariancex=8.0, sourcePositionVariancey=8.0,
        startParticleSize=34.0, startParticleSizeVariance=12.0,
        finishParticleSize=10.0, finishParticleSizeVariance=4.0,
        rotationStartVariance=180.0, rotationEnd=180.0, rotationEndVariance=180.0,
        **colour("startColor", 1.0, 0.75, 0.55), **colour("startColorVariance", 0.0, 0.25, 0.45, 0.0),
        **colour("finishColor", 1.0, 0.75, 0.55, 0.0),
        **colour("finishColorVariance", 0.0, 0.25, 0.45, 0.0)),
    "Complete_Particle.plist": dict(
        textureFileName="particle_confetti.png",
        maxParticles=360, duration=2.5, emissionRate=110.0,
        particleLifespan=3.2, particleLifespanVariance=0.6,
        angle=270.0, angleVariance=25.0, speed=140.0, speedVariance=60.0,
        gravityy=-160.0, tangentialAccelVariance=30.0,
        sourcePositionVariancex=540.0, sourcePositionVariancey=10.0,
        startParticleSize=30.0, startParticleSizeVariance=10.0,
        rotationStartVariance=180.0, rotationEndVariance=540.0,
        **colour("startColor", 0.75, 0.75, 0.75), **colour("startColorVariance", 0.25, 0.25, 0.25, 0.0),
        **colour("finishColor", 0.75, 0.75, 0.75, 0.8),
        **colour("finishColorVariance", 0.25, 0.25, 0.25, 0.0)),
    "Play_btn_particale.plist": dict(
        textureFileName="particle_sparkle.png",
        maxParticles=40, duration=0.15, emissionRate=270.0,
        particleLifespan=0.7, particleLifespanVariance=0.2,
        angle=90.0, angleVariance=180.0, speed=320.0, speedVariance=80.0,
        radialAcceleration=-200.0,
        sourcePositionVariancex=60.0, sourcePositionVariancey=30.0,
        startParticleSize=40.0, startParticleSizeVariance=14.0,
        finishParticleSize=8.0, finishParticleSizeVariance=4.0,
        rotationStartVariance=45.0, rotationEnd=90.0, rotationEndVariance=45.0,
        **colour("startColor", 1.0, 0.9, 0.4), **colour("startColorVariance", 0.0, 0.1, 0.4, 0.0),
        **colour("finishColor", 1.0, 0.9, 0.6, 0.0)),
    "shower.plist": dict(
        textureFileName="particle_drop.png",
        angle=270.0, angleVariance=7.0, speed=420.0, speedVariance=60.0,
        gravityy=-300.0, particleLifespanVariance=0.15,
        sourcePositionVariancex=22.0, sourcePositionVariancey=3.0,
        startParticleSize=20.0, startParticleSizeVariance=6.0,
        finishParticleSize=14.0, finishParticleSizeVariance=4.0,
        **colour("startColor", 1.0, 1.0, 1.0, 0.95), **colour("finishColor", 1.0, 1.0, 1.0, 0.2),
        **continuous(70, 0.9)),
    "brush_bubble.plist": dict(
        textureFileName="particle_bubble.png",
        # Slow and without gravity, so the foam stays on the teeth instead of rising to
        # the nose; spread sideways across the mouth.
        angle=90.0, angleVariance=70.0, speed=6.0, speedVariance=4.0,
        gravityy=0.0, particleLifespanVariance=0.3,
        sourcePositionVariancex=20.0, sourcePositionVariancey=5.0,
        startParticleSize=12.0, startParticleSizeVariance=5.0,
        finishParticleSize=18.0, finishParticleSizeVariance=5.0,
        **colour("startColor", 1.0, 1.0, 1.0, 0.95), **colour("finishColor", 1.0, 1.0, 1.0, 0.35),
        **continuous(28, 0.9)),
}

for _n, _tex in (("note_green.plist", "particle_note_green.png"),
                 ("note_pink.plist", "particle_note_pink.png"),
                 ("note_lightBlue.plist", "particle_note_lightBlue.png")):
    EMITTERS[_n] = dict(
        textureFileName=_tex,
        angle=90.0, angleVariance=35.0, speed=55.0, speedVariance=20.0,
        gravityy=15.0, particleLifespanVariance=0.5,
        sourcePositionVariancex=12.0, sourcePositionVariancey=6.0,
        startParticleSize=34.0, startParticleSizeVariance=8.0,
        finishParticleSize=44.0, finishParticleSizeVariance=8.0,
        rotationStart=-15.0, rotationStartVariance=15.0, rotationEnd=15.0, rotationEndVariance=15.0,
        **colour("finishColor", 1.0, 1.0, 1.0, 0.0),
        **continuous(5, 2.2))


def description(name):
    d = dict(DEFAULTS)
    d.update(EMITTERS[name])
    unknown = set(d) - set(DEFAULTS)
    if unknown:
        raise KeyError("%s: unknown keys %s" % (name, sorted(unknown)))
    for k, v in d.items():
        if k in INT_KEYS:
            d[k] = int(v)
        elif not isinstance(v, str):
            d[k] = float(v)
    return d


def plist_bytes(name):
    return plistlib.dumps(description(name), fmt=plistlib.FMT_XML, sort_keys=True)


# ------------------------------------------------------------------ textures

def star_svg(w, h):
    cx, cy = w / 2.0, h / 2.0 + 2
    body = [svg.star(cx, cy, w / 2.0 - svg.PAD - 1, w / 4.6, "#ffffff", 5),
            svg.highlight(cx - w * 0.1, cy - h * 0.12, w * 0.07, h * 0.05)]
    return svg.doc(w, h, body)


def sparkle_svg(w, h):
    cx, cy = w / 2.0, h / 2.0
    r = w / 2.0 - svg.PAD - 1
    k = r * 0.22
    d = ("M %g %g Q %g %g %g %g Q %g %g %g %g Q %g %g %g %g Q %g %g %g %g Z"
         % (cx, cy - r, cx + k, cy - k, cx + r, cy, cx + k, cy + k, cx, cy + r,
            cx - k, cy + k, cx - r, cy, cx - k, cy - k, cx, cy - r))
    return svg.doc(w, h, [svg.path(d, "#ffffff"), svg.circle(cx, cy, r * 0.12, "#ffffff", stroke=None)])


def confetti_svg(w, h):
    # a small paper strip, slightly bent, inside a square so it never stretches
    body = [svg.group([svg.rect(w * 0.18, h * 0.34, w * 0.64, h * 0.32, "#ffffff", r=4),
                       svg.line(w * 0.36, h * 0.36, w * 0.36, h * 0.64, stroke=style.tint(OUT, 0.55),
                                sw=style.DETAIL)],
                      transform="rotate(-18 %g %g)" % (w / 2.0, h / 2.0))]
    return svg.doc(w, h, body)


def note_svg(fill):
    def draw(w, h):
        # an eighth note: head low left, stem up, flag to the right
        hx, hy = w * 0.36, h * 0.72
        body = [svg.path("M %g %g L %g %g Q %g %g %g %g Q %g %g %g %g L %g %g Z"
                         % (w * 0.48, h * 0.70, w * 0.48, h * 0.12, w * 0.60, h * 0.22, w * 0.78, h * 0.30,
                            w * 0.86, h * 0.40, w * 0.76, h * 0.50, w * 0.56, h * 0.70), fill),
                svg.ellipse(hx, hy, w * 0.2, h * 0.15, fill, transform="rotate(-20 %g %g)" % (hx, hy)),
                svg.highlight(hx - w * 0.06, hy - h * 0.05, w * 0.06, h * 0.035)]
        return svg.doc(w, h, body)
    return draw


def drop_svg(w, h):
    cx = w / 2.0
    top, bot = h * 0.1, h * 0.9
    r = w * 0.3
    d = ("M %g %g C %g %g %g %g %g %g A %g %g 0 1 1 %g %g C %g %g %g %g %g %g Z"
         % (cx, top, cx + r * 0.3, h * 0.35, cx + r, h * 0.5, cx + r, bot - r,
            r, r, cx - r, bot - r, cx - r, h * 0.5, cx - r * 0.3, h * 0.35, cx, top))
    return svg.doc(w, h, [svg.path(d, style.c("sky")),
                          svg.highlight(cx - r * 0.4, bot - r * 1.1, r * 0.22, r * 0.35)])


def bubble_svg(w, h):
    cx, cy = w / 2.0, h / 2.0
    r = w / 2.0 - svg.PAD - 1
    return svg.doc(w, h, [svg.circle(cx, cy, r, style.tint(style.c("sky"), 0.6), fill_opacity=0.7),
                          svg.circle(cx + r * 0.15, cy + r * 0.2, r * 0.55, "#ffffff", stroke=None,
                                     opacity=0.35),
                          svg.highlight(cx - r * 0.35, cy - r * 0.38, r * 0.22, r * 0.15)])


TEXTURES = {
    "particle_star.png": star_svg,
    "particle_sparkle.png": sparkle_svg,
    "particle_confetti.png": confetti_svg,
    "particle_note_green.png": note_svg(style.c("green")),
    "particle_note_pink.png": note_svg(style.c("pink")),
    "particle_note_lightBlue.png": note_svg(style.c("sky")),
    "particle_drop.png": drop_svg,
    "particle_bubble.png": bubble_svg,
}


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def generate(out_dir, rows):
    missing = []
    for row in rows:
        name = row["name"]
        path = os.path.join(out_dir, name)
        try:
            if row["kind"] == "particle":
                write_if_changed(path, plist_bytes(name))
            elif row["kind"] == "image":
                w, h = row["width"], row["height"]
                raster.write_svg_png(TEXTURES[name](w, h), w, h, path, colors=None)
            else:
                missing.append(name)
        except Exception as e:  # report by name, go on with the rest
            print("particles: %s: %s: %s" % (name, type(e).__name__, e), file=sys.stderr)
            missing.append(name)
    return missing


if __name__ == "__main__":
    runner.main(generate, "particles.tsv")
