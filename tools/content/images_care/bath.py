"""Bath: the bathroom, the slipper tub in four layers, water, shower, tap,
plug, towel, soap, shampoo, foam, bubbles and the bath toys.

Screen geometry (design units, y up) the layers share:
- the tub rim is an ellipse centred (384, 374), radii 362 x 126; its back
  rim rises at the right end (a slipper tub) so the plug at (686, 581)
  hangs on it; the tap knob (56, 462) sits on the wall pipe above the left end;
- the water surface lies between y 250 and 440; the water in front of the
  baby ends at a waterline near y 364, over the baby's hips;
- the wall spout at (96, 617) and the shower head at (635, 825) are where the
  two shower sprays start.
"""
import math

from common import style, svg
from draw import OUT, S, Rand, c, doc, f, pts_d, shine

W, H = 768, 1024
WATER = style.mix(c("sky"), c("blue"), 0.15)
WATER_DEEP = style.mix(c("sky"), c("blue"), 0.5)
FOAM = c("white")
TUB = c("white")
TUB_SHADE = style.mix(c("white"), c("wall_blue"), 0.9)
SHAMPOO = style.tint(c("purple"), 0.3)

# rim ellipse in svg coordinates (y down)
RIM_CX, RIM_CY, RIM_RX, RIM_RY = 384, 650, 362, 126


def _rim_back_pts(n=40):
    """Back rim from the left end to the right end, rising at the right."""
    pts = []
    for i in range(n + 1):
        a = math.pi + math.pi * i / n
        x = RIM_CX + RIM_RX * math.cos(a)
        y = RIM_CY + RIM_RY * math.sin(a)
        t = max(0.0, (x - 520) / 230.0)
        y -= 150 * t ** 1.6
        pts.append((x, y))
    return pts


def _rim_front_pts(n=40):
    pts = []
    for i in range(n + 1):
        a = math.pi * i / n
        pts.append((RIM_CX + RIM_RX * math.cos(a), RIM_CY + RIM_RY * math.sin(a)))
    return pts  # right end to left end along the front


def _smooth(pts):
    return svg.smooth_d(pts, closed=False)


# -------------------------------------------------------------- the room
def background(w, h):
    b = [svg.rect(0, 0, w, h, c("wall_blue"), stroke=None)]
    b.append(svg.group([], transform=None))
    # tiles
    for y in range(0, 900, 64):
        b.append(svg.line(0, y, w, y, stroke=c("white"), sw=3))
    for x in range(0, w + 64, 64):
        b.append(svg.line(x, 0, x, 900, stroke=c("white"), sw=3))
    b.append(svg.rect(0, 330, w, 30, c("sky"), stroke=None))
    b.append(svg.line(0, 330, w, 330, stroke=OUT, sw=4))
    b.append(svg.line(0, 360, w, 360, stroke=OUT, sw=4))
    # mirror (behind the baby's head) and a lamp
    b.append(svg.ellipse(384, 170, 120, 140, c("sky"), sw=8))
    b.append(svg.path("M320,110 L360,80 M330,160 L400,100", None, stroke=c("white"), sw=10))
    # shelf for the shampoo (top left) with a little plant
    b.append(svg.rect(14, 122, 160, 16, c("wood"), r=6))
    b.append(svg.path("M150,122 L146,96 L176,96 L172,122 Z", c("orange")))
    for ang in (-30, 0, 30):
        b.append(svg.group(svg.ellipse(161, 80, 7, 18, c("green")),
                           transform="rotate(%d 161 96)" % ang))
    # towel rail (the towel hangs on it)
    b.append(svg.rect(8, 232, 150, 14, c("grey"), r=7))
    b.append(svg.rect(2, 226, 14, 26, c("grey_dark"), r=5))
    b.append(svg.rect(150, 226, 14, 26, c("grey_dark"), r=5))
    # wall spout and its pipe down to the tap knob (56, svg 562)
    b.append(svg.rect(36, 400, 28, 170, c("grey"), r=10))
    b.append(svg.path("M-10,396 L96,396 Q118,396 118,418 L118,432 L94,432 L94,424 L-10,424 Z", c("grey")))
    b.append(svg.rect(88, 428, 36, 12, c("grey_dark"), r=5))
    b.append(shine(40, 410, 40, 5, 0, 0.6))
    # bath mat and floor
    b.append(svg.rect(0, 880, w, h - 880, c("wall_mint"), stroke=None))
    b.append(svg.line(0, 880, w, 880, sw=4))
    for i in range(0, 13):
        b.append(svg.line(i * 64, 880, i * 64 - 40, h, stroke=style.shade(c("wall_mint"), 0.08), sw=3))
    return doc(w, h, b)


