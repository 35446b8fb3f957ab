"""Sleep: the bedroom, the cradle on rockers, its canopy, the bed sheet in
three frames, the light switch, the two hanging toys, the night overlay and
the ten strip items (five toys, five soothers).

The cradle image is full screen (768 x 1024 at the centre) so that the
cradle's own space, in which the soother drop is tested, is the scene's.
"""
import math

from common import style, svg
from draw import OUT, S, Rand, c, doc, f, pts_d, shine, soother

W, H = 768, 1024
NIGHT = style.shade(c("navy"), 0.4)


def background(w, h):
    wall = style.tint(c("purple"), 0.78)
    b = [svg.rect(0, 0, w, h, wall, stroke=None)]
    # wallpaper: little stars and moons
    rnd = Rand(17)
    for i in range(34):
        x, y = rnd.uni(10, w - 10), rnd.uni(20, 760)
        if i % 3 == 0:
            b.append(svg.path("M%s,%s a9,9 0 1 0 9,12 a7,7 0 1 1 -9,-12 Z" % (f(x), f(y)),
                              style.shade(wall, 0.08), stroke=None))
        else:
            b.append(svg.star(x, y, 7, 3, style.shade(wall, 0.08), stroke=None))
    # window with the night sky and moon (upper right)
    b.append(svg.rect(470, 150, 230, 250, NIGHT, r=110, sw=8))
    b.append(svg.path("M640,210 a30,30 0 1 0 20,48 a24,24 0 1 1 -20,-48 Z", c("yellow")))
    for x, y in ((520, 240), (560, 320), (610, 360), (530, 350), (660, 330)):
        b.append(svg.star(x, y, 8, 3.5, c("yellow"), stroke=None))
    b.append(svg.line(585, 154, 585, 398, sw=6))
    b.append(svg.rect(458, 394, 254, 18, c("wood"), r=8))
    # shelf with books and a lamp (left)
    b.append(svg.rect(20, 430, 170, 16, c("wood"), r=6))
    for i, col in enumerate((c("red"), c("blue"), c("yellow"), c("green"))):
        b.append(svg.rect(34 + i * 24, 366 + (i % 2) * 8, 20, 64 - (i % 2) * 8, col, r=4, sw=4))
    b.append(svg.path("M140,430 L150,398 L170,398 L180,430 Z", c("pink")))
    b.append(svg.path("M136,398 L184,398 L170,360 L150,360 Z", c("yellow")))
    # floor and rug
    b.append(svg.rect(0, 820, w, h - 820, c("wood_light"), stroke=None))
    b.append(svg.line(0, 820, w, 820, sw=5))
    for i in range(1, 8):
        b.append(svg.line(0, 820 + i * 30, w, 820 + i * 30, stroke=c("wood"), sw=3))
    b.append(svg.ellipse(384, 950, 330, 60, c("pink_light"), sw=5))
    return doc(w, h, b)


def cradle(w, h):
    wood, light, dark = c("wood"), c("wood_light"), c("wood_dark")
    b = []
    # rockers and legs
    for x in (180, 600):
        b.append(svg.rect(x - 14, 860, 28, 70, dark, r=8))
    b.append(svg.path("M70,920 Q384,1000 698,920 L702,940 Q384,1024 66,940 Z", wood))
    # head board and foot board (arched, behind the baby)
    b.append(svg.path("M120,660 L120,470 Q120,380 210,380 L558,380 Q648,380 648,470 L648,660 Z", light))
    b.append(svg.path("M150,660 L150,480 Q150,412 220,412 L548,412 Q618,412 618,480 L618,660 Z",
                      style.tint(c("pink_light"), 0.3), sw=4))
    for i in range(5):
        b.append(svg.heart(250 + i * 67, 450, 12, c("pink"), stroke=None))
    # basket with slats
    b.append(svg.path("M80,650 L688,650 Q700,650 698,664 L670,880 Q666,900 646,900 L122,900 Q102,900 98,880 "
                      "L70,664 Q68,650 80,650 Z", wood))
    for i in range(1, 12):
        x = 84 + i * 50
        b.append(svg.line(x, 672, x - (x - 384) * 0.04, 884, stroke=dark, sw=5))
    b.append(svg.rect(56, 634, 656, 34, light, r=17))
    for x in (72, 696):
        b.append(svg.circle(x, 650, 22, wood))
    b.append(shine(160, 646, 60, 5, 0, 0.6))
    return doc(w, h, b)


