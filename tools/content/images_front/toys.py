"""Toy drawings shared by the front screens, the dress-up room and the
hidden-objects room.

Each toy is drawn in its own natural box (units, y down) by a function that
returns a list of SVG fragments; TOYS maps a toy kind to (box w, box h, fn).
fit(kind, w, h) places a toy in a w x h image with the game's outline width.
"""
import math

from common import style, svg as S
from common.style import c, shade, tint

O = style.OUTLINE


def _eyes(cx, cy, dx, r=3.2):
    return [S.circle(cx - dx, cy, r, c("eye"), stroke=None),
            S.circle(cx + dx, cy, r, c("eye"), stroke=None),
            S.circle(cx - dx + r * 0.35, cy - r * 0.4, r * 0.35, "#ffffff", stroke=None),
            S.circle(cx + dx + r * 0.35, cy - r * 0.4, r * 0.35, "#ffffff", stroke=None)]


def _smile(cx, cy, w, d=None, sw=None):
    d = d if d is not None else w * 0.6
    return S.path("M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f" % (cx - w, cy, cx, cy + d, cx + w, cy), None,
                  sw=sw or style.STROKE * 0.7)


def _cheeks(cx, cy, dx, r=4.5):
    return [S.ellipse(cx - dx, cy, r, r * 0.65, c("cheek"), stroke=None, opacity=0.85),
            S.ellipse(cx + dx, cy, r, r * 0.65, c("cheek"), stroke=None, opacity=0.85)]


# ---------------------------------------------------------------- plush toys

def teddy(col=None, sitting=False, bow=None):
    col = col or c("wood")
    lt = tint(col, 0.45)
    f = []
    f += [S.circle(24, 20, 13, col), S.circle(76, 20, 13, col),
          S.circle(24, 20, 6.5, lt, stroke=None), S.circle(76, 20, 6.5, lt, stroke=None)]
    # arms behind the body
    f += [S.ellipse(20, 70, 10, 15, col, transform="rotate(25 20 70)"),
          S.ellipse(80, 70, 10, 15, col, transform="rotate(-25 80 70)")]
    f += [S.ellipse(50, 78, 27, 26, col), S.ellipse(50, 82, 15, 14, lt, stroke=None)]
    if sitting:
        f += [S.ellipse(28, 100, 14, 10, col), S.ellipse(72, 100, 14, 10, col),
              S.ellipse(24, 100, 7, 6, lt, stroke=None), S.ellipse(76, 100, 7, 6, lt, stroke=None)]
    else:
        f += [S.ellipse(34, 100, 11, 10, col), S.ellipse(66, 100, 11, 10, col),
              S.ellipse(34, 102, 6, 5, lt, stroke=None), S.ellipse(66, 102, 6, 5, lt, stroke=None)]
    f += [S.circle(50, 38, 27, col), S.highlight(39, 26, 9, 5)]
    f += [S.ellipse(50, 47, 12, 9, lt), S.ellipse(50, 43, 5, 3.6, c("brown_dark"), stroke=None)]
    f += [S.path("M50,46 L50,50 M45,51 Q50,55 55,51", None, sw=style.STROKE * 0.6)]
    f += _eyes(50, 33, 11, 3.6) + _cheeks(50, 42, 19, 4.5)
    if bow:
        f += [S.polygon([(50, 62), (36, 55), (36, 69)], bow), S.polygon([(50, 62), (64, 55), (64, 69)], bow),
              S.circle(50, 62, 4, shade(bow, 0.15))]
    return f


def bunny(col=None):
    col = col or c("white")
    inner = c("pink_light")
    f = [S.ellipse(36, 26, 9, 25, col, transform="rotate(-10 36 26)"),
         S.ellipse(64, 26, 9, 25, col, transform="rotate(10 64 26)"),
         S.ellipse(36, 28, 4, 17, inner, stroke=None, transform="rotate(-10 36 28)"),
         S.ellipse(64, 28, 4, 17, inner, stroke=None, transform="rotate(10 64 28)")]
    f += [S.ellipse(50, 96, 25, 24, col), S.ellipse(50, 100, 13, 14, inner, stroke=None, opacity=0.6),
          S.ellipse(34, 117, 11, 6, col), S.ellipse(66, 117, 11, 6, col),
          S.ellipse(29, 91, 7, 11, col, transform="rotate(20 29 91)"),
          S.ellipse(71, 91, 7, 11, col, transform="rotate(-20 71 91)")]
    f += [S.circle(50, 62, 24, col), S.highlight(41, 50, 8, 4)]
    f += _eyes(50, 60, 10, 3.4) + _cheeks(50, 69, 16, 4.4)
    f += [S.ellipse(50, 67, 3.2, 2.4, c("pink_dark"), stroke=None),
          S.path("M46,71 Q50,74 50,70 Q50,74 54,71", None, sw=style.STROKE * 0.55)]
    return f


