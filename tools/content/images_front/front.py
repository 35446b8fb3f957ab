"""Front screens: splash, main screen, level screen, language pop-up, the
in-scene panel's buttons and the hint hand and ring."""
import math

import baby
import clothes
import rooms
import toys
from common import style, svg as S, text as T
from common.style import c, shade, tint

O = style.OUTLINE
SW = style.STROKE
sy = rooms.sy

# Title per title image: (the name "Quillberry" in the language's script,
# "baby care" in the language, script key).
TITLES = {
    "Chinese.png": ("奎尔贝瑞", "照顾宝宝", "han_sc"),
    "French.png": ("Quillberry", "Soins de Bébé", "latin"),
    "German.png": ("Quillberry", "Babypflege", "latin"),
    "Spanish.png": ("Quillberry", "Cuidado del Bebé", "latin"),
    "Russian.png": ("Квиллберри", "Уход за малышом", "cyrillic"),
    "Korian.png": ("퀼베리", "아기 돌보기", "hangul"),
    "Japanese.png": ("クイルベリー", "赤ちゃんのおせわ", "han_jp"),
    "Dutch.png": ("Quillberry", "Babyverzorging", "latin"),
    "Arabic.png": ("كويلبيري", "رعاية الطفل", "arabic"),
    "Hindi.png": ("क्विलबेरी", "शिशु की देखभाल", "devanagari"),
    "English.png": ("Quillberry", "Baby Care", "latin"),
}
# Language pop-up buttons: each language's own name, in language-number order.
LANGUAGE_NAMES = [("中文", "han_sc"), ("Français", "latin"), ("Deutsch", "latin"), ("Español", "latin"),
                  ("Русский", "cyrillic"), ("한국어", "hangul"), ("日本語", "han_jp"), ("Nederlands", "latin"),
                  ("العربية", "arabic"), ("हिन्दी", "devanagari"), ("English", "latin")]
LANGUAGE_COLOURS = ["red", "blue", "orange", "yellow_dark", "purple", "teal", "pink_dark", "orange_dark", "green",
                    "red_dark", "blue_dark"]


def _family(script):
    return style.FONT_FAMILY_BY_SCRIPT[script]


def _rtl(script):
    return script == "arabic"


def fitted_text(s, script, cx, base_y, max_w, max_h, fill, stroke=O, sw=SW * 2, weight="900", extra=""):
    """Text centred at cx with its baseline at base_y, sized to fit max_w x max_h."""
    fam = _family(script)
    size = T.fit_size(s, fam, max_w, max_h, weight)
    return S.text(cx, base_y, s, size, fill, family=fam, weight=weight, stroke=stroke, sw=sw,
                  direction="rtl" if _rtl(script) else None, extra=extra), size


def stretched(w, h, dw, dh, body):
    """Art drawn in a dw x dh display box, stretched to the w x h image.

    For sprites that the game shows at a non-uniform scale: on screen the
    picture (and its outline) then looks as drawn.
    """
    return S.doc(w, h, [S.group(body, "scale(%.5f %.5f)" % (w / dw, h / dh))])


# ---------------------------------------------------------------- titles

def title(name, w, h):
    brand, words, script = TITLES[name]
    grad = S.linear_gradient("tg", [(0, c("pink")), (0.5, c("orange")), (1, c("yellow"))], 0, 0, 1, 0)
    plaque = ("M40,70 Q30,20 90,26 Q140,-4 200,22 Q260,0 330,20 Q400,0 460,22 Q520,2 570,26 Q634,20 626,76 "
              "Q660,130 628,184 Q640,246 570,250 Q520,276 460,256 Q400,278 330,258 Q260,278 200,256 Q140,276 90,252 "
              "Q26,252 36,190 Q2,130 40,70 Z")
    body = [S.path(plaque, "#ffffff", sw=SW * 1.4),
            S.path(plaque, None, stroke=c("pink_light"), sw=SW * 1.2, transform="translate(330 140) scale(0.93) translate(-330 -140)")]
    t1, _ = fitted_text(brand, script, w / 2, 96, w - 250, 60, c("blue"), sw=SW * 1.6, weight="bold")
    t2_shadow, size = fitted_text(words, script, w / 2 + 4, 214, w - 160, 110, O, sw=SW * 3.2)
    t2, _ = fitted_text(words, script, w / 2, 208, w - 160, 110, "url(#tg)", sw=SW * 2.4)
    body += [t1, t2_shadow, t2]
    for x, y, s, col in ((70, 60, 20, "yellow"), (600, 62, 16, "pink"), (58, 214, 14, "teal"), (606, 212, 20, "purple")):
        body.append(S.star(x, y, s, s * 0.5, c(col), sw=SW * 0.8))
    return S.doc(w, h, body, grad)