def canopy(w, h):
    """Canopy over the cradle: a crown near the top, a scalloped valance and two
    full drapes gathered by tie-backs at the sides of the cradle."""
    col, dark = c("sky"), c("blue")
    fold = style.tint(col, 0.45)
    b = []
    for sx in (-1, 1):
        def X(dx):
            return 384 + sx * dx
        d = ("M%s,150 C%s,300 %s,470 %s,600 C%s,640 %s,700 %s,760 L%s,760 C%s,700 %s,640 %s,600 "
             "C%s,420 %s,250 %s,160 Z" % tuple(f(v) for v in (
                 X(30), X(170), X(245), X(262), X(250), X(228), X(214), X(360), X(346), X(322), X(318),
                 X(360), X(250), X(110))))
        b.append(svg.path(d, col))
        for t in (0.3, 0.55, 0.8):
            b.append(svg.path("M%s,%s C%s,%s %s,%s %s,600" % tuple(f(v) for v in (
                X(40 + 70 * t), 160, X(180 + 110 * t), 330, X(250 + 50 * t), 470, X(268 + 46 * t))), None,
                stroke=fold, sw=4))
            b.append(svg.line(X(272 + 40 * t), 616, X(230 + 120 * t), 756, stroke=fold, sw=4))
        b.append(svg.ellipse(X(292), 604, 40, 14, c("pink"), sw=4))
        b.append(svg.circle(X(292), 604, 9, c("pink_dark"), sw=3))
    # valance under the crown
    val = "M300,150 " + " ".join("Q%s,%s %s,150" % (f(300 + 21 * (2 * i + 1)), f(182), f(300 + 42 * (i + 1)))
                                  for i in range(4)) + " L384,120 Z"
    b.append(svg.path("M296,152 Q384,108 472,152 L472,160 L296,160 Z", dark))
    b.append(svg.path(val.replace(" L384,120 Z", " L468,150 Q384,112 300,150 Z"), c("pink_light")))
    b.append(svg.path("M330,114 L350,74 L384,104 L418,74 L438,114 Z", c("yellow")))
    b.append(svg.circle(384, 66, 12, c("yellow")))
    for x in (350, 384, 418):
        b.append(svg.circle(x, 96, 5, c("pink"), stroke=None))
    return doc(w, h, b)


def sheet(frame):
    """Bed sheet 520 x 300 at (380, 400): 1 folded at the foot, 2 half way, 3 pulled up."""
    def paint(w, h):
        top = {1: 150, 2: 92, 3: 24}[frame]
        col = c("sky")
        b = []
        body = "M14,%s Q260,%s 506,%s L506,%s Q260,%s 14,%s Z" % (
            f(top + 18), f(top - 6), f(top + 18), f(h - 8), f(h + 4), f(h - 8))
        clip = svg.clip_path("sh%d" % frame, '<path d="%s"/>' % body)
        pat = [svg.path(body, col, stroke=None)]
        rnd = Rand(frame + 60)
        for i in range(40):
            x, y = rnd.uni(20, 500), rnd.uni(top, h)
            pat.append(svg.star(x, y, 9, 4, c("white"), stroke=None) if i % 2 else
                       svg.circle(x, y, 4, c("yellow"), stroke=None))
        b.append(svg.group(pat, clip="sh%d" % frame))
        b.append(svg.path(body, None))
        # the turned-down hem along the top
        b.append(svg.path("M10,%s Q260,%s 510,%s L510,%s Q260,%s 10,%s Z" % (
            f(top + 10), f(top - 14), f(top + 10), f(top + 44), f(top + 20), f(top + 44)), c("white")))
        for x in range(40, 500, 46):
            b.append(svg.circle(x, top + 20 + 10 * (1 - ((x - 260) / 250.0) ** 2) * -1 + 8, 5, c("pink"),
                                stroke=None))
        if frame == 2:
            for x in (120, 400):
                b.append(svg.path("M%d,%s q10,40 0,80" % (x, f(top + 60)), None, stroke=style.shade(col, 0.2),
                                  sw=4))
        return doc(w, h, b, defs=clip)
    return paint