def owl(col=None):
    col = col or c("purple")
    lt = tint(col, 0.55)
    f = [S.polygon([(22, 18), (30, 4), (40, 16)], col), S.polygon([(78, 18), (70, 4), (60, 16)], col),
         S.ellipse(50, 50, 36, 40, col), S.ellipse(50, 60, 22, 24, lt, stroke=None)]
    for y in (52, 62, 72):
        f.append(S.path("M%d,%d q4,4 8,0 q4,4 8,0 q4,4 8,0" % (38, y), None, stroke=tint(col, 0.1),
                        sw=style.STROKE * 0.6))
    f += [S.ellipse(16, 56, 7, 18, shade(col, 0.12)), S.ellipse(84, 56, 7, 18, shade(col, 0.12))]
    f += [S.circle(36, 34, 12, "#ffffff"), S.circle(64, 34, 12, "#ffffff"),
          S.circle(37, 35, 6, c("eye"), stroke=None), S.circle(63, 35, 6, c("eye"), stroke=None),
          S.circle(39, 33, 2, "#ffffff", stroke=None), S.circle(65, 33, 2, "#ffffff", stroke=None),
          S.polygon([(45, 44), (55, 44), (50, 52)], c("orange")),
          S.ellipse(40, 89, 6, 4, c("orange")), S.ellipse(60, 89, 6, 4, c("orange"))]
    return f


def giraffe():
    y = c("yellow")
    spot = c("orange_dark")
    f = [S.rect(30, 100, 10, 22, y, r=4), S.rect(58, 100, 10, 22, y, r=4),
         S.ellipse(50, 96, 26, 16, y),
         S.path("M36,92 L44,40 L60,40 L62,92 Z", y),
         S.rect(33, 100, 10, 22, y, r=4), S.rect(55, 100, 10, 22, y, r=4)]
    for (x, yy, r) in ((46, 56, 4), (54, 70, 4.5), (47, 82, 4), (40, 96, 4), (60, 94, 4.5), (52, 48, 3)):
        f.append(S.circle(x, yy, r, spot, stroke=None))
    f += [S.line(44, 12, 42, 2), S.line(58, 12, 60, 2), S.circle(42, 3, 3.5, c("brown")), S.circle(60, 3, 3.5, c("brown")),
          S.ellipse(36, 18, 8, 4, y, transform="rotate(-20 36 18)"),
          S.ellipse(66, 18, 8, 4, y, transform="rotate(20 66 18)"),
          S.ellipse(51, 24, 17, 15, y), S.ellipse(51, 33, 12, 8, c("wood_light"))]
    f += _eyes(51, 20, 7, 2.8)
    f += [S.circle(47, 33, 1.5, c("brown_dark"), stroke=None), S.circle(55, 33, 1.5, c("brown_dark"), stroke=None)]
    return f


def elephant(col=None):
    col = col or c("sky")
    dk = shade(col, 0.12)
    f = [S.rect(24, 62, 16, 26, col, r=6), S.rect(60, 62, 16, 26, col, r=6),
         S.ellipse(52, 58, 34, 24, col),
         S.path("M84,56 q10,2 8,12", None),
         S.rect(30, 66, 16, 24, col, r=6), S.rect(54, 66, 16, 24, col, r=6),
         S.ellipse(22, 34, 18, 22, dk),
         S.ellipse(22, 34, 10, 14, c("pink_light"), stroke=None),
         S.circle(36, 34, 20, col),
         S.path("M22,42 Q12,58 20,70 Q26,74 26,66 Q22,58 32,48 Z", col)]
    f += _eyes(40, 30, 0.001, 3.2)[:1] + [S.circle(41, 29, 1.2, "#ffffff", stroke=None)]
    f += [S.ellipse(44, 40, 4, 2.6, c("cheek"), stroke=None, opacity=0.85)]
    return f