def home_star(w, h):
    """Sparkles that spin round the title: faint rays and a ring of stars,
    clear in the middle so the title (drawn under it) stays readable."""
    cx, cy = w / 2, h / 2
    body = []
    for i in range(16):
        a0 = math.radians(i * 22.5 - 3)
        a1 = math.radians(i * 22.5 + 3)
        r0, r1 = 190, w / 2 - 30
        body.append(S.polygon([(cx + r0 * math.cos(a0), cy + r0 * math.sin(a0)), (cx + r1 * math.cos(a0), cy + r1 * math.sin(a0)),
                               (cx + r1 * math.cos(a1), cy + r1 * math.sin(a1)), (cx + r0 * math.cos(a1), cy + r0 * math.sin(a1))],
                              "#ffffff", stroke=None, opacity=0.22))
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        r = w / 2 - 32
        col = ["yellow", "pink", "sky", "lime"][i % 4]
        body.append(S.star(cx + r * math.cos(a), cy + r * math.sin(a), 24, 11, c(col), rot=i * 45 + 22.5 - 90))
        a2 = math.radians(i * 45)
        body.append(S.star(cx + (r - 14) * math.cos(a2), cy + (r - 14) * math.sin(a2), 10, 4.5, "#ffffff",
                           sw=SW * 0.7, rot=i * 45))
    return S.doc(w, h, body)


# ---------------------------------------------------------------- main screen

def home_background(w, h):
    floor_y = sy(400)
    body = rooms.wall(0, floor_y, c("wall_blue"), "stars", "#ffffff")
    body += rooms.clouds([(60, 120, 90), (520, 80, 120), (300, 220, 70), (620, 300, 80)])
    body += rooms.window(560, sy(690), 150, 170, curtain_col=c("yellow"))
    body += rooms.shelf(24, sy(640), 200)
    body += [toys.place("block_tower", 40, sy(640) - 64, 60, 64), toys.place("rattle", 110, sy(640) - 66, 36, 64),
             toys.place("duck", 152, sy(640) - 54, 64, 52)]
    body += rooms.floor(floor_y)
    body += rooms.skirting(floor_y)
    body += rooms.rug(384, sy(200), 330, 110, c("pink_light"), c("pink"))
    return S.doc(w, h, body)


def round_button(w, h, col, icon, dw=None, dh=None):
    """A round button with an icon, drawn for display at dw x dh."""
    dw = dw or w
    dh = dh or h
    r = min(dw, dh) / 2 - SW
    cx, cy = dw / 2, dh / 2
    body = [S.circle(cx, cy + 3, r, shade(c(col), 0.25)), S.circle(cx, cy, r, c(col)),
            S.path("M%f,%f A%f,%f 0 0 1 %f,%f" % (cx - r * 0.7, cy - r * 0.45, r * 0.8, r * 0.8, cx + r * 0.2, cy - r * 0.82),
                   None, stroke="#ffffff", sw=SW, opacity=0.6)]
    body += icon(cx, cy, r)
    return stretched(w, h, dw, dh, body)


def _note_icon(cx, cy, r):
    s = r / 40.0
    d = ("M%f,%f L%f,%f L%f,%f L%f,%f" % (cx - 8 * s, cy + 14 * s, cx - 8 * s, cy - 18 * s, cx + 16 * s, cy - 24 * s,
                                            cx + 16 * s, cy + 8 * s))
    return [S.path(d, None, stroke="#ffffff", sw=SW * 1.4),
            S.ellipse(cx - 14 * s, cy + 15 * s, 8 * s, 6.5 * s, "#ffffff", sw=SW * 0.8, transform="rotate(-20 %f %f)" % (cx - 14 * s, cy + 15 * s)),
            S.ellipse(cx + 10 * s, cy + 9 * s, 8 * s, 6.5 * s, "#ffffff", sw=SW * 0.8, transform="rotate(-20 %f %f)" % (cx + 10 * s, cy + 9 * s))]