def switch(w, h):
    b = [svg.rect(6, 6, w - 12, h - 12, c("white"), r=12),
         svg.rect(20, 22, w - 40, h - 44, c("grey"), r=8, sw=4),
         svg.rect(24, 26, w - 48, (h - 52) / 2.0, c("yellow"), r=6, sw=4),
         svg.circle(w / 2.0, 14, 3, c("grey_dark"), stroke=None),
         svg.circle(w / 2.0, h - 14, 3, c("grey_dark"), stroke=None)]
    return doc(w, h, b)


def hanging(kind):
    """A toy hanging from the ceiling on a string; the image centre (the
    pivot it swings about) lies on the string, the toy in the lower part."""
    def paint(w, h):
        cx = w / 2.0
        b = [svg.line(cx, 0, cx, 300, stroke=OUT, sw=4)]
        if kind == 1:
            b.append(svg.path("M%s,296 a40,40 0 1 0 30,62 a32,32 0 1 1 -30,-62 Z" % f(cx - 18), c("yellow")))
            b.append(svg.star(cx + 28, 330, 22, 10, c("pink")))
            b.append(svg.line(cx, 300, cx + 28, 310, stroke=OUT, sw=3))
            b.append(svg.circle(cx - 30, 336, 3, c("eye"), stroke=None))
        else:
            b.append(svg.ellipse(cx, 344, 40, 30, c("blue")))
            b.append(svg.path("M%s,330 q-30,-30 -48,0 q24,10 48,8 Z" % f(cx - 6), c("sky")))
            b.append(svg.path("M%s,334 l20,-6 l-2,14 Z" % f(cx + 38), c("orange")))
            b.append(svg.circle(cx + 22, 334, 4, c("eye"), stroke=None))
            b.append(svg.path("M%s,370 l-12,22 l10,-4 l4,10 Z" % f(cx - 24), c("blue_dark")))
            b.append(shine(cx - 14, 330, 8, 5, -20))
        for i, y in enumerate((200, 250)):
            b.append(svg.circle(cx, y, 7, (c("pink"), c("yellow"))[i]))
        return doc(w, h, b)
    return paint


def light_off(w, h):
    b = [svg.rect(0, 0, w, h, NIGHT, stroke=None, opacity=0.62)]
    defs = svg.radial_gradient("glow", [(0, style.tint(c("yellow"), 0.7), 0.35), (1, style.tint(c("yellow"), 0.7), 0)], 0.5, 0.55, 0.5)
    b.append('<ellipse cx="384" cy="560" rx="330" ry="300" fill="url(#glow)"/>')
    return doc(w, h, b, defs=defs), None


# ----------------------------------------------------------------- strip items
def teddy(w, h):
    cx = w / 2.0
    br = c("brown")
    b = [svg.circle(cx - 24, 22, 12, br), svg.circle(cx + 24, 22, 12, br),
         svg.ellipse(cx, 74, 28, 20, br),
         svg.circle(cx, 40, 26, br),
         svg.ellipse(cx, 48, 11, 8, c("wood_light"), stroke=None),
         svg.circle(cx, 45, 3.5, c("eye"), stroke=None),
         svg.circle(cx - 9, 34, 3, c("eye"), stroke=None), svg.circle(cx + 9, 34, 3, c("eye"), stroke=None),
         svg.ellipse(cx - 28, 86, 10, 8, br), svg.ellipse(cx + 28, 86, 10, 8, br),
         svg.path("M%s,62 l8,6 l-8,6 Z M%s,62 l-8,6 l8,6 Z" % (f(cx - 4), f(cx + 4)), c("red"), sw=3)]
    return doc(w, h, b)