def penguin():
    k = c("navy")
    f = [S.ellipse(36, 92, 9, 5, c("orange")), S.ellipse(60, 92, 9, 5, c("orange")),
         S.ellipse(48, 54, 32, 40, k), S.ellipse(48, 62, 22, 28, "#ffffff", stroke=None),
         S.ellipse(16, 58, 7, 18, k, transform="rotate(15 16 58)"),
         S.ellipse(80, 58, 7, 18, k, transform="rotate(-15 80 58)"),
         S.ellipse(48, 32, 18, 13, "#ffffff", stroke=None),
         S.polygon([(42, 38), (54, 38), (48, 46)], c("orange"))]
    f += _eyes(48, 30, 8, 3.2) + _cheeks(48, 38, 14, 3.6)
    return f


def fish(col=None):
    col = col or c("orange")
    f = [S.path("M70,30 L96,10 Q90,30 96,50 Z", shade(col, 0.1)),
         S.path("M36,10 Q46,0 58,12 Z", shade(col, 0.1)),
         S.ellipse(40, 30, 36, 24, col),
         S.path("M52,10 Q58,30 52,50", None, stroke=tint(col, 0.5), sw=style.STROKE),
         S.path("M62,14 Q67,30 62,46", None, stroke=tint(col, 0.5), sw=style.STROKE),
         S.path("M36,50 Q44,60 50,50 Z", shade(col, 0.1)),
         S.circle(22, 26, 7, "#ffffff"), S.circle(21, 26, 3.6, c("eye"), stroke=None),
         S.circle(22.5, 24.5, 1.3, "#ffffff", stroke=None),
         S.path("M8,36 Q14,40 18,36", None, sw=style.STROKE * 0.6),
         S.highlight(30, 16, 9, 4)]
    return f


def dinosaur():
    g = c("green")
    f = []
    for i, (x, y) in enumerate(((30, 40), (42, 32), (54, 30), (66, 34))):
        f.append(S.polygon([(x - 7, y + 6), (x, y - 8), (x + 7, y + 6)], c("orange")))
    f += [S.path("M14,70 Q0,72 2,60 Q16,64 26,58 Z", g),
          S.rect(28, 70, 14, 24, g, r=5), S.rect(56, 70, 14, 24, g, r=5),
          S.ellipse(48, 60, 30, 24, g), S.ellipse(52, 66, 16, 12, c("lime"), stroke=None),
          S.path("M66,52 Q70,24 82,18 Q100,16 98,34 Q96,46 78,46 Q76,56 72,60 Z", g),
          S.circle(86, 28, 3.2, c("eye"), stroke=None), S.circle(87, 27, 1.1, "#ffffff", stroke=None),
          S.path("M84,38 Q90,42 95,37", None, sw=style.STROKE * 0.6),
          S.ellipse(64, 62, 5, 8, g, transform="rotate(-30 64 62)")]
    return f


def doll():
    f = [S.path("M28,30 Q24,70 18,78 L82,78 Q76,70 72,30 Z", c("hair_dark")),  # hair back
         S.rect(38, 82, 8, 16, c("skin"), r=3), S.rect(54, 82, 8, 16, c("skin"), r=3),
         S.ellipse(41, 98, 7, 4, c("red")), S.ellipse(59, 98, 7, 4, c("red")),
         S.path("M34,54 L66,54 L78,86 Q50,94 22,86 Z", c("pink")),
         S.path("M24,84 Q50,92 76,84", None, stroke="#ffffff", sw=style.STROKE),
         S.ellipse(28, 66, 5, 11, c("skin"), transform="rotate(20 28 66)"),
         S.ellipse(72, 66, 5, 11, c("skin"), transform="rotate(-20 72 66)"),
         S.circle(50, 32, 20, c("skin")),
         S.path("M30,32 Q30,10 50,10 Q70,10 70,32 Q60,20 50,24 Q40,20 30,32 Z", c("hair_dark")),
         S.circle(30, 28, 7, c("hair_dark")), S.circle(70, 28, 7, c("hair_dark")),
         S.circle(70, 16, 5, c("red"))]
    f += _eyes(50, 33, 8, 2.8) + _cheeks(50, 40, 13, 3.6) + [_smile(50, 42, 4, 3)]
    return f


# ---------------------------------------------------------------- hard toys

