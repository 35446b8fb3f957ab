"""The six fruits: strip buttons, whole fruits, halves, quarters and the
wedges fed to the baby, plus the cutting pop-up's board, guide line and
close button.

Halves and quarters of the banana, lemon, orange, pear and pineapple are
shown squeezed (0.8 x 0.7 and 0.6), so they are drawn in their on-screen
proportions and pre-stretched (draw.doc view=...).
"""
import math

from common import style, svg
from draw import OUT, S, Rand, c, doc, f, pts_d, shine

FLESH = {
    "apple": style.mix(c("cream"), c("yellow"), 0.15), "lemon": style.tint(c("yellow"), 0.55),
    "orange": style.tint(c("orange"), 0.25), "pear": style.mix(c("cream"), c("lime"), 0.12),
    "pineapple": style.tint(c("yellow"), 0.2), "banana": style.mix(c("cream"), c("yellow"), 0.25),
}
SKIN = {
    "apple": c("red"), "lemon": c("yellow"), "orange": c("orange"), "pear": c("lime"),
    "pineapple": style.mix(c("yellow_dark"), c("brown"), 0.3), "banana": c("yellow"),
}


# ------------------------------------------------------------- 100-unit shapes
def apple_d():
    return ("M50,26 C62,14 92,16 94,46 C96,72 76,96 62,96 C56,96 54,92 50,92 C46,92 44,96 38,96 "
            "C24,96 4,72 6,46 C8,16 38,14 50,26 Z")


def pear_d():
    return ("M50,8 C60,8 64,20 64,30 C64,40 90,52 90,72 C90,90 72,98 50,98 C28,98 10,90 10,72 "
            "C10,52 36,40 36,30 C36,20 40,8 50,8 Z")


def lemon_d():
    return ("M6,50 C2,46 4,42 10,40 C16,18 36,12 50,12 C64,12 84,18 90,40 C96,42 98,46 94,50 "
            "C98,54 96,58 90,60 C84,82 64,88 50,88 C36,88 16,82 10,60 C4,58 2,54 6,50 Z")


def leaf(x, y, s, ang, col=None):
    d = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(f(v) for v in (
        x, y, x + s * 0.4, y - s * 0.5, x + s * 1.0, y - s * 0.4, x + s * 1.2, y,
        x + s * 0.9, y + s * 0.35, x + s * 0.4, y + s * 0.4, x, y))
    return svg.group([svg.path(d, col or c("green")),
                      svg.line(x + s * 0.15, y, x + s * 0.95, y - s * 0.02, stroke=c("green_dark"),
                               sw=svg.px(3))],
                     transform="rotate(%s %s %s)" % (f(ang), f(x), f(y)))