def _globe_icon(cx, cy, r):
    g = r * 0.62
    return [S.circle(cx, cy, g, c("sky"), stroke="#ffffff", sw=SW),
            S.ellipse(cx, cy, g * 0.45, g, None, stroke="#ffffff", sw=SW * 0.7),
            S.line(cx - g, cy, cx + g, cy, stroke="#ffffff", sw=SW * 0.7),
            S.path("M%f,%f Q%f,%f %f,%f" % (cx - g * 0.85, cy - g * 0.5, cx, cy - g * 0.3, cx + g * 0.85, cy - g * 0.5), None,
                   stroke="#ffffff", sw=SW * 0.6),
            S.path("M%f,%f Q%f,%f %f,%f" % (cx - g * 0.85, cy + g * 0.5, cx, cy + g * 0.3, cx + g * 0.85, cy + g * 0.5), None,
                   stroke="#ffffff", sw=SW * 0.6),
            S.path("M%f,%f l%f,0 q%f,0 %f,%f l0,%f q0,%f %f,%f l%f,0 l%f,%f l0,%f l%f,0 q%f,0 %f,%f l0,%f q0,%f %f,%f Z" % (
                cx + g * 0.35, cy - r * 0.95, r * 0.5, r * 0.12, r * 0.12, r * 0.12, r * 0.3, r * 0.12, -r * 0.12, r * 0.12,
                -r * 0.2, -r * 0.14, r * 0.14, -r * 0.14, -r * 0.16, -r * 0.12, -r * 0.12, -r * 0.12, -r * 0.3,
                -r * 0.12, r * 0.12, -r * 0.12), c("yellow"), sw=SW * 0.7)]


def home_multy(w, h):
    return round_button(w, h, "blue", _globe_icon, 110, 110)


def home_sound(w, h):
    return round_button(w, h, "purple", _note_icon)


def home_play(w, h):
    dw, dh = 250, 120
    body = [S.rect(SW, SW + 4, dw - 2 * SW, dh - 2 * SW - 2, shade(c("green"), 0.3), r=52),
            S.rect(SW, SW, dw - 2 * SW, dh - 2 * SW - 4, c("green"), r=52),
            S.rect(26, 16, dw - 52, 22, "#ffffff", r=11, stroke=None, opacity=0.35),
            S.polygon([(100, 28), (100, 86), (156, 57)], "#ffffff", sw=SW),
            S.star(44, 60, 12, 6, c("yellow"), sw=SW * 0.6), S.star(206, 60, 12, 6, c("yellow"), sw=SW * 0.6)]
    return stretched(w, h, dw, dh, body)


# ---------------------------------------------------------------- level screen

def level_background(w, h):
    floor_y = sy(120)
    body = rooms.wall(0, floor_y, c("wall_mint"), "dots", "#ffffff")
    body += rooms.sunburst(384, 420, 700, "#ffffff", 20, 0.28)
    body += rooms.bunting(14, sag=30, n=12)
    body += rooms.floor(floor_y)
    body += rooms.skirting(floor_y)
    return S.doc(w, h, body)


def _bowl(x, y, s):
    return [S.ellipse(x, y - 8 * s, 34 * s, 10 * s, c("cream")),
            S.circle(x - 14 * s, y - 12 * s, 5 * s, c("yellow"), sw=SW * 0.5), S.circle(x + 2 * s, y - 14 * s, 5 * s, c("orange"), sw=SW * 0.5),
            S.circle(x + 16 * s, y - 10 * s, 5 * s, c("yellow"), sw=SW * 0.5),
            S.path("M%f,%f Q%f,%f %f,%f Z" % (x - 38 * s, y - 6 * s, x, y + 44 * s, x + 38 * s, y - 6 * s), c("blue")),
            S.line(x + 20 * s, y - 10 * s, x + 44 * s, y - 40 * s, stroke=O, sw=SW * 2.2),
            S.line(x + 20 * s, y - 10 * s, x + 44 * s, y - 40 * s, stroke=c("grey"), sw=SW * 0.9)]