def tub_back(w, h):
    """Tub, inside: the back wall, the floor of the tub and the rim (behind the water)."""
    back = _rim_back_pts()
    front = _rim_front_pts()
    outline = back + front[1:-1]
    b = []
    b.append(svg.path(_smooth(back) + " " + " ".join(
        "L%s,%s" % (f(x), f(y)) for x, y in front[1:]) + " Z", TUB))
    # inner wall, a little inset from the rim
    inner = [(RIM_CX + (x - RIM_CX) * 0.93, RIM_CY + (y - RIM_CY) * 0.86 + 6) for x, y in outline]
    b.append(svg.path(svg.smooth_d(inner, closed=True), TUB_SHADE, sw=4))
    # the tub's floor and the drain hole
    b.append(svg.ellipse(400, 716, 250, 44, style.mix(TUB_SHADE, c("sky"), 0.25), stroke=None))
    b.append(svg.ellipse(640, 712, 16, 7, c("grey_dark"), sw=3))
    # rim shine
    b.append(svg.path(_smooth([(70, 600), (200, 548), (384, 530)]), None, stroke=c("white"), sw=8))
    return doc(w, h, b)


def water_back(w, h):
    """Bath water behind the baby (768 x 460, its bottom on the screen's bottom)."""
    top = 1024 - h
    b = []
    surf_cy = 684 - top
    b.append(svg.ellipse(392, surf_cy, 350, 104, WATER, sw=4))
    for i, (x, y, r) in enumerate(((180, -40, 40), (560, -30, 54), (300, 20, 30), (470, 40, 36))):
        b.append(svg.path("M%s,%s q%s,%s %s,0" % (f(x - r), f(surf_cy + y), f(r), f(-10), f(2 * r)), None,
                          stroke=c("white"), sw=4))
    b.append(svg.ellipse(392, surf_cy, 350, 104, None, sw=4))
    return doc(w, h, b)


def tub_front(w, h):
    """Tub, outside: the front wall below the rim, the front rim lip and clawed feet."""
    front = _rim_front_pts()
    b = []
    # feet
    for x in (110, 658):
        b.append(svg.path("M%d,900 Q%d,960 %d,968 L%d,968 Q%d,960 %d,900 Z" % (
            x - 30, x - 34, x - 44, x + 44, x + 34, x + 30), c("yellow_dark")))
    body = ("M%s,%s " % (f(front[-1][0]), f(front[-1][1])) +
            "C22,790 60,900 200,910 L568,910 C708,900 746,790 %s,%s " % (f(front[0][0]), f(front[0][1])))
    d = body + " ".join("L%s,%s" % (f(x), f(y)) for x, y in front) + " Z"
    b.append(svg.path(d, TUB))
    b.append(svg.path("M60,800 C90,880 160,890 240,896", None, stroke=TUB_SHADE, sw=14))
    # front rim lip
    b.append(svg.path(_smooth(front), None, sw=S + 2))
    b.append(svg.path(_smooth([(p[0], p[1] + 10) for p in front[6:-6]]), None, stroke=c("sky"), sw=6))
    for i in range(7):
        x = 160 + i * 75
        b.append(svg.star(x, 846 - abs(i - 3) * 6, 12, 5, c("pink"), stroke=None))
    return doc(w, h, b)


