"""Dress-up scene: the baby parts, clothes, tool strip, category buttons and the nursery."""
import baby
import clothes
import rooms
import toys
from common import style, svg as S
from common.style import c, tint

sy = rooms.sy


def _bind(fn, *args):
    return lambda w, h: fn(*args, w, h)


# ---------------------------------------------------------------- the room

def background(w, h):
    floor_y = sy(430)
    body = rooms.wall(0, floor_y, c("wall_nursery"), "hearts", tint(c("pink"), 0.55))
    body += [S.rect(0, floor_y - 150, w, 150, tint(c("pink_light"), 0.3), stroke=None),
             S.line(0, floor_y - 150, w, floor_y - 150, stroke=c("pink_dark"), sw=6, opacity=0.5)]
    body += rooms.window(170, sy(960), 170, 170, curtain_col=c("sky"))
    body += rooms.floor(floor_y)
    body += rooms.skirting(floor_y)
    return S.doc(w, h, body)


def bunting_overlay(w, h):
    return S.doc(w, h, rooms.bunting(18, sag=46, n=12))


def basket(w, h):
    b = [S.path("M12,40 L118,40 L106,118 L24,118 Z", c("wood_light")),
         S.path("M30,40 Q65,-10 100,40", None, stroke=style.OUTLINE, sw=style.STROKE * 3),
         S.path("M30,40 Q65,-10 100,40", None, stroke=c("wood"), sw=style.STROKE * 1.4)]
    for i in range(5):
        y = 54 + i * 13
        b.append(S.line(16 + i * 1.5, y, 114 - i * 1.5, y, stroke=c("wood_dark"), sw=3))
    for x in range(30, 110, 16):
        b.append(S.line(x, 42, x - 2 + (x - 65) * -0.1, 116, stroke=c("wood_dark"), sw=2.5))
    b += [S.rect(6, 30, 118, 16, c("wood"), r=8),
          S.circle(40, 24, 14, c("red")), S.circle(86, 22, 12, c("blue")), S.rect(54, 10, 20, 20, c("yellow"), r=3)]
    k = min(w / 130, h / 124)
    return S.doc(w, h, [S.group(b, "translate(%f,%f) scale(%f)" % ((w - 130 * k) / 2, h - 122 * k, k))])


def chair(w, h):
    wood, dk = c("wood"), c("wood_dark")
    b = [S.rect(22, 100, 14, 78, dk, r=5), S.rect(114, 100, 14, 78, dk, r=5),
         S.rect(20, 8, 110, 84, c("red"), r=20), S.rect(34, 22, 82, 56, tint(c("red"), 0.3), r=14, stroke=None),
         S.path(S.heart_d(75, 50, 14), "#ffffff", stroke=None, opacity=0.8),
         S.rect(10, 92, 130, 20, wood, r=8), S.rect(30, 112, 14, 62, wood, r=5), S.rect(106, 112, 14, 62, wood, r=5)]
    k = min(w / 150, h / 180)
    return S.doc(w, h, [S.group(b, "translate(%f,%f) scale(%f)" % ((w - 150 * k) / 2, h - 180 * k, k))])


def floor_sheet(w, h):
    return S.doc(w, h, rooms.rug(w / 2, h / 2, w / 2 - 8, h / 2 - 8, c("rug"), c("pink")))


def category_panel(w, h):
    p = style.STROKE
    return S.doc(w, h, [S.rect(p, p, w - 2 * p, h - 2 * p, c("cream"), r=22),
                        S.rect(p + 8, p + 8, w - 2 * p - 16, h - 2 * p - 16, None, r=16, stroke=c("pink"), sw=4)])


