"""Sick-baby care: the doctor's corner, its toys, the tool shelf with the
tissue box, ointment tube and tooth brush, the marks on the baby (runny
nose, pimples, cuts, cream) and the diapers (dirty, the ten clean ones as
strip buttons and as worn)."""
import math

from common import style, svg
from draw import OUT, S, Rand, c, diaper, doc, f, pts_d, shine, tissue_sheet

W, H = 768, 1024


def background(w, h):
    b = [svg.rect(0, 0, w, h, c("wall_mint"), stroke=None)]
    # soft wallpaper dots
    rnd = Rand(5)
    for i in range(40):
        b.append(svg.circle(rnd.uni(0, w), rnd.uni(0, 560), rnd.uni(4, 8), style.shade(c("wall_mint"), 0.06),
                            stroke=None))
    # first-aid cabinet (top left)
    b.append(svg.rect(24, 40, 150, 160, c("white"), r=18))
    b.append(svg.rect(40, 56, 118, 128, None, r=12, sw=3))
    b.append(svg.path("M86,80 L112,80 L112,106 L138,106 L138,132 L112,132 L112,158 L86,158 L86,132 L60,132 "
                      "L60,106 L86,106 Z", c("red")))
    b.append(svg.circle(150, 120, 5, c("grey_dark"), stroke=None))
    # shelf for the doll (top right)
    b.append(svg.rect(520, 244, 236, 18, c("wood"), r=6))
    for x in (560, 716):
        b.append(svg.path("M%d,262 L%d,300 L%d,262 Z" % (x - 8, x, x + 8), c("wood_dark")))
    # height chart (right)
    b.append(svg.rect(684, 300, 56, 380, c("yellow"), r=12))
    for i in range(12):
        y = 320 + i * 30
        b.append(svg.line(684, y, 684 + (26 if i % 2 else 40), y, sw=4))
    b.append(svg.circle(712, 300, 26, c("yellow")))
    b.append(svg.face(712, 302, 30, "smile"))
    # window (behind the baby's head)
    b.append(svg.rect(240, 60, 288, 230, c("sky"), r=24, sw=7))
    b.append(svg.line(384, 62, 384, 288, sw=6))
    b.append(svg.circle(300, 130, 30, c("yellow"), stroke=None))
    b.append(svg.ellipse(460, 220, 50, 18, c("white"), stroke=None))
    # floor and play mat
    b.append(svg.rect(0, 560, w, h - 560, c("floor"), stroke=None))
    b.append(svg.line(0, 560, w, 560, sw=5))
    for i in range(1, 9):
        b.append(svg.line(i * 96 - 40, 560, i * 96 - 150, h, stroke=c("floor_dark"), sw=4))
    b.append(svg.ellipse(384, 700, 330, 110, c("rug"), sw=6))
    b.append(svg.ellipse(384, 700, 270, 80, None, stroke=c("white"), sw=6))
    return doc(w, h, b)


def doll(w, h):
    cx = w / 2.0
    b = [svg.path("M%s,92 L%s,92 L%s,150 L%s,150 Z" % (f(cx - 26), f(cx + 26), f(cx + 46), f(cx - 46)),
                  c("pink")),
         svg.ellipse(cx - 24, 156, 14, 10, c("skin")), svg.ellipse(cx + 24, 156, 14, 10, c("skin")),
         svg.ellipse(cx - 40, 112, 10, 22, c("skin")), svg.ellipse(cx + 40, 112, 10, 22, c("skin")),
         svg.circle(cx, 56, 40, c("yellow_dark")),
         svg.circle(cx, 60, 32, c("skin")),
         svg.path("M%s,40 Q%s,20 %s,40 Q%s,30 %s,44" % (f(cx - 34), f(cx - 10), f(cx + 6), f(cx + 20), f(cx + 34)),
                  c("yellow_dark")),
         svg.face(cx, 64, 40, "smile"),
         svg.line(cx - 30, 116, cx + 30, 116, stroke=c("white"), sw=4),
         svg.heart(cx, 128, 8, c("white"), stroke=None)]
    return doc(w, h, b)


def crocodile(w, h):
    g, gd = c("green"), c("green_dark")
    b = [svg.ellipse(70, 106, 18, 10, g), svg.ellipse(130, 106, 18, 10, g),
         svg.path("M20,80 Q10,60 30,56 L150,56 Q186,60 184,80 Q186,100 150,100 L40,100 Q20,100 20,80 Z", g),
         svg.path("M120,56 L186,44 Q188,62 150,68 Z", g),
         svg.path("M20,80 L2,94 L24,96 Z", g)]
    for x in range(40, 140, 22):
        b.append(svg.path("M%d,58 L%d,46 L%d,58 Z" % (x, x + 8, x + 16), c("lime")))
    b += [svg.circle(132, 46, 12, c("white")), svg.circle(134, 46, 5, c("eye"), stroke=None),
          svg.path("M140,62 L176,54", None, sw=3),
          svg.ellipse(80, 84, 30, 10, c("lime"), stroke=None),
          shine(60, 66, 18, 4, 0, 0.5)]
    for x in (150, 160, 170):
        b.append(svg.path("M%d,58 l4,-6 l4,6" % x, c("white"), sw=2))
    return doc(w, h, b)


