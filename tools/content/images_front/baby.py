"""The dress-up baby: body-part sprites and the clothes worn on them.

The baby is drawn once, in the body container's space (units, origin at the
container's bottom-left, y UP, as the scene places it), and every sprite is
cut out of that drawing through the inverse of its placement in the scene:
so the parts meet exactly when the scene puts them at their positions.

Sitting pose, facing the player: big round head, arms hanging outwards,
legs spread sideways along the floor with the feet pointing up.
"""
import math

from common import style, svg as S
from common.style import c, shade, tint

O = style.OUTLINE
SW = style.STROKE

# Where the face container sits inside the body container.
FACE_ORIGIN = (12, 324)

# Sprite placements: name -> (parent offset, position, (scale x, scale y)).
PLACEMENT = {
    "body.png": ((0, 0), (190, 268), (1, 1)),
    "hand_L.png": ((0, 0), (116, 324), (1, 1)),
    "hand_R.png": ((0, 0), (269, 320), (1, 1)),
    "leg_L.png": ((0, 0), (113, 214), (1, 1)),
    "leg_R.png": ((0, 0), (268, 216), (1, 1)),
    "face.png": (FACE_ORIGIN, (178, 124), (1, 1)),
    "hair1.png": (FACE_ORIGIN, (176, 253), (1, 1)),
    "L_eyebrow.png": (FACE_ORIGIN, (116, 175), (1, 1)),
    "R_eyebrow.png": (FACE_ORIGIN, (242, 180), (1, 1)),
    "L_eye_whitepart.png": (FACE_ORIGIN, (111, 128), (1, 1)),
    "R_eye_white_part.png": (FACE_ORIGIN, (243, 128), (1, 1)),
    "L_eye_boll.png": (FACE_ORIGIN, (112, 120), (1, 1)),
    "R_eyeboll.png": (FACE_ORIGIN, (240, 120), (1, 1)),
    "L_eyeshadow.png": (FACE_ORIGIN, (115, 130), (1, 1)),
    "R_eyeshadow.png": (FACE_ORIGIN, (240, 130), (1, 1)),
    "L_eye_less.png": (FACE_ORIGIN, (111, 132), (1, 1)),
    "R_eye_less.png": (FACE_ORIGIN, (243, 131), (1, 1)),
    "nose.png": (FACE_ORIGIN, (181, 89), (1, 1)),
    "Lips_happy.png": (FACE_ORIGIN, (179, 49), (1, 1)),
    "left_ear.png": (FACE_ORIGIN, (49, 94), (1, 1)),
    "right_ear.png": (FACE_ORIGIN, (310, 99), (1, 1)),
}
# The blink frames replace the eyelid texture in place.
for _side, _lid in (("L", "L_eye_less.png"), ("R", "R_eye_less.png")):
    for _k in (1, 2):
        PLACEMENT["%s_eye_ani_%d.png" % (_side, _k)] = PLACEMENT[_lid]

DIAPER_AT = ((190, 223), (1.07, 1.07))
TOP_AT = ((189, 281), (1, 1))
SOCKS_AT = ((197, 209), (1.05, 1))
SHOES_AT = ((197, 211), (1.05, 1.05))
# Pants: position and scale per item (the pants sprite moves per item).
PANTS_AT = [((189, 216), (0.95, 1.05)), ((195, 206), (1, 1)), ((185, 230), (1, 1)), ((192, 212), (0.95, 0.95)),
            ((192, 210), (0.98, 0.98)), ((192, 210), (0.95, 1.05)), ((192, 210), (0.95, 1.05)),
            ((189, 216), (0.95, 0.95)), ((189, 216), (0.95, 0.95)), ((189, 216), (0.95, 0.95))]

