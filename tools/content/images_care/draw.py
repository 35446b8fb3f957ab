"""Drawing helpers shared by the care-activity images.

Coordinates are SVG pixels (y down).  The layouts place children in their
parent's pixels with y pointing up, so `up(h, y)` converts such a y.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from common import style, svg  # noqa: E402

c = style.c
S = style.STROKE
OUT = style.OUTLINE


def up(h, y):
    """SVG y of a point given y-up inside an image of height h."""
    return h - y


def doc(w, h, body, defs="", view=None):
    """A document of w x h pixels.

    view=(vw, vh) draws in a vw x vh box stretched to w x h: images that the
    game shows at an unequal x/y scale are drawn in their shown proportions
    and pre-stretched, so on screen they (and their outlines) look right.
    """
    if isinstance(body, (list, tuple)):
        body = "\n".join(body)
    if isinstance(defs, (list, tuple)):
        defs = "\n".join(defs)
    vw, vh = view if view else (w, h)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %s %s" preserveAspectRatio="none">\n<defs>%s</defs>\n%s\n</svg>\n'
            % (w, h, svg._num(float(vw)), svg._num(float(vh)), defs, body))


def f(v):
    return svg._num(float(v))


def pts_d(points, closed=True):
    """Straight path data through points."""
    d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in points)
    return d + (" Z" if closed else "")


def rot(points, cx, cy, deg):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in points]


def arc_pts(cx, cy, rx, ry, a0, a1, n=24):
    """Points on an ellipse from angle a0 to a1 (degrees, SVG orientation)."""
    out = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


def shine(cx, cy, rx, ry, rot_deg=-30, opacity=0.55):
    return svg.highlight(cx, cy, rx, ry, rot_deg, opacity)


def lerp(a, b, t):
    return a + (b - a) * t


class Rand:
    """Small deterministic random source (xorshift) so art never changes between runs."""

    def __init__(self, seed):
        self.s = (seed * 2654435761 + 12345) & 0xFFFFFFFF or 1

    def next(self):
        s = self.s
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.s = s & 0xFFFFFFFF
        return self.s / 4294967296.0

    def uni(self, a, b):
        return a + (b - a) * self.next()

    def pick(self, seq):
        return seq[int(self.next() * len(seq)) % len(seq)]


def tiles(x0, y0, x1, y1, size, col_a, col_b, grout=None, gw=2):
    """A checker of square tiles (flat, no outline) clipped by the caller."""
    out = []
    j = 0
    y = y0
    while y < y1:
        i = 0
        x = x0
        while x < x1:
            out.append(svg.rect(x, y, size, size, col_a if (i + j) % 2 == 0 else col_b, stroke=None))
            x += size
            i += 1
        y += size
        j += 1
    if grout:
        x = x0
        while x <= x1:
            out.append(svg.line(x, y0, x, y1, stroke=grout, sw=gw))
            x += size
        y = y0
        while y <= y1:
            out.append(svg.line(x0, y, x1, y, stroke=grout, sw=gw))
            y += size
    return "\n".join(out)


def soother(cx, cy, s, col, ring_col=None, angle=0):
    """A baby soother (pacifier) of size ~s centred at (cx, cy)."""
    ring_col = ring_col or style.shade(col, 0.15)
    b = []
    # ring handle below, shield in the middle, teat on top
    b.append(svg.ellipse(cx, cy + s * 0.28, s * 0.2, s * 0.18, None, sw=S * 1.6, stroke=ring_col))
    b.append(svg.ellipse(cx, cy + s * 0.28, s * 0.2, s * 0.18, None, sw=S * 0.5))
    b.append(svg.ellipse(cx, cy - s * 0.3, s * 0.14, s * 0.17, style.mix(c("yellow"), c("cream"), 0.5)))
    b.append(svg.path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(f(v) for v in (
        cx - s * 0.44, cy - s * 0.05,
        cx - s * 0.46, cy - s * 0.28, cx - s * 0.2, cy - s * 0.2, cx, cy - s * 0.16,
        cx + s * 0.2, cy - s * 0.2, cx + s * 0.46, cy - s * 0.28, cx + s * 0.44, cy - s * 0.05)) +
        " C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(f(v) for v in (
            cx + s * 0.42, cy + s * 0.16, cx + s * 0.2, cy + s * 0.12, cx, cy + s * 0.13,
            cx - s * 0.2, cy + s * 0.12, cx - s * 0.42, cy + s * 0.16, cx - s * 0.44, cy - s * 0.05)),
        col))
    b.append(svg.circle(cx, cy - s * 0.02, s * 0.09, style.tint(col, 0.5)))
    b.append(shine(cx - s * 0.24, cy - s * 0.1, s * 0.08, s * 0.04))
    body = "\n".join(b)
    if angle:
        body = svg.group(body, transform="rotate(%s %s %s)" % (f(angle), f(cx), f(cy)))
    return body


def tissue_sheet(w, h, stage, seed=3, smear=None):
    """A white paper tissue: stage 0 folded flat, 1 crumpling, 2 crumpled ball."""
    cx, cy = w / 2.0, h / 2.0
    r = Rand(seed)
    b = []
    if stage == 0:
        pts = [(cx - w * 0.38, cy - h * 0.3), (cx - w * 0.05, cy - h * 0.38), (cx + w * 0.36, cy - h * 0.32),
               (cx + w * 0.4, cy + h * 0.05), (cx + w * 0.34, cy + h * 0.36), (cx, cy + h * 0.4),
               (cx - w * 0.37, cy + h * 0.34), (cx - w * 0.4, cy)]
        b.append(svg.blob(pts, c("white")))
        b.append(svg.path("M%s,%s Q%s,%s %s,%s" % tuple(f(v) for v in (
            cx - w * 0.3, cy - h * 0.05, cx, cy + h * 0.05, cx + w * 0.32, cy - h * 0.02)), None,
            stroke=c("grey"), sw=3))
        b.append(svg.path("M%s,%s L%s,%s L%s,%s" % tuple(f(v) for v in (
            cx + w * 0.1, cy - h * 0.36, cx + w * 0.2, cy - h * 0.2, cx + w * 0.36, cy - h * 0.3)),
            c("cream"), sw=3))
        b.append(svg.circle(cx - w * 0.18, cy - h * 0.18, 3, c("sky"), stroke=None))
        b.append(svg.circle(cx + w * 0.12, cy + h * 0.2, 3, c("pink"), stroke=None))
        b.append(svg.circle(cx - w * 0.12, cy + h * 0.22, 3, c("lime"), stroke=None))
    else:
        k = 0.36 if stage == 1 else 0.28
        n = 11
        pts = []
        for i in range(n):
            a = 2 * math.pi * i / n
            rr = (w * k) * (r.uni(0.78, 1.05) if i % 2 else 1.0)
            pts.append((cx + rr * math.cos(a), cy + rr * 0.92 * math.sin(a)))
        b.append(svg.blob(pts, c("white")))
        for i in range(4 if stage == 1 else 6):
            a = r.uni(0, 2 * math.pi)
            x0, y0 = cx + math.cos(a) * w * 0.05, cy + math.sin(a) * h * 0.05
            x1, y1 = cx + math.cos(a) * w * k * 0.8, cy + math.sin(a) * h * k * 0.8
            b.append(svg.line(x0, y0, x1, y1, stroke=c("grey"), sw=3))
        if stage == 1:
            # the wiping motion: little swoosh marks
            for dy in (-0.3, 0.3):
                b.append(svg.path("M%s,%s Q%s,%s %s,%s" % tuple(f(v) for v in (
                    w * 0.04, cy + h * dy, w * 0.1, cy + h * dy * 0.6, w * 0.1, cy + h * dy * 0.2)),
                    None, stroke=c("sky"), sw=4))
        if smear:
            b.append(svg.blob([(cx - w * 0.12, cy + h * 0.02), (cx + w * 0.02, cy - h * 0.06),
                               (cx + w * 0.14, cy + h * 0.0), (cx + w * 0.04, cy + h * 0.1)],
                              smear, stroke=None, opacity=0.9))
        b.append(shine(cx - w * 0.12, cy - h * 0.14, w * 0.07, h * 0.04))
    return "\n".join(b)


def diaper(x, y, w, h, col, pattern=None, pat_col=None, dirty=False, seed=1, tabs=True):
    """A diaper seen from the front, in the box (x, y, w, h)."""
    b = []
    cx = x + w / 2.0
    top = y + h * 0.08
    # waist band straight, legs curve inward to a narrow crotch
    d = ("M%s,%s L%s,%s C%s,%s %s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s C%s,%s %s,%s %s,%s Z"
         % tuple(f(v) for v in (
             x + w * 0.02, top, x + w * 0.98, top,
             x + w * 1.0, y + h * 0.4, x + w * 0.99, y + h * 0.55, x + w * 0.9, y + h * 0.6,
             x + w * 0.72, y + h * 0.64, x + w * 0.68, y + h * 0.9,
             cx, y + h * 1.0, x + w * 0.32, y + h * 0.9,
             x + w * 0.28, y + h * 0.64, x + w * 0.1, y + h * 0.6,
             x + w * 0.01, y + h * 0.55, x + w * 0.0, y + h * 0.4, x + w * 0.02, top)))
    b.append(svg.path(d, col))
    clip_id = "dclip%d" % seed
    defs = svg.clip_path(clip_id, '<path d="%s"/>' % d)
    pat = []
    if pattern and pat_col:
        r = Rand(seed)
        if pattern == "stars":
            for i in range(7):
                pat.append(svg.star(x + w * r.uni(0.1, 0.9), y + h * r.uni(0.3, 0.8), h * 0.08, None,
                                    pat_col, stroke=None))
        elif pattern == "hearts":
            for i in range(6):
                pat.append(svg.heart(x + w * r.uni(0.12, 0.88), y + h * r.uni(0.32, 0.78), h * 0.06,
                                     pat_col, stroke=None))
        elif pattern == "dots":
            for i in range(14):
                pat.append(svg.circle(x + w * r.uni(0.05, 0.95), y + h * r.uni(0.28, 0.9), h * 0.045,
                                      pat_col, stroke=None))
        elif pattern == "stripes":
            for i in range(-2, 9):
                xx = x + w * i / 7.0
                pat.append(svg.path(pts_d([(xx, y), (xx + w * 0.06, y), (xx + w * 0.26, y + h),
                                           (xx + w * 0.2, y + h)]), pat_col, stroke=None))
    if dirty:
        r = Rand(seed + 7)
        for (sx, sy, rr) in ((0.42, 0.62, 0.13), (0.58, 0.7, 0.11), (0.5, 0.84, 0.08)):
            pts = []
            for i in range(8):
                a = 2 * math.pi * i / 8
                k = rr * r.uni(0.75, 1.15)
                pts.append((x + w * (sx + k * math.cos(a)), y + h * (sy + k * 1.3 * math.sin(a))))
            pat.append(svg.blob(pts, c("brown"), stroke=None, opacity=0.7))
    if pat:
        b.append(svg.group(pat, clip=clip_id))
    # outline again over the pattern, waist band and tabs
    b.append(svg.path(d, None))
    b.append(svg.rect(x + w * 0.03, top, w * 0.94, h * 0.12, style.tint(col, 0.55), r=h * 0.05))
    if tabs:
        for sx in (0, 1):
            tx = x + (w * 0.0 if sx == 0 else w * 0.86)
            b.append(svg.rect(tx, top + h * 0.14, w * 0.14, h * 0.14, c("white"), r=h * 0.05))
    b.append(shine(x + w * 0.3, y + h * 0.4, w * 0.08, h * 0.05))
    if dirty:
        # a few stink lines
        for i, sx in enumerate((0.3, 0.5, 0.7)):
            b.append(svg.path("M%s,%s q%s,%s 0,%s q%s,%s 0,%s" % tuple(f(v) for v in (
                x + w * sx, y + h * 0.58, w * 0.03, -h * 0.05, -h * 0.1, -w * 0.03, -h * 0.05, -h * 0.1)),
                None, stroke=c("green_dark"), sw=3, opacity=0.7))
    return "\n".join(b), defs
