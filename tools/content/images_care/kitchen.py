"""Feeding scenes: the kitchen, the high chair and tray, the cereal bowl with
milk, flakes and nuts, the spoon, the milk bottle set and the tissues.

Sizes and the anchor points they serve are explained in layout.py.
"""
import math

from common import style, svg
from draw import OUT, S, Rand, c, doc, f, pts_d, shine, tissue_sheet, up

MILK = style.mix(c("white"), c("cream"), 0.4)
MILK_SHADE = style.mix(c("cream"), c("grey"), 0.45)
FLAKE = style.mix(c("yellow_dark"), c("orange"), 0.35)
FLAKE_DARK = c("orange_dark")
NUT = style.tint(c("brown"), 0.12)
NUT_DARK = c("brown_dark")


# --------------------------------------------------------------- kitchen room
def background(w, h):
    b = []
    # wall and tiled splash-back
    b.append(svg.rect(0, 0, w, h, c("wall_yellow"), stroke=None))
    for y in range(0, 560, 48):
        b.append(svg.line(0, y + 20, w, y + 20, stroke=style.mix(c("wall_yellow"), c("orange"), 0.18), sw=2))
    # window with curtains (top centre)
    b.append(svg.rect(250, 70, 268, 250, c("sky"), r=18))
    b.append(svg.circle(450, 140, 34, c("yellow"), stroke=None))
    b.append(svg.ellipse(320, 250, 70, 26, c("white"), stroke=None, opacity=0.9))
    b.append(svg.ellipse(360, 238, 44, 22, c("white"), stroke=None, opacity=0.9))
    b.append(svg.line(384, 72, 384, 318, sw=6))
    b.append(svg.line(252, 190, 516, 190, sw=6))
    b.append(svg.rect(250, 70, 268, 250, None, r=18, sw=8))
    for sx, x0 in ((1, 226), (-1, 542)):
        b.append(svg.path("M%d,52 L%d,52 C%d,150 %d,250 %d,340 L%d,340 C%d,240 %d,140 %d,52 Z" % (
            x0, x0 + sx * 70, x0 + sx * 40, x0 + sx * 62, x0 + sx * 46, x0, x0 - sx * 8, x0 + sx * 8, x0),
            c("red")))
        for k in range(3):
            b.append(svg.circle(x0 + sx * (20 + k * 18), 110 + k * 70, 6, c("white"), stroke=None))
    b.append(svg.rect(210, 40, 348, 16, c("wood_dark"), r=8))
    # upper cupboards
    for x0 in (0, 568):
        b.append(svg.rect(x0 - 10, 30, 210, 220, c("wood_light"), r=14))
        b.append(svg.line(x0 + 95, 40, x0 + 95, 240, sw=4))
        b.append(svg.circle(x0 + 80, 150, 8, c("wood_dark")))
        b.append(svg.circle(x0 + 110, 150, 8, c("wood_dark")))
    # shelf with jars (right)
    b.append(svg.rect(580, 330, 200, 18, c("wood"), r=6))
    for i, col in enumerate((c("red"), c("green"), c("orange"))):
        x = 598 + i * 56
        b.append(svg.rect(x, 270, 40, 60, style.tint(col, 0.3), r=10))
        b.append(svg.rect(x - 3, 262, 46, 14, col, r=5))
    # clock (left)
    b.append(svg.circle(100, 330, 46, c("white"), sw=7))
    b.append(svg.line(100, 330, 100, 300, sw=5))
    b.append(svg.line(100, 330, 122, 340, sw=5))
    b.append(svg.circle(100, 330, 5, OUT, stroke=None))
    # fridge (left)
    b.append(svg.rect(-20, 420, 170, 480, c("wall_blue"), r=22))
    b.append(svg.line(-20, 600, 150, 600, sw=5))
    b.append(svg.rect(118, 470, 12, 90, c("grey"), r=6))
    b.append(svg.rect(118, 630, 12, 110, c("grey"), r=6))
    b.append(svg.circle(50, 500, 14, c("red"), stroke=None))
    b.append(svg.star(70, 660, 18, 8, c("yellow")))
    # counter and oven (right)
    b.append(svg.rect(600, 520, 200, 40, c("wood_light"), r=10))
    b.append(svg.rect(610, 560, 180, 340, c("cream"), r=10))
    b.append(svg.rect(630, 600, 150, 120, c("grey_dark"), r=14))
    b.append(svg.rect(642, 612, 126, 96, c("black"), r=10, stroke=None, opacity=0.55))
    for y in (760, 830):
        b.append(svg.rect(640, y, 110, 10, c("grey"), r=5))
    # pot on the counter
    b.append(svg.path("M640,520 L645,470 L735,470 L740,520 Z", c("blue")))
    b.append(svg.rect(632, 458, 116, 16, c("blue_dark"), r=8))
    b.append(svg.ellipse(690, 448, 14, 8, c("blue_dark")))
    # floor
    b.append(svg.rect(0, 880, w, h - 880, c("floor"), stroke=None))
    for i in range(0, 9):
        for j in range(0, 4):
            if (i + j) % 2 == 0:
                b.append(svg.rect(i * 96, 880 + j * 48, 96, 48, c("floor_dark"), stroke=None, opacity=0.55))
    b.append(svg.rect(-10, 872, w + 20, 16, c("wood"), stroke=None))
    b.append(svg.line(0, 872, w, 872, sw=4))
    return doc(w, h, b)