def _bottle(x, y, s):
    return [S.rect(x - 9 * s, y - 74 * s, 18 * s, 16 * s, c("orange"), r=8 * s),
            S.rect(x - 15 * s, y - 60 * s, 30 * s, 10 * s, c("pink"), r=3 * s),
            S.rect(x - 16 * s, y - 50 * s, 32 * s, 52 * s, "#ffffff", r=10 * s),
            S.rect(x - 13 * s, y - 30 * s, 26 * s, 30 * s, c("cream"), r=7 * s, stroke=None),
            S.line(x - 4 * s, y - 42 * s, x + 8 * s, y - 42 * s, sw=SW * 0.5), S.line(x - 4 * s, y - 32 * s, x + 8 * s, y - 32 * s, sw=SW * 0.5)]


def _apple(x, y, s):
    return [S.path("M%f,%f Q%f,%f %f,%f Q%f,%f %f,%f Q%f,%f %f,%f Z" % (
        x, y - 20 * s, x - 30 * s, y - 34 * s, x - 26 * s, y + 2 * s, x - 20 * s, y + 26 * s, x, y + 18 * s,
        x + 28 * s, y + 32 * s, x, y - 20 * s), c("red")),
        S.path("M%f,%f Q%f,%f %f,%f Q%f,%f %f,%f Z" % (x, y - 20 * s, x + 30 * s, y - 34 * s, x + 26 * s, y + 2 * s,
                                                        x + 22 * s, y + 24 * s, x, y - 20 * s), c("red"), stroke=None),
        S.path("M%f,%f Q%f,%f %f,%f Q%f,%f %f,%f Q%f,%f %f,%f Q%f,%f %f,%f Z" % (
            x, y - 20 * s, x - 30 * s, y - 34 * s, x - 26 * s, y + 2 * s, x - 20 * s, y + 26 * s, x, y + 18 * s,
            x + 20 * s, y + 26 * s, x + 26 * s, y + 2 * s, x + 30 * s, y - 34 * s, x, y - 20 * s), None),
        S.line(x, y - 20 * s, x + 3 * s, y - 34 * s, sw=SW),
        S.ellipse(x + 11 * s, y - 31 * s, 9 * s, 4.5 * s, c("green"), sw=SW * 0.6, transform="rotate(-25 %f %f)" % (x + 11 * s, y - 31 * s)),
        S.highlight(x - 13 * s, y - 10 * s, 6 * s, 4 * s)]


def _tub(x, y, s):
    out = [S.rect(x - 62 * s, y + 26 * s, 12 * s, 16 * s, c("wood_dark"), r=4 * s), S.rect(x + 50 * s, y + 26 * s, 12 * s, 16 * s, c("wood_dark"), r=4 * s)]
    for i, (bx, by, r) in enumerate(((-40, -14, 14), (-18, -24, 17), (8, -20, 14), (30, -26, 16), (50, -14, 12))):
        out.append(S.circle(x + bx * s, y + by * s, r * s, tint(c("sky"), 0.6), sw=SW * 0.7))
    out += [S.path("M%f,%f L%f,%f Q%f,%f %f,%f L%f,%f Q%f,%f %f,%f Z" % (
        x - 70 * s, y - 10 * s, x + 70 * s, y - 10 * s, x + 66 * s, y + 32 * s, x + 40 * s, y + 32 * s,
        x - 40 * s, y + 32 * s, x - 66 * s, y + 32 * s, x - 70 * s, y - 10 * s), "#ffffff"),
        S.rect(x - 74 * s, y - 16 * s, 148 * s, 12 * s, c("sky"), r=6 * s)]
    return out


def _plaster(x, y, s, rot):
    t = "rotate(%f %f %f)" % (rot, x, y)
    return [S.group([S.rect(x - 40 * s, y - 13 * s, 80 * s, 26 * s, c("wood_light"), r=13 * s),
                     S.rect(x - 14 * s, y - 11 * s, 28 * s, 22 * s, c("cream"), r=4 * s, sw=SW * 0.6),
                     S.circle(x - 26 * s, y - 4 * s, 1.8 * s, c("wood_dark"), stroke=None),
                     S.circle(x - 26 * s, y + 5 * s, 1.8 * s, c("wood_dark"), stroke=None),
                     S.circle(x + 26 * s, y - 4 * s, 1.8 * s, c("wood_dark"), stroke=None),
                     S.circle(x + 26 * s, y + 5 * s, 1.8 * s, c("wood_dark"), stroke=None)], t)]