# ------------------------------------------------------------------ geometry
CX = 190.0
MIRROR_ARM = 192.5      # the two arm sprites are 153 apart around this x
MIRROR_LEG = 190.5
FACE_C = (190, 448)
FACE_R = (126, 112)
EYES = {"L": (123, 452), "R": (255, 452)}
EYE_R = (27, 31)
IRIS = {"L": (124, 444), "R": (252, 444)}
ARM = {"shoulder": (140, 352), "wrist": (72, 302), "hand": (58, 292), "r": 21}
LEG = {"hip": (158, 205), "ankle": (46, 187), "r_hip": 31, "r_ankle": 22,
       "foot": (30, 214), "foot_r": (17, 31), "foot_rot": 10}


def _mx(p, axis):
    return (2 * axis - p[0], p[1])


def arm_pts(side):
    s, w, h = ARM["shoulder"], ARM["wrist"], ARM["hand"]
    if side == "R":
        dy = -4
        s, w, h = [(_mx(p, MIRROR_ARM)[0], p[1] + dy) for p in (s, w, h)]
    return s, w, h


def leg_pts(side):
    hip, ank, foot = LEG["hip"], LEG["ankle"], LEG["foot"]
    if side == "R":
        hip, ank, foot = [(_mx(p, MIRROR_LEG)[0], p[1] + 2) for p in (hip, ank, foot)]
    return hip, ank, foot


def P(x, y):
    return "%.1f,%.1f" % (x, y)


def _unit(dx, dy):
    n = math.hypot(dx, dy) or 1.0
    return dx / n, dy / n


def tube_d(a, b, ra, rb, cap_a=True, cap_b=True):
    """Closed path of a tapered tube from a (radius ra) to b (radius rb)."""
    ux, uy = _unit(b[0] - a[0], b[1] - a[1])
    nx, ny = -uy, ux
    a1 = (a[0] + nx * ra, a[1] + ny * ra)
    a2 = (a[0] - nx * ra, a[1] - ny * ra)
    b1 = (b[0] + nx * rb, b[1] + ny * rb)
    b2 = (b[0] - nx * rb, b[1] - ny * rb)
    d = "M%s L%s" % (P(*a1), P(*b1))
    if cap_b:
        d += " A%.1f,%.1f 0 0 0 %s" % (rb, rb, P(*b2))
    else:
        d += " L%s" % P(*b2)
    d += " L%s" % P(*a2)
    if cap_a:
        d += " A%.1f,%.1f 0 0 0 %s" % (ra, ra, P(*a1))
    d += " Z"
    return d


def union(ds, fill, sw=SW, extra=""):
    """Shapes (path data) filled as one piece with a single outer outline."""
    out = ['<path d="%s" fill="%s" stroke="%s" stroke-width="%.2f" stroke-linejoin="round"/>' % (
        d, O, O, sw * 2) for d in ds]
    out += ['<path d="%s" fill="%s" %s/>' % (d, fill, extra) for d in ds]
    return "\n".join(out)


def ellipse_d(cx, cy, rx, ry, rot=0):
    pts = []
    for i in range(36):
        t = 2 * math.pi * i / 36
        x, y = rx * math.cos(t), ry * math.sin(t)
        a = math.radians(rot)
        pts.append((cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)))
    return S.smooth_d(pts, True)


# ------------------------------------------------------------------ body parts

def torso():
    pts = [(152, 392), (120, 362), (100, 318), (93, 268), (100, 222), (120, 186), (152, 166), (190, 162),
           (228, 166), (260, 186), (280, 222), (287, 268), (280, 318), (260, 362), (228, 392)]
    d = S.smooth_d(pts, True)
    skin = c("skin")
    return [union([d], skin),
            S.path("M120,250 Q128,210 150,190", None, stroke=c("skin_shade"), sw=SW),
            S.path("M260,250 Q252,210 230,190", None, stroke=c("skin_shade"), sw=SW),
            S.ellipse(190, 266, 5, 7, c("skin_shade"), sw=SW * 0.6),
            S.ellipse(150, 300, 16, 10, c("cheek"), stroke=None, opacity=0.35),
            S.ellipse(230, 300, 16, 10, c("cheek"), stroke=None, opacity=0.35)]