def chair(w, h):
    """High chair, 600 x 366: the baby's bottom rests on the seat at svg y 228."""
    b = []
    wood, dark = c("wood"), c("wood_dark")
    # legs (splayed) and foot bar
    for x_top, x_bot in ((200, 46), (400, 554)):
        b.append(svg.path(pts_d([(x_top - 16, 236), (x_top + 16, 236), (x_bot + 16, 358), (x_bot - 16, 358)]),
                          wood))
    for x_top, x_bot in ((240, 150), (360, 450)):
        b.append(svg.path(pts_d([(x_top - 12, 236), (x_top + 12, 236), (x_bot + 12, 350), (x_bot - 12, 350)]),
                          dark))
    b.append(svg.rect(110, 300, 380, 18, dark, r=9))
    # back rest (mostly behind the baby) with rounded top
    b.append(svg.path("M120,232 L120,70 Q120,10 180,10 L420,10 Q480,10 480,70 L480,232 Z", wood))
    b.append(svg.path("M150,220 L150,80 Q150,40 190,40 L410,40 Q450,40 450,80 L450,220 Z",
                      c("pink_light"), sw=4))
    for x in (200, 300, 400):
        b.append(svg.heart(x, 90, 14, c("pink"), stroke=None))
    # seat
    b.append(svg.rect(80, 214, 440, 36, c("wood_light"), r=18))
    b.append(svg.rect(100, 206, 400, 18, c("pink"), r=9))
    # side arms
    for x in (60, 490):
        b.append(svg.rect(x, 150, 50, 90, wood, r=20))
    b.append(shine(160, 222, 40, 6, 0))
    return doc(w, h, b)


def tray(w, h):
    """High-chair tray, 640 x 120: its top surface holds the bowl, plate and bottle."""
    b = []
    top = svg.path("M40,14 Q40,6 60,6 L580,6 Q600,6 604,14 L634,96 Q636,104 620,104 L20,104 Q4,104 6,96 Z",
                   c("white"))
    b.append(svg.path("M6,96 L634,96 L632,114 Q630,118 620,118 L20,118 Q10,118 8,114 Z", c("teal")))
    b.append(top)
    b.append(svg.path("M60,22 L580,22 L606,88 L34,88 Z", c("wall_mint"), stroke=c("teal"), sw=3))
    b.append(shine(120, 40, 50, 7, 0, 0.7))
    return doc(w, h, b)


# ------------------------------------------------------------------ tissues
def tissue(stage, seed=3, smear=None):
    def paint(w, h):
        return doc(w, h, tissue_sheet(w, h, stage, seed, smear))
    return paint


# --------------------------------------------------------------- cereal bowl
# Bowl geometry (svg pixels of the 216 x 100 bowl): rim ellipse centre
# (108, 32), radii 104 x 26; the milk, the flakes and the eight mixture bites
# lie inside it.  The front part repeats the same outline shifted by its
# placement ((410, 338) against the bowl's (409, 340)).
BOWL_RIM = (108, 32, 103, 25)
BOWL_COL = c("sky")


def _bowl_body_d():
    cx, cy, rx, ry = BOWL_RIM
    return ("M%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % tuple(f(v) for v in (
        cx - rx, cy, cx - rx + 4, cy + 50, cx - 60, cy + 58, cx - 48, 93,
        cx + 48, 93, cx + 60, cy + 58, cx + rx - 4, cy + 50, cx + rx, cy)))


def bowl(w, h):
    cx, cy, rx, ry = BOWL_RIM
    b = []
    b.append(svg.ellipse(cx, 92, 50, 6, style.shade(BOWL_COL, 0.2)))
    b.append(svg.path(_bowl_body_d(), BOWL_COL))
    b.append(svg.ellipse(cx, cy, rx, ry, c("white")))
    b.append(svg.ellipse(cx, cy + 4, rx - 10, ry - 7, style.mix(c("white"), BOWL_COL, 0.25), stroke=None))
    return doc(w, h, b)


def bowl_front(w, h):
    cx, cy, rx, ry = BOWL_RIM
    b = []
    # everything below the rim's front arc
    front = ("M%s,%s A%s,%s 0 0 0 %s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % tuple(
        f(v) for v in (cx - rx, cy, rx, ry, cx + rx, cy,
                       cx + rx - 4, cy + 50, cx + 60, cy + 58, cx + 48, 93,
                       cx - 48, 93, cx - 60, cy + 58, cx - rx + 4, cy + 50, cx - rx, cy)))
    b.append(svg.path(front, BOWL_COL))
    b.append(svg.path("M%s,%s A%s,%s 0 0 0 %s,%s" % tuple(f(v) for v in (cx - rx, cy, rx, ry, cx + rx, cy)),
                      None, sw=S + 1))
    for i, col in enumerate((c("yellow"), c("pink"), c("white"), c("pink"), c("yellow"))):
        x = cx - 60 + i * 30
        yy = cy + ry + 16 - abs(i - 2) * 3
        b.append(svg.star(x, yy, 9, 4, col, stroke=None))
    b.append(shine(cx - 62, cy + 40, 16, 7, -20))
    return doc(w, h, svg.group(b, transform="translate(1,-2)"))