def ball(w, h):
    cx, cy, r = w / 2.0, h / 2.0, min(w, h) / 2.0 - 5
    clip = '<clipPath id="cb"><circle cx="%s" cy="%s" r="%s"/></clipPath>' % (f(cx), f(cy), f(r))
    parts = [svg.circle(cx, cy, r, c("yellow"), stroke=None)]
    for i, col in enumerate((c("red"), c("blue"))):
        parts.append(svg.path("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % tuple(f(v) for v in (
            cx - r, cy - r * 0.3 + i * r * 0.6, cx, cy - r * 0.1 + i * r * 0.6, cx + r, cy - r * 0.3 + i * r * 0.6,
            cx + r, cy - r * 0.05 + i * r * 0.6, cx, cy + r * 0.15 + i * r * 0.6, cx - r, cy - r * 0.05 + i * r * 0.6)),
            col, stroke=None))
    b = [clip, svg.group(parts, clip="cb"), svg.circle(cx, cy, r, None),
         svg.star(cx + r * 0.35, cy - r * 0.5, r * 0.18, r * 0.08, c("white"), stroke=None),
         shine(cx - r * 0.4, cy - r * 0.45, r * 0.22, r * 0.12)]
    return doc(w, h, b)


def tool_shelf(w, h):
    """Tall wooden board with three ledges: tissue box, ointment, tooth brush."""
    b = [svg.rect(10, 8, w - 20, h - 14, c("wood_light"), r=24)]
    for y in (136, 276, 390):
        b.append(svg.rect(4, y - 8, w - 8, 16, c("wood"), r=8))
    b.append(svg.circle(w / 2.0, 20, 6, c("wood_dark")))
    b.append(shine(34, 60, 5, 30, 0, 0.4))
    return doc(w, h, b)


def tissue_box(w, h):
    b = [svg.path("M58,38 C50,14 70,2 78,18 C86,4 100,16 88,38 Z", c("white")),
         svg.rect(10, 34, 110, 60, c("sky"), r=10),
         svg.ellipse(65, 40, 30, 7, style.shade(c("sky"), 0.25), sw=3),
         svg.path("M60,40 C56,26 66,20 74,24 C80,20 86,28 82,40 Z", c("white"), sw=3)]
    for x in (30, 65, 100):
        b.append(svg.heart(x, 72, 8, c("white"), stroke=None))
    b.append(shine(24, 56, 5, 14, 0, 0.5))
    return doc(w, h, b)


def tissue_paper(w, h):
    return doc(w, h, tissue_sheet(w, h, 0, seed=14))


# Ointment tube: crimped end at the lower left, nozzle at the upper right
# (svg (93, 20)): carried 50 px above the finger, the nozzle is where the
# cream test looks (0..57 right of and 60..120 above the finger).
def ointment(opened):
    def paint(w, h):
        ang = -42
        cx, cy = 58, 62
        tube = [svg.path("M-40,-14 L30,-18 L38,-8 L38,8 L30,18 L-40,14 Z", c("white")),
                svg.rect(-50, -16, 14, 32, c("grey"), r=3),
                svg.rect(-20, -10, 34, 20, c("teal"), r=4, sw=3),
                svg.path("M-14,0 L8,0 M-3,-7 L-3,7", None, stroke=c("white"), sw=4),
                svg.rect(38, -7, 10, 14, c("grey"), r=2)]
        if not opened:
            tube.append(svg.rect(46, -11, 26, 22, c("red"), r=5))
        else:
            tube.append(svg.path("M48,-4 C58,-14 70,-8 66,2 C70,10 56,14 50,6 Z", c("white"), sw=3))
        tube.append(shine(-10, -11, 18, 2.5, 0, 0.7))
        g = svg.group(tube, transform="translate(%d,%d) rotate(%d)" % (cx, cy, ang))
        return doc(w, h, [g])
    return paint


# Tooth brush: head (with a blob of paste) at svg (70, 42), i.e. 15 right of
# and 23 above the image centre, so carried 50 px above the finger it sits
# where the brushing test looks (0..30 right of, 60..87 above the finger).
def brush(shadow):
    def paint(w, h):
        b = []
        if shadow:
            b.append(svg.group(svg.path("M30,124 L78,46 L96,54 L46,128 Z", c("black"), stroke=None, opacity=0.18),
                               transform="translate(8,2)"))
        b.append(svg.path("M20,120 Q14,114 20,106 L62,52 L74,60 L34,118 Q28,126 20,120 Z", c("pink")))
        b.append(svg.rect(58, 18, 30, 48, c("white"), r=10, sw=S))
        # bristles to the left of the head, paste on them
        for i in range(5):
            y = 24 + i * 8
            b.append(svg.line(58, y, 46, y - 2, stroke=c("sky"), sw=5))
        b.append(svg.line(46, 20, 46, 58, sw=3))
        b.append(svg.blob([(40, 18), (52, 12), (60, 20), (54, 30), (44, 28)], c("white"), sw=3))
        b.append(svg.path("M44,20 Q50,16 54,22", None, stroke=c("sky"), sw=3))
        b.append(svg.circle(30, 112, 4, c("white"), stroke=None))
        b.append(shine(48, 80, 3, 14, 38, 0.6))
        return doc(w, h, b)
    return paint


