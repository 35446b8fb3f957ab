"""The baby's pictures, one per atlas region, drawn in skeleton units (y up).

Each part is drawn around the origin of the bone it hangs on, so a part's
coordinates are bone-local; `bbox` is (left, bottom, right, top) in those
units.  Pairs (arms, legs, eyes, brows) are drawn for the baby's right side
(the viewer's right) and mirrored for the left by the skeleton.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from common import style, svg  # noqa: E402

c = style.c
OUT = style.OUTLINE
SW = style.STROKE
DARK_MOUTH = "#8c2f45"
FOOD = "#e8a33c"
FOOD_DARK = "#b9762a"

# Where each bone sits in the setup pose (skeleton units, y up). Every bone has rotation
# 0 in the setup pose, so a part drawn in skeleton units becomes bone-local by
# subtracting the bone's position.
BONE_WORLD = {
    "root": (0, 0),
    "leg_r": (95, 95), "foot_r": (215, 40),
    "hip": (5, 120), "torso": (5, 160),
    "arm_r": (150, 400), "forearm_r": (220, 300), "hand_r": (258, 210),
    "head": (10, 410), "hair": (8, 810),
    "eye_r": (105, 575), "brow_r": (105, 655), "mouth": (10, 453), "tear_r": (105, 535),
    "zzz": (200, 850),
}


def _flip(body, bone):
    """Wrap skeleton-unit drawing so it lands bone-local."""
    bx, by = BONE_WORLD[bone]
    return svg.group(body, transform="translate(%g %g)" % (-bx, -by))


def capsule(x1, y1, x2, y2, width, fill):
    """A limb: a thick round-capped line with the game's outline around it."""
    return "\n".join([
        svg.line(x1, y1, x2, y2, stroke=OUT, sw=width + 2 * SW),
        svg.line(x1, y1, x2, y2, stroke=fill, sw=width),
    ])


def ellipse_points(cx, cy, rx, ry, n=28, lower_wide=0.0):
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        s = math.sin(t)
        wide = 1.0 + (lower_wide if s < 0 else 0.0) * (-s)
        pts.append((cx + rx * math.cos(t) * wide, cy + ry * s))
    return pts


def head():
    skin, shade = c("skin"), c("skin_shade")
    body = [
        # ears behind the face
        svg.circle(-236, 610, 44, skin),
        svg.path("M-250,630 Q-262,610 -248,588", None, sw=4),
        svg.circle(286, 610, 44, skin),
        svg.path("M300,630 Q312,610 298,588", None, sw=4),
        # the big round face, chubbier towards the cheeks
        svg.blob(ellipse_points(25, 622, 258, 256, 32, lower_wide=0.05), skin),
        svg.highlight(-90, 770, 60, 28, rot=-25, opacity=0.35),
        # nose
        svg.ellipse(10, 490, 21, 15, shade, sw=4),
        svg.ellipse(4, 494, 6, 4, "#ffffff", stroke=None, opacity=0.7),
    ]
    return _flip(body, "head"), (-300 - 10, 345 - 410, 345 - 10, 890 - 410)


def hair():
    pts = [(-112, 800), (-100, 846), (-58, 878), (0, 893), (62, 892), (112, 866), (130, 818),
           (98, 832), (60, 846), (18, 842), (-30, 836), (-74, 820)]
    body = [
        svg.blob(pts, c("hair")),
        svg.path("M30,882 C20,910 60,925 70,905 C78,890 56,884 52,896", None, stroke=OUT, sw=SW + 6),
        svg.path("M30,882 C20,910 60,925 70,905 C78,890 56,884 52,896", None, stroke=c("hair"), sw=6),
        svg.path("M-60,850 Q-20,868 20,860", None, stroke=c("hair_dark"), sw=4),
        svg.path("M40,866 Q80,862 104,842", None, stroke=c("hair_dark"), sw=4),
    ]
    return _flip(body, "hair"), (-125 - 8, 780 - 810, 145 - 8, 935 - 810)


EYE_BOX = (-46, -52, 46, 52)


def eye_open():
    return "\n".join([
        svg.ellipse(0, 0, 34, 41, c("eye")),
        svg.circle(10, 15, 11, "#ffffff", stroke=None),
        svg.circle(-10, -15, 6, "#ffffff", stroke=None),
    ]), EYE_BOX


def eye_closed():
    return "\n".join([
        svg.path("M-30,6 Q0,-20 30,6", None, sw=8),
        svg.line(-24, -2, -32, -12, sw=5), svg.line(0, -8, 0, -19, sw=5), svg.line(24, -2, 32, -12, sw=5),
    ]), EYE_BOX


def eye_happy():
    return svg.path("M-29,-10 Q0,30 29,-10", None, sw=9), EYE_BOX


