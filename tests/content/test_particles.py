"""Every particle description parses as the loader reads it, names a texture
that exists, and its emitter behaves as its scene uses it (bursts are short,
the celebration rains over the whole screen, the continuous ones go on).

Run from the repository root:
    /usr/bin/python3 -m unittest discover -s tests/content
"""
import math
import os
import plistlib
import sys
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(REPO, "tools", "content"))

from common import names  # noqa: E402

RESOURCES = os.path.join(REPO, "Resources")
ROWS = names.load("particles.tsv")
DESCRIPTIONS = ["pop.plist", "Complete_Particle.plist", "note_green.plist", "note_pink.plist",
                "note_lightBlue.plist", "Play_btn_particale.plist", "shower.plist",
                "brush_bubble.plist"]

NUMERIC_KEYS = [
    "emitterType", "maxParticles", "duration", "particleLifespan", "particleLifespanVariance",
    "angle", "angleVariance", "startParticleSize", "startParticleSizeVariance",
    "finishParticleSize", "finishParticleSizeVariance", "rotationStart", "rotationStartVariance",
    "rotationEnd", "rotationEndVariance", "sourcePositionVariancex", "sourcePositionVariancey",
    "blendFuncSource", "blendFuncDestination",
    "speed", "speedVariance", "gravityx", "gravityy", "radialAcceleration", "radialAccelVariance",
    "tangentialAcceleration", "tangentialAccelVariance",
] + ["%sColor%s%s" % (w, v, c) for w in ("start", "finish") for v in ("", "Variance")
     for c in ("Red", "Green", "Blue", "Alpha")]
GL_BLEND = {0, 1, 768, 769, 770, 771, 772, 773, 774, 775}


def load(name):
    with open(os.path.join(RESOURCES, name), "rb") as f:
        return plistlib.load(f)


def rate(d):
    """Particles per second as the loader reads it: an explicit rate wins."""
    return d.get("emissionRate", 0) or d["maxParticles"] / d["particleLifespan"]


def drop_over_life(d):
    """How far a particle of average settings moves down over its life."""
    t = d["particleLifespan"]
    vy = d["speed"] * math.sin(math.radians(d["angle"]))
    return -(vy * t + 0.5 * d["gravityy"] * t * t)