def milk_in_bowl(level):
    """Milk surface; level 1 (a little) to 3 (full). Image is centred at bowl (107, 90)."""
    def paint(w, h):
        # bowl svg (x, y) -> image (x - 2, y + 40)
        cx, cy, rx, ry = BOWL_RIM
        yy = {1: 52, 2: 44, 3: 37}[level] + 40
        rxx = {1: 80, 2: 90, 3: 97}[level]
        ryy = {1: 17, 2: 20, 3: 22}[level]
        b = [svg.ellipse(cx - 2, yy, rxx, ryy, MILK, sw=3, stroke=MILK_SHADE)]
        b.append(svg.ellipse(cx - 2 - rxx * 0.35, yy - ryy * 0.2, rxx * 0.25, ryy * 0.25, c("white"),
                             stroke=None))
        if level < 3:
            # drops still landing
            b.append(svg.ellipse(cx + 5, yy - 2, 14, 4, None, stroke=MILK_SHADE, sw=3))
            b.append(svg.circle(cx + 20, yy - 14, 4, MILK, stroke=MILK_SHADE, sw=2))
        return doc(w, h, b)
    return paint


# ------------------------------------------------------------- milk carton
def milk_carton(opened):
    def paint(w, h):
        b = []
        blue = c("blue")
        # body
        b.append(svg.rect(8, 58, 94, 106, c("white"), r=6))
        b.append(svg.rect(8, 118, 94, 46, blue, r=6))
        b.append(svg.rect(8, 112, 94, 12, blue, stroke=None))
        b.append(svg.rect(8, 58, 94, 106, None, r=6))
        # gable top
        b.append(svg.path("M8,60 L30,24 L80,24 L102,60 Z", c("wall_blue")))
        b.append(svg.rect(30, 10, 50, 16, c("white"), r=3))
        if opened:
            # the spout unfolded at the top right
            b.append(svg.path("M78,26 L104,10 L106,28 L92,40 Z", c("white")))
            b.append(svg.ellipse(99, 19, 4, 6, MILK, sw=2))
        # label: a glass of milk and a cow spot
        b.append(svg.path("M40,72 L70,72 L66,108 L44,108 Z", c("white"), sw=4))
        b.append(svg.path("M42,82 L68,82 L66,106 L44,106 Z", MILK, stroke=None))
        b.append(svg.blob([(20, 130), (34, 126), (38, 140), (24, 146)], c("black"), stroke=None))
        b.append(svg.blob([(72, 136), (88, 132), (92, 148), (78, 152)], c("black"), stroke=None))
        b.append(svg.circle(55, 146, 7, c("white"), stroke=None))
        b.append(shine(22, 90, 6, 18, 0))
        return doc(w, h, b)
    return paint