def _thermometer(x, y, s, rot):
    t = "rotate(%f %f %f)" % (rot, x, y)
    return [S.group([S.rect(x - 8 * s, y - 46 * s, 16 * s, 70 * s, "#ffffff", r=8 * s),
                     S.circle(x, y + 30 * s, 13 * s, c("red")),
                     S.rect(x - 3 * s, y - 20 * s, 6 * s, 46 * s, c("red"), r=3 * s, stroke=None)], t)]


def _toothbrush(x, y, s, rot):
    t = "rotate(%f %f %f)" % (rot, x, y)
    return [S.group([S.rect(x - 6 * s, y - 10 * s, 12 * s, 62 * s, c("teal"), r=6 * s),
                     S.rect(x - 8 * s, y - 44 * s, 16 * s, 34 * s, c("teal"), r=5 * s),
                     S.rect(x + 6 * s, y - 42 * s, 12 * s, 26 * s, "#ffffff", r=3 * s)], t)]


def _cradle(x, y, s):
    return [S.path("M%f,%f Q%f,%f %f,%f" % (x - 70 * s, y + 34 * s, x, y + 56 * s, x + 70 * s, y + 34 * s), None,
                   stroke=O, sw=SW * 3),
            S.path("M%f,%f Q%f,%f %f,%f" % (x - 70 * s, y + 34 * s, x, y + 56 * s, x + 70 * s, y + 34 * s), None,
                   stroke=c("wood_dark"), sw=SW * 1.4),
            S.path("M%f,%f L%f,%f Q%f,%f %f,%f Z" % (x - 60 * s, y - 10 * s, x + 60 * s, y - 10 * s, x, y + 60 * s,
                                                     x - 60 * s, y - 10 * s), c("wood")),
            S.ellipse(x - 20 * s, y - 12 * s, 26 * s, 12 * s, "#ffffff"),
            S.path("M%f,%f Q%f,%f %f,%f L%f,%f Z" % (x - 8 * s, y - 14 * s, x + 30 * s, y - 26 * s, x + 60 * s, y - 12 * s,
                                                     x - 8 * s, y - 8 * s), c("pink")),
            S.rect(x - 64 * s, y - 16 * s, 128 * s, 10 * s, c("wood_dark"), r=5 * s),
            S.path("M%f,%f Q%f,%f %f,%f L%f,%f Q%f,%f %f,%f Z" % (x + 10 * s, y - 14 * s, x + 30 * s, y - 74 * s, x + 72 * s, y - 60 * s,
                                                             x + 66 * s, y - 14 * s, x + 50 * s, y - 46 * s, x + 10 * s, y - 14 * s), c("pink")),
            S.circle(x - 20 * s, y - 26 * s, 14 * s, c("skin")),
            S.path("M%f,%f q%f,%f %f,0" % (x - 27 * s, y - 28 * s, 5 * s, 4 * s, 8 * s), None, sw=SW * 0.6),
            S.path("M%f,%f q%f,%f %f,0" % (x - 17 * s, y - 28 * s, 5 * s, 4 * s, 8 * s), None, sw=SW * 0.6)]


def _moon(x, y, r):
    return [S.path("M%f,%f A%f,%f 0 1 0 %f,%f A%f,%f 0 1 1 %f,%f Z" % (
        x + r * 0.3, y - r, r, r, x + r, y + r * 0.45, r * 0.78, r * 0.78, x + r * 0.3, y - r), c("yellow"))]