def arm(side):
    s, w, h = arm_pts(side)
    r = ARM["r"]
    skin = c("skin")
    sx = 1 if side == "L" else -1
    hand = ellipse_d(h[0], h[1], 23, 21)
    thumb = ellipse_d(h[0] + sx * 14, h[1] + 14, 9, 7, rot=-30 * sx)
    out = [union([tube_d(s, w, r + 2, r), hand, thumb], skin)]
    out.append(S.path("M%s Q%s %s" % (P(h[0] + sx * 6, h[1] + 6), P(h[0] + sx * 12, h[1] - 2),
                                      P(h[0] + sx * 8, h[1] - 12)), None, stroke=c("skin_shade"), sw=SW * 0.8))
    out.append(S.path("M%s Q%s %s" % (P(w[0] + sx * 20, w[1] + 8), P(w[0] + sx * 14, w[1]),
                                      P(w[0] + sx * 18, w[1] - 10)), None, stroke=c("skin_shade"), sw=SW * 0.8))
    return out


def _foot_d(side):
    _, _, f = leg_pts(side)
    rx, ry = LEG["foot_r"]
    rot = LEG["foot_rot"] if side == "L" else -LEG["foot_rot"]
    return ellipse_d(f[0], f[1], rx, ry, rot)


def leg(side):
    hip, ank, foot = leg_pts(side)
    skin = c("skin")
    sx = 1 if side == "L" else -1
    out = [union([tube_d(hip, ank, LEG["r_hip"], LEG["r_ankle"]), _foot_d(side)], skin)]
    # knee crease and toes
    kx = (hip[0] + ank[0]) / 2
    out.append(S.path("M%s Q%s %s" % (P(kx, ank[1] + 22), P(kx - sx * 6, ank[1] + 10), P(kx, ank[1])), None,
                      stroke=c("skin_shade"), sw=SW * 0.8))
    tx, ty = foot[0] - sx * 4, foot[1] + 25
    for i in range(3):
        out.append(S.circle(tx + sx * (i * 8 - 6), ty - i * 2.5, 4.2, c("skin"), sw=SW * 0.55))
    return out


def face_shape():
    cx, cy = FACE_C
    rx, ry = FACE_R
    pts = []
    for i in range(48):
        t = 2 * math.pi * i / 48
        x, y = math.cos(t), math.sin(t)
        # chubbier cheeks in the lower half
        k = 1.0 + (0.05 * (-y) * (abs(x) ** 1.5) if y < 0 else 0)
        pts.append((cx + rx * x * k, cy + ry * y))
    return S.smooth_d(pts, True)


def face():
    cx, cy = FACE_C
    return [union([face_shape()], c("skin")),
            S.ellipse(cx - 70, 402, 24, 15, c("cheek"), stroke=None, opacity=0.75),
            S.ellipse(cx + 70, 402, 24, 15, c("cheek"), stroke=None, opacity=0.75),
            S.ellipse(cx - 52, 524, 26, 12, "#ffffff", stroke=None, opacity=0.25)]


def ear(side):
    x, y = (61, 418) if side == "L" else (322, 423)
    sx = 1 if side == "L" else -1
    return [union([ellipse_d(x, y, 22, 29)], c("skin")),
            S.path("M%s Q%s %s" % (P(x + sx * 6, y + 14), P(x - sx * 10, y + 4), P(x + sx * 4, y - 14)), None,
                   stroke=c("skin_shade"), sw=SW)]


def hair():
    col = c("hair")
    # cap over the top of the head, ending in a scalloped fringe
    cap = ("M74,514 Q60,600 132,630 Q190,652 248,630 Q320,600 306,514 "
           "Q296,546 270,540 Q256,522 236,540 Q214,520 190,540 Q166,520 144,540 Q124,522 110,540 Q84,546 74,514 Z")
    curl = ("M176,622 Q170,650 196,648 Q220,646 212,626 Q206,616 196,622 Q190,630 198,634")
    return [union([cap], col),
            S.path(curl, None, stroke=O, sw=SW * 3.4), S.path(curl, None, stroke=col, sw=SW * 1.4),
            S.path("M116,600 Q140,618 166,614", None, stroke=tint(col, 0.35), sw=SW * 1.2),
            S.path("M226,616 Q256,610 276,590", None, stroke=shade(col, 0.15), sw=SW)]