def none_entry(w, h):
    cx, cy, r = w / 2, h / 2, w / 2 - 14
    return S.doc(w, h, [S.circle(cx, cy, r, "#ffffff"),
                        S.circle(cx, cy, r - 16, None, stroke=c("red"), sw=22),
                        S.line(cx - (r - 20) * 0.7, cy - (r - 20) * 0.7, cx + (r - 20) * 0.7, cy + (r - 20) * 0.7,
                               stroke=c("red"), sw=22),
                        S.circle(cx, cy, r, None)])


def bottom_strip(w, h):
    """An open shelf: a board at the bottom, a rail on top and two posts.

    The middle stays clear: the dress-up scene draws this strip over its tool
    strip, so the tools must show through it.
    """
    p = style.STROKE
    wood, dk, lt = c("wood"), c("wood_dark"), c("wood_light")
    b = [S.rect(p + 2, 10, 30, h - 20, dk, r=10), S.rect(w - p - 32, 10, 30, h - 20, dk, r=10),
         S.rect(p, 6, w - 2 * p, 22, wood, r=11),
         S.rect(p, h - 46, w - 2 * p, 40, wood, r=16),
         S.rect(p + 12, h - 40, w - 2 * p - 24, 10, lt, r=5, stroke=None)]
    for x in range(90, w - 60, 150):
        b.append(S.circle(x, 17, 4, lt, stroke=None))
        b.append(S.circle(x + 40, h - 18, 5, c("wood_dark"), stroke=None))
    return S.doc(w, h, b)


ROOM_TOYS = {1: ("duck", {}), 2: ("rattle", {}), 3: ("stacking_rings", {}), 4: ("block_tower", {}),
             6: ("sun_picture", {}), 7: ("truck", {}), 8: ("teddy", {"col": c("orange"), "bow": c("blue")}),
             9: ("xylophone", {}), 10: ("teddy", {"sitting": True, "bow": c("red")}), 11: ("clock", {})}


def _room_drawers(t):
    t["Background_phase1.png"] = background
    t["Toy_phase1-5.png"] = bunting_overlay
    for i, (kind, kw) in ROOM_TOYS.items():
        t["Toy_phase1-%d.png" % i] = (lambda k, a: (lambda w, h: toys.fit(k, w, h, **a)))(kind, kw)
    t["Basket_Phase1.png"] = basket
    t["Chair_Phase1.png"] = chair
    t["Floor-sheet_Phase1.png"] = floor_sheet
    t["Panal_Phase1.png"] = category_panel
    t["none.png"] = none_entry
    t["P5_Bottom_Panal.png"] = bottom_strip


def drawers():
    t = {}
    for name in baby.PART_DRAW:
        t[name] = _bind(baby.part_svg, name)
    for n in range(10):
        t["diper _phase1_0%d.png" % n] = _bind(clothes.diaper_worn, n)
        t["Diper_Tool_Phase1_0%d.png" % n] = _bind(clothes.diaper_tool, n)
        t["Top_phase1_0%d.png" % n] = _bind(clothes.top_worn, n)
        t["Top_Tool_Phase1_0%d.png" % n] = _bind(clothes.top_tool, n)
        t["pants _phase1_0%d.png" % n] = _bind(clothes.pants_worn, n)
        t["Pant_Tool_Phase1_0%d.png" % n] = _bind(clothes.pants_tool, n)
        t["Shocks _phase1_0%d.png" % n] = _bind(clothes.socks_worn, n)
        t["Shocks_Tool_Phase1_0%d.png" % n] = _bind(clothes.socks_tool, n)
        t["Shoes _phase1_0%d.png" % n] = _bind(clothes.shoes_worn, n)
        t["Shoes_Tool_Phase1_0%d.png" % n] = _bind(clothes.shoes_tool, n)
    for name, cat in (("Diper_Phase1.png", "diaper"), ("Top_Phase1.png", "top"), ("Pants_Phase1.png", "pants"),
                      ("Socke_Phase1.png", "socks"), ("Shoe_Phase1.png", "shoes")):
        t[name] = _bind(clothes.category_icon, cat)
    _room_drawers(t)
    return t
