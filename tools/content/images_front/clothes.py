"""Clothes for the dress-up baby: ten diapers, tops, pants, socks and shoes.

Worn clothes are drawn in the baby's body space (y up, see baby.py) so they
sit on the body parts; tool-strip pictures are flat views of the same item.
"""
import math

import baby
from baby import P, tube_d, union, ellipse_d, leg_pts, arm_pts
from common import style, svg as S
from common.style import c, shade, tint

SW = style.STROKE
O = style.OUTLINE

# (main colour, accent colour, pattern) per item 0-9
DIAPERS = [("white", "blue", "stars"), ("sky", "white", "dots"), ("pink_light", "pink_dark", "hearts"),
           ("yellow", "orange", "dots"), ("lime", "green_dark", "stripes"), ("white", "red", "band"),
           ("purple", "yellow", "stars"), ("orange", "white", "dots"), ("teal", "white", "stripes"),
           ("white", "pink", "hearts")]
TOPS = [("red", "white", "star"), ("blue", "white", "stripes"), ("yellow", "red", "heart"),
        ("green", "white", "dots"), ("pink", "white", "heart"), ("orange", "yellow", "stripes"),
        ("purple", "yellow", "star"), ("teal", "white", "pocket"), ("sky", "navy", "band"),
        ("white", "red", "dots")]
# (colour, accent, length: long / capri / shorts, detail)
PANTS = [("blue", "blue_dark", "long", "jeans"), ("red", "white", "shorts", "stripe"), ("green", "green_dark", "long", "plain"),
         ("pink", "white", "capri", "dots"), ("yellow", "orange", "shorts", "plain"), ("navy", "white", "long", "stripe"),
         ("purple", "pink_light", "long", "dots"), ("orange", "white", "shorts", "stripe"), ("grey", "grey_dark", "long", "plain"),
         ("teal", "yellow", "long", "stripe")]
SOCKS = [("white", "pink", "stripes"), ("red", "white", "dots"), ("blue", "white", "stripes"), ("yellow", "green", "plain"),
         ("pink", "white", "hearts"), ("green", "yellow", "stripes"), ("purple", "white", "dots"), ("orange", "white", "plain"),
         ("sky", "navy", "stripes"), ("white", "red", "dots")]
SHOES = [("red", "white", "strap"), ("blue", "white", "laces"), ("pink", "yellow", "strap"), ("yellow", "orange", "boot"),
         ("green", "white", "laces"), ("purple", "pink_light", "strap"), ("orange", "white", "laces"), ("navy", "red", "boot"),
         ("white", "blue", "laces"), ("brown", "wood_light", "boot")]


# ------------------------------------------------------------------ patterns

def _pattern(kind, accent, box, step=26, r=5.0):
    x0, y0, x1, y1 = box
    out = []
    col = c(accent)
    if kind in ("dots", "stars", "hearts"):
        row = 0
        y = y0
        while y <= y1:
            x = x0 + (step / 2 if row % 2 else 0)
            while x <= x1:
                if kind == "dots":
                    out.append(S.circle(x, y, r, col, stroke=None))
                elif kind == "stars":
                    out.append(S.polygon(S.star_points(x, y, r * 1.8, r * 0.8, rot=90), col, stroke=None))
                else:
                    out.append(S.path(_heart_up(x, y, r * 1.1), col, stroke=None))
                x += step
            y += step * 0.8
            row += 1
    elif kind == "stripes":
        y = y0
        while y <= y1:
            out.append(S.rect(x0, y, x1 - x0, step * 0.4, col, stroke=None))
            y += step
    return out


def _heart_up(cx, cy, s):
    # heart for y-up drawings (point at the bottom means smaller y)
    return ("M%s C%s %s %s C%s %s %s Z" % (
        P(cx, cy - s * 0.9), P(cx - s * 1.3, cy - s * 0.05), P(cx - s * 0.75, cy + s * 1.05), P(cx, cy + s * 0.45),
        P(cx + s * 0.75, cy + s * 1.05), P(cx + s * 1.3, cy - s * 0.05), P(cx, cy - s * 0.9)))