def tile(n, w, h):
    """Level tile n: a rounded card in the activity's colour with its picture."""
    cols = {1: "pink", 2: "orange", 3: "green", 4: "blue", 5: "red", 6: "purple"}
    col = c(cols[n])
    body = [S.rect(SW + 2, SW + 8, w - 2 * SW - 4, h - 2 * SW - 8, shade(col, 0.3), r=34),
            S.rect(SW + 2, SW + 2, w - 2 * SW - 4, h - 2 * SW - 8, col, r=34),
            S.rect(SW + 16, SW + 16, w - 2 * SW - 32, h - 2 * SW - 36, "#ffffff", r=24, stroke=None, opacity=0.92)]
    cx, cy = w / 2, h / 2 - 4
    if n == 1:
        k = baby.icon_scale(120, 110, clothes.FLAT_TOP_BOX)
        with S.unit(k):
            d1, top = clothes.top_flat(0)
        k2 = baby.icon_scale(110, 90, clothes.DIAPER_BOX)
        with S.unit(k2):
            d2, dia = clothes.diaper_art(2)
        body += [_icon_at(top, clothes.FLAT_TOP_BOX, cx - 36, cy - 10, k),
                 _icon_at(dia, clothes.DIAPER_BOX, cx + 50, cy + 34, k2)]
        defs = d1 + d2
    elif n == 2:
        body += [toys.place("teddy", cx - 82, cy - 56, 86, 96), toys.place("beach_ball", cx + 10, cy + 2, 56, 56),
                 toys.place("magnifier", cx - 10, cy - 66, 100, 100)]
        defs = ""
    elif n == 3:
        body += _bowl(cx - 40, cy + 10, 1.05) + _bottle(cx + 34, cy + 40, 1.0) + _apple(cx + 76, cy + 30, 0.8)
        defs = ""
    elif n == 4:
        body += _tub(cx, cy + 12, 1.05) + [toys.place("duck", cx + 2, cy - 52, 58, 52)]
        defs = ""
    elif n == 5:
        body += _thermometer(cx - 60, cy, 1.05, -20) + _toothbrush(cx + 62, cy + 4, 1.0, 20) + _plaster(cx + 2, cy + 10, 1.1, -25)
        defs = ""
    else:
        body += _cradle(cx + 6, cy + 22, 0.95) + _moon(cx - 60, cy - 40, 26)
        body += [S.star(cx + 60, cy - 56, 12, 6, c("yellow"), sw=SW * 0.7), S.star(cx + 20, cy - 70, 8, 4, c("yellow"), sw=SW * 0.6)]
        defs = ""
    body.append(S.circle(40, 40, 22, c("yellow"), sw=SW * 0.8))
    body.append(S.text(40, 50, str(n), 28, O, weight="900"))
    return S.doc(w, h, body, defs)


def _icon_at(body, box, cx, cy, k):
    x0, y0, x1, y1 = box
    bx, by = (x0 + x1) / 2, (y0 + y1) / 2
    return S.group(body, "matrix(%.5f 0 0 %.5f %.3f %.3f)" % (k, -k, cx - bx * k, cy + by * k))


def _arrow_left(cx, cy, r):
    s = r / 40.0
    return [S.path("M%f,%f L%f,%f L%f,%f L%f,%f L%f,%f L%f,%f L%f,%f Z" % (
        cx - 22 * s, cy, cx + 2 * s, cy - 22 * s, cx + 2 * s, cy - 9 * s, cx + 22 * s, cy - 9 * s,
        cx + 22 * s, cy + 9 * s, cx + 2 * s, cy + 9 * s, cx + 2 * s, cy + 22 * s), "#ffffff", sw=SW * 0.9)]


def back_button(w, h):
    return round_button(w, h, "orange", _arrow_left)


# ---------------------------------------------------------------- language pop-up

def popup_dimmer(w, h):
    return S.doc(w, h, [S.rect(0, 0, w, h, "#1e1228", stroke=None, opacity=0.6)])


def popup_box(w, h):
    p = SW
    body = [S.rect(p, p + 6, w - 2 * p, h - 2 * p - 6, shade(c("blue"), 0.3), r=44),
            S.rect(p, p, w - 2 * p, h - 2 * p - 6, c("blue"), r=44),
            S.rect(p + 22, p + 70, w - 2 * p - 44, h - 2 * p - 100, c("cream"), r=30)]
    for i in range(14):
        x = 60 + i * 42
        body.append(S.circle(x, p + 38, 6, "#ffffff", stroke=None, opacity=0.5))
    body += _globe_icon(w / 2, 40, 44)
    return S.doc(w, h, body)


def popup_close(w, h):
    def cross(cx, cy, r):
        k = r * 0.42
        return [S.line(cx - k, cy - k, cx + k, cy + k, stroke=O, sw=SW * 4), S.line(cx - k, cy + k, cx + k, cy - k, stroke=O, sw=SW * 4),
                S.line(cx - k, cy - k, cx + k, cy + k, stroke="#ffffff", sw=SW * 2.2),
                S.line(cx - k, cy + k, cx + k, cy - k, stroke="#ffffff", sw=SW * 2.2)]
    return round_button(w, h, "red", cross, 100, 100)