def nose_dirt(w, h):
    """Runny nose: two drips hanging from the nostrils (the image centre is the
    nose; skeleton units, shown at 0.6)."""
    col = style.tint(c("lime"), 0.15)
    b = []
    for x0, ln, r in ((22, 22, 7), (39, 16, 6)):
        y0 = 20
        b.append(svg.path("M%s,%s C%s,%s %s,%s %s,%s A%s,%s 0 0 1 %s,%s C%s,%s %s,%s %s,%s Z" % tuple(
            f(v) for v in (x0, y0, x0 + 2, y0 + ln * 0.4, x0 + r, y0 + ln - r, x0 + r, y0 + ln, r, r, x0 - r, y0 + ln,
                           x0 - r, y0 + ln - r, x0 - 2, y0 + ln * 0.4, x0, y0)), col, sw=3))
        b.append(svg.circle(x0 - r * 0.35, y0 + ln - r * 0.2, 1.8, c("white"), stroke=None))
    return doc(w, h, b)


def pimple(w, h):
    cx, cy = w / 2.0, h / 2.0
    b = [svg.circle(cx, cy, w * 0.42, c("pink_light"), stroke=None, opacity=0.8),
         svg.circle(cx, cy, w * 0.24, c("red"), sw=3),
         svg.circle(cx - 3, cy - 3, 2.5, c("white"), stroke=None)]
    return doc(w, h, b)


def cut(w, h):
    b = [svg.ellipse(w / 2.0, h / 2.0, w * 0.45, h * 0.38, c("pink_light"), stroke=None, opacity=0.8)]
    for dy in (-6, 4):
        b.append(svg.path("M10,%s L%s,%s" % (f(h / 2.0 + dy + 3), f(w - 10), f(h / 2.0 + dy - 3)), None,
                          stroke=c("red_dark"), sw=4))
    return doc(w, h, b)


def cream(w, h):
    b = [svg.blob([(6, 22), (12, 10), (22, 6), (32, 8), (36, 18), (30, 27), (16, 28)], c("white"), sw=3),
         svg.path("M14,18 Q20,10 28,16", None, stroke=c("sky"), sw=2),
         svg.circle(26, 12, 2, c("sky"), stroke=None)]
    return doc(w, h, b)


# ------------------------------------------------------------------ diapers
DIAPERS = [
    (c("sky"), None, None), (c("pink_light"), None, None), (c("yellow"), None, None),
    (style.tint(c("green"), 0.45), None, None), (style.tint(c("purple"), 0.45), None, None),
    (style.tint(c("orange"), 0.3), None, None), (c("white"), "stars", c("yellow")),
    (c("sky"), "hearts", c("pink_dark")), (c("lime"), "dots", c("white")), (c("red"), "stripes", c("white")),
]


def worn_diaper(i, dirty=False):
    """A diaper as worn (scaled 1.7 x 1.55 on the skeleton): drawn in those proportions."""
    def paint(w, h):
        vw, vh = w * 1.7, h * 1.55
        if dirty:
            body, defs = diaper(8, 8, vw - 16, vh - 16, c("cream"), dirty=True, seed=90)
        else:
            col, pat, pc = DIAPERS[i - 1]
            body, defs = diaper(8, 8, vw - 16, vh - 16, col, pat, pc, seed=i)
        return doc(w, h, body, defs=defs, view=(vw, vh))
    return paint


def strip_diaper(i):
    def paint(w, h):
        col, pat, pc = DIAPERS[i - 1]
        body, defs = diaper(6, 6, w - 12, h - 12, col, pat, pc, seed=i + 20)
        return doc(w, h, body, defs=defs)
    return paint


def painters():
    p = {
        "P5_Background.png": background,
        "P5_Doll.png": doll,
        "P5_Crocodial.png": crocodile,
        "P5_Ball.png": ball,
        "P5_Panal.png": tool_shelf,
        "P5_Tissue.png": tissue_box,
        "P5_TissuePaper.png": tissue_paper,
        "P5_Paste-1.png": ointment(False),
        "P5_Paste-2.png": ointment(True),
        "P5_Brush.png": brush(True),
        "P5_BrushWithoutShadow.png": brush(False),
        "P5_Nose-dirt.png": nose_dirt,
        "P5_Pimple.png": pimple,
        "P5_Cut.png": cut,
        "P5_cream.png": cream,
        "Dirty-diper.png": worn_diaper(0, dirty=True),
    }
    for i in range(1, 11):
        p["P5_Niker-%d.png" % i] = strip_diaper(i)
        p["Diper_%d.png" % i] = worn_diaper(i)
    return p