def _clipped(cid, ds, body):
    defs = S.clip_path(cid, ['<path d="%s"/>' % d for d in ds])
    return defs, S.group(body, clip=cid)


# ------------------------------------------------------------------ diaper

DIAPER_D = ("M104,282 Q190,290 276,282 L282,240 Q246,228 224,174 Q190,158 156,174 Q134,228 98,240 Z")
DIAPER_BOX = (92, 154, 288, 292)


def diaper_art(n):
    col, acc, pat = DIAPERS[n]
    body = [union([DIAPER_D], c(col))]
    defs, pattern = _clipped("dp%d" % n, [DIAPER_D], _pattern(pat, acc, (96, 160, 286, 286), 28, 5) if pat != "band"
                             else [S.rect(96, 236, 190, 14, c("red"), stroke=None), S.rect(96, 222, 190, 14, c("yellow"), stroke=None),
                                   S.rect(96, 208, 190, 14, c("blue"), stroke=None)])
    body.append(pattern)
    # waistband, leg ruffles and the side tabs
    body += [S.path("M102,270 Q190,278 278,270", None, stroke=tint(c(col), 0.6) if col != "white" else c("grey"), sw=SW * 1.2),
             S.path("M100,238 Q138,226 156,176", None, stroke=shade(c(col), 0.12), sw=SW),
             S.path("M280,238 Q242,226 224,176", None, stroke=shade(c(col), 0.12), sw=SW),
             S.rect(104, 250, 26, 26, "#ffffff", r=6, sw=SW * 0.8), S.rect(250, 250, 26, 26, "#ffffff", r=6, sw=SW * 0.8),
             S.rect(109, 255, 16, 16, c(acc if acc != "white" else "blue"), r=4, stroke=None),
             S.rect(255, 255, 16, 16, c(acc if acc != "white" else "blue"), r=4, stroke=None)]
    return defs, body


def diaper_worn(n, w, h):
    pos, sc = baby.DIAPER_AT
    defs, body = diaper_art(n)
    return baby.sprite_doc(w, h, pos, sc, body, defs=defs)


def diaper_tool(n, w, h):
    k = baby.icon_scale(w, h, DIAPER_BOX)
    with S.unit(k):
        defs, body = diaper_art(n)
    return baby.icon_doc(w, h, body, DIAPER_BOX, defs)


# ------------------------------------------------------------------ top

def _sleeve_d(side, t=0.68, r=26):
    s, wr, _ = arm_pts(side)
    ux, uy = wr[0] - s[0], wr[1] - s[1]
    e = (s[0] + ux * t, s[1] + uy * t)
    start = (s[0] + 18 * (1 if side == "R" else -1) * -1, s[1] + 10)
    return tube_d(start, e, r + 4, r, cap_a=True, cap_b=False), e, (ux, uy)


TOP_BODY_D = ("M118,370 Q102,346 100,318 Q96,286 96,250 Q190,240 284,250 Q284,286 280,318 Q278,346 262,370 "
              "Q240,392 190,392 Q140,392 118,370 Z")
TOP_BOX = (40, 236, 340, 396)