def water_front(w, h):
    """Water in front of the baby: from the waterline over the hips down to
    the front rim, see-through, with a frill of foam along the top."""
    front = _rim_front_pts()
    line = []
    for i in range(25):
        x = 30 + (708 * i / 24.0)
        y = 662 + 18 * math.sin(i * 0.9) * 0.3 - 40 * (1 - ((x - 384) / 360.0) ** 2) * 0
        # the waterline follows the far side of the surface at the ends
        t = (x - 384) / 354.0
        y = 662 - 70 * (t * t) * 0 + 6 * math.sin(i * 1.3)
        line.append((x, y))
    d = (_smooth(line) + " " + " ".join("L%s,%s" % (f(x), f(y)) for x, y in front[1:-1]) + " Z")
    b = [svg.path(d, WATER, stroke=None, opacity=0.62)]
    b.append(svg.path(_smooth(line), None, stroke=style.shade(WATER, 0.15), sw=4))
    rnd = Rand(31)
    for i in range(26):
        x = 44 + i * 27 + rnd.uni(-6, 6)
        y = 662 + 6 * math.sin((x - 30) / 708.0 * 24 * 1.3 / 1.0) + rnd.uni(-4, 2)
        r = rnd.uni(10, 17)
        b.append(svg.circle(x, y, r, FOAM, sw=3))
    for i in range(10):
        x = 70 + i * 66 + rnd.uni(-10, 10)
        b.append(svg.path("M%s,%s q20,-8 40,0" % (f(x), f(rnd.uni(700, 760))), None, stroke=c("white"), sw=4,
                          opacity=0.8))
    return doc(w, h, b)


def tap_knob(w, h):
    cx, cy = w / 2.0, h / 2.0
    b = []
    for a in (0, 90, 180, 270):
        r = math.radians(a)
        b.append(svg.circle(cx + 30 * math.cos(r), cy + 30 * math.sin(r), 15, c("grey")))
    b.append(svg.path(pts_d([(cx - 30, cy - 10), (cx + 30, cy - 10), (cx + 30, cy + 10), (cx - 30, cy + 10)]),
                      c("grey"), stroke=None))
    b.append(svg.path(pts_d([(cx - 10, cy - 30), (cx + 10, cy - 30), (cx + 10, cy + 30), (cx - 10, cy + 30)]),
                      c("grey"), stroke=None))
    b.append(svg.circle(cx, cy, 20, c("white")))
    b.append(svg.circle(cx, cy, 11, c("blue"), sw=3))
    for a in (0, 90, 180, 270):
        r = math.radians(a)
        b.append(shine(cx + 30 * math.cos(r) - 4, cy + 30 * math.sin(r) - 5, 5, 3, 0, 0.8))
    return doc(w, h, b)


def plug(w, h):
    cx = w / 2.0
    b = []
    for i in range(4):
        y = 8 + i * 14
        b.append(svg.ellipse(cx, y, 5, 8, None, stroke=c("grey_dark"), sw=4))
    b.append(svg.circle(cx, 66, 12, None, stroke=c("grey"), sw=7))
    b.append(svg.circle(cx, 66, 12, None, sw=2))
    b.append(svg.path("M%s,78 L%s,78 L%s,104 L%s,104 Z" % (f(cx - 26), f(cx + 26), f(cx + 18), f(cx - 18)),
                      c("black")))
    b.append(svg.ellipse(cx, 78, 26, 6, c("grey_dark")))
    b.append(shine(cx - 12, 90, 4, 8, 0, 0.4))
    return doc(w, h, b)