def milk_fall(frame):
    """Milk stream from the spout (top left) to the bowl; frame 1..4 in play order. The
    scene leaves the stream on its last frame after the carton has gone, so frame 4 is the
    stream run out: only the ripple where it met the milk."""
    def paint(w, h):
        b = []
        if frame == 4:
            tipx = 27 + 18 - 9 + 7  # where the full stream ends
            b.append(svg.ellipse(tipx, 80, 20, 4, MILK, stroke=MILK_SHADE, sw=2))
            for dx, r in ((-9, 3), (8, 2.5)):
                b.append(svg.circle(tipx + dx, 73, r, MILK, stroke=MILK_SHADE, sw=2))
            return doc(w, h, b)
        length = {1: 26, 2: 52, 3: 84}[frame]
        pts_l, pts_r = [], []
        n = 16
        for i in range(n + 1):
            t = i / float(n)
            y = t * length
            x = 27 + 18 * (y / 84.0) ** 1.4
            wdt = 7 + 2 * t
            pts_l.append((x - wdt, y))
            pts_r.append((x + wdt, y))
        d = pts_d(pts_l + pts_r[::-1])
        b.append(svg.path(d, MILK, sw=3, stroke=MILK_SHADE))
        b.append(svg.path(pts_d([(p[0] + 5, p[1]) for p in pts_l[: n // 2]], closed=False), None,
                          stroke=c("white"), sw=3))
        tipx = pts_l[-1][0] + 7
        if frame == 1:
            b.append(svg.ellipse(tipx, length + 6, 6, 8, MILK, stroke=MILK_SHADE, sw=2))
        elif frame == 2:
            b.append(svg.ellipse(tipx + 2, length + 8, 5, 7, MILK, stroke=MILK_SHADE, sw=2))
            b.append(svg.circle(tipx - 4, length + 20, 4, MILK, stroke=MILK_SHADE, sw=2))
        else:
            b.append(svg.ellipse(tipx, 80, 24, 5, MILK, stroke=MILK_SHADE, sw=2))
        return doc(w, h, b)
    return paint


# --------------------------------------------------------------- flakes
def _flake(cx, cy, s, rnd, col=FLAKE, sw=3):
    n = 7
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + rnd.uni(-0.2, 0.2)
        r = s * rnd.uni(0.75, 1.05)
        pts.append((cx + r * math.cos(a), cy + r * 0.75 * math.sin(a)))
    out = [svg.blob(pts, col, sw=sw)]
    out.append(svg.path("M%s,%s Q%s,%s %s,%s" % tuple(f(v) for v in (
        cx - s * 0.5, cy, cx, cy + s * 0.3, cx + s * 0.4, cy - s * 0.1)), None, stroke=FLAKE_DARK, sw=2))
    out.append(svg.circle(cx - s * 0.3, cy - s * 0.3, s * 0.15, c("yellow"), stroke=None))
    return "\n".join(out)


def corns(w, h):
    """A heap of cornflakes, 240 x 100 (shown at half size in the bowl and packet)."""
    rnd = Rand(11)
    b = [svg.path("M14,86 C20,40 70,12 120,12 C170,12 220,40 226,86 Q120,100 14,86 Z",
                  style.mix(FLAKE, c("cream"), 0.35), sw=S)]
    rows = [(78, 9, 18), (58, 8, 22), (38, 6, 26), (22, 4, 28)]
    for y, count, s in rows:
        span = {78: 96, 58: 86, 38: 66, 22: 42}[y]
        for i in range(count):
            x = 120 - span + (2 * span) * (i + 0.5) / count + rnd.uni(-6, 6)
            b.append(_flake(x, y + rnd.uni(-5, 5), s * 0.7, rnd, FLAKE if i % 3 else style.tint(FLAKE, 0.2),
                            sw=5))
    return doc(w, h, b)


def cereal_box(w, h):
    """Back, sides and open flaps of the cornflakes box, 170 x 210.

    The front panel (Packet_Up, centred at (83, 93) in these pixels) covers
    svg x 7..159, y 34..200; the flakes child at (86, 170) peeks out above it.
    """
    red = c("red")
    b = []
    # open flaps
    b.append(svg.path("M12,36 L-2,6 L40,2 L52,34 Z", style.shade(c("yellow"), 0.08)))
    b.append(svg.path("M154,36 L172,8 L132,0 L118,34 Z", style.shade(c("yellow"), 0.08)))
    # back wall inside (visible above the front edge)
    b.append(svg.path("M10,38 L24,16 L146,16 L160,38 Z", style.shade(red, 0.35)))
    # side strip and body
    b.append(svg.rect(150, 34, 16, 172, style.shade(red, 0.2), r=4))
    b.append(svg.rect(6, 34, 154, 172, red, r=6))
    return doc(w, h, b)


def cereal_front(w, h):
    """Front panel of the cornflakes box, 152 x 166: sun, bowl of flakes, stars."""
    b = [svg.rect(3, 3, 146, 160, c("red"), r=6)]
    b.append(svg.rect(14, 14, 124, 138, c("orange"), r=16, sw=4))
    # sun
    for i in range(10):
        a = 2 * math.pi * i / 10
        b.append(svg.line(76 + 28 * math.cos(a), 56 + 28 * math.sin(a), 76 + 40 * math.cos(a),
                          56 + 40 * math.sin(a), stroke=c("yellow"), sw=6))
    b.append(svg.circle(76, 56, 22, c("yellow"), sw=4))
    b.append(svg.face(76, 56, 26, "smile"))
    # bowl of flakes
    rnd = Rand(4)
    for i in range(6):
        b.append(_flake(42 + i * 14, 104 + (i % 2) * 4, 10, rnd, sw=2))
    b.append(svg.path("M28,106 L124,106 C122,136 100,144 76,144 C52,144 30,136 28,106 Z", c("white"), sw=4))
    b.append(svg.path("M28,106 L124,106", None, sw=4))
    b.append(svg.star(30, 30, 9, 4, c("white"), stroke=None))
    b.append(svg.star(124, 130, 8, 4, c("yellow"), stroke=None))
    b.append(shine(26, 80, 5, 20, 0, 0.4))
    return doc(w, h, b)


# ---------------------------------------------------------------- nuts
def _almond(cx, cy, s, angle, sw=3):
    d = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(f(v) for v in (
        cx - s, cy, cx - s * 0.6, cy - s * 0.7, cx + s * 0.5, cy - s * 0.6, cx + s, cy,
        cx + s * 0.5, cy + s * 0.6, cx - s * 0.6, cy + s * 0.7, cx - s, cy))
    return svg.group([svg.path(d, NUT, sw=sw),
                      svg.path("M%s,%s Q%s,%s %s,%s" % tuple(f(v) for v in (
                          cx - s * 0.5, cy, cx, cy - s * 0.15, cx + s * 0.55, cy)), None, stroke=NUT_DARK, sw=2),
                      shine(cx - s * 0.3, cy - s * 0.3, s * 0.25, s * 0.12, 0)],
                     transform="rotate(%s %s %s)" % (f(angle), f(cx), f(cy)))


def _hazelnut(cx, cy, s, sw=3):
    return "\n".join([
        svg.circle(cx, cy + s * 0.1, s * 0.85, style.mix(NUT, c("orange"), 0.3), sw=sw),
        svg.path("M%s,%s Q%s,%s %s,%s Z" % tuple(f(v) for v in (
            cx - s * 0.75, cy - s * 0.2, cx, cy - s * 1.05, cx + s * 0.75, cy - s * 0.2)), NUT_DARK, sw=sw),
        shine(cx - s * 0.3, cy + s * 0.1, s * 0.2, s * 0.14, 0)])


def _nut(kind, cx, cy, s, angle=0, sw=3):
    return _almond(cx, cy, s, angle, sw) if kind == 0 else _hazelnut(cx, cy, s * 0.8, sw)


NUT_RIM = (80, 38, 74, 20)  # small nut bowl rim ellipse (svg)
NUT_BOWL_COL = c("pink")


def _nut_body_d():
    cx, cy, rx, ry = NUT_RIM
    return ("M%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % tuple(f(v) for v in (
        cx - rx, cy, cx - rx + 4, cy + 46, cx - 44, cy + 58, cx - 34, 104,
        cx + 34, 104, cx + 44, cy + 58, cx + rx - 4, cy + 46, cx + rx, cy)))


def nut_bowl(w, h):
    cx, cy, rx, ry = NUT_RIM
    b = [svg.path(_nut_body_d(), NUT_BOWL_COL),
         svg.ellipse(cx, cy, rx, ry, c("white")),
         svg.ellipse(cx, cy + 3, rx - 10, ry - 6, style.tint(NUT_BOWL_COL, 0.6), stroke=None)]
    return doc(w, h, b)


def nut_bowl_front(w, h):
    cx, cy, rx, ry = NUT_RIM
    front = ("M%s,%s A%s,%s 0 0 0 %s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % tuple(
        f(v) for v in (cx - rx, cy, rx, ry, cx + rx, cy,
                       cx + rx - 4, cy + 46, cx + 44, cy + 58, cx + 34, 104,
                       cx - 34, 104, cx - 44, cy + 58, cx - rx + 4, cy + 46, cx - rx, cy)))
    b = [svg.path(front, NUT_BOWL_COL),
         svg.path("M%s,%s A%s,%s 0 0 0 %s,%s" % tuple(f(v) for v in (cx - rx, cy, rx, ry, cx + rx, cy)),
                  None, sw=S + 1)]
    for i in range(4):
        b.append(svg.circle(cx - 36 + i * 24, cy + 38, 6, c("white"), stroke=None))
    b.append(shine(cx - 44, cy + 30, 10, 6, -20))
    # drawn shifted: the front image sits at (81, 61) in the nut bowl
    return doc(w, h, svg.group(b, transform="translate(-1,6)"))