def top_art(n):
    col, acc, pat = TOPS[n]
    lds = [_sleeve_d("L")[0], _sleeve_d("R")[0]]
    body = [union(lds + [TOP_BODY_D], c(col))]
    inner = []
    if pat in ("stripes", "dots"):
        inner = _pattern(pat, acc, (40, 240, 340, 396), 30 if pat == "stripes" else 28, 6)
    defs, pattern = _clipped("tp%d" % n, lds + [TOP_BODY_D], inner)
    body.append(pattern)
    # cuffs and hem
    for side in ("L", "R"):
        _, e, (ux, uy) = _sleeve_d(side)
        L = math.hypot(ux, uy)
        nx, ny = -uy / L, ux / L
        bx, by = e[0] - ux / L * 7, e[1] - uy / L * 7
        body.append(S.line(bx + nx * 26, by + ny * 26, bx - nx * 26, by - ny * 26,
                           stroke=c(acc) if acc != col else shade(c(col)), sw=SW * 1.6))
    body.append(S.path("M98,262 Q190,252 282,262", None, stroke=shade(c(col), 0.15), sw=SW))
    # neck opening (under the chin when worn, seen on the tool picture)
    body.append(S.path("M150,392 Q190,352 230,392 Z", shade(c(col), 0.3), sw=SW))
    if pat == "star":
        body.append(S.polygon(S.star_points(190, 300, 28, 13, rot=90), c(acc), sw=SW * 0.8))
    elif pat == "heart":
        body.append(S.path(_heart_up(190, 300, 22), c(acc), sw=SW * 0.8))
    elif pat == "pocket":
        body += [S.rect(206, 274, 44, 38, tint(c(col), 0.35), r=6, sw=SW * 0.8),
                 S.line(210, 302, 246, 302, stroke=shade(c(col), 0.2), sw=SW * 0.6)]
    elif pat == "band":
        for i, k in enumerate(("red", "orange", "yellow", "green", "blue")):
            body.append(S.rect(96, 312 - i * 10, 188, 10, c(k), stroke=None))
    return defs, body


def top_worn(n, w, h):
    pos, sc = baby.TOP_AT
    defs, body = top_art(n)
    return baby.sprite_doc(w, h, pos, sc, body, defs=defs)


FLAT_TOP_D = ("M38,96 L24,96 L0,74 L12,58 L24,66 L24,4 Q50,0 76,4 L76,66 L88,58 L100,74 L76,96 L62,96 "
              "Q50,82 38,96 Z")
FLAT_TOP_BOX = (0, 0, 100, 98)


def top_flat(n):
    """The T-shirt laid flat, sleeves out (y-up box 0..100)."""
    col, acc, pat = TOPS[n]
    body = [union([FLAT_TOP_D], c(col))]
    inner = []
    if pat in ("stripes", "dots"):
        inner = _pattern(pat, acc, (0, 0, 100, 100), 14 if pat == "stripes" else 13, 3)
    elif pat == "band":
        inner = [S.rect(0, 44 - i * 6, 100, 6, c(k), stroke=None)
                 for i, k in enumerate(("red", "orange", "yellow", "green", "blue"))]
    defs, pattern = _clipped("tf%d" % n, [FLAT_TOP_D], inner)
    body.append(pattern)
    cuff = c(acc) if acc != col else shade(c(col))
    body += [S.line(3, 71, 13, 61, stroke=cuff, sw=SW * 1.2), S.line(97, 71, 87, 61, stroke=cuff, sw=SW * 1.2),
             S.path("M38,96 Q50,82 62,96", None, stroke=shade(c(col), 0.3), sw=SW * 1.2),
             S.line(26, 12, 74, 12, stroke=shade(c(col), 0.15), sw=SW * 0.8)]
    if pat == "star":
        body.append(S.polygon(S.star_points(50, 50, 14, 6.5, rot=90), c(acc), sw=SW * 0.7))
    elif pat == "heart":
        body.append(S.path(_heart_up(50, 50, 11), c(acc), sw=SW * 0.7))
    elif pat == "pocket":
        body += [S.rect(56, 40, 14, 14, tint(c(col), 0.35), r=3, sw=SW * 0.7)]
    return defs, body


def top_tool(n, w, h):
    k = baby.icon_scale(w, h, FLAT_TOP_BOX)
    with S.unit(k):
        defs, body = top_flat(n)
    return baby.icon_doc(w, h, body, FLAT_TOP_BOX, defs)


# ------------------------------------------------------------------ pants

PANTS_HIP_D = "M102,256 Q190,262 278,256 L282,222 Q250,180 190,168 Q130,180 98,222 Z"
LENGTH_T = {"long": 0.93, "capri": 0.7, "shorts": 0.42}


