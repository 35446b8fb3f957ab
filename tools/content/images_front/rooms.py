"""Room pieces for the 768 x 1024 backgrounds: walls, floors, windows, shelves.

SVG y points down; scenes give y upwards, so sy(y) = 1024 - y converts a scene
height into the picture's row.
"""
import math

from common import style, svg as S
from common.style import c, tint

W, H = 768, 1024


def sy(y):
    return H - y


def wall(top, bottom, col, pattern="dots", accent=None, x0=0, x1=W):
    """Wall between picture rows top..bottom with a light wallpaper pattern."""
    acc = accent or tint(col, 0.55)
    out = [S.rect(x0, top, x1 - x0, bottom - top, col, stroke=None)]
    if pattern == "dots":
        for j, y in enumerate(range(int(top) + 30, int(bottom), 64)):
            for x in range(x0 + (32 if j % 2 else 0), x1 + 32, 64):
                out.append(S.circle(x, y, 7, acc, stroke=None))
    elif pattern == "stripes":
        for x in range(x0, x1, 48):
            out.append(S.rect(x, top, 22, bottom - top, acc, stroke=None, opacity=0.6))
    elif pattern == "stars":
        for j, y in enumerate(range(int(top) + 40, int(bottom), 80)):
            for x in range(x0 + (40 if j % 2 else 0), x1 + 40, 80):
                out.append(S.polygon(S.star_points(x, y, 11, 5), acc, stroke=None))
    elif pattern == "hearts":
        for j, y in enumerate(range(int(top) + 40, int(bottom), 80)):
            for x in range(x0 + (40 if j % 2 else 0), x1 + 40, 80):
                out.append(S.path(S.heart_d(x, y, 9), acc, stroke=None))
    return out


def floor(top, col=None, bottom=H, planks=True):
    """Wooden floor from row top to the bottom edge, boards widening towards the viewer."""
    col = col or c("floor")
    out = [S.rect(0, top, W, bottom - top, col, stroke=None)]
    if planks:
        y = top
        step = 26.0
        rows = 0
        while y < bottom:
            out.append(S.line(0, y, W, y, stroke=c("floor_dark"), sw=3))
            off = 90 if rows % 2 else 0
            for x in range(40 + off, W, 180):
                out.append(S.line(x, y, x, min(bottom, y + step), stroke=c("floor_dark"), sw=3))
            y += step
            step *= 1.12
            rows += 1
    return out


def skirting(y, col="#ffffff", h=18):
    return [S.rect(-10, y - h, W + 20, h, col, sw=style.STROKE)]


def window(x, y, w, h, sky=None, curtains=True, curtain_col=None, night=False):
    sky = sky or (c("navy") if night else c("sky"))
    out = [S.rect(x - 8, y - 8, w + 16, h + 16, "#ffffff", r=10),
           S.rect(x, y, w, h, sky, r=4)]
    clip_id = "win%d_%d" % (x, y)
    inner = []
    if night:
        inner.append(S.path("M%f,%f a22,22 0 1 0 20,30 a18,18 0 1 1 -20,-30 Z" % (x + w * 0.7, y + h * 0.2),
                            c("yellow"), stroke=None))
        for i in range(6):
            inner.append(S.polygon(S.star_points(x + 20 + (i * 47) % (w - 30), y + 18 + (i * 31) % (h - 30), 6, 2.6),
                                   "#ffffff", stroke=None))
    else:
        inner += [S.circle(x + w * 0.78, y + h * 0.25, min(w, h) * 0.12, c("yellow"), stroke=None),
                  S.ellipse(x + w * 0.3, y + h * 0.3, w * 0.16, h * 0.07, "#ffffff", stroke=None),
                  S.ellipse(x + w * 0.4, y + h * 0.26, w * 0.12, h * 0.08, "#ffffff", stroke=None),
                  S.ellipse(x + w * 0.5, y + h * 1.0, w * 0.8, h * 0.28, c("green"), stroke=None),
                  S.ellipse(x + w * 0.05, y + h * 1.02, w * 0.5, h * 0.22, c("lime"), stroke=None)]
    out.append('<clipPath id="%s"><rect x="%d" y="%d" width="%d" height="%d"/></clipPath>' % (clip_id, x, y, w, h))
    out.append(S.group(inner, clip=clip_id))
    out += [S.line(x + w / 2, y, x + w / 2, y + h, stroke="#ffffff", sw=8),
            S.line(x, y + h / 2, x + w, y + h / 2, stroke="#ffffff", sw=8),
            S.rect(x, y, w, h, None, r=4),
            S.rect(x - 16, y + h + 6, w + 32, 14, "#ffffff", r=5)]
    if curtains:
        cc = curtain_col or c("pink")
        out += [S.path("M%f,%f L%f,%f Q%f,%f %f,%f Q%f,%f %f,%f Z" % (
            x - 30, y - 24, x + w * 0.22, y - 24, x + w * 0.05, y + h * 0.5, x + w * 0.14, y + h + 30,
            x - 10, y + h + 40, x - 30, y + h + 36), cc),
                S.path("M%f,%f L%f,%f Q%f,%f %f,%f Q%f,%f %f,%f Z" % (
                    x + w + 30, y - 24, x + w * 0.78, y - 24, x + w * 0.95, y + h * 0.5, x + w * 0.86, y + h + 30,
                    x + w + 10, y + h + 40, x + w + 30, y + h + 36), cc),
                S.rect(x - 44, y - 34, w + 88, 14, c("wood_dark"), r=7)]
    return out