def whole_fruit(kind):
    """Whole fruit in a 100 x 100 box."""
    b = []
    if kind == "apple":
        b.append(svg.path("M50,28 C50,18 52,10 56,4", None, sw=svg.px(7), stroke=c("brown_dark")))
        b.append(svg.path(apple_d(), c("red")))
        b.append(leaf(54, 14, 22, -25))
        b.append(shine(28, 44, 8, 14, 20))
    elif kind == "orange":
        b.append(svg.circle(50, 54, 42, c("orange")))
        rnd = Rand(8)
        for i in range(14):
            b.append(svg.circle(rnd.uni(22, 80), rnd.uni(30, 84), 1.6, c("orange_dark"), stroke=None))
        b.append(svg.circle(50, 14, 4, c("green_dark"), stroke=None))
        b.append(leaf(52, 14, 22, -20))
        b.append(shine(32, 38, 9, 13, 30))
    elif kind == "lemon":
        b.append(svg.path(lemon_d(), c("yellow")))
        rnd = Rand(9)
        for i in range(12):
            b.append(svg.circle(rnd.uni(20, 80), rnd.uni(28, 72), 1.4, c("yellow_dark"), stroke=None))
        b.append(leaf(50, 14, 20, -30))
        b.append(shine(32, 34, 12, 6, -15))
    elif kind == "pear":
        b.append(svg.path("M50,10 C50,6 52,2 56,0", None, sw=svg.px(7), stroke=c("brown_dark")))
        b.append(svg.path(pear_d(), c("lime")))
        b.append(leaf(52, 6, 18, -10))
        b.append(svg.circle(70, 74, 2, c("green_dark"), stroke=None))
        b.append(svg.circle(30, 82, 2, c("green_dark"), stroke=None))
        b.append(shine(30, 70, 6, 12, 15))
    elif kind == "pineapple":
        for ang, ln in ((-40, 30), (-18, 36), (0, 40), (18, 36), (40, 30)):
            a = math.radians(ang - 90)
            tip = (50 + ln * math.cos(a), 34 + ln * math.sin(a))
            bx = 50 + 6 * math.cos(a + math.pi / 2)
            by = 34 + 6 * math.sin(a + math.pi / 2)
            cx_ = 50 - 6 * math.cos(a + math.pi / 2)
            cy_ = 34 - 6 * math.sin(a + math.pi / 2)
            b.append(svg.path(pts_d([(bx, by), tip, (cx_, cy_)]), c("green")))
        b.append(svg.ellipse(50, 66, 30, 32, SKIN["pineapple"]))
        clip = "pine%d" % id(b)
        pat = []
        for i in range(-4, 6):
            pat.append(svg.line(14 + i * 12, 30, 46 + i * 12, 104, stroke=c("brown"), sw=svg.px(3)))
            pat.append(svg.line(86 - i * 12, 30, 54 - i * 12, 104, stroke=c("brown"), sw=svg.px(3)))
        b.append('<clipPath id="%s"><ellipse cx="50" cy="66" rx="30" ry="32"/></clipPath>' % clip)
        b.append(svg.group(pat, clip=clip))
        b.append(svg.ellipse(50, 66, 30, 32, None))
        b.append(shine(36, 54, 5, 10, 15))
    elif kind == "banana":
        d = ("M8,40 C10,34 16,34 18,38 C30,62 60,70 86,50 C90,46 96,50 94,56 C80,84 34,88 12,56 "
             "C8,50 6,44 8,40 Z")
        b.append(svg.path(d, c("yellow")))
        b.append(svg.path("M18,42 C32,66 62,74 88,54", None, stroke=c("yellow_dark"), sw=svg.px(3)))
        b.append(svg.path("M4,40 L8,32 L16,36 L12,44 Z", c("brown_dark")))
        b.append(svg.circle(94, 54, 3.5, c("brown_dark")))
        b.append(shine(40, 74, 12, 3, 15))
    return "\n".join(b)