def nuts_in_bowl(w, h):
    """Heap of nuts, 140 x 60; the rim centre line of the small bowl is at svg y 26."""
    rnd = Rand(21)
    b = [svg.path("M8,36 C20,14 50,6 70,6 C92,6 122,14 132,36 Z", style.tint(NUT, 0.35), stroke=None)]
    spots = [(20, 32), (40, 30), (62, 31), (84, 30), (106, 31), (124, 33),
             (30, 20), (52, 18), (74, 16), (96, 18), (116, 22), (44, 8), (66, 6), (88, 8)]
    for i, (x, y) in enumerate(spots):
        b.append(_nut(i % 2, x + 2, y + 8, 12, rnd.uni(-40, 40)))
    return doc(w, h, b)


def single_nut(kind):
    def paint(w, h):
        return doc(w, h, _nut(kind, w / 2.0, h / 2.0, min(w, h) * 0.42, -20 if kind == 0 else 0, sw=4))
    return paint


def nuts_falling(frame):
    """Falling nuts, 120 x 90 at (410, 367): from the tipped nut bowl's rim
    (top left, svg (41, 4)) into the cereal (frame 3 rests on the milk)."""
    def paint(w, h):
        b = []
        if frame == 1:
            spots = [(38, 14, 0), (50, 10, 1), (46, 26, 0), (58, 22, 1), (34, 30, 1)]
        elif frame == 2:
            spots = [(40, 36, 0), (56, 30, 1), (62, 46, 0), (48, 54, 1), (72, 40, 1), (36, 58, 0)]
            for x, y in ((44, 18), (60, 14)):
                b.append(svg.line(x, y - 8, x, y + 4, stroke=c("grey_dark"), sw=3))
        else:
            spots = [(30, 58, 0), (48, 62, 1), (66, 56, 0), (84, 62, 1), (58, 70, 1), (40, 72, 0),
                     (76, 72, 0), (96, 66, 1)]
            for x, y, r in ((24, 48, 3), (100, 52, 3), (62, 44, 4)):
                b.append(svg.circle(x, y, r, MILK, stroke=MILK_SHADE, sw=2))
        for i, (x, y, k) in enumerate(spots):
            b.append(_nut(k, x, y, 11, (i * 37) % 80 - 40))
        return doc(w, h, b)
    return paint


# ----------------------------------------------------------------- spoon
SPOON_SCOOP = (41, 90)   # svg; the flake child sits at (41, 32) in y-up pixels


def spoon(w, h):
    sx, sy = SPOON_SCOOP
    b = []
    ang = math.degrees(math.atan2(24 - 80, 188 - 66))
    b.append(svg.path("M66,72 L184,14 Q194,10 194,22 Q194,32 186,36 L74,92 Z", c("blue")))
    b.append(svg.circle(182, 24, 5, c("white"), stroke=None))
    b.append(svg.group([svg.ellipse(sx, sy, 36, 22, c("white"), sw=S),
                        svg.ellipse(sx + 2, sy + 1, 27, 14, style.tint(c("sky"), 0.5), stroke=None)],
                       transform="rotate(%s %s %s)" % (f(ang), f(sx), f(sy))))
    b.append(svg.path("M62,76 L78,70 L82,88 L68,94 Z", c("blue"), sw=4))
    b.append(shine(120, 46, 26, 4, ang, 0.7))
    return doc(w, h, b)


