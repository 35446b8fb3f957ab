"""Small SVG writing helpers in the game's style.

Every helper returns an SVG fragment (a string).  Shapes get the game's
outline (style.OUTLINE, style.STROKE, round joins) unless stroke=None is
passed.  Coordinates are pixels of the final image, y pointing DOWN as in
SVG.  Build a picture by joining fragments and wrap it with doc().
"""
import math
from xml.sax.saxutils import escape

from . import style

# Keep shapes at least this far from the image edge so outlines are not cut.
PAD = style.STROKE

# Stack of drawing scales (see unit()): stroke widths are always given in
# final image pixels, so inside a scaled group they are divided by the scale.
_SCALE = [1.0]


class unit:
    """Context for drawing inside a group scaled by k (e.g. art in a 100-unit box).

        with svg.unit(k):
            body = svg.group([...shapes in box units...], transform="translate(x,y) scale(%f)" % k)

    Every stroke width inside stays STROKE pixels in the final image
    (rsvg has no non-scaling-stroke).  Contexts nest.
    """

    def __init__(self, k):
        self.k = float(k)

    def __enter__(self):
        _SCALE.append(_SCALE[-1] * self.k)
        return self

    def __exit__(self, *exc):
        _SCALE.pop()
        return False


def px(v):
    """A length of v final pixels in the current drawing units."""
    return v / _SCALE[-1]


def _num(v):
    if isinstance(v, float):
        s = "%.2f" % v
        s = s.rstrip("0").rstrip(".")
        return "0" if s == "-0" else s
    return str(v)


def attrs(fill=None, stroke=style.OUTLINE, sw=None, opacity=None, **extra):
    """Attribute text for a shape. extra keys use '_' for '-' (stroke_dasharray)."""
    out = []
    out.append('fill="%s"' % (fill if fill else "none"))
    if stroke:
        out.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" '
                   'stroke-linecap="round"' % (stroke, _num(float(px(style.STROKE if sw is None else sw)))))
    if opacity is not None:
        out.append('opacity="%s"' % _num(float(opacity)))
    for k, v in sorted(extra.items()):
        out.append('%s="%s"' % (k.replace("_", "-"), v if isinstance(v, str) else _num(v)))
    return " ".join(out)


def doc(w, h, body, defs=""):
    """A whole SVG document of w x h pixels around the fragments in body."""
    if isinstance(body, (list, tuple)):
        body = "\n".join(body)
    if isinstance(defs, (list, tuple)):
        defs = "\n".join(defs)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d">\n<defs>%s</defs>\n%s\n</svg>\n' % (w, h, w, h, defs, body))


def group(body, transform=None, opacity=None, clip=None):
    """Group fragments, optionally with a transform, opacity or clip-path id."""
    if isinstance(body, (list, tuple)):
        body = "\n".join(body)
    a = ""
    if transform:
        a += ' transform="%s"' % transform
    if opacity is not None:
        a += ' opacity="%s"' % _num(float(opacity))
    if clip:
        a += ' clip-path="url(#%s)"' % clip
    return "<g%s>\n%s\n</g>" % (a, body)


def circle(cx, cy, r, fill, **kw):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (_num(cx), _num(cy), _num(r), attrs(fill, **kw))


def ellipse(cx, cy, rx, ry, fill, **kw):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (
        _num(cx), _num(cy), _num(rx), _num(ry), attrs(fill, **kw))


def rect(x, y, w, h, fill, r=0, **kw):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (
        _num(x), _num(y), _num(w), _num(h), _num(r), attrs(fill, **kw))


def path(d, fill, **kw):
    return '<path d="%s" %s/>' % (d, attrs(fill, **kw))


def polygon(points, fill, **kw):
    pts = " ".join("%s,%s" % (_num(x), _num(y)) for x, y in points)
    return '<polygon points="%s" %s/>' % (pts, attrs(fill, **kw))


def line(x1, y1, x2, y2, stroke=style.OUTLINE, sw=None, **kw):
    return '<line x1="%s" y1="%s" x2="%s" y2="%s" %s/>' % (
        _num(x1), _num(y1), _num(x2), _num(y2), attrs(None, stroke=stroke, sw=sw, **kw))


def polyline(points, stroke=style.OUTLINE, sw=None, **kw):
    pts = " ".join("%s,%s" % (_num(x), _num(y)) for x, y in points)
    return '<polyline points="%s" %s/>' % (pts, attrs(None, stroke=stroke, sw=sw, **kw))


def smooth_d(points, closed=True, tension=1.0):
    """Path data for a smooth curve through points (Catmull-Rom as cubics)."""
    n = len(points)
    if n < 2:
        return ""
    pts = list(points)
    d = "M%s,%s" % (_num(float(pts[0][0])), _num(float(pts[0][1])))
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else p2
        t = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        d += " C%s,%s %s,%s %s,%s" % tuple(_num(float(v)) for v in (c1 + c2 + tuple(p2)))
    if closed:
        d += " Z"
    return d


def blob(points, fill, **kw):
    """A closed smooth shape through points (organic outlines: clothes, toys)."""
    return path(smooth_d(points, True), fill, **kw)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cx, cy, r_out, r_in=None, fill=None, n=5, rot=-90.0, **kw):
    """A star with slightly rounded tips (round stroke joins)."""
    return polygon(star_points(cx, cy, r_out, r_in or r_out * 0.5, n, rot),
                   fill or style.c("yellow"), **kw)