def eyebrow(side):
    if side == "L":
        d = "M108,492 Q128,510 148,498"
    else:
        d = "M234,503 Q254,515 274,497"
    return [S.path(d, None, stroke=O, sw=SW * 2.4), S.path(d, None, stroke=c("hair"), sw=SW * 1.0)]


def eye_white(side):
    x, y = EYES[side]
    return [S.ellipse(x, y, EYE_R[0], EYE_R[1], "#ffffff", stroke=None)]


def eyeball(side):
    x, y = IRIS[side]
    return [S.circle(x, y, 19, c("eye_blue"), stroke=None),
            S.circle(x, y, 19, None, stroke=shade(c("eye_blue"), 0.35), sw=SW * 0.8),
            S.circle(x, y, 10, c("eye"), stroke=None),
            S.circle(x + 6, y + 7, 5.5, "#ffffff", stroke=None),
            S.circle(x - 6, y - 6, 2.6, "#ffffff", stroke=None)]


def _eye_top_arc(x, y, rx, ry, lift=0):
    return "M%s Q%s %s" % (P(x - rx - 2, y), P(x, y + ry * 2 + lift), P(x + rx + 2, y))


def eyeshadow(side):
    x, y = EYES[side]
    rx, ry = EYE_R
    shadow = "M%s Q%s %s Q%s %s Z" % (P(x - rx, y + 2), P(x, y + ry * 2.05), P(x + rx, y + 2),
                                      P(x, y + ry * 0.9), P(x - rx, y + 2))
    return [S.path(shadow, c("skin_shade"), stroke=None, opacity=0.45),
            S.ellipse(x, y, rx, ry, None, sw=SW)]


def _lashes(x, y, rx, ry, side, down=False):
    sx = -1 if side == "L" else 1
    out = []
    for i, (t, l) in enumerate(((0.78, 12), (0.93, 13))):
        ang = math.pi * (1 - t) if side == "R" else math.pi * t
        px = x + rx * math.cos(ang)
        py = y + (ry * math.sin(ang) if not down else -ry * 0.2)
        dx, dy = math.cos(ang), math.sin(ang)
        if down:
            dx, dy = sx * 0.5, -1.0
        out.append(S.line(px, py, px + dx * l, py + dy * l, sw=SW * 0.9))
    return out


def eyelid(side, frame):
    """frame 0: open (lash line), 1: half closed, 2: closed."""
    x, y = EYES[side]
    rx, ry = EYE_R
    skin = c("skin")
    out = []
    if frame == 0:
        out.append(S.path("M%s Q%s %s" % (P(x - rx - 3, y + 4), P(x, y + ry * 2 + 6), P(x + rx + 3, y + 4)),
                          None, sw=SW * 1.5))
        out += _lashes(x, y + 3, rx + 2, ry + 2, side)
    else:
        e = 6
        mid = y + 2 if frame == 1 else y - ry * 0.35
        d = "M%s Q%s %s L%s Q%s %s Z" % (
            P(x - rx - e, mid), P(x, y + (ry + e) * 2.05), P(x + rx + e, mid),
            P(x + rx + e, mid), P(x, mid - (10 if frame == 1 else 16)), P(x - rx - e, mid))
        if frame == 2:
            out.append(S.ellipse(x, y, rx + e, ry + e, skin, stroke=None))
        else:
            out.append(S.path(d, skin, stroke=None))
        if frame == 1:
            out.append(S.path("M%s Q%s %s" % (P(x - rx - e, mid), P(x, y + (ry + e) * 2.05), P(x + rx + e, mid)),
                              None, stroke=c("skin_shade"), sw=SW * 0.7))
        lid = "M%s Q%s %s" % (P(x - rx - 2, mid), P(x, mid - (10 if frame == 1 else 16)), P(x + rx + 2, mid))
        out.append(S.path(lid, None, sw=SW * 1.5))
        if frame == 2:
            out += _lashes(x, mid - 8, rx, 0, side, down=True)
        else:
            out += _lashes(x, mid - 6, rx, 0, side, down=True)
    return out