def eye_squeeze():
    # Drawn for the right eye: it points towards the middle of the face.
    return svg.polyline([(24, 22), (-22, 0), (24, -22)], sw=9), EYE_BOX


BROW_BOX = (-42, -24, 42, 24)


def brow(kind):
    col = c("hair_dark")
    d = {"brow": "M-28,-4 Q0,12 28,-4",
         "brow_angry": "M-30,-14 Q0,-2 28,10",   # inner end (towards the middle) low
         "brow_sad": "M-28,12 Q0,6 28,-10"}[kind]  # inner end high
    return "\n".join([svg.path(d, None, stroke=OUT, sw=10 + 2), svg.path(d, None, stroke=col, sw=8)]), BROW_BOX


MOUTH_BOX = (-72, -56, 72, 46)


def tongue(cx, cy, rx, ry):
    return svg.ellipse(cx, cy, rx, ry, c("pink"), stroke=None)


def mouth(kind):
    if kind == "mouth_smile":
        return "\n".join([svg.path("M-34,8 Q0,-40 34,8 Q0,14 -34,8 Z", DARK_MOUTH, sw=6),
                          tongue(0, -16, 13, 6)]), MOUTH_BOX
    if kind == "mouth_open":
        return "\n".join([svg.path("M-44,12 Q0,-58 44,12 Q0,20 -44,12 Z", DARK_MOUTH),
                          tongue(0, -26, 20, 9)]), MOUTH_BOX
    if kind == "mouth_frown":
        return svg.path("M-34,-16 Q0,16 34,-16", None, sw=8), MOUTH_BOX
    if kind == "mouth_angry":
        return "\n".join([svg.path("M-42,10 Q0,22 42,10 Q34,-30 0,-32 Q-34,-30 -42,10 Z", DARK_MOUTH),
                          svg.rect(-26, 3, 52, 9, "#ffffff", r=3, sw=3)]), MOUTH_BOX
    if kind == "mouth_eat":
        return "\n".join([svg.ellipse(0, -6, 25, 30, DARK_MOUTH), tongue(0, -22, 14, 8)]), MOUTH_BOX
    if kind == "mouth_chew":
        return svg.path("M-32,0 Q-16,12 0,0 Q16,-12 32,0", None, sw=8), MOUTH_BOX
    if kind == "mouth_cry":
        return "\n".join([svg.path("M-50,16 Q0,26 50,16 Q40,-38 0,-46 Q-40,-38 -50,16 Z", DARK_MOUTH),
                          tongue(0, -30, 22, 10)]), MOUTH_BOX
    if kind == "mouth_sleep":
        return svg.ellipse(0, -4, 11, 9, DARK_MOUTH, sw=5), MOUTH_BOX
    if kind == "mouth_dirty":
        smudges = [svg.blob([(-78, 8), (-62, 30), (-40, 22), (-44, 2), (-62, -6)], FOOD, sw=4),
                   svg.blob([(40, -20), (62, -8), (80, -26), (66, -44), (46, -40)], FOOD, sw=4),
                   svg.blob([(-30, -36), (-8, -30), (6, -46), (-14, -58), (-32, -52)], FOOD, sw=4),
                   svg.circle(58, 24, 7, FOOD_DARK, sw=3), svg.circle(-82, -20, 6, FOOD_DARK, sw=3),
                   svg.circle(24, -50, 5, FOOD_DARK, sw=3), svg.circle(78, 6, 5, FOOD, sw=3)]
        return "\n".join(smudges + [svg.path("M-38,10 Q0,-26 38,10", None, sw=8)]), (-96, -70, 96, 46)
    raise KeyError(kind)


MOUTHS = ["mouth_smile", "mouth_open", "mouth_frown", "mouth_angry", "mouth_eat", "mouth_chew",
          "mouth_cry", "mouth_sleep", "mouth_dirty"]


def tear():
    d = "M0,30 C10,14 18,4 17,-8 A17,17 0 1,0 -17,-8 C-18,4 -10,14 0,30 Z"
    return "\n".join([svg.path(d, c("sky")), svg.ellipse(-6, -6, 5, 7, "#ffffff", stroke=None, opacity=0.8)]), (-26, -34, 26, 38)


def blush():
    return svg.ellipse(0, 0, 38, 24, c("cheek"), stroke=None), (-44, -30, 44, 30)


def zzz():
    def z(x, y, s):
        pts = [(x - s, y + s), (x + s, y + s), (x - s, y - s), (x + s, y - s)]
        return svg.polyline(pts, stroke=OUT, sw=13) + "\n" + svg.polyline(pts, stroke=c("purple"), sw=7)
    return "\n".join([z(0, 0, 18), z(40, 34, 14), z(72, 62, 10)]), (-30, -30, 92, 82)