def _towel_cloth(x, y, w, h, col, stripe):
    b = [svg.rect(x, y, w, h, col, r=16)]
    for yy in (y + h * 0.72, y + h * 0.82):
        b.append(svg.rect(x + 2, yy, w - 4, h * 0.05, stripe, stroke=None))
    for i in range(int(w // 14)):
        xx = x + 10 + i * 14
        b.append(svg.line(xx, y + h, xx, y + h + 8, stroke=OUT, sw=3))
    b.append(svg.rect(x, y, w, h, None, r=16))
    return "\n".join(b)


def towel_on_rail(w, h):
    """Towel folded over the wall rail (the rail itself is in the wall)."""
    col, stripe = c("pink"), c("white")
    b = [_towel_cloth(20, 36, 110, 150, col, stripe)]
    b.append(svg.rect(12, 26, 126, 30, style.shade(col, 0.08), r=14))
    b.append(shine(40, 80, 6, 24, 0, 0.4))
    return doc(w, h, b)


def towel(w, h):
    col, stripe = c("pink"), c("white")
    b = [svg.path("M14,20 Q90,4 166,20 L166,180 Q90,192 14,180 Z", col)]
    for yy in (130, 150):
        b.append(svg.path("M14,%d Q90,%d 166,%d L166,%d Q90,%d 14,%d Z" % (yy, yy - 10, yy, yy + 10, yy, yy + 10),
                          stripe, stroke=None))
    b.append(svg.path("M14,20 Q90,4 166,20 L166,180 Q90,192 14,180 Z", None))
    for i in range(11):
        x = 22 + i * 14
        b.append(svg.line(x, 184 - abs(i - 5) * 0.6, x, 194, stroke=OUT, sw=3))
    for x, y in ((50, 60), (110, 90), (70, 110), (130, 50)):
        b.append(svg.circle(x, y, 4, style.tint(col, 0.5), stroke=None))
    b.append(shine(40, 50, 8, 20, 0, 0.4))
    return doc(w, h, b)


def soap(w, h):
    b = [svg.rect(8, 20, 94, 48, style.shade(c("pink"), 0.1), r=22),
         svg.rect(8, 12, 94, 44, c("pink"), r=22),
         svg.rect(26, 22, 58, 20, style.tint(c("pink"), 0.4), r=10, sw=3),
         svg.heart(55, 32, 6, c("pink_dark"), stroke=None)]
    for x, y, r in ((18, 10, 7), (30, 4, 5), (92, 8, 6)):
        b.append(svg.circle(x, y + 2, r, c("white"), sw=3))
    b.append(shine(30, 24, 10, 3, 0, 0.6))
    return doc(w, h, b)


def _shampoo_bottle(squeezed=False):
    """Upright shampoo bottle in a 100 x 150 box, cap on top (nozzle at (50, 6))."""
    col = c("purple")
    b = []
    b.append(svg.rect(40, 4, 20, 16, c("white"), r=5))
    b.append(svg.rect(30, 16, 40, 18, c("pink"), r=6))
    if squeezed:
        d = "M18,36 Q50,28 82,36 Q94,80 78,92 Q94,110 84,144 L16,144 Q6,110 22,92 Q6,80 18,36 Z"
    else:
        d = "M18,36 Q50,28 82,36 Q96,40 94,60 L92,136 Q92,146 80,146 L20,146 Q8,146 8,136 L6,60 Q4,40 18,36 Z"
    b.append(svg.path(d, col))
    b.append(svg.ellipse(50, 92, 28, 26, c("white"), sw=4))
    b.append(svg.circle(42, 88, 8, c("sky"), sw=3))
    b.append(svg.circle(58, 98, 6, c("sky"), sw=3))
    b.append(svg.circle(56, 80, 4, c("sky"), sw=2))
    b.append(shine(20, 80, 4, 22, 0, 0.5))
    return "\n".join(b)


def shampoo_shelf(w, h):
    k = min((w - 12) / 100.0, (h - 10) / 150.0)
    with svg.unit(k):
        body = _shampoo_bottle()
    return doc(w, h, svg.group(body, transform="translate(%s,4) scale(%s)" % (f((w - 100 * k) / 2.0), f(k))))


# The tipped bottle: its nozzle at image (35, 20), body down to the lower right.
TIP_NOZZLE = (35, 20)


def shampoo_tipped(squeezed):
    def paint(w, h):
        k = 1.22
        ang = -28
        with svg.unit(k):
            body = _shampoo_bottle(squeezed)
        # put the box point (50, 6) at the nozzle, rotated about it
        g = svg.group(body, transform="translate(%s,%s) rotate(%s) scale(%s) translate(-50,-6)" % (
            f(TIP_NOZZLE[0]), f(TIP_NOZZLE[1]), f(ang), f(k)))
        b = [g]
        if squeezed:
            # a squirt arcing down to the head
            b.append(svg.path("M%s,%s C%s,%s %s,%s %s,%s" % tuple(f(v) for v in (
                TIP_NOZZLE[0] - 4, TIP_NOZZLE[1] - 2, 12, 0, 6, 30, 12, 60)), None, stroke=OUT, sw=13))
            b.append(svg.path("M%s,%s C%s,%s %s,%s %s,%s" % tuple(f(v) for v in (
                TIP_NOZZLE[0] - 4, TIP_NOZZLE[1] - 2, 12, 0, 6, 30, 12, 60)), None, stroke=SHAMPOO, sw=7))
            b.append(svg.circle(12, 66, 7, SHAMPOO, sw=3))
            for x, y in ((58, 16), (66, 36)):
                b.append(svg.path("M%s,%s l10,-6" % (f(x), f(y)), None, sw=4))
        return doc(w, h, b)
    return paint


def shampoo_glob(frame):
    """Shampoo landing on the hair (180 x 120, skeleton units, shown at 0.6)."""
    def paint(w, h):
        b = []
        if frame == 1:
            b.append(svg.path("M120,10 C128,26 134,34 128,42 C122,48 112,44 114,34 C116,26 120,18 120,10 Z",
                              SHAMPOO))
        elif frame == 2:
            b.append(svg.path("M104,30 C116,50 124,62 114,74 C104,84 88,76 90,62 C92,50 100,42 104,30 Z",
                              SHAMPOO))
            b.append(svg.circle(126, 22, 6, SHAMPOO, sw=3))
        elif frame == 3:
            b.append(svg.blob([(40, 96), (66, 74), (90, 80), (112, 70), (140, 88), (130, 104), (90, 108),
                               (56, 108)], SHAMPOO))
            for x, y in ((30, 80), (150, 74), (96, 58)):
                b.append(svg.circle(x, y, 6, SHAMPOO, sw=3))
        else:
            b.append(svg.blob([(24, 92), (40, 56), (70, 40), (100, 34), (132, 44), (158, 68), (160, 96),
                               (120, 110), (60, 110)], SHAMPOO))
            for x, y, r in ((60, 70, 12), (96, 56, 15), (128, 74, 11), (84, 92, 9)):
                b.append(svg.circle(x, y, r, c("white"), sw=3, opacity=0.9))
            b.append(shine(62, 58, 10, 5, -20))
        return doc(w, h, b)
    return paint


def water_drop(w, h):
    cx = w / 2.0
    b = [svg.path("M%s,4 C%s,14 %s,20 %s,24 C%s,32 %s,32 %s,24 C%s,20 %s,14 %s,4 Z" % tuple(f(v) for v in (
        cx, cx + 6, cx + 10, cx + 9, cx + 6, cx - 6, cx - 9, cx - 10, cx - 6, cx)), WATER, sw=3),
        shine(cx - 3, 22, 2.5, 4, 0, 0.8)]
    return doc(w, h, b)


def foam(tint_col, seed):
    def paint(w, h):
        rnd = Rand(seed)
        b = []
        spots = [(w * 0.5, h * 0.55, h * 0.32), (w * 0.28, h * 0.5, h * 0.24), (w * 0.72, h * 0.5, h * 0.25),
                 (w * 0.42, h * 0.32, h * 0.2), (w * 0.62, h * 0.3, h * 0.18)]
        for x, y, r in spots:
            b.append(svg.circle(x + rnd.uni(-1, 1), y, r, style.mix(c("white"), tint_col, 0.18), sw=3))
        for x, y, r in spots[:3]:
            b.append(svg.circle(x - r * 0.3, y - r * 0.3, r * 0.28, c("white"), stroke=None))
        return doc(w, h, b)
    return paint


def bubbles(w, h):
    b = []
    for x, y, r in ((22, 38, 16), (42, 24, 12), (44, 46, 10)):
        b.append(svg.circle(x, y, r, c("white"), sw=3, opacity=0.55))
        b.append(svg.circle(x, y, r, None, sw=3))
        b.append(svg.ellipse(x - r * 0.35, y - r * 0.4, r * 0.28, r * 0.16, c("white"), stroke=None))
    return doc(w, h, b)


def shower(w, h):
    """Shower pipe (240 x 680, anchor (0.5, 0.7) at (738, 626)): the pipe runs up
    the wall at screen x ~730 to a gooseneck and a head whose face is at the
    spray point (635, 825), i.e. image (17, 5)."""
    b = []
    pipe_x = 116
    b.append(svg.path("M%s,430 L%s,70 Q%s,26 %s,26 L70,26" % (f(pipe_x), f(pipe_x), f(pipe_x), f(pipe_x - 44)),
                      None, stroke=OUT, sw=22))
    b.append(svg.path("M%s,430 L%s,70 Q%s,26 %s,26 L70,26" % (f(pipe_x), f(pipe_x), f(pipe_x), f(pipe_x - 44)),
                      None, stroke=c("grey"), sw=12))
    b.append(svg.rect(pipe_x - 20, 300, 40, 20, c("grey_dark"), r=6))
    b.append(svg.rect(pipe_x - 26, 420, 52, 26, c("grey_dark"), r=8))
    # head: a round rose tipped towards the lower left
    b.append(svg.group([svg.path("M20,10 L76,10 L76,44 L20,44 Z", c("grey")),
                        svg.ellipse(24, 27, 12, 22, c("white"), sw=4),
                        svg.circle(20, 20, 2.5, c("grey_dark"), stroke=None),
                        svg.circle(22, 30, 2.5, c("grey_dark"), stroke=None),
                        svg.circle(27, 38, 2.5, c("grey_dark"), stroke=None)],
                       transform="rotate(-30 48 27)"))
    # a hook for the plug's chain (the plug hangs at (686, 581))
    b.append(svg.path("M%s,194 L72,194 Q64,194 64,202" % f(pipe_x - 8), None, stroke=OUT, sw=11))
    b.append(svg.path("M%s,194 L72,194 Q64,194 64,202" % f(pipe_x - 8), None, stroke=c("grey"), sw=5))
    b.append(shine(pipe_x - 3, 200, 2, 60, 0, 0.7))
    return doc(w, h, b)


# ------------------------------------------------------------------ toys
def _duck(w, h):
    b = [svg.ellipse(w * 0.5, h * 0.66, w * 0.42, h * 0.26, c("yellow")),
         svg.path("M%s,%s q%s,%s %s,%s" % tuple(f(v) for v in (w * 0.84, h * 0.52, w * 0.12, -h * 0.14,
                                                                 w * 0.08, -h * 0.28)), c("yellow")),
         svg.circle(w * 0.32, h * 0.34, h * 0.24, c("yellow")),
         svg.path("M%s,%s l%s,%s l%s,%s Z" % tuple(f(v) for v in (w * 0.1, h * 0.36, -w * 0.1, h * 0.04,
                                                                    w * 0.12, h * 0.06)), c("orange")),
         svg.circle(w * 0.3, h * 0.3, h * 0.04, c("eye"), stroke=None),
         svg.path("M%s,%s q%s,%s %s,0" % tuple(f(v) for v in (w * 0.42, h * 0.62, w * 0.14, h * 0.12, w * 0.28)),
                  None, sw=4),
         shine(w * 0.28, h * 0.22, w * 0.06, h * 0.04, -20)]
    return "\n".join(b)


def _boat(w, h):
    b = [svg.path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % tuple(f(v) for v in (
        w * 0.06, h * 0.6, w * 0.94, h * 0.6, w * 0.8, h * 0.92, w * 0.2, h * 0.92)), c("red")),
         svg.rect(w * 0.1, h * 0.6, w * 0.8, h * 0.09, c("white"), stroke=None),
         svg.line(w * 0.5, h * 0.08, w * 0.5, h * 0.6, sw=5),
         svg.path("M%s,%s L%s,%s L%s,%s Z" % tuple(f(v) for v in (
             w * 0.54, h * 0.1, w * 0.88, h * 0.52, w * 0.54, h * 0.52)), c("yellow")),
         svg.path("M%s,%s L%s,%s L%s,%s Z" % tuple(f(v) for v in (
             w * 0.46, h * 0.2, w * 0.2, h * 0.52, w * 0.46, h * 0.52)), c("white")),
         svg.circle(w * 0.3, h * 0.76, h * 0.05, c("sky"), sw=3),
         svg.circle(w * 0.5, h * 0.76, h * 0.05, c("sky"), sw=3),
         svg.circle(w * 0.7, h * 0.76, h * 0.05, c("sky"), sw=3)]
    return "\n".join(b)


def _fish(w, h):
    b = [svg.path("M%s,%s L%s,%s L%s,%s Z" % tuple(f(v) for v in (
        w * 0.7, h * 0.5, w * 0.96, h * 0.22, w * 0.96, h * 0.78)), c("orange")),
         svg.ellipse(w * 0.44, h * 0.5, w * 0.38, h * 0.34, c("orange")),
         svg.path("M%s,%s q%s,%s %s,0" % tuple(f(v) for v in (w * 0.3, h * 0.2, w * 0.14, -h * 0.2, w * 0.3)),
                  c("orange_dark")),
         svg.circle(w * 0.24, h * 0.42, h * 0.08, c("white"), sw=3),
         svg.circle(w * 0.23, h * 0.42, h * 0.035, c("eye"), stroke=None),
         svg.path("M%s,%s q%s,%s %s,%s" % tuple(f(v) for v in (w * 0.44, h * 0.3, w * 0.06, h * 0.2, 0, h * 0.4)),
                  None, sw=3),
         svg.path("M%s,%s q%s,%s %s,%s" % tuple(f(v) for v in (w * 0.56, h * 0.32, w * 0.06, h * 0.18, 0, h * 0.36)),
                  None, sw=3),
         shine(w * 0.34, h * 0.32, w * 0.05, h * 0.04, -20)]
    return "\n".join(b)


def _turtle(w, h):
    b = [svg.circle(w * 0.86, h * 0.56, h * 0.14, c("lime")),
         svg.ellipse(w * 0.22, h * 0.86, w * 0.1, h * 0.08, c("lime")),
         svg.ellipse(w * 0.72, h * 0.86, w * 0.1, h * 0.08, c("lime")),
         svg.path("M%s,%s Q%s,%s %s,%s Z" % tuple(f(v) for v in (
             w * 0.06, h * 0.8, w * 0.44, h * 0.0, w * 0.82, h * 0.8)), c("green")),
         svg.path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % tuple(f(v) for v in (
             w * 0.32, h * 0.44, w * 0.56, h * 0.44, w * 0.6, h * 0.64, w * 0.28, h * 0.64)), c("green_dark"), sw=3),
         svg.line(w * 0.06, h * 0.8, w * 0.82, h * 0.8, sw=4),
         svg.circle(w * 0.9, h * 0.52, h * 0.035, c("eye"), stroke=None)]
    return "\n".join(b)