def shelf(x, y, w, col=None):
    """A wall shelf whose top surface is at row y."""
    col = col or c("wood")
    return [S.path("M%f,%f L%f,%f L%f,%f Z" % (x + 20, y + 14, x + 20, y + 44, x + 44, y + 14), c("wood_dark")),
            S.path("M%f,%f L%f,%f L%f,%f Z" % (x + w - 20, y + 14, x + w - 20, y + 44, x + w - 44, y + 14), c("wood_dark")),
            S.rect(x, y, w, 16, col, r=4)]


def rug(cx, cy, rx, ry, col=None, ring=None):
    col = col or c("rug")
    ring = ring or c("blue")
    return [S.ellipse(cx, cy, rx, ry, col),
            S.ellipse(cx, cy, rx * 0.8, ry * 0.75, None, stroke=ring, sw=8),
            S.ellipse(cx, cy, rx * 0.55, ry * 0.5, tint(col, 0.4), stroke=None)]


def bunting(y, x0=-20, x1=W + 20, sag=40, n=11, cols=None):
    cols = cols or ["red", "yellow", "green", "blue", "purple", "orange", "pink"]
    out = []
    pts = []
    for i in range(n + 1):
        t = i / n
        x = x0 + (x1 - x0) * t
        pts.append((x, y + sag * 4 * t * (1 - t)))
    out.append(S.polyline(pts, sw=4))
    for i in range(n):
        (ax, ay), (bx, by) = pts[i], pts[i + 1]
        mx = (ax + bx) / 2
        my = (ay + by) / 2
        out.append(S.polygon([(ax + 4, ay), (bx - 4, by), (mx, my + 46)], c(cols[i % len(cols)])))
    return out


def clouds(items):
    out = []
    for x, y, s in items:
        out.append(S.path("M%f,%f a%f,%f 0 0 1 %f,-%f a%f,%f 0 0 1 %f,0 a%f,%f 0 0 1 %f,%f Z" % (
            x, y, s * 0.5, s * 0.5, s * 0.5, s * 0.4, s * 0.6, s * 0.6, s * 1.0, s * 0.45, s * 0.45, s * 0.5, s * 0.4),
            "#ffffff", stroke=None, opacity=0.9))
    return out


def sunburst(cx, cy, r, col, n=16, opacity=0.25):
    out = []
    for i in range(n):
        a0 = math.radians(i * 360.0 / n)
        a1 = math.radians((i + 0.5) * 360.0 / n)
        out.append(S.polygon([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                              (cx + r * math.cos(a1), cy + r * math.sin(a1))], col, stroke=None, opacity=opacity))
    return out