def cut_face(kind, seed=1):
    """The cut face of a half fruit in a 100 x 100 box."""
    b = []
    rnd = Rand(seed)
    if kind == "apple":
        b.append(svg.path(apple_d(), c("red")))
        b.append(svg.group(svg.path(apple_d(), FLESH["apple"], stroke=None),
                           transform="translate(50,57) scale(0.88) translate(-50,-57)"))
        b.append(svg.path("M50,38 C58,44 64,54 60,66 C56,74 44,74 40,66 C36,54 42,44 50,38 Z",
                          style.mix(FLESH["apple"], c("wood_light"), 0.4), sw=svg.px(3)))
        for x, y, a in ((46, 52, -20), (54, 52, 20), (47, 62, -10), (53, 62, 10)):
            b.append(svg.group(svg.ellipse(x, y, 2.6, 4.5, c("brown_dark"), stroke=None),
                               transform="rotate(%d %s %s)" % (a, f(x), f(y))))
        b.append(svg.path("M50,26 L50,36", None, stroke=c("brown_dark"), sw=svg.px(4)))
        b.append(svg.path(apple_d(), None))
    elif kind in ("orange", "lemon"):
        if kind == "orange":
            rx, ry, cy = 44, 44, 52
        else:
            rx, ry, cy = 44, 36, 50
        b.append(svg.ellipse(50, cy, rx, ry, SKIN[kind]))
        b.append(svg.ellipse(50, cy, rx - 5, ry - 5, c("white"), stroke=None))
        b.append(svg.ellipse(50, cy, rx - 8, ry - 8, FLESH[kind], stroke=None))
        n = 10
        for i in range(n):
            a = 2 * math.pi * (i + 0.5) / n
            b.append(svg.line(50, cy, 50 + (rx - 8) * math.cos(a), cy + (ry - 8) * math.sin(a),
                              stroke=c("white"), sw=svg.px(4)))
        for i in range(n):
            a = 2 * math.pi * i / n
            b.append(svg.ellipse(50 + (rx - 24) * math.cos(a), cy + (ry - 24) * math.sin(a), 3, 2,
                                 c("white"), stroke=None, opacity=0.8))
        b.append(svg.circle(50, cy, 5, c("white"), stroke=None))
        b.append(svg.ellipse(50, cy, rx, ry, None))
    elif kind == "pear":
        b.append(svg.path(pear_d(), c("lime")))
        b.append(svg.group(svg.path(pear_d(), FLESH["pear"], stroke=None),
                           transform="translate(50,60) scale(0.88) translate(-50,-60)"))
        b.append(svg.path("M50,52 C58,58 60,70 56,78 C53,84 47,84 44,78 C40,70 42,58 50,52 Z",
                          style.mix(FLESH["pear"], c("wood_light"), 0.4), sw=svg.px(3)))
        b.append(svg.line(50, 20, 50, 52, stroke=style.mix(FLESH["pear"], c("wood_light"), 0.6),
                          sw=svg.px(3)))
        for x, y, a in ((47, 68, -15), (53, 68, 15)):
            b.append(svg.group(svg.ellipse(x, y, 2.6, 4.5, c("brown_dark"), stroke=None),
                               transform="rotate(%d %s %s)" % (a, f(x), f(y))))
        b.append(svg.path(pear_d(), None))
    elif kind == "pineapple":
        b.append(svg.ellipse(50, 52, 40, 44, SKIN["pineapple"]))
        b.append(svg.ellipse(50, 52, 33, 37, FLESH["pineapple"], stroke=None))
        for i in range(12):
            a = 2 * math.pi * i / 12
            b.append(svg.line(50 + 12 * math.cos(a), 52 + 13 * math.sin(a), 50 + 30 * math.cos(a),
                              52 + 34 * math.sin(a), stroke=c("yellow_dark"), sw=svg.px(3)))
            b.append(svg.circle(50 + 37 * math.cos(a), 52 + 41 * math.sin(a), 1.8, c("brown_dark"),
                                stroke=None))
        b.append(svg.ellipse(50, 52, 10, 11, style.tint(c("yellow"), 0.6), sw=svg.px(3)))
        b.append(svg.ellipse(50, 52, 40, 44, None))
    del rnd
    return "\n".join(b)


def boxed(body_fn, w, h, box=100.0, margin=0.0, dx=0.0, dy=0.0):
    """Draw a 100-unit picture centred in a w x h area (uniform scale)."""
    k = min((w - 2 * margin) / box, (h - 2 * margin) / box)
    with svg.unit(k):
        body = body_fn()
    x0 = (w - box * k) / 2.0 + dx
    y0 = (h - box * k) / 2.0 + dy
    return svg.group(body, transform="translate(%s,%s) scale(%s)" % (f(x0), f(y0), f(k)))


# --------------------------------------------------------------- painters
def strip_button(kind):
    def paint(w, h):
        return doc(w, h, boxed(lambda: whole_fruit(kind), w, h, margin=4))
    return paint


def big_whole(kind, shown=1.0):
    """Whole fruit for the pop-up; shown = the scale the pop-up gives it."""
    def paint(w, h):
        vw, vh = w * shown, h * shown
        body = boxed(lambda: whole_fruit(kind), vw, vh, margin=6)
        return doc(w, h, body, view=(vw, vh))
    return paint


def half(kind, shown=(1.0, 1.0)):
    """A half: the cut face, drawn in its on-screen proportions."""
    def paint(w, h):
        vw, vh = w * shown[0], h * shown[1]
        body = boxed(lambda: cut_face(kind), vw, vh, margin=6)
        return doc(w, h, body, view=(vw, vh))
    return paint


# Where the pop-up shows the halves and quarter pieces (design units, as the fruit scene
# places them): a half's centre, the guide line that cuts it, and the quarter pieces'
# centres. The quarters are padded so that each shows exactly its side of the half, cut
# along the guide line, wherever its centre lies.
HALF_CENTRE_X = (232.0, 606.0)
HALF_CENTRE_Y = 574.0
CUT_X = (236.0, 617.0)
QUARTER_CENTRE_X = (129.0, 290.0, 480.0, 630.0)
QUARTER_CENTRE_Y = 571.0
HALF_SHOWN = {"apple": (300.0, 360.0)}  # others: 375 x 486 shown at 0.8 x 0.7
QUARTER_IMAGE = {"apple": ((214, 360), (184, 360), (274, 360), (252, 360)),
                 "squeezed": ((357, 567), (307, 567), (457, 567), (420, 567))}