def _pant_leg(side, t):
    hip, ank, _ = leg_pts(side)
    e = (hip[0] + (ank[0] - hip[0]) * t, hip[1] + (ank[1] - hip[1]) * t)
    r0, r1 = baby.LEG["r_hip"] + 5, baby.LEG["r_hip"] + 5 - (baby.LEG["r_hip"] - baby.LEG["r_ankle"]) * t
    sx = 1 if side == "L" else -1
    start = (hip[0] + sx * 26, hip[1] + 4)
    return tube_d(start, e, r0, r1, cap_a=True, cap_b=False), e, r1


def pants_art(n):
    col, acc, length, det = PANTS[n]
    t = LENGTH_T[length]
    legs = [_pant_leg("L", t), _pant_leg("R", t)]
    ds = [PANTS_HIP_D] + [l[0] for l in legs]
    body = [union(ds, c(col))]
    inner = []
    if det == "dots":
        inner = _pattern("dots", acc, (40, 150, 345, 292), 24, 4.5)
    elif det == "stripe":
        for side in ("L", "R"):
            hip, ank, _ = leg_pts(side)
            inner.append(S.line(hip[0], hip[1] + 14, ank[0], ank[1] + 14, stroke=c(acc), sw=SW * 1.4))
    defs, pattern = _clipped("pn%d" % n, ds, inner)
    body.append(pattern)
    body.append(S.rect(102, 242, 176, 16, shade(c(col), 0.12), r=6, sw=SW * 0.8))
    for side, (d, e, r) in zip(("L", "R"), legs):
        hip, ank, _ = leg_pts(side)
        ux, uy = ank[0] - hip[0], ank[1] - hip[1]
        L = math.hypot(ux, uy)
        nx, ny = -uy / L, ux / L
        bx, by = e[0] - ux / L * 9, e[1] - uy / L * 9
        body.append(S.line(bx + nx * r, by + ny * r, bx - nx * r, by - ny * r, stroke=shade(c(col), 0.25), sw=SW * 1.4))
    if det == "jeans":
        body += [S.path("M120,240 Q126,220 148,216", None, stroke=c("yellow"), sw=SW * 0.6),
                 S.path("M260,240 Q254,220 232,216", None, stroke=c("yellow"), sw=SW * 0.6),
                 S.line(190, 240, 190, 200, stroke=shade(c(col), 0.3), sw=SW * 0.8)]
    else:
        body.append(S.circle(190, 250, 5, c(acc) if acc != col else "#ffffff", sw=SW * 0.6))
    return defs, body


def pants_worn(n, w, h):
    pos, sc = baby.PANTS_AT[n]
    defs, body = pants_art(n)
    return baby.sprite_doc(w, h, pos, sc, body, defs=defs)


FLAT_PANTS_BOX = (0, 0, 100, 110)


def pants_flat(n):
    """Pants laid flat, legs down (y-up box 0..100 x 0..110)."""
    col, acc, length, det = PANTS[n]
    bottom = {"long": 4, "capri": 30, "shorts": 58}[length]
    ldl = "M14,104 L86,104 L96,%d L56,%d L50,78 L44,%d L4,%d Z" % (bottom, bottom, bottom, bottom)
    body = [union([ldl], c(col))]
    inner = []
    if det == "dots":
        inner = _pattern("dots", acc, (0, 0, 100, 104), 16, 3)
    elif det == "stripe":
        inner = [S.line(11, 96, 7, bottom + 2, stroke=c(acc), sw=SW * 1.2),
                 S.line(89, 96, 93, bottom + 2, stroke=c(acc), sw=SW * 1.2)]
    defs, pattern = _clipped("pf%d" % n, [ldl], inner)
    body.append(pattern)
    body += [S.rect(13, 92, 74, 13, shade(c(col), 0.12), r=3, sw=SW * 0.8),
             S.line(5, bottom + 8, 45, bottom + 8, stroke=shade(c(col), 0.25), sw=SW),
             S.line(55, bottom + 8, 95, bottom + 8, stroke=shade(c(col), 0.25), sw=SW),
             S.line(50, 92, 50, 78, sw=SW * 0.7)]
    if det == "jeans":
        body += [S.path("M18,90 Q22,76 34,74", None, stroke=c("yellow"), sw=SW * 0.5),
                 S.path("M82,90 Q78,76 66,74", None, stroke=c("yellow"), sw=SW * 0.5)]
    return defs, body