def nose():
    return [S.ellipse(193, 414, 12, 8.5, c("skin_shade"), stroke=None),
            S.path("M182,411 Q193,402 204,411", None, stroke=O, sw=SW * 0.8),
            S.ellipse(189, 417, 4, 2.2, "#ffffff", stroke=None, opacity=0.6)]


def lips():
    d = "M164,383 Q191,388 218,383 Q214,352 191,352 Q168,352 164,383 Z"
    return [S.path(d, c("red_dark"), sw=SW),
            S.path("M174,362 Q191,372 208,362 Q202,355 191,355 Q180,355 174,362 Z", c("pink"), stroke=None),
            S.path("M168,381 Q191,385 214,381 L213,377 Q191,381 169,377 Z", "#ffffff", stroke=None)]


PART_DRAW = {
    "body.png": torso, "hand_L.png": lambda: arm("L"), "hand_R.png": lambda: arm("R"),
    "leg_L.png": lambda: leg("L"), "leg_R.png": lambda: leg("R"),
    "face.png": face, "hair1.png": hair, "left_ear.png": lambda: ear("L"), "right_ear.png": lambda: ear("R"),
    "L_eyebrow.png": lambda: eyebrow("L"), "R_eyebrow.png": lambda: eyebrow("R"),
    "L_eye_whitepart.png": lambda: eye_white("L"), "R_eye_white_part.png": lambda: eye_white("R"),
    "L_eye_boll.png": lambda: eyeball("L"), "R_eyeboll.png": lambda: eyeball("R"),
    "L_eyeshadow.png": lambda: eyeshadow("L"), "R_eyeshadow.png": lambda: eyeshadow("R"),
    "L_eye_less.png": lambda: eyelid("L", 0), "R_eye_less.png": lambda: eyelid("R", 0),
    "L_eye_ani_1.png": lambda: eyelid("L", 1), "L_eye_ani_2.png": lambda: eyelid("L", 2),
    "R_eye_ani_1.png": lambda: eyelid("R", 1), "R_eye_ani_2.png": lambda: eyelid("R", 2),
    "nose.png": nose, "Lips_happy.png": lips,
}


def sprite_doc(w, h, pos, scale, body, offset=(0, 0), defs=""):
    """SVG of a w x h sprite showing the body-space drawing around its placement."""
    X = offset[0] + pos[0]
    Y = offset[1] + pos[1]
    sx, sy = scale
    m = "matrix(%.5f 0 0 %.5f %.3f %.3f)" % (1 / sx, -1 / sy, w / 2 - X / sx, h / 2 + Y / sy)
    return S.doc(w, h, [S.group(body, m)], defs)


def icon_doc(w, h, body, bbox, defs="", pad=None):
    """SVG fitting the body-space box (x0, y0, x1, y1) into a w x h icon, centred.

    The drawing is built with svg.unit(k) by the caller when strokes must stay
    STROKE pixels: use icon_scale() to know k first.
    """
    k = icon_scale(w, h, bbox, pad)
    x0, y0, x1, y1 = bbox
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    m = "matrix(%.5f 0 0 %.5f %.3f %.3f)" % (k, -k, w / 2 - cx * k, h / 2 + cy * k)
    return S.doc(w, h, [S.group(body, m)], defs)


def icon_scale(w, h, bbox, pad=None):
    p = (style.STROKE + 2) if pad is None else pad
    x0, y0, x1, y1 = bbox
    return min((w - 2 * p) / (x1 - x0), (h - 2 * p) / (y1 - y0))


def part_svg(name, w, h):
    off, pos, sc = PLACEMENT[name]
    return sprite_doc(w, h, pos, sc, PART_DRAW[name](), off)