def mixture_bite(i):
    """Eight milky bites in the bowl: cornflakes and nuts glazed with milk."""
    def paint(w, h):
        rnd = Rand(40 + i)
        cx, cy = w / 2.0, h / 2.0
        b = [svg.ellipse(cx, cy + 5, w * 0.44, h * 0.32, MILK, stroke=None, opacity=0.9)]
        if i in (3, 6):
            b.append(_almond(cx, cy, 13, (i * 25) % 60 - 30, sw=3))
        elif i == 8:
            b.append(_hazelnut(cx, cy, 11, sw=3))
        else:
            b.append(_flake(cx, cy - 1, 13, rnd, FLAKE if i % 2 else style.tint(FLAKE, 0.25), sw=3))
        b.append(svg.circle(cx + 8, cy - 6, 3, MILK, stroke=None))
        return doc(w, h, b)
    return paint


# ------------------------------------------------------------- fruit scene bits
def plate(w, h):
    b = [svg.ellipse(150, 58, 144, 48, c("white"), sw=S),
         svg.ellipse(150, 54, 106, 32, style.tint(c("sky"), 0.7), sw=3),
         svg.ellipse(150, 58, 144, 48, None, sw=S)]
    for i in range(12):
        a = 2 * math.pi * i / 12
        b.append(svg.circle(150 + 125 * math.cos(a), 56 + 41 * math.sin(a), 4, c("pink"), stroke=None))
    b.append(shine(80, 40, 22, 6, -8))
    return doc(w, h, b)


def strip_panel(w, h):
    """Rounded wooden shelf, 740 x 170, behind the scrolling fruit buttons."""
    b = [svg.rect(6, 22, w - 12, h - 30, c("wood"), r=36),
         svg.rect(22, 36, w - 44, h - 62, c("wood_light"), r=26, sw=4),
         svg.rect(6, 22, w - 12, 22, c("wood_dark"), r=11)]
    for x in (40, w - 40):
        b.append(svg.circle(x, h - 34, 8, c("wood_dark")))
    b.append(shine(120, 60, 60, 6, 0, 0.45))
    return doc(w, h, b)


# -------------------------------------------------------------- milk bottle
# Bottle 110 x 150: neck svg y 4..30 (covered by the teat collar when the
# cap is on: the cap child sits at (55, 175), so its lower 34 px cover
# y-up 120..154); clear body svg y 28..146.  The milk child (50, 55) maps
# bottle svg y to milk svg y - 45.
BOTTLE_BODY = "M14,36 Q14,28 24,28 L86,28 Q96,28 96,36 L98,132 Q98,146 84,146 L26,146 Q12,146 12,132 Z"


def bottle(w, h):
    b = []
    b.append(svg.rect(24, 6, 62, 26, c("white"), r=6, opacity=0.9))
    for y in (12, 20):
        b.append(svg.line(26, y, 84, y + 3, stroke=c("grey"), sw=3))
    b.append(svg.path(BOTTLE_BODY, c("white"), opacity=0.35, stroke=None))
    b.append(svg.path(BOTTLE_BODY, None))
    for i, y in enumerate(range(56, 136, 20)):
        b.append(svg.line(76, y, 90, y, stroke=c("blue"), sw=3))
    b.append(svg.heart(44, 118, 9, c("pink"), stroke=None))
    b.append(svg.rect(18, 40, 10, 70, c("white"), r=5, stroke=None, opacity=0.8))
    b.append(svg.rect(24, 6, 62, 26, None, r=6))
    return doc(w, h, b)


def bottle_top(w, h):
    """Teat and screw collar, 84 x 110: the collar is the lower 34 px."""
    b = [svg.path("M26,80 C24,56 30,46 36,40 C30,28 34,8 42,8 C50,8 54,28 48,40 C54,46 60,56 58,80 Z",
                  style.mix(c("yellow"), c("cream"), 0.55)),
         svg.rect(4, 76, 76, 30, c("pink"), r=10),
         svg.line(10, 90, 74, 90, stroke=c("pink_dark"), sw=3),
         shine(36, 58, 4, 12, 0, 0.6), shine(14, 84, 8, 4, 0)]
    return doc(w, h, b)


def milk_fill(level_y):
    """Milk in the bottle with its surface at bottle svg y level_y."""
    def paint(w, h):
        y = level_y - 45
        d = "M15,%s L95,%s L97,87 Q97,100 84,100 L27,100 Q13,100 13,87 Z" % (f(y), f(y + 0.0))
        b = [svg.path(d, MILK, stroke=None, opacity=0.95),
             svg.line(15, y, 95, y, stroke=MILK_SHADE, sw=3)]
        b.append(svg.ellipse(34, y + 12, 5, 3, c("white"), stroke=None))
        return doc(w, h, b)
    return paint