def language_button(n, w, h):
    name, script = LANGUAGE_NAMES[n]
    col = c(LANGUAGE_COLOURS[n])
    dw, dh = 180, 120
    t, _ = fitted_text(name, script, dw / 2, 76, dw - 58, 38, "#ffffff", sw=SW * 1.4, weight="bold")
    body = [S.rect(SW, SW + 6, dw - 2 * SW, dh - 2 * SW - 6, shade(col, 0.3), r=30),
            S.rect(SW, SW, dw - 2 * SW, dh - 2 * SW - 6, col, r=30),
            S.rect(20, 14, dw - 40, 16, "#ffffff", r=8, stroke=None, opacity=0.35), t]
    return stretched(w, h, dw, dh, body)


# ---------------------------------------------------------------- panel and hints

def _gear_icon(cx, cy, r):
    g = r * 0.6
    teeth = []
    for i in range(8):
        a = i * 45
        teeth.append(S.rect(cx - g * 0.2, cy - g * 1.15, g * 0.4, g * 0.5, "#ffffff", r=g * 0.08, sw=SW * 0.8,
                            transform="rotate(%d %f %f)" % (a, cx, cy)))
    return teeth + [S.circle(cx, cy, g * 0.8, "#ffffff", sw=SW * 0.8), S.circle(cx, cy, g * 0.32, c("orange"), sw=SW * 0.8)]


def _grid_icon(cx, cy, r):
    g = r * 0.26
    out = []
    for dx in (-1, 1):
        for dy in (-1, 1):
            out.append(S.rect(cx + dx * g * 1.15 - g, cy + dy * g * 1.15 - g, 2 * g, 2 * g, "#ffffff", r=g * 0.4, sw=SW * 0.8))
    return out


def _speaker(cx, cy, r, on):
    s = r / 40.0
    out = [S.path("M%f,%f L%f,%f L%f,%f L%f,%f L%f,%f L%f,%f Z" % (
        cx - 22 * s, cy - 8 * s, cx - 12 * s, cy - 8 * s, cx + 2 * s, cy - 20 * s, cx + 2 * s, cy + 20 * s,
        cx - 12 * s, cy + 8 * s, cx - 22 * s, cy + 8 * s), "#ffffff", sw=SW * 0.8)]
    if on:
        for k in (1, 2):
            rr = (8 + 8 * k) * s
            out.append(S.path("M%f,%f A%f,%f 0 0 1 %f,%f" % (cx + 6 * s, cy - rr * 0.7, rr, rr, cx + 6 * s, cy + rr * 0.7),
                              None, stroke="#ffffff", sw=SW * 1.1))
    else:
        out += [S.line(cx + 8 * s, cy - 10 * s, cx + 24 * s, cy + 10 * s, stroke="#ffffff", sw=SW * 1.2),
                S.line(cx + 8 * s, cy + 10 * s, cx + 24 * s, cy - 10 * s, stroke="#ffffff", sw=SW * 1.2),
                S.line(cx - 26 * s, cy + 24 * s, cx + 26 * s, cy - 24 * s, stroke=c("red"), sw=SW * 1.4)]
    return out


def panel_button(kind, w, h):
    if kind == "gear":
        return round_button(w, h, "orange", _gear_icon, 92, 92)
    if kind == "menu":
        return round_button(w, h, "green", _grid_icon, 92, 92)
    if kind == "on":
        return round_button(w, h, "blue", lambda x, y, r: _speaker(x, y, r, True), 92, 92)
    return round_button(w, h, "grey_dark", lambda x, y, r: _speaker(x, y, r, False), 92, 92)


def hint_hand(w, h):
    # Drawn pointing up with the fingertip at (0, 0), then turned to point up-left
    # with the fingertip 50 px left of the image centre (where the hint aims).
    skin, cuff = "#ffffff", c("sky")
    k = 0.9
    with S.unit(k):
        hand = _hand_parts(skin, cuff)
    tip = (w / 2 - 50, h / 2)
    body = [S.group(hand, "translate(%f,%f) rotate(-45) scale(%f)" % (tip[0], tip[1], k))]
    return S.doc(w, h, body)