def duck(col=None):
    col = col or c("yellow")
    f = [S.path("M8,52 Q10,84 50,84 Q88,84 90,56 Q80,60 72,54 Q66,44 54,44 Q30,46 8,52 Z", col),
         S.path("M38,58 Q52,52 64,62 Q50,72 38,58 Z", shade(col, 0.08)),
         S.circle(70, 30, 20, col),
         S.path("M84,30 Q100,30 98,38 Q92,44 82,40 Z", c("orange")),
         S.highlight(63, 20, 6, 3.5), S.highlight(24, 56, 9, 3.5)]
    f += [S.circle(74, 26, 3.4, c("eye"), stroke=None), S.circle(75, 25, 1.2, "#ffffff", stroke=None),
          S.ellipse(70, 36, 4, 2.6, c("cheek"), stroke=None, opacity=0.8)]
    return f


def beach_ball():
    cols = [c("red"), "#ffffff", c("blue"), "#ffffff", c("yellow"), "#ffffff"]
    f = []
    cx, cy, r = 50, 50, 44
    for i, col in enumerate(cols):
        a0 = math.radians(-90 + i * 60)
        a1 = math.radians(-90 + (i + 1) * 60)
        d = "M%.1f,%.1f L%.1f,%.1f A%d,%d 0 0 1 %.1f,%.1f Z" % (
            cx, cy, cx + r * math.cos(a0), cy + r * math.sin(a0), r, r, cx + r * math.cos(a1), cy + r * math.sin(a1))
        f.append(S.path(d, col, stroke=None))
    f += [S.circle(cx, cy, r, None), S.circle(cx, cy, 8, c("green")), S.highlight(34, 30, 12, 7)]
    return f


def drum():
    f = [S.line(66, 20, 90, 2, stroke=O, sw=style.STROKE * 2.4), S.line(66, 20, 90, 2, stroke=c("wood"), sw=style.STROKE),
         S.circle(90, 2, 5, c("red")),
         S.path("M10,30 L10,70 Q50,86 90,70 L90,30 Z", c("red")),
         S.path("M10,36 L25,64 L40,38 L55,66 L70,38 L85,64 L90,56", None, stroke=c("yellow"), sw=style.STROKE * 0.9),
         S.path("M10,66 Q50,82 90,66", None, stroke=c("yellow"), sw=style.STROKE * 1.2),
         S.ellipse(50, 30, 40, 13, c("cream")), S.ellipse(50, 30, 31, 8, "#ffffff", stroke=None)]
    return f


def car(col=None):
    col = col or c("red")
    f = [S.path("M8,54 Q8,38 22,36 L30,36 Q38,14 56,14 L66,14 Q78,14 84,36 Q96,38 96,54 Q96,64 88,64 L14,64 Q8,64 8,54 Z", col),
         S.path("M36,36 Q42,21 56,21 L56,36 Z", c("sky")),
         S.path("M62,21 L66,21 Q74,21 78,36 L62,36 Z", c("sky")),
         S.highlight(26, 42, 7, 3), S.rect(86, 42, 8, 6, c("yellow"), r=3),
         S.circle(28, 64, 12, c("black")), S.circle(28, 64, 5, c("grey")),
         S.circle(76, 64, 12, c("black")), S.circle(76, 64, 5, c("grey"))]
    return f


def truck():
    f = [S.rect(6, 30, 58, 34, c("blue"), r=5),
         S.rect(12, 14, 16, 18, c("yellow"), r=3), S.rect(30, 20, 16, 12, c("green"), r=3),
         S.rect(46, 16, 14, 16, c("red"), r=3),
         S.path("M64,64 L64,26 L82,26 Q90,26 94,44 L96,52 L96,64 Z", c("red")),
         S.path("M70,32 L80,32 Q85,32 88,44 L70,44 Z", c("sky")),
         S.circle(24, 66, 11, c("black")), S.circle(24, 66, 4.5, c("grey")),
         S.circle(78, 66, 11, c("black")), S.circle(78, 66, 4.5, c("grey"))]
    return f