def pants_tool(n, w, h):
    k = baby.icon_scale(w, h, FLAT_PANTS_BOX)
    with S.unit(k):
        defs, body = pants_flat(n)
    return baby.icon_doc(w, h, body, FLAT_PANTS_BOX, defs)


# ------------------------------------------------------------------ socks and shoes (worn)

def _foot(side, grow, rot_extra=0):
    _, _, f = leg_pts(side)
    rx, ry = baby.LEG["foot_r"]
    rot = baby.LEG["foot_rot"] if side == "L" else -baby.LEG["foot_rot"]
    return ellipse_d(f[0], f[1], rx + grow, ry + grow, rot + rot_extra), f


def _ankle_tube(side, length, r):
    hip, ank, _ = leg_pts(side)
    ux, uy = hip[0] - ank[0], hip[1] - ank[1]
    L = math.hypot(ux, uy)
    a = (ank[0] - ux / L * 4, ank[1] - uy / L * 4)
    b = (ank[0] + ux / L * length, ank[1] + uy / L * length)
    return tube_d(a, b, r, r, cap_a=True, cap_b=False), b, (ux / L, uy / L)


def socks_art(n):
    col, acc, pat = SOCKS[n]
    body = []
    ds_all = []
    for side in ("L", "R"):
        fd, f = _foot(side, 3)
        td, b, u = _ankle_tube(side, 26, baby.LEG["r_ankle"] + 4)
        ds = [fd, td]
        ds_all += ds
        body.append(union(ds, c(col)))
    inner = _pattern(pat, acc, (10, 150, 380, 290), 20, 4) if pat != "plain" else []
    defs, pattern = _clipped("sk%d" % n, ds_all, inner)
    body.append(pattern)
    for side in ("L", "R"):
        td, b, (ux, uy) = _ankle_tube(side, 26, baby.LEG["r_ankle"] + 4)
        r = baby.LEG["r_ankle"] + 4
        nx, ny = -uy, ux
        bx, by = b[0] - ux * 6, b[1] - uy * 6
        body.append(S.line(bx + nx * r, by + ny * r, bx - nx * r, by - ny * r, stroke=c(acc) if pat == "plain" else shade(c(col), 0.2),
                           sw=SW * 2))
        _, f = _foot(side, 0)
        body.append(S.ellipse(f[0] - (4 if side == "L" else -4), f[1] + 22, 12, 9, c(acc) if acc != col else shade(c(col)),
                              stroke=None, opacity=0.9))
    return defs, body


def socks_worn(n, w, h):
    pos, sc = baby.SOCKS_AT
    defs, body = socks_art(n)
    return baby.sprite_doc(w, h, pos, sc, body, defs=defs)