def rattle(w, h):
    b = [svg.rect(44, 46, 14, 44, c("yellow"), r=7),
         svg.circle(51, 92, 8, c("yellow")),
         svg.circle(51, 30, 24, c("pink")),
         svg.path("M29,30 Q51,42 73,30", None, stroke=c("white"), sw=4),
         svg.circle(44, 22, 4, c("white"), stroke=None),
         svg.circle(60, 24, 3, c("white"), stroke=None)]
    return doc(w, h, b)


def plush_duck(w, h):
    b = [svg.ellipse(50, 66, 36, 26, c("yellow")),
         svg.circle(38, 36, 20, c("yellow")),
         svg.path("M18,38 l-12,6 l14,6 Z", c("orange")),
         svg.circle(36, 32, 3.5, c("eye"), stroke=None),
         svg.path("M50,64 q14,14 30,0", None, sw=4),
         svg.ellipse(36, 46, 5, 3, c("cheek"), stroke=None),
         svg.path("M84,56 l10,-8 l-2,14 Z", c("yellow"))]
    return doc(w, h, b)


def toy_car(w, h):
    b = [svg.path("M10,60 L20,40 L40,30 L66,30 L80,44 L92,48 L92,70 L10,70 Z", c("red")),
         svg.path("M30,44 L42,36 L62,36 L72,46 Z", c("sky"), sw=3),
         svg.circle(30, 72, 12, c("black")), svg.circle(74, 72, 12, c("black")),
         svg.circle(30, 72, 4, c("grey"), stroke=None), svg.circle(74, 72, 4, c("grey"), stroke=None),
         svg.circle(88, 56, 4, c("yellow"), stroke=None),
         shine(30, 50, 8, 3, 0)]
    return doc(w, h, b)


def ball(w, h):
    cx, cy, r = w / 2.0, h / 2.0, 40
    parts = [svg.circle(cx, cy, r, c("green"), stroke=None)]
    for i in range(3):
        parts.append(svg.ellipse(cx, cy, r * (1 - i * 0.3), r, None, stroke=c("white"), sw=4))
    b = ['<clipPath id="sb"><circle cx="%s" cy="%s" r="%s"/></clipPath>' % (f(cx), f(cy), f(r)),
         svg.group(parts, clip="sb"), svg.circle(cx, cy, r, None), shine(cx - 14, cy - 16, 9, 5)]
    return doc(w, h, b)


def soother_item(col):
    def paint(w, h):
        return doc(w, h, soother(w / 2.0, h / 2.0, min(w, h) * 0.9, col))
    return paint


def painters():
    p = {
        "P6_bg.png": background,
        "P6_bed.png": cradle,
        "P6_curtain.png": canopy,
        "P6_switch.png": switch,
        "P6_obj01.png": hanging(1),
        "P6_obj02.png": hanging(2),
        "P6_light-off.png": light_off,
        "P6_obj-1.png": teddy,
        "P6_obj-2.png": soother_item(c("blue")),
        "P6_obj-3.png": soother_item(c("pink")),
        "P6_obj-4.png": rattle,
        "P6_obj-5.png": plush_duck,
        "P6_obj-6.png": toy_car,
        "P6_obj-7.png": soother_item(c("green")),
        "P6_obj-8.png": soother_item(c("yellow")),
        "P6_obj-9.png": soother_item(c("purple")),
        "P6_obj-10.png": ball,
    }
    for i in (1, 2, 3):
        p["P6_ani-0%d.png" % i] = sheet(i)
    return p