def abc_block(letter="A", front=None, top=None, side=None):
    front = front or c("red")
    top = top or c("yellow")
    side = side or c("blue")
    f = [S.polygon([(8, 22), (24, 8), (92, 8), (76, 22)], top),
         S.polygon([(76, 22), (92, 8), (92, 76), (76, 92)], side),
         S.rect(8, 22, 68, 70, front, r=4),
         S.rect(16, 30, 52, 54, tint(front, 0.25), r=4, stroke=None),
         S.text(42, 76, letter, 46, "#ffffff", weight="900", stroke=O, sw=style.STROKE)]
    return f


def block_tower():
    f = []
    with S.unit(0.5):
        a = abc_block("A", c("red"), c("yellow"), c("blue"))
        b = abc_block("B", c("green"), c("orange"), c("purple"))
        d = abc_block("C", c("blue"), c("pink"), c("green"))
    f.append(S.group(a, "translate(4,66) scale(0.5)"))
    f.append(S.group(b, "translate(52,66) scale(0.5)"))
    f.append(S.group(d, "translate(26,20) scale(0.5)"))
    return f


def spinning_top():
    f = [S.rect(45, 2, 10, 18, c("wood"), r=4),
         S.path("M10,42 Q14,20 50,18 Q86,20 90,42 Q80,68 50,88 Q20,68 10,42 Z", c("red")),
         S.path("M12,40 Q50,52 88,40", None, stroke=c("yellow"), sw=style.STROKE * 1.6),
         S.path("M20,58 Q50,68 80,58", None, stroke="#ffffff", sw=style.STROKE * 1.2),
         S.path("M10,42 Q14,20 50,18 Q86,20 90,42 Q80,68 50,88 Q20,68 10,42 Z", None),
         S.highlight(30, 30, 10, 4)]
    return f


def robot():
    f = [S.line(50, 14, 50, 4), S.circle(50, 4, 4, c("red")),
         S.rect(22, 14, 56, 36, c("grey"), r=8),
         S.rect(30, 22, 40, 20, c("sky"), r=6),
         S.circle(41, 31, 4, c("eye"), stroke=None), S.circle(59, 31, 4, c("eye"), stroke=None),
         S.rect(8, 56, 12, 26, c("grey_dark"), r=5), S.rect(80, 56, 12, 26, c("grey_dark"), r=5),
         S.rect(20, 52, 60, 40, c("blue"), r=8),
         S.circle(38, 68, 5, c("yellow")), S.circle(54, 68, 5, c("red")), S.rect(32, 80, 36, 6, c("green"), r=3),
         S.rect(28, 92, 14, 8, c("grey_dark"), r=3), S.rect(58, 92, 14, 8, c("grey_dark"), r=3)]
    return f


def rocket():
    f = [S.path("M22,90 Q30,112 36,100 Q40,116 44,100 Q50,112 56,90 Z", c("orange")),
         S.path("M30,92 Q36,104 39,96 Q42,104 48,92 Z", c("yellow"), stroke=None),
         S.path("M14,70 L4,92 L22,86 Z", c("red")), S.path("M64,70 L74,92 L56,86 Z", c("red")),
         S.path("M39,2 Q62,20 62,58 L62,88 L16,88 L16,58 Q16,20 39,2 Z", "#ffffff"),
         S.path("M39,2 Q52,12 58,26 L20,26 Q26,12 39,2 Z", c("red")),
         S.circle(39, 50, 11, c("sky")), S.highlight(35, 46, 4, 2.5),
         S.rect(16, 76, 46, 8, c("blue"), r=0)]
    return f


def train():
    f = [S.rect(14, 4, 14, 22, c("black"), r=3), S.rect(10, 2, 22, 6, c("grey_dark"), r=3),
         S.rect(6, 22, 50, 32, c("red"), r=6),
         S.rect(52, 6, 38, 48, c("blue"), r=6),
         S.rect(60, 14, 22, 18, c("sky"), r=4),
         S.rect(48, 2, 46, 8, c("yellow"), r=4),
         S.rect(2, 50, 94, 10, c("yellow"), r=4),
         S.circle(20, 62, 10, c("black")), S.circle(20, 62, 4, c("grey")),
         S.circle(46, 62, 10, c("black")), S.circle(46, 62, 4, c("grey")),
         S.circle(76, 60, 12, c("black")), S.circle(76, 60, 5, c("grey"))]
    return f