def heart_d(cx, cy, s):
    """Heart of width ~2s centred at (cx, cy)."""
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(_num(float(v)) for v in (
        cx, cy + s * 0.9,
        cx - s * 1.3, cy + s * 0.05, cx - s * 0.75, cy - s * 1.05, cx, cy - s * 0.45,
        cx + s * 0.75, cy - s * 1.05, cx + s * 1.3, cy + s * 0.05, cx, cy + s * 0.9)))


def heart(cx, cy, s, fill=None, **kw):
    return path(heart_d(cx, cy, s), fill or style.c("red"), **kw)


def highlight(cx, cy, rx, ry, rot=-30, opacity=0.55):
    """The soft white shine spot that makes shapes look round."""
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="%s" '
            'transform="rotate(%s %s %s)"/>' % (
                _num(cx), _num(cy), _num(rx), _num(ry), _num(float(opacity)),
                _num(rot), _num(cx), _num(cy)))


def linear_gradient(gid, stops, x1=0, y1=0, x2=0, y2=1):
    """Gradient definition (put in doc(defs=...)); stops = [(offset, colour[, opacity])]."""
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (
        _num(float(st[0])), st[1], _num(float(st[2]) if len(st) > 2 else 1.0)) for st in stops)
    return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (
        gid, _num(x1), _num(y1), _num(x2), _num(y2), s))


def radial_gradient(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (
        _num(float(st[0])), st[1], _num(float(st[2]) if len(st) > 2 else 1.0)) for st in stops)
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s">%s</radialGradient>' % (
        gid, _num(cx), _num(cy), _num(r), _num(cx if fx is None else fx),
        _num(cy if fy is None else fy), s))


def clip_path(cid, body):
    if isinstance(body, (list, tuple)):
        body = "\n".join(body)
    return '<clipPath id="%s">%s</clipPath>' % (cid, body)


def text(x, y, s, size, fill, family=style.FONT_LATIN, weight="bold", anchor="middle",
         stroke=None, sw=None, direction=None, extra=""):
    """Text drawn by rsvg (Pango shapes Arabic, Devanagari, CJK correctly).

    With stroke set, the outline is painted under the fill (paint-order) so
    letters stay readable at heavy outline widths.
    """
    a = 'x="%s" y="%s" font-family="%s" font-size="%s" font-weight="%s" text-anchor="%s" fill="%s"' % (
        _num(x), _num(y), escape(family), _num(size), weight, anchor, fill)
    if stroke:
        a += (' stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke"'
              % (stroke, _num(float(px(style.STROKE if sw is None else sw)))))
    if direction:
        a += ' direction="%s"' % direction
    if extra:
        a += " " + extra
    return "<text %s>%s</text>" % (a, escape(s))


def face(cx, cy, s, mood="smile", eyes_closed=False):
    """A simple cute face (eyes, cheeks, mouth) of size s centred at (cx, cy).

    Used for toys and characters; moods: smile, open, sad, o.
    """
    c = style.c
    out = []
    ex = s * 0.32
    ey = cy - s * 0.08
    if eyes_closed:
        for sx in (-1, 1):
            out.append(path("M%s,%s Q%s,%s %s,%s" % tuple(_num(float(v)) for v in (
                cx + sx * ex - s * 0.1, ey, cx + sx * ex, ey + s * 0.09, cx + sx * ex + s * 0.1, ey)),
                None, sw=style.STROKE * 0.8))
    else:
        for sx in (-1, 1):
            out.append(ellipse(cx + sx * ex, ey, s * 0.085, s * 0.11, c("eye"), stroke=None))
            out.append(circle(cx + sx * ex + s * 0.03, ey - s * 0.04, s * 0.03, "#ffffff", stroke=None))
    for sx in (-1, 1):
        out.append(ellipse(cx + sx * s * 0.5, cy + s * 0.1, s * 0.1, s * 0.065, c("cheek"),
                           stroke=None, opacity=0.8))
    my = cy + s * 0.12
    sw = style.STROKE * 0.8
    if mood == "smile":
        out.append(path("M%s,%s Q%s,%s %s,%s" % tuple(_num(float(v)) for v in (
            cx - s * 0.15, my, cx, my + s * 0.16, cx + s * 0.15, my)), None, sw=sw))
    elif mood == "open":
        out.append(path("M%s,%s Q%s,%s %s,%s Z" % tuple(_num(float(v)) for v in (
            cx - s * 0.16, my, cx, my + s * 0.26, cx + s * 0.16, my)), c("lip"), sw=sw))
    elif mood == "sad":
        out.append(path("M%s,%s Q%s,%s %s,%s" % tuple(_num(float(v)) for v in (
            cx - s * 0.14, my + s * 0.1, cx, my - s * 0.04, cx + s * 0.14, my + s * 0.1)), None, sw=sw))
    elif mood == "o":
        out.append(ellipse(cx, my + s * 0.06, s * 0.06, s * 0.08, c("lip"), sw=sw))
    return "\n".join(out)