class ParticleDescriptionTest(unittest.TestCase):
    def test_names_list_has_every_description_and_its_textures(self):
        listed = {r["name"]: r for r in ROWS}
        self.assertEqual(sorted(n for n, r in listed.items() if r["kind"] == "particle"),
                         sorted(DESCRIPTIONS))
        for r in ROWS:
            with self.subTest(r["name"]):
                self.assertIn(r["kind"], ("particle", "image"))
                self.assertTrue(r["what"].strip() and r["scenes"].strip())
                if r["kind"] == "image":
                    self.assertTrue(r["name"].endswith(".png"))
                    self.assertTrue(r["width"] and r["height"])

    def test_descriptions_parse_with_the_keys_the_loader_reads(self):
        for name in DESCRIPTIONS:
            with self.subTest(name):
                with open(os.path.join(RESOURCES, name), "rb") as f:
                    head = f.read(300)
                self.assertTrue(head.startswith(b'<?xml version="1.0" encoding="UTF-8"?>'))
                self.assertIn(b"<!DOCTYPE plist PUBLIC", head)
                d = load(name)
                for key in NUMERIC_KEYS:
                    self.assertIn(key, d)
                    v = d[key]
                    self.assertTrue(isinstance(v, (int, float)) and not isinstance(v, bool), key)
                    self.assertTrue(math.isfinite(v), key)
                self.assertEqual(d["emitterType"], 0)  # gravity mode
                self.assertGreater(d["particleLifespan"], 0)  # the loader refuses 0
                self.assertGreater(d["maxParticles"], 0)
                self.assertIn(d["blendFuncSource"], GL_BLEND)
                self.assertIn(d["blendFuncDestination"], GL_BLEND)
                for key in NUMERIC_KEYS:
                    if "Color" in key and "Variance" not in key:
                        self.assertTrue(0.0 <= d[key] <= 1.0, key)
                self.assertEqual(d.get("textureImageData", ""), "")

    def test_every_texture_exists_is_listed_and_decodes_at_its_size(self):
        from PIL import Image
        listed = {r["name"]: r for r in names.load_all()}
        for name in DESCRIPTIONS:
            with self.subTest(name):
                tex = load(name)["textureFileName"]
                self.assertIn(tex, listed, "texture %r is not in the names list" % tex)
                self.assertEqual(listed[tex]["kind"], "image")
                path = os.path.join(RESOURCES, tex)
                self.assertTrue(os.path.exists(path), "%r missing" % tex)
                with Image.open(path) as im:
                    im.load()
                    self.assertEqual(im.size, (listed[tex]["width"], listed[tex]["height"]))
                    self.assertEqual(im.size[0], im.size[1], "particle quads are square")
                    alpha = im.convert("RGBA").getchannel("A")
                    self.assertEqual(alpha.getextrema()[0], 0, "needs a transparent surround")
                    self.assertEqual(alpha.getextrema()[1], 255)

    def test_bursts_are_short_and_full(self):
        # (name, longest emission in s, fewest particles it must throw)
        for name, longest, fewest in (("pop.plist", 0.5, 20), ("Play_btn_particale.plist", 0.5, 20),
                                      ("Complete_Particle.plist", 3.0, 150)):
            with self.subTest(name):
                d = load(name)
                self.assertGreater(d["duration"], 0)
                self.assertLessEqual(d["duration"], longest)
                self.assertGreaterEqual(min(d["maxParticles"], rate(d) * d["duration"]), fewest)
        self.assertGreaterEqual(load("Complete_Particle.plist")["duration"], 2.0)
        # a local pop is gone within a second or so
        d = load("pop.plist")
        self.assertLessEqual(d["duration"] + d["particleLifespan"] + d["particleLifespanVariance"], 1.5)

    def test_continuous_emitters_never_stop(self):
        for name in ("note_green.plist", "note_pink.plist", "note_lightBlue.plist",
                     "shower.plist", "brush_bubble.plist"):
            with self.subTest(name):
                d = load(name)
                self.assertEqual(d["duration"], -1)
                self.assertGreater(rate(d), 0)
                # both readings of the rate agree, so no loader rule starves it
                self.assertAlmostEqual(rate(d), d["maxParticles"] / d["particleLifespan"], places=2)

    def test_confetti_rains_over_the_whole_screen_from_the_top_edge(self):
        d = load("Complete_Particle.plist")
        x = 512  # the celebration is placed at half the window height, on the top edge
        self.assertLessEqual(x - d["sourcePositionVariancex"], 0)
        self.assertGreaterEqual(x + d["sourcePositionVariancex"], 768)
        self.assertGreaterEqual(drop_over_life(d), 1024 * 0.9)

    def test_directions_fit_the_scenes(self):
        shower = load("shower.plist")
        self.assertLess(math.sin(math.radians(shower["angle"])), -0.95)  # straight down
        self.assertGreaterEqual(drop_over_life(shower), 300)  # reaches the baby from the head
        for name in ("note_green.plist", "note_pink.plist", "note_lightBlue.plist",
                     "brush_bubble.plist"):
            with self.subTest(name):
                d = load(name)
                self.assertGreater(math.sin(math.radians(d["angle"])), 0.5)  # rises
                self.assertLess(d["finishColorAlpha"], d["startColorAlpha"])  # fades away
        # the brushing foam stays on the teeth: it rises less than the mouth is wide
        # (about 15 units in the node, scaled 3 inside a skeleton scaled 0.6)
        foam = load("brush_bubble.plist")
        life = foam["particleLifespan"] + foam["particleLifespanVariance"]
        rise = (foam["speed"] + foam["speedVariance"]) * life + 0.5 * foam["gravityy"] * life * life
        self.assertLessEqual(rise, 15)


if __name__ == "__main__":
    unittest.main()