def xylophone():
    cols = ["red", "orange", "yellow", "green", "blue", "purple"]
    f = [S.path("M6,20 L94,30 L94,52 L6,62 Z", c("wood_dark"))]
    for i, col in enumerate(cols):
        x = 10 + i * 14
        h = 44 - i * 4
        f.append(S.rect(x, 41 - h / 2, 11, h, c(col), r=3))
        f.append(S.circle(x + 5.5, 41 - h / 2 + 4, 1.6, "#ffffff", stroke=None))
    f += [S.line(60, 60, 90, 62), S.circle(60, 60, 5, c("red")), S.line(64, 56, 94, 54), S.circle(64, 56, 5, c("yellow"))]
    return f


def yoyo():
    f = [S.path("M50,2 Q56,10 50,18", None, sw=style.STROKE * 0.6), S.circle(50, 40, 30, c("pink")),
         S.circle(50, 40, 19, c("purple")), S.circle(50, 40, 7, c("yellow")), S.highlight(38, 26, 9, 4),
         S.line(50, 2, 50, 33, sw=style.STROKE * 0.5), S.circle(50, 3, 3, c("red"))]
    return f


def rattle(col=None):
    col = col or c("pink")
    f = [S.rect(23, 50, 10, 34, c("yellow"), r=5), S.circle(28, 88, 9, c("yellow")),
         S.ellipse(28, 50, 12, 5, c("teal")),
         S.circle(28, 26, 23, col), S.path("M6,26 Q28,38 50,26", None, stroke="#ffffff", sw=style.STROKE),
         S.star(28, 18, 7, 3.4, c("yellow"), sw=style.STROKE * 0.6), S.highlight(19, 14, 6, 3.4)]
    return f


def stacking_rings():
    cols = ["red", "orange", "yellow", "green", "blue"]
    f = [S.rect(46, 4, 8, 84, c("wood"), r=4), S.circle(50, 8, 8, c("purple"))]
    for i, col in enumerate(cols):
        w = 40 - i * 6
        y = 82 - i * 13
        f.append(S.ellipse(50, y, w, 9, c(col)))
    f += [S.rect(8, 86, 84, 10, c("wood"), r=4)]
    return f


def sailboat():
    f = [S.line(50, 6, 50, 58, sw=style.STROKE * 1.2), S.polygon([(52, 8), (52, 52), (86, 52)], "#ffffff"),
         S.polygon([(48, 18), (48, 52), (22, 52)], c("yellow")), S.polygon([(50, 6), (64, 10), (50, 14)], c("red")),
         S.path("M6,58 L94,58 Q86,80 70,80 L28,80 Q14,80 6,58 Z", c("red")),
         S.path("M12,66 L88,66", None, stroke="#ffffff", sw=style.STROKE)]
    return f


def toy_piano():
    f = [S.rect(8, 46, 10, 20, c("wood_dark"), r=3), S.rect(82, 46, 10, 20, c("wood_dark"), r=3),
         S.rect(4, 4, 92, 46, c("red"), r=8), S.rect(10, 24, 80, 22, "#ffffff", r=3)]
    for i in range(1, 8):
        f.append(S.line(10 + i * 10, 24, 10 + i * 10, 46, sw=style.STROKE * 0.5))
    for i in (1, 2, 4, 5, 6):
        f.append(S.rect(10 + i * 10 - 3, 24, 6, 12, c("black"), r=1, stroke=None))
    f += [S.circle(24, 14, 4, c("yellow"), stroke=None), S.circle(50, 14, 4, c("yellow"), stroke=None),
          S.circle(76, 14, 4, c("yellow"), stroke=None)]
    return f


def airplane():
    f = [S.path("M40,40 L58,6 L68,6 L60,40 Z", c("yellow")),
         S.path("M8,26 L16,26 L24,36 L14,36 Z", c("red")),
         S.path("M10,32 Q10,24 24,26 L78,28 Q94,30 94,38 Q94,46 78,46 L22,46 Q10,44 10,32 Z", c("red")),
         S.circle(70, 35, 5, c("sky")), S.circle(56, 35, 5, c("sky")), S.circle(42, 35, 5, c("sky")),
         S.path("M42,42 L62,42 L52,60 L44,60 Z", c("yellow")),
         S.ellipse(96, 38, 2.5, 14, c("grey_dark"))]
    return f