def _ball(w, h):
    cx, cy, r = w / 2.0, h / 2.0, min(w, h) / 2.0 - 4
    clip = '<clipPath id="bb"><circle cx="%s" cy="%s" r="%s"/></clipPath>' % (f(cx), f(cy), f(r))
    parts = [svg.circle(cx, cy, r, c("white"), stroke=None)]
    for i, col in enumerate((c("red"), c("blue"), c("yellow"))):
        a0 = math.radians(i * 120 - 90)
        a1 = math.radians(i * 120 - 30)
        parts.append(svg.path("M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s Z" % tuple(f(v) for v in (
            cx, cy, cx + r * 1.2 * math.cos(a0), cy + r * 1.2 * math.sin(a0), r * 1.2, r * 1.2,
            cx + r * 1.2 * math.cos(a1), cy + r * 1.2 * math.sin(a1))), col, stroke=None))
    return clip + svg.group(parts, clip="bb") + svg.circle(cx, cy, r, None) + shine(cx - r * 0.4, cy - r * 0.4,
                                                                                      r * 0.25, r * 0.15)


TOYS = [_duck, _boat, _fish, _turtle, _ball]


def toy(i):
    def paint(w, h):
        return doc(w, h, TOYS[i](w, h))
    return paint


def panel_toy(i):
    """The same toy as a button on the toy panel, in a 100 x 100 tile."""
    sizes = [(86, 78), (92, 70), (90, 66), (84, 74), (70, 70)]

    def paint(w, h):
        tw, th = sizes[i]
        body = TOYS[i](tw, th)
        return doc(w, h, [svg.circle(w / 2.0, h / 2.0, 46, c("white"), sw=4, opacity=0.9),
                          svg.group(body, transform="translate(%s,%s)" % (f((w - tw) / 2.0), f((h - th) / 2.0)))])
    return paint