def shoe_on_foot(side, col, acc, kind):
    fd, f = _foot(side, 7)
    sx = 1 if side == "L" else -1
    rot = baby.LEG["foot_rot"] * sx
    out = []
    ds = [fd]
    if kind == "boot":
        td, b, u = _ankle_tube(side, 30, baby.LEG["r_ankle"] + 8)
        ds.append(td)
    out.append(union(ds, c(col)))
    # sole along the outer side of the foot
    a = math.radians(rot)
    rx, ry = baby.LEG["foot_r"]
    ox, oy = f[0] - sx * (rx + 4) * math.cos(a), f[1] - sx * (rx + 4) * math.sin(a)
    out.append(S.ellipse(ox, oy, 7, ry + 6, c(acc) if kind != "boot" else shade(c(col), 0.3), sw=SW * 0.8,
                         transform="rotate(%.1f %.1f %.1f)" % (rot, ox, oy)))
    # toe cap
    tx, ty = f[0] - math.sin(a) * (ry - 6) * -1, f[1] + math.cos(a) * (ry - 6)
    out.append(S.path("M%s Q%s %s" % (P(tx - 16, ty - 8), P(tx, ty + 2), P(tx + 16, ty - 8)), None,
                      stroke=shade(c(col), 0.25), sw=SW))
    if kind == "laces":
        for i in range(3):
            yy = f[1] - 8 + i * 9
            out.append(S.line(f[0] - 9, yy, f[0] + 9, yy + 3, stroke="#ffffff", sw=SW * 0.9))
    elif kind == "strap":
        out.append(S.line(f[0] - 18, f[1] - 2, f[0] + 18, f[1] + 6, stroke=O, sw=SW * 3))
        out.append(S.line(f[0] - 18, f[1] - 2, f[0] + 18, f[1] + 6, stroke=c(acc), sw=SW * 1.6))
        out.append(S.circle(f[0] + sx * 10, f[1] + 4, 4, c("yellow"), sw=SW * 0.5))
    else:
        td, b, (ux, uy) = _ankle_tube(side, 30, baby.LEG["r_ankle"] + 8)
        r = baby.LEG["r_ankle"] + 8
        nx, ny = -uy, ux
        out.append(S.line(b[0] + nx * r - ux * 6, b[1] + ny * r - uy * 6, b[0] - nx * r - ux * 6, b[1] - ny * r - uy * 6,
                          stroke=c(acc), sw=SW * 2))
    out.append(S.ellipse(f[0] + sx * 6, f[1] + 10, 5, 9, "#ffffff", stroke=None, opacity=0.45))
    return out


def shoes_art(n):
    col, acc, kind = SHOES[n]
    return "", shoe_on_foot("L", col, acc, kind) + shoe_on_foot("R", col, acc, kind)


def shoes_worn(n, w, h):
    pos, sc = baby.SHOES_AT
    defs, body = shoes_art(n)
    return baby.sprite_doc(w, h, pos, sc, body, defs=defs)


# ------------------------------------------------------------------ socks and shoes (tool strip, flat side view)

def sock_flat(x, y, col, acc, pat, cid):
    """One sock in side view, y-up box: cuff at the top, toe pointing right."""
    d = ("M%s L%s L%s L%s Q%s %s Q%s %s L%s Q%s %s Z" % (
        P(x, y + 64), P(x + 26, y + 64), P(x + 26, y + 28), P(x + 48, y + 24), P(x + 62, y + 22), P(x + 62, y + 8),
        P(x + 62, y - 4), P(x + 44, y - 4), P(x + 8, y - 4), P(x - 2, y + 2), P(x, y + 18)))
    out = [union([d], c(col))]
    inner = _pattern(pat, acc, (x - 4, y - 6, x + 66, y + 66), 14, 3) if pat != "plain" else []
    defs, pattern = _clipped(cid, [d], inner)
    out.append(pattern)
    out += [S.rect(x - 1, y + 52, 28, 12, c(acc) if pat == "plain" else shade(c(col), 0.2), r=3, sw=SW * 0.8),
            S.path("M%s Q%s %s" % (P(x + 50, y - 4), P(x + 50, y + 14), P(x + 62, y + 14)), None,
                   stroke=shade(c(col), 0.2), sw=SW * 0.9),
            S.path("M%s Q%s %s" % (P(x, y + 12), P(x + 12, y + 10), P(x + 10, y - 4)), None,
                   stroke=shade(c(col), 0.2), sw=SW * 0.9)]
    return defs, out


SOCK_TOOL_BOX = (-6, -10, 92, 70)


def socks_tool(n, w, h):
    col, acc, pat = SOCKS[n]
    k = baby.icon_scale(w, h, SOCK_TOOL_BOX)
    with S.unit(k):
        d1, a = sock_flat(0, 0, col, acc, pat, "sa%d" % n)
        d2, b = sock_flat(24, -4, col, acc, pat, "sb%d" % n)
    return baby.icon_doc(w, h, a + b, SOCK_TOOL_BOX, d1 + d2)