def helicopter():
    f = [S.line(8, 8, 92, 8, sw=style.STROKE * 1.2), S.rect(47, 8, 6, 12, c("grey_dark"), r=2),
         S.path("M60,36 L92,32 L92,40 L66,46 Z", c("green")), S.circle(92, 34, 7, c("yellow")),
         S.ellipse(44, 42, 30, 20, c("green")),
         S.path("M30,30 Q44,26 56,34 L56,44 L26,44 Q24,36 30,30 Z", c("sky")),
         S.line(26, 62, 66, 62), S.line(34, 58, 34, 62), S.line(56, 58, 56, 62),
         S.highlight(34, 34, 6, 3)]
    return f


def pinwheel():
    cols = [c("red"), c("yellow"), c("blue"), c("green")]
    f = [S.rect(47, 46, 6, 50, c("wood"), r=3)]
    for i, col in enumerate(cols):
        a = i * 90
        f.append(S.path("M50,46 L50,12 Q68,14 72,30 Z", col, transform="rotate(%d 50 46)" % a))
    f.append(S.circle(50, 46, 5, c("purple")))
    return f


def balloon(col=None):
    col = col or c("red")
    f = [S.path("M30,70 Q20,84 32,90 Q42,96 30,106", None, sw=style.STROKE * 0.6),
         S.polygon([(26, 74), (34, 74), (30, 68)], col),
         S.ellipse(30, 36, 26, 32, col), S.highlight(20, 22, 7, 11, rot=20)]
    return f


def jack_in_box():
    f = [S.path("M50,52 l-10,-6 l20,-6 l-20,-6 l20,-6 l-10,-4", None, stroke=c("grey_dark"), sw=style.STROKE),
         S.circle(50, 20, 16, c("skin")),
         S.polygon([(36, 10), (50, -6), (64, 10)], c("purple")), S.circle(50, -6, 4, c("yellow")),
         S.circle(50, 25, 4, c("red"), stroke=None)]
    f += _eyes(50, 17, 6, 2.4) + [_smile(50, 29, 5, 3, sw=style.STROKE * 0.5)]
    f += [S.rect(16, 52, 68, 46, c("blue"), r=5),
          S.polygon([(16, 52), (84, 52), (94, 40), (26, 40)], c("red")),
          S.star(50, 76, 14, 7, c("yellow"))]
    return f


def bucket_spade():
    f = [S.rect(66, 6, 8, 52, c("wood"), r=3), S.path("M62,56 L78,56 L80,82 Q70,92 60,82 Z", c("blue")),
         S.path("M10,30 Q40,-4 70,30", None, sw=style.STROKE),
         S.path("M8,30 L72,30 L64,88 L16,88 Z", c("yellow")),
         S.ellipse(40, 30, 32, 7, shade(c("yellow"), 0.15)),
         S.star(40, 60, 10, 5, c("red"), sw=style.STROKE * 0.6)]
    return f


def rocking_horse():
    f = [S.path("M6,92 Q50,112 94,86", None, stroke=O, sw=style.STROKE * 3.2),
         S.path("M6,92 Q50,112 94,86", None, stroke=c("red"), sw=style.STROKE * 1.6),
         S.line(30, 60, 24, 96, stroke=O, sw=style.STROKE * 2.6), S.line(30, 60, 24, 96, stroke=c("wood_dark"), sw=style.STROKE * 1.2),
         S.line(70, 60, 76, 96, stroke=O, sw=style.STROKE * 2.6), S.line(70, 60, 76, 96, stroke=c("wood_dark"), sw=style.STROKE * 1.2),
         S.path("M14,52 Q4,56 6,74 Q16,66 20,58 Z", c("brown_dark")),
         S.ellipse(48, 56, 32, 14, c("wood")),
         S.rect(34, 44, 26, 10, c("red"), r=4),
         S.path("M66,54 L70,22 Q72,10 84,12 Q96,16 96,28 Q94,34 84,32 L80,56 Z", c("wood")),
         S.path("M70,22 Q64,30 64,46 Q70,40 72,30 Q68,20 76,12 Z", c("brown_dark")),
         S.polygon([(78, 14), (80, 4), (86, 12)], c("wood")),
         S.circle(84, 20, 2.6, c("eye"), stroke=None), S.circle(93, 28, 1.4, c("brown_dark"), stroke=None)]
    return f