def quarter_geometry(kind, index, shown):
    """(half's left edge, half's top, cut x) in the quarter's shown box."""
    side = 0 if index < 2 else 1
    hw, hh = HALF_SHOWN.get(kind, (375 * 0.8, 486 * 0.7))
    qw, qh = QUARTER_IMAGE["apple" if kind == "apple" else "squeezed"][index]
    vw, vh = qw * shown[0], qh * shown[1]
    left = vw / 2.0 + (HALF_CENTRE_X[side] - hw / 2.0) - QUARTER_CENTRE_X[index]
    top = vh / 2.0 - hh / 2.0 - (HALF_CENTRE_Y - QUARTER_CENTRE_Y)
    cut = vw / 2.0 + CUT_X[side] - QUARTER_CENTRE_X[index]
    return left, top, cut, hw, hh


def quarter(kind, index, shown=(1.0, 1.0)):
    """Quarter piece `index`: the part of a half on one side of its guide line (pieces 0
    and 2 left of it, 1 and 3 right), with the new cut edge along the line."""
    def paint(w, h):
        vw, vh = w * shown[0], h * shown[1]
        left, top, cut_x, hw, hh = quarter_geometry(kind, index, shown)
        keep_left = index % 2 == 0
        k = min((hw - 12) / 100.0, (hh - 12) / 100.0)
        x0 = left + (hw - 100 * k) / 2.0
        y0 = top + (hh - 100 * k) / 2.0
        with svg.unit(k):
            face = cut_face(kind)
        clip_x, clip_w = (0, cut_x) if keep_left else (cut_x, vw - cut_x)
        clip = svg.clip_path("q", '<rect x="%s" y="0" width="%s" height="%s"/>' % (
            f(clip_x), f(clip_w), f(vh)))
        inner = svg.group([face], transform="translate(%s,%s) scale(%s)" % (f(x0), f(y0), f(k)))
        # the outline along the new cut, over the flesh it shows
        edge_x = cut_x - S / 2.0 if keep_left else cut_x + S / 2.0
        ys = [y0 + 100 * k * t for t in (0.12, 0.88)]
        body = [svg.group(inner, clip="q"), svg.line(edge_x, ys[0], edge_x, ys[1], sw=S)]
        return doc(w, h, body, defs=clip, view=(vw, vh))
    return paint