def _hand_parts(skin, cuff):
    return [S.rect(-13, -2, 26, 56, skin, r=13),
            S.path("M-14,40 Q-16,30 -2,32 L40,34 Q56,38 54,60 Q52,92 24,98 Q-6,100 -14,78 Z", skin),
            S.rect(6, 30, 18, 30, skin, r=9), S.rect(22, 36, 18, 28, skin, r=9), S.rect(36, 44, 16, 24, skin, r=8),
            S.path("M-14,56 Q-34,46 -36,60 Q-34,72 -12,78", skin),
            S.line(-4, 10, 4, 10, stroke=c("grey"), sw=3),
            S.rect(-4, 92, 50, 26, cuff, r=8, transform="rotate(-12 20 104)")]


def hint_ring(w, h):
    cx, cy = w / 2, h / 2
    r = w / 2 - 16
    return S.doc(w, h, [S.circle(cx, cy, r, None, stroke=O, sw=26), S.circle(cx, cy, r, None, stroke=c("yellow"), sw=16),
                        S.circle(cx, cy, r, None, stroke="#ffffff", sw=5, opacity=0.7),
                        S.circle(cx, cy, r - 26, None, stroke=c("yellow"), sw=4, opacity=0.6)])


# ---------------------------------------------------------------- splash

def splash(w, h):
    grad = S.linear_gradient("sk", [(0, c("sky")), (1, "#fff3d6")])
    body = [S.rect(0, 0, w, h, "url(#sk)", stroke=None)]
    body += rooms.sunburst(384, 600, 900, "#ffffff", 24, 0.3)
    body += rooms.clouds([(40, 180, 110), (560, 140, 130), (620, 840, 90), (30, 900, 80)])
    body += rooms.rug(384, 850, 300, 70, c("pink_light"), c("pink"))
    defs, b = clothes.whole_baby({"diaper": 0, "top": 0, "socks": 0})
    x0, y0, x1, y1 = clothes.BABY_BOX
    k = 1.3
    body.append(S.group(b, "matrix(%f 0 0 %f %f %f)" % (k, -k, 384 - (x0 + x1) / 2 * k, 880 + y0 * k)))
    title_t, size = fitted_text("Quillberry", "latin", w / 2 + 5, 175, w - 120, 130, O, sw=SW * 3.2)
    title_f, _ = fitted_text("Quillberry", "latin", w / 2, 170, w - 120, 130, "url(#tg)", sw=SW * 2.4)
    grad2 = S.linear_gradient("tg", [(0, c("pink")), (0.5, c("orange")), (1, c("yellow"))], 0, 0, 1, 0)
    body += [title_t, title_f]
    for x, y, s, col in ((90, 70, 26, "yellow"), (690, 90, 22, "pink"), (700, 250, 16, "teal"), (70, 260, 18, "purple")):
        body.append(S.star(x, y, s, s * 0.5, c(col)))
    return S.doc(w, h, body, grad + grad2 + defs)


def drawers():
    t = {}
    for name in TITLES:
        t[name] = (lambda n: (lambda w, h: title(n, w, h)))(name)
    t["home_star.png"] = home_star
    t["Home_ipad_bg.png"] = home_background
    t["home_multy.png"] = home_multy
    t["home_sound.png"] = home_sound
    t["home_play.png"] = home_play
    t["home_toy.png"] = lambda w, h: toys.fit("bunny", w, h)
    t["home_toy-1.png"] = lambda w, h: toys.fit("rocking_horse", w, h)
    t["home_toy-2.png"] = lambda w, h: toys.fit("car", w, h, col=c("blue"))
    t["bg_lvl.png"] = level_background
    for n in range(1, 7):
        t["%d_lvl.png" % n] = (lambda k: (lambda w, h: tile(k, w, h)))(n)
    t["back_lvl.png"] = back_button
    t["Complete_PopupBg.png"] = popup_dimmer
    t["PopUp_Box.png"] = popup_box
    t["PopUp_Close.png"] = popup_close
    for n in range(11):
        t["Language_%d.png" % n] = (lambda k: (lambda w, h: language_button(k, w, h)))(n)
    t["setting_setting.png"] = lambda w, h: panel_button("gear", w, h)
    t["setting_menu.png"] = lambda w, h: panel_button("menu", w, h)
    t["setting_sound-on.png"] = lambda w, h: panel_button("on", w, h)
    t["setting_sound-off.png"] = lambda w, h: panel_button("off", w, h)
    t["Indication_Hand.png"] = hint_hand
    t["Indication2.png"] = hint_ring
    t["Splash_ipad_Potrait@Normal.png"] = splash
    return t