def powder_bag(w, h):
    """Milk-powder bag, 130 x 170; its top right corner is torn open (the pouring corner)."""
    b = [svg.path("M12,30 L100,24 L120,40 L122,156 Q122,166 110,166 L20,166 Q8,166 8,156 Z", c("yellow")),
         svg.path("M100,24 L118,8 L126,26 L120,40 Z", c("white")),
         svg.rect(10, 30, 112, 14, c("yellow_dark"), r=4, stroke=None),
         svg.path("M12,30 L100,24 L120,40", None)]
    # a little bottle on the label
    b.append(svg.circle(65, 104, 36, c("white"), sw=4))
    b.append(svg.rect(54, 84, 22, 40, c("wall_blue"), r=7, sw=4))
    b.append(svg.path("M58,84 Q65,66 72,84 Z", c("pink"), sw=4))
    b.append(svg.rect(57, 100, 16, 20, MILK, r=4, stroke=None))
    b.append(svg.star(28, 146, 9, 4, c("white"), stroke=None))
    b.append(svg.star(104, 146, 9, 4, c("white"), stroke=None))
    b.append(shine(22, 80, 5, 20, 0, 0.5))
    return doc(w, h, b)


def powder_fall(w, h):
    """Powder falling from the bag's corner (svg (0, 5)) into the bottle mouth (30, 63)."""
    pl, pr = [], []
    for i in range(21):
        t = i / 20.0
        y = 4 + t * 94
        x = 12 + 22 * math.sin(t * math.pi / 2)
        wd = 7 + 6 * t
        pl.append((x - wd, y))
        pr.append((x + wd, y))
    b = [svg.path(pts_d(pl + pr[::-1]), style.mix(c("cream"), c("wood_light"), 0.45), sw=3)]
    rnd = Rand(5)
    for i in range(14):
        t = rnd.uni(0.05, 1.0)
        x = 12 + 22 * math.sin(t * math.pi / 2) + rnd.uni(-14, 14)
        b.append(svg.circle(x, 4 + t * 94, rnd.uni(2, 3.5), c("white"), sw=2))
    return doc(w, h, b)


def powder_heap(w, h):
    b = [svg.path("M4,31 C10,18 26,8 43,8 C60,8 76,18 82,31 Z", c("cream"), sw=3, stroke=MILK_SHADE),
         svg.ellipse(34, 18, 8, 3, c("white"), stroke=None)]
    return doc(w, h, b)


# Glass 90 x 120 (svg): rim y 6, bottom y 114, slight taper.  Water child at
# (45, 50): glass svg y -> water svg y - 25, x -> x - 5.
GLASS_OUT = "M8,6 L82,6 L74,110 Q73,114 68,114 L22,114 Q17,114 16,110 Z"
GLASS_IN = [(14, 8), (76, 8), (69, 106), (21, 106)]


def glass(w, h):
    b = [svg.path(GLASS_OUT, c("white"), opacity=0.35, stroke=None),
         svg.path("M16,100 L74,100 L73,110 Q72,114 68,114 L22,114 Q18,114 17,110 Z", c("white"),
                  stroke=None, opacity=0.7),
         svg.path(GLASS_OUT, None),
         svg.ellipse(45, 7, 37, 4, None, sw=3),
         svg.rect(18, 20, 8, 60, c("white"), r=4, stroke=None, opacity=0.85),
         svg.circle(62, 90, 4, c("white"), stroke=None, opacity=0.8)]
    return doc(w, h, b)


WATER = style.mix(c("sky"), c("blue"), 0.2)


def water_in_glass(w, h):
    pts = [(x - 5, y - 25) for x, y in GLASS_IN]
    # level at glass svg y 40 -> water svg 15
    top = 15
    d = "M%s,%s L%s,%s L%s,%s L%s,%s Z" % tuple(f(v) for v in (
        pts[0][0] + 2.6, top, pts[1][0] - 2.6, top, pts[2][0], pts[2][1], pts[3][0], pts[3][1]))
    b = [svg.path(d, WATER, stroke=None, opacity=0.8),
         svg.line(pts[0][0] + 3, top, pts[1][0] - 3, top, stroke=style.shade(WATER, 0.2), sw=3),
         svg.ellipse(22, 28, 4, 8, c("white"), stroke=None, opacity=0.7)]
    return doc(w, h, b)


def water_tipped(w, h):
    """What is left in the glass while it pours, tipped 65 degrees clockwise:
    the water lies along the glass's right wall, its surface level in the room."""
    inner = [(x - 5, y - 25) for x, y in GLASS_IN]
    clip = svg.clip_path("gin", '<path d="%s"/>' % pts_d(inner))
    # water side of the line through (58, 30) whose direction is the room's horizontal
    a = math.radians(65)
    dx, dy = math.cos(-a + math.pi / 2), 0
    # room "down" in glass svg coords (y down): (sin 65, cos 65)
    down = (math.sin(a), math.cos(a))
    px, py = 54.0, 24.0
    along = (-down[1], down[0])
    big = 200
    half = [(px + along[0] * big, py + along[1] * big), (px - along[0] * big, py - along[1] * big),
            (px - along[0] * big + down[0] * big, py - along[1] * big + down[1] * big),
            (px + along[0] * big + down[0] * big, py + along[1] * big + down[1] * big)]
    b = [svg.group([svg.polygon(half, WATER, stroke=None, opacity=0.85),
                    svg.line(px + along[0] * 60, py + along[1] * 60, px - along[0] * 60, py - along[1] * 60,
                             stroke=style.shade(WATER, 0.2), sw=3)], clip="gin")]
    del dx, dy
    return doc(w, h, b, defs=clip)