def wedge_body(kind, vw, vh, variant):
    """A wedge to feed: tall so that, held over the mouth, it reaches the bite point."""
    b = []
    cx = vw / 2.0
    top, bot = 6.0, vh - 6.0
    mirror = variant % 2 == 1
    cid = "w%s%d" % (kind, variant)
    defs = ""
    if kind in ("apple", "lemon", "orange", "pineapple"):
        # a slice of a round fruit standing on end: the straight cut sides meet
        # at the core on the left, the skin runs round the right.
        left = cx - vw * 0.3
        d = ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(f(v) for v in (
            left + vw * 0.12, top, cx + vw * 0.62, top + vh * 0.12, cx + vw * 0.62, bot - vh * 0.12,
            left + vw * 0.12, bot, left - vw * 0.12, vh * 0.62, left - vw * 0.12, vh * 0.38,
            left + vw * 0.12, top)))
        skin = {"apple": c("red"), "lemon": c("yellow"), "orange": c("orange"),
                "pineapple": SKIN["pineapple"]}[kind]
        band = {"apple": 9, "lemon": 13, "orange": 13, "pineapple": 16}[kind]
        defs = svg.clip_path(cid, '<path d="%s"/>' % d)
        inner = [svg.path(d, FLESH[kind], stroke=None)]
        rim = ("M%s,%s C%s,%s %s,%s %s,%s" % tuple(f(v) for v in (
            left + vw * 0.12, top, cx + vw * 0.62, top + vh * 0.12, cx + vw * 0.62, bot - vh * 0.12,
            left + vw * 0.12, bot)))
        inner.append(svg.path(rim, None, stroke=skin, sw=band * 2))
        if kind in ("lemon", "orange"):
            inner.append(svg.path(rim, None, stroke=c("white"), sw=band * 2 + 10, opacity=0.0))
            inner.append(svg.group(svg.path(rim, None, stroke=c("white"), sw=4),
                                   transform="translate(%s,0)" % f(-band - 1)))
            for t in (0.28, 0.5, 0.72):
                inner.append(svg.line(left + 4, vh * 0.5, cx + vw * 0.3, top + (bot - top) * t,
                                      stroke=c("white"), sw=3))
        elif kind == "pineapple":
            rnd = Rand(variant + 3)
            for t in (0.15, 0.3, 0.45, 0.6, 0.75, 0.9):
                inner.append(svg.circle(cx + vw * 0.38 + rnd.uni(-2, 2), top + (bot - top) * t, 2.6,
                                        c("brown_dark"), stroke=None))
            for t in (0.25, 0.42, 0.58, 0.75):
                inner.append(svg.line(left + 8, vh * 0.5, cx + vw * 0.25, top + (bot - top) * t,
                                      stroke=c("yellow_dark"), sw=3))
            inner.append(svg.ellipse(left + 4, vh * 0.5, 8, 14, style.tint(c("yellow"), 0.6), stroke=None))
        else:
            inner.append(svg.ellipse(left + 2, vh * 0.5, 4, 8, c("brown_dark"), stroke=None))
            inner.append(svg.ellipse(left + 6, vh * 0.36, 3, 6, c("brown_dark"), stroke=None))
        b.append(svg.group(inner, clip=cid))
        b.append(svg.path(d, None))
        b.append(shine(cx + vw * 0.28, vh * 0.3, 3, 12, 0, 0.5))
    elif kind == "pear":
        # a lengthwise pear slice: narrow neck with its stem, round bottom, seeds
        d = ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z"
             % tuple(f(v) for v in (
                 cx, top + 14, cx + vw * 0.2, top + 14, cx + vw * 0.16, vh * 0.34,
                 cx + vw * 0.32, vh * 0.5, cx + vw * 0.48, vh * 0.7, cx + vw * 0.32, bot, cx, bot,
                 cx - vw * 0.32, bot, cx - vw * 0.48, vh * 0.7, cx - vw * 0.32, vh * 0.5,
                 cx - vw * 0.16, vh * 0.34, cx - vw * 0.2, top + 14, cx, top + 14)))
        defs = svg.clip_path(cid, '<path d="%s"/>' % d)
        b.append(svg.line(cx, top + 16, cx + 4, top, stroke=c("brown_dark"), sw=6))
        b.append(svg.group([svg.path(d, FLESH["pear"], stroke=None),
                            svg.path(d, None, stroke=c("lime"), sw=14)], clip=cid))
        b.append(svg.line(cx, top + 18, cx, vh * 0.62, stroke=style.mix(FLESH["pear"], c("wood_light"), 0.6),
                          sw=3))
        for sx, a in ((-1, -15), (1, 15)):
            x, y = cx + sx * 5, vh * 0.7
            b.append(svg.group(svg.ellipse(x, y, 3, 6, c("brown_dark"), stroke=None),
                               transform="rotate(%d %s %s)" % (a, f(x), f(y))))
        b.append(svg.path(d, None))
        b.append(shine(cx - vw * 0.16, vh * 0.62, 3, 10, 10, 0.5))
    body = "\n".join(b)
    if mirror:
        body = svg.group(body, transform="translate(%s,0) scale(-1,1)" % f(vw))
    return body, defs


def wedge(kind, variant, shown=(1.0, 1.0)):
    def paint(w, h):
        vw, vh = w * shown[0], h * shown[1]
        body, defs = wedge_body(kind, vw, vh, variant)
        return doc(w, h, body, defs=defs, view=(vw, vh))
    return paint


def banana_half(right):
    """One half of the banana: peeled flesh showing the cut at the middle."""
    def paint(w, h):
        vw, vh = w * 0.8, h * 0.7
        k = min(vw / 50.0, vh / 50.0) * 0.95

        def body():
            b = []
            # half banana curving up to its end; cut face at the inner side
            d = "M4,18 C6,14 12,14 14,18 C20,30 30,34 46,32 L46,46 C26,50 10,40 4,26 Z"
            b.append(svg.path(d, c("yellow")))
            b.append(svg.path("M14,20 C20,32 30,38 46,37", None, stroke=c("yellow_dark"), sw=svg.px(3)))
            b.append(svg.path("M2,18 L5,13 L10,16 L7,21 Z", c("brown_dark")))
            b.append(svg.ellipse(46, 39, 3.5, 7, FLESH["banana"]))
            b.append(svg.circle(46, 39, 1, c("wood"), stroke=None))
            b.append(shine(24, 40, 7, 1.8, 25))
            return "\n".join(b)
        with svg.unit(k):
            body_s = body()
        x0 = (vw - 50 * k) / 2.0
        y0 = (vh - 50 * k) / 2.0
        g = svg.group(body_s, transform="translate(%s,%s) scale(%s)" % (f(x0), f(y0), f(k)))
        if right:
            g = svg.group(g, transform="translate(%s,0) scale(-1,1)" % f(vw))
        return doc(w, h, g, view=(vw, vh))
    return paint