def body():
    pts = [(5, 446), (-95, 438), (-148, 410), (-178, 350), (-190, 280), (-185, 210), (-160, 165), (-100, 142),
           (5, 134), (110, 142), (170, 165), (195, 210), (200, 280), (188, 350), (158, 410), (105, 438)]
    parts = [
        svg.blob(pts, c("skin")),
        svg.ellipse(-60, 360, 70, 30, "#ffffff", stroke=None, opacity=0.18),
        svg.path("M-16,236 Q-5,222 6,236", None, sw=4),  # belly button
        svg.path("M-60,420 Q5,400 70,420", None, stroke=c("skin_shade"), sw=6),  # under the chin
    ]
    return _flip(parts, "torso"), (-205 - 5, 124 - 160, 215 - 5, 458 - 160)


def diaper():
    d = ("M-170,212 L176,212 Q182,150 124,104 Q64,66 3,64 Q-58,66 -118,104 Q-176,150 -170,212 Z")
    dots = [svg.circle(x, y, 7, c("pink_light"), sw=3) for x, y in
            [(-110, 160), (-50, 120), (10, 160), (70, 118), (120, 162), (-30, 90), (40, 86)]]
    parts = [svg.path(d, "#ffffff"),
             svg.rect(-168, 188, 342, 24, c("sky"), r=10),
             svg.rect(-178, 164, 34, 30, c("yellow"), r=8),
             svg.rect(150, 164, 34, 30, c("yellow"), r=8)] + dots
    return _flip(parts, "hip"), (-190 - 5, 52 - 120, 196 - 5, 224 - 120)


def leg():
    pts = [(40, 182), (112, 192), (188, 168), (246, 122), (264, 72), (244, 40), (194, 44),
           (152, 78), (96, 100), (44, 116), (22, 150)]
    parts = [svg.blob(pts, c("skin")),
             svg.path("M196,124 Q214,112 226,94", None, stroke=c("skin_shade"), sw=5)]
    return _flip(parts, "leg_r"), (6 - 95, 24 - 95, 282 - 95, 206 - 95)


def foot():
    toes = [svg.circle(218 + 38 * math.cos(a), 48 + 36 * math.sin(a), 11, c("skin"))
            for a in [math.radians(v) for v in (40, 65, 90, 115, 140)]]
    parts = toes + [svg.ellipse(218, 46, 48, 40, c("skin")),
                    svg.ellipse(218, 36, 28, 20, c("pink_light"), stroke=None),
                    svg.ellipse(200, 62, 10, 7, "#ffffff", stroke=None, opacity=0.4)]
    return _flip(parts, "foot_r"), (160 - 215, 0 - 40, 276 - 215, 106 - 40)


def upper_arm():
    return capsule(0, 0, 70, -100, 80, c("skin")), (-50, -150, 120, 50)


def forearm():
    return capsule(0, 0, 38, -90, 72, c("skin")), (-46, -136, 84, 46)


def hand():
    return "\n".join([
        svg.ellipse(-32, 16, 17, 14, c("skin")),  # the thumb, towards the middle
        svg.circle(0, -2, 46, c("skin")),
        svg.path("M8,-30 Q20,-26 26,-14", None, stroke=c("skin_shade"), sw=4),
    ]), (-64, -58, 56, 52)


def all_parts():
    """Region name -> (svg fragment in bone units, bbox)."""
    parts = {
        "head": head(), "hair": hair(), "body": body(), "diaper": diaper(),
        "leg": leg(), "foot": foot(), "upper_arm": upper_arm(), "forearm": forearm(), "hand": hand(),
        "eye_open": eye_open(), "eye_closed": eye_closed(), "eye_happy": eye_happy(), "eye_squeeze": eye_squeeze(),
        "tear": tear(), "blush": blush(), "zzz": zzz(),
    }
    for k in ("brow", "brow_angry", "brow_sad"):
        parts[k] = brow(k)
    for k in MOUTHS:
        parts[k] = _scaled(*mouth(k), 1.25)
    parts["tear"] = _scaled(*parts["tear"], 1.5)
    return parts


def _scaled(fragment, bbox, k):
    return svg.group(fragment, transform="scale(%g)" % k), tuple(v * k for v in bbox)


def part_svg(fragment, bbox, pad=6):
    """A whole SVG document for one part: bone units, y up, flipped into image pixels."""
    l, b, r, t = bbox
    w = int(math.ceil(r - l)) + 2 * pad
    h = int(math.ceil(t - b)) + 2 * pad
    g = svg.group(fragment, transform="matrix(1 0 0 -1 %g %g)" % (pad - l, pad + t))
    return svg.doc(w, h, g), w, h