def clock():
    f = [S.circle(50, 50, 44, c("yellow")), S.circle(50, 50, 36, "#ffffff")]
    for i in range(12):
        a = math.radians(i * 30)
        r0, r1 = (28, 33) if i % 3 else (25, 33)
        f.append(S.line(50 + r0 * math.sin(a), 50 - r0 * math.cos(a), 50 + r1 * math.sin(a), 50 - r1 * math.cos(a),
                        sw=style.STROKE * (0.8 if i % 3 == 0 else 0.5)))
    f += [S.line(50, 50, 50, 26, sw=style.STROKE * 1.0), S.line(50, 50, 66, 56, sw=style.STROKE * 1.0),
          S.circle(50, 50, 4, c("red"))]
    return f


def sun_picture():
    f = [S.rect(4, 4, 92, 92, c("wood"), r=8), S.rect(14, 14, 72, 72, c("sky"), r=3),
         S.path("M14,72 Q34,58 50,70 Q66,60 86,70 L86,86 L14,86 Z", c("green"), stroke=None)]
    for i in range(8):
        a = math.radians(i * 45)
        f.append(S.line(50 + 17 * math.cos(a), 42 + 17 * math.sin(a), 50 + 24 * math.cos(a), 42 + 24 * math.sin(a),
                        stroke=c("orange"), sw=style.STROKE))
    f += [S.circle(50, 42, 12, c("yellow"))]
    f += _eyes(50, 40, 4.5, 1.8) + [_smile(50, 45, 3.5, 2.5, sw=style.STROKE * 0.4)]
    f += [S.rect(14, 14, 72, 72, None, r=3)]
    return f


def magnifier():
    f = [S.line(62, 62, 92, 92, stroke=O, sw=style.STROKE * 4), S.line(62, 62, 92, 92, stroke=c("red"), sw=style.STROKE * 2.4),
         S.circle(40, 40, 32, c("grey_dark")), S.circle(40, 40, 25, tint(c("sky"), 0.5)),
         S.highlight(30, 30, 9, 5)]
    return f


TOYS = {
    "teddy": (100, 112, teddy), "bunny": (100, 124, bunny), "owl": (100, 94, owl), "giraffe": (100, 124, giraffe),
    "elephant": (100, 92, elephant), "penguin": (96, 98, penguin), "fish": (100, 62, fish),
    "dinosaur": (100, 96, dinosaur), "doll": (100, 104, doll), "duck": (100, 88, duck),
    "beach_ball": (100, 100, beach_ball), "drum": (100, 86, drum), "car": (104, 78, car),
    "truck": (100, 79, truck), "abc_block": (100, 100, abc_block), "block_tower": (100, 116, block_tower),
    "spinning_top": (100, 92, spinning_top), "robot": (100, 102, robot), "rocket": (78, 116, rocket),
    "train": (98, 74, train), "xylophone": (100, 68, xylophone), "yoyo": (100, 72, yoyo),
    "rattle": (56, 100, rattle), "stacking_rings": (100, 98, stacking_rings), "sailboat": (100, 84, sailboat),
    "toy_piano": (100, 68, toy_piano), "airplane": (100, 62, airplane), "helicopter": (100, 66, helicopter),
    "pinwheel": (100, 98, pinwheel), "balloon": (60, 108, balloon), "jack_in_box": (100, 112, jack_in_box),
    "bucket_spade": (84, 94, bucket_spade), "rocking_horse": (100, 106, rocking_horse), "clock": (100, 100, clock),
    "sun_picture": (100, 100, sun_picture), "magnifier": (100, 100, magnifier),
}
# Toys whose drawing reaches above y = 0 of their box (jack-in-the-box hat).
_TOP_OVERHANG = {"jack_in_box": 12}


def place(kind, x, y, w, h, **kw):
    """The toy fitted into the box (x, y, w, h) of the current drawing, centred."""
    bw, bh, fn = TOYS[kind]
    over = _TOP_OVERHANG.get(kind, 0)
    k = min(w / bw, h / (bh + over))
    ox = x + (w - bw * k) / 2
    oy = y + (h - (bh + over) * k) / 2 + over * k
    with S.unit(k):
        body = fn(**kw)
    return S.group(body, "translate(%.2f,%.2f) scale(%.4f)" % (ox, oy, k))


def fit(kind, w, h, pad=None, **kw):
    """A w x h SVG document with the toy centred and as large as fits."""
    p = style.STROKE + 1 if pad is None else pad
    return S.doc(w, h, [place(kind, p, p, w - 2 * p, h - 2 * p, **kw)])