def banana_chunk(w, h):
    """A piece of banana standing on end, its peel opened in three flaps below
    the pale flesh and its cut face on top."""
    vw, vh = w * 0.6, h * 0.6
    cx = vw / 2.0
    rx, ry = vw * 0.26, vh * 0.07
    ty = vh * 0.14
    b = []
    # flesh column
    b.append(svg.path("M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z" % tuple(f(v) for v in (
        cx - rx, ty, cx - rx * 1.05, vh * 0.62, cx, vh * 0.7, cx + rx * 1.05, vh * 0.62, cx + rx, ty)),
        FLESH["banana"]))
    b.append(svg.line(cx - rx * 0.4, ty + ry * 1.5, cx - rx * 0.45, vh * 0.55, stroke=c("wood_light"), sw=3))
    b.append(svg.ellipse(cx, ty, rx, ry, style.tint(FLESH["banana"], 0.5)))
    for a in range(0, 360, 120):
        r = math.radians(a + 90)
        b.append(svg.circle(cx + rx * 0.3 * math.cos(r), ty + ry * 0.35 * math.sin(r), 1.6, c("brown"),
                            stroke=None))
    # peel: a cup round the bottom with three flaps turned out
    b.append(svg.path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(f(v) for v in (
        cx - rx * 1.1, vh * 0.5, cx - rx * 1.2, vh * 0.8, cx - rx * 0.5, vh * 0.96, cx, vh * 0.96,
        cx + rx * 0.5, vh * 0.96, cx + rx * 1.2, vh * 0.8, cx + rx * 1.1, vh * 0.5,
        cx, vh * 0.56, cx - rx * 0.5, vh * 0.56, cx - rx * 1.1, vh * 0.5)), c("yellow")))
    flaps = []
    for sx in (-1, 1):
        flaps.append(svg.path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(f(v) for v in (
            cx + sx * rx * 0.7, vh * 0.54, cx + sx * rx * 1.2, vh * 0.42, cx + sx * rx * 1.5, vh * 0.36,
            cx + sx * rx * 1.75, vh * 0.3, cx + sx * rx * 1.6, vh * 0.5, cx + sx * rx * 1.4, vh * 0.62,
            cx + sx * rx * 1.0, vh * 0.7)), c("yellow")))
    b = b[:1] + flaps + b[1:]
    b.append(svg.path("M%s,%s Q%s,%s %s,%s" % tuple(f(v) for v in (
        cx - rx * 0.2, vh * 0.6, cx - rx * 0.3, vh * 0.8, cx - rx * 0.1, vh * 0.94)), None,
        stroke=c("yellow_dark"), sw=3))
    b.append(svg.path("M%s,%s Q%s,%s %s,%s" % tuple(f(v) for v in (
        cx + rx * 0.5, vh * 0.6, cx + rx * 0.6, vh * 0.8, cx + rx * 0.4, vh * 0.93)), None,
        stroke=c("yellow_dark"), sw=3))
    b.append(shine(cx - rx * 0.55, vh * 0.36, 2.5, 9, 0))
    return doc(w, h, b, view=(vw, vh))


def popup_bg(w, h):
    """Dimmed screen with a big wooden cutting board under the fruit."""
    b = [svg.rect(0, 0, w, h, c("black"), stroke=None, opacity=0.55)]
    b.append(svg.rect(26, 214, w - 52, 660, c("wood"), r=60, sw=7))
    b.append(svg.rect(52, 240, w - 104, 608, c("wood_light"), r=44, sw=4))
    rnd = Rand(12)
    for i in range(9):
        y = 280 + i * 64 + rnd.uni(-10, 10)
        b.append(svg.path("M%s,%s Q%s,%s %s,%s" % tuple(f(v) for v in (
            80, y, 384, y + rnd.uni(-18, 18), w - 80, y)), None, stroke=c("wood"), sw=4))
    b.append(svg.ellipse(w / 2.0, 246, 54, 16, c("wood_dark"), sw=5))
    b.append(shine(140, 300, 60, 10, 0, 0.35))
    return doc(w, h, b)