def shoe_flat(x, y, col, acc, kind):
    """One baby shoe in side view, y-up, toe pointing right."""
    top = 40 if kind != "boot" else 62
    d = ("M%s L%s Q%s %s L%s Q%s %s Q%s %s L%s Q%s %s Z" % (
        P(x + 4, y + 8), P(x + 4, y + top), P(x + 18, y + top + 6), P(x + 30, y + top), P(x + 34, y + 30),
        P(x + 46, y + 30), P(x + 62, y + 20), P(x + 72, y + 14), P(x + 70, y + 6), P(x + 66, y + 2),
        P(x + 4, y + 0), P(x + 4, y + 8)))
    out = [union([d], c(col)),
           S.rect(x + 2, y - 2, 70, 10, c(acc) if kind != "boot" else shade(c(col), 0.3), r=4, sw=SW * 0.8),
           S.path("M%s Q%s %s" % (P(x + 50, y + 8), P(x + 58, y + 20), P(x + 68, y + 12)), None,
                  stroke=shade(c(col), 0.25), sw=SW * 0.8)]
    if kind == "laces":
        for i in range(3):
            out.append(S.line(x + 30 + i * 7, y + 30 - i * 3, x + 36 + i * 7, y + 20 - i * 3, stroke="#ffffff", sw=SW * 0.9))
    elif kind == "strap":
        out.append(S.line(x + 18, y + 30, x + 40, y + 24, stroke=O, sw=SW * 2.8))
        out.append(S.line(x + 18, y + 30, x + 40, y + 24, stroke=c(acc), sw=SW * 1.4))
        out.append(S.circle(x + 20, y + 29, 3.5, c("yellow"), sw=SW * 0.5))
    else:
        out.append(S.rect(x + 2, y + top - 8, 30, 10, c(acc), r=3, sw=SW * 0.7))
    return out


SHOE_TOOL_BOX = (-2, -6, 100, 70)


def shoes_tool(n, w, h):
    col, acc, kind = SHOES[n]
    k = baby.icon_scale(w, h, SHOE_TOOL_BOX)
    with S.unit(k):
        body = shoe_flat(24, 2, col, acc, kind) + shoe_flat(0, -4, col, acc, kind)
    return baby.icon_doc(w, h, body, SHOE_TOOL_BOX)


def category_icon(cat, w, h):
    """The category buttons: one typical item of the category."""
    if cat == "diaper":
        return diaper_tool(0, w, h)
    if cat == "top":
        return top_tool(0, w, h)
    if cat == "pants":
        return pants_tool(0, w, h)
    if cat == "socks":
        box = (-4, -8, 66, 68)
        k = baby.icon_scale(w, h, box)
        with S.unit(k):
            d, body = sock_flat(0, 0, "red", "white", "stripes", "cs")
        return baby.icon_doc(w, h, body, box, d)
    box = (-2, -6, 76, 70)
    k = baby.icon_scale(w, h, box)
    with S.unit(k):
        body = shoe_flat(0, 0, "blue", "white", "laces")
    return baby.icon_doc(w, h, body, box)


def whole_baby(outfit=None, lids=0):
    """The whole dress-up baby as one body-space drawing (for posters and tiles).

    outfit: dict category -> item number; returns (defs, fragments).
    """
    outfit = outfit or {}
    defs = []
    out = []
    out += baby.arm("L") + baby.arm("R") + baby.torso() + baby.leg("L") + baby.leg("R")
    arts = [("diaper", diaper_art), ("top", top_art), ("pants", pants_art), ("socks", socks_art), ("shoes", shoes_art)]
    for cat, fn in arts:
        if cat in outfit:
            d, body = fn(outfit[cat])
            defs.append(d)
            out += body
    out += baby.ear("L") + baby.ear("R") + baby.face() + baby.hair() + baby.eyebrow("L") + baby.eyebrow("R")
    for side in ("L", "R"):
        out += baby.eye_white(side)
    for side in ("L", "R"):
        out += baby.eyeball(side)
    for side in ("L", "R"):
        out += baby.eyeshadow(side)
    for side in ("L", "R"):
        out += baby.eyelid(side, lids)
    out += baby.nose() + baby.lips()
    return "".join(defs), out


BABY_BOX = (0, 150, 385, 660)