def water_pour(frame):
    """Water from the glass lip (svg (8, 5)) into the bottle mouth (37, 43) and on."""
    def paint(w, h):
        length = {1: 34, 2: 80, 3: 120}[frame]
        pl, pr = [], []
        n = 20
        for i in range(n + 1):
            t = i / float(n)
            y = 5 + t * (length - 5)
            x = 8 + 30 * (1 - (1 - min(1.0, (y - 5) / 40.0)) ** 2)
            wd = 4 + 3 * min(1.0, (y - 5) / 40.0)
            pl.append((x - wd, y))
            pr.append((x + wd, y))
        b = [svg.path(pts_d(pl + pr[::-1]), WATER, sw=3, stroke=style.shade(WATER, 0.25), opacity=0.95),
             svg.path(pts_d([(p[0] + 3, p[1]) for p in pl[: n // 2]], closed=False), None,
                      stroke=c("white"), sw=2)]
        if frame == 1:
            b.append(svg.circle(pl[-1][0] + 4, length + 6, 4, WATER, sw=2, stroke=style.shade(WATER, 0.25)))
        if frame == 3:
            for dx, dy, r in ((-18, 40, 3), (-10, 32, 4), (16, 34, 4), (22, 42, 3)):
                b.append(svg.circle(38 + dx, dy, r, WATER, sw=2, stroke=style.shade(WATER, 0.25)))
        return doc(w, h, b)
    return paint


def next_button(w, h):
    """Round green button with a white arrow; at 0.2 it is the 20 x 20 mouth marker."""
    cx, cy, r = w / 2.0, h / 2.0, w / 2.0 - 6
    b = [svg.circle(cx, cy + 3, r, c("green_dark")),
         svg.circle(cx, cy - 1, r - 3, c("green")),
         svg.path("M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % tuple(f(v) for v in (
             cx - r * 0.45, cy - r * 0.18, cx, cy - r * 0.18, cx, cy - r * 0.5, cx + r * 0.55, cy,
             cx, cy + r * 0.5, cx, cy + r * 0.18, cx - r * 0.45, cy + r * 0.18)), c("white")),
         shine(cx - r * 0.45, cy - r * 0.5, r * 0.22, r * 0.12)]
    return doc(w, h, b)


def painters():
    p = {
        "setting_next.png": next_button,
        "Phase3_Background.png": background,
        "Phase3_Chair.png": chair,
        "Phase3_Self.png": tray,
        "Phase3_flake_Tissue-1.png": tissue(0, 3),
        "Phase3_flake_Tissue-2.png": tissue(1, 3),
        "Phase3_flake_Tissue-3.png": tissue(2, 5, style.mix(MILK_SHADE, FLAKE, 0.5)),
        "Phase3_Tissue-1_inlastview.png": tissue(0, 9),
        "Phase3_Flake_Bowl.png": bowl,
        "Phase3_flake_Bowl_front-_part.png": bowl_front,
        "Phase3_flake_Milk-packet-1.png": milk_carton(False),
        "Phase3_flake_Milk-packet-2.png": milk_carton(True),
        "Phase3_flake_Milk-fall-3.png": milk_fall(1),
        "Phase3_flake_Milk-fall-2.png": milk_fall(2),
        "Phase3_flake_Milk-Fall-1.png": milk_fall(3),
        "Phase3_flake_Milk-fall-4.png": milk_fall(4),
        "Phase3_flake_Packet.png": cereal_box,
        "Phase3_flake_Packet_Up.png": cereal_front,
        "Phase3_flake_Corns.png": corns,
        "Phase3_flake_Bowl_nuts.png": nut_bowl,
        "Phase3_flake_Bowl_nuts-frnt-Part.png": nut_bowl_front,
        "Phase3_flake_nuts-in-bowl.png": nuts_in_bowl,
        "Phase3_flake_Nut-1.png": single_nut(0),
        "Phase3_flake_Nut-2.png": single_nut(1),
        "Phase3_flake_Spoon.png": spoon,
        "Panel_Plate.png": plate,
        "Phase3_Panal.png": strip_panel,
        "Phase3_Bottle.png": bottle,
        "Phase3_Top.png": bottle_top,
        "Phase3_Milk.png": milk_fill(50),
        "Phase3_Milk_Powder-packet.png": powder_bag,
        "Phase3_Powder-fall.png": powder_fall,
        "Phase3_powder.png": powder_heap,
        "Phase3_Empty-Glass.png": glass,
        "Phase3_Water_inglass.png": water_in_glass,
        "Phase3_Water_2.png": water_tipped,
        "Phase3_water-animation-1.png": water_pour(1),
        "Phase3_Water-animation-2.png": water_pour(2),
        "Phase3_Water-animation-3.png": water_pour(3),
    }
    for i in (1, 2, 3):
        p["Phase3_flake_Milk-%d.png" % i] = milk_in_bowl(i)
    for i in (1, 2, 3):
        p["Phase3_flake_nuts-ani0%d.png" % i] = nuts_falling(i)
    for i in range(1, 9):
        p["Phase3_flake_%d.png" % i] = mixture_bite(i)
    for i, y in enumerate((50, 70, 90, 110, 128), 1):
        p["Phase3_Milk_%d.png" % i] = milk_fill(y)
    return p