def ripple(w, h):
    b = [svg.ellipse(w / 2.0, h / 2.0, w / 2.0 - 6, h / 2.0 - 6, None, stroke=c("white"), sw=5),
         svg.ellipse(w / 2.0, h / 2.0, w / 2.0 - 24, h / 2.0 - 11, None, stroke=c("white"), sw=3, opacity=0.8)]
    return doc(w, h, b)


def painters():
    p = {
        "p4_Background.png": background,
        "p4_watertub_obj-01.png": tub_back,
        "p4_watertub_obj-02.png": water_back,
        "p4_watertub_obj-03.png": tub_front,
        "p4_watertub_obj-04.png": water_front,
        "p4_watertub_obj-05.png": tap_knob,
        "p4_watertub_obj-06.png": plug,
        "p4_Towel_On_Back_Panal.png": towel_on_rail,
        "p4_towel.png": towel,
        "p4_shop.png": soap,
        "p4_sampoo_obj-01.png": shampoo_shelf,
        "p4_sampoo_obj-02.png": shampoo_tipped(False),
        "p4_sampoo_obj-03.png": shampoo_tipped(True),
        "p4_partical_water.png": water_drop,
        "p4_partical_sampoo.png": foam(SHAMPOO, 2),
        "p4_partical_shop.png": foam(c("pink"), 3),
        "p4_shower.png": shower,
        "p4_ani-ripple01.png": ripple,
        "p4_water_bubble_obj-01.png": bubbles,
    }
    for i in range(1, 5):
        p["p4_sampoo_ani_0%d.png" % i] = shampoo_glob(i)
    for i in range(5):
        p["p4_toy-0%d.png" % (i + 1)] = toy(i)
        p["p4_panel_toy-0%d.png" % (i + 1)] = panel_toy(i)
    return p