def close_button(w, h):
    cx, cy = w / 2.0, h / 2.0
    r = w / 2.0 - 6
    b = [svg.circle(cx, cy + 2, r, c("red_dark")), svg.circle(cx, cy - 1, r - 2, c("red"))]
    k = r * 0.42
    b.append(svg.line(cx - k, cy - k - 1, cx + k, cy + k - 1, stroke=OUT, sw=16))
    b.append(svg.line(cx + k, cy - k - 1, cx - k, cy + k - 1, stroke=OUT, sw=16))
    b.append(svg.line(cx - k, cy - k - 1, cx + k, cy + k - 1, stroke=c("white"), sw=8))
    b.append(svg.line(cx + k, cy - k - 1, cx - k, cy + k - 1, stroke=c("white"), sw=8))
    b.append(shine(cx - r * 0.4, cy - r * 0.45, r * 0.25, r * 0.14))
    return doc(w, h, b)


def cut_line(w, h):
    cx = w / 2.0
    b = []
    y = 8
    while y < h - 20:
        b.append(svg.rect(cx - 7, y, 14, 26, c("white"), r=7))
        y += 40
    b.append(svg.path("M%s,%s L%s,%s L%s,%s Z" % tuple(f(v) for v in (
        cx - 12, h - 26, cx + 12, h - 26, cx, h - 6)), c("white")))
    return doc(w, h, b)


FRUIT_KINDS = ["apple", "banana", "lemon", "orange", "pear", "pineapple"]


def painters():
    p = {}
    for i, k in enumerate(FRUIT_KINDS, 1):
        p["Panel_Fruit_%d.png" % i] = strip_button(k)
    p["POPUP_Background.png"] = popup_bg
    p["Popup_close-btn.png"] = close_button
    p["Fruit_line.png"] = cut_line
    p["Fruit_Apple.png"] = big_whole("apple")
    p["Fruit_Banana_2.png"] = big_whole("banana", 0.8)
    p["Fruit_Lemon.png"] = big_whole("lemon", 0.7)
    p["Fruit_Orange.png"] = big_whole("orange")
    p["Fruit_Pear.png"] = big_whole("pear")
    p["Fruit_Pineaple.png"] = big_whole("pineapple")
    sq = (0.8, 0.7)
    p["Fruit_Apple-Half.png"] = half("apple")
    p["Banana_cut_Piece-0.png"] = banana_half(False)
    p["Banana_cut_Piece-1.png"] = banana_half(True)
    p["Fruit_Lemon-Half.png"] = half("lemon", sq)
    p["Fruit_Oranhe-half.png"] = half("orange", sq)
    p["Fruit_Pear-Half.png"] = half("pear", sq)
    p["Fruit_Pineaple-half.png"] = half("pineapple", sq)
    p["Banana-_cut_small_piece.png"] = banana_chunk
    for i in range(4):
        p["Fruit_Apple-Second-Half%d.png" % i] = quarter("apple", i)
        p["Fruit_Lemon-second-half-%d.png" % i] = quarter("lemon", i, (0.6, 0.6))
        p["Fruit_Orange-second-half-%d.png" % i] = quarter("orange", i, (0.6, 0.6))
        p["Fruit_Pear-second-half-%d.png" % i] = quarter("pear", i, (0.6, 0.6))
        p["Fruit_Pineaple-Second-half-%d.png" % i] = quarter("pineapple", i, (0.6, 0.6))
        p["Fruit_Apple_cut_0%d.png" % i] = wedge("apple", i)
        p["Fruit_Lemon_cut_0%d.png" % i] = wedge("lemon", i, (0.7, 0.7))
        p["Fruit_Orange_cut_0%d.png" % i] = wedge("orange", i, (0.7, 0.7))
        p["Fruit_Pear_cut_0%d.png" % i] = wedge("pear", i, (0.7, 0.7))
        p["Fruit_Pineple_cut_0%d.png" % i] = wedge("pineapple", i, (0.7, 0.7))
    return p
