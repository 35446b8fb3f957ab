"""Hidden-objects scene: the playroom, its furniture, thirty toys (room and
question-panel pictures), the question button and the tick."""
import rooms
import toys
from common import style, svg as S
from common.style import c, shade, tint

SW = style.STROKE
sy = rooms.sy

# Toy number -> (kind, drawing options); the room picture and the panel
# picture of a number show the same toy.
TOYS = {
    1: ("beach_ball", {}), 2: ("teddy", {}), 3: ("drum", {}), 4: ("car", {"col": c("green")}), 5: ("duck", {}),
    6: ("abc_block", {}), 7: ("spinning_top", {}), 8: ("robot", {}), 9: ("rocket", {}), 10: ("train", {}),
    11: ("xylophone", {}), 12: ("yoyo", {}), 13: ("rattle", {"col": c("sky")}), 14: ("stacking_rings", {}),
    15: ("sailboat", {}), 16: ("owl", {}), 17: ("toy_piano", {}), 18: ("doll", {}), 19: ("giraffe", {}),
    20: ("dinosaur", {}), 21: ("airplane", {}), 22: ("bunny", {}), 23: ("elephant", {}), 24: ("fish", {}),
    25: ("penguin", {}), 26: ("bucket_spade", {}), 27: ("helicopter", {}), 28: ("pinwheel", {}),
    29: ("balloon", {}), 30: ("jack_in_box", {}),
}

FLOOR_Y = 700        # scene height of the line where the wall meets the floor
TOP_SHELF_Y = 855    # scene height of the upper wall shelf's top
CABINET_Y = 712      # scene height of the toy cabinet's top


def background(w, h):
    fy = sy(FLOOR_Y)
    body = rooms.wall(0, fy, c("wall_yellow"), "stripes", "#ffffff")
    body += rooms.window(60, sy(980), 220, 190, curtain_col=c("green"))
    body += rooms.shelf(372, sy(TOP_SHELF_Y), 300, c("wood"))
    body += rooms.floor(fy)
    body += rooms.skirting(fy)
    # low toy cabinet along the right wall; toys 9, 17, 20 and 23 stand on it
    top = sy(CABINET_Y)
    body += [S.rect(404, top + 14, 380, 100, c("sky"), r=10),
             S.rect(420, top + 30, 100, 70, tint(c("sky"), 0.35), r=8),
             S.rect(536, top + 30, 100, 70, tint(c("sky"), 0.35), r=8),
             S.rect(652, top + 30, 100, 70, tint(c("sky"), 0.35), r=8),
             S.circle(470, top + 64, 6, c("yellow")), S.circle(586, top + 64, 6, c("yellow")),
             S.circle(702, top + 64, 6, c("yellow")),
             S.rect(396, top, 396, 18, c("wood"), r=6)]
    body += rooms.rug(420, sy(420), 330, 120, c("pink_light"), c("purple"))
    return S.doc(w, h, body)


def floor_mat(w, h):
    p = SW
    body = [S.rect(p, p + 10, w - 2 * p, h - 2 * p - 10, c("teal"), r=30)]
    for i in range(4):
        for j in range(2):
            col = ["yellow", "pink", "lime", "orange"][(i + j) % 4]
            body.append(S.rect(p + 14 + i * (w - 2 * p - 28) / 4, p + 22 + j * (h - 2 * p - 44) / 2,
                               (w - 2 * p - 28) / 4 - 6, (h - 2 * p - 44) / 2 - 6, c(col), r=10, stroke=None))
    return S.doc(w, h, body)


def pillow(w, h):
    p = SW
    d = "M%f,%f Q%f,%f %f,%f Q%f,%f %f,%f Q%f,%f %f,%f Q%f,%f %f,%f Z" % (
        p + 10, p + 20, w / 2, p - 6, w - p - 10, p + 20, w - p + 4, h / 2, w - p - 10, h - p - 14,
        w / 2, h - p + 4, p + 10, h - p - 14, p - 4, h / 2, p + 10, p + 20)
    body = [S.path(d, c("purple")),
            S.path("M%f,%f Q%f,%f %f,%f" % (w * 0.2, h * 0.5, w * 0.5, h * 0.62, w * 0.8, h * 0.5), None,
                   stroke=shade(c("purple"), 0.2), sw=SW),
            S.circle(w / 2, h * 0.5, 8, c("yellow")), S.highlight(w * 0.3, h * 0.3, w * 0.12, h * 0.07)]
    return S.doc(w, h, body)


def table(w, h):
    body = [S.rect(30, 60, 18, h - 66, c("wood_dark"), r=6), S.rect(w - 48, 60, 18, h - 66, c("wood_dark"), r=6),
            S.rect(w / 2 - 9, 60, 18, h - 76, c("wood_dark"), r=6),
            S.ellipse(w / 2, 48, w / 2 - 8, 40, c("wood")), S.ellipse(w / 2, 42, w / 2 - 26, 26, c("wood_light"), stroke=None)]
    return S.doc(w, h, body)


def chair(w, h):
    body = [S.rect(22, 140, 16, h - 146, c("wood_dark"), r=5), S.rect(w - 38, 140, 16, h - 146, c("wood_dark"), r=5),
            S.rect(18, 14, w - 36, 110, c("orange"), r=30),
            S.rect(6, 70, 30, 80, c("orange_dark"), r=14), S.rect(w - 36, 70, 30, 80, c("orange_dark"), r=14),
            S.rect(16, 112, w - 32, 40, c("yellow"), r=16)]
    return S.doc(w, h, body)


def question_panel(w, h):
    p = SW
    body = [S.rect(p, p + 8, w - 2 * p, h - 2 * p - 8, c("wood_dark"), r=36),
            S.rect(p, p, w - 2 * p, h - 2 * p - 8, c("wood"), r=36),
            S.rect(p + 16, p + 16, w - 2 * p - 32, h - 2 * p - 40, c("cream"), r=24)]
    return S.doc(w, h, body)


def question_button(w, h):
    cx, cy, r = w / 2, h / 2, w / 2 - SW
    q_t = S.text(cx, cy + r * 0.45, "?", r * 1.4, "#ffffff", weight="900", stroke=style.OUTLINE, sw=SW * 1.6)
    return S.doc(w, h, [S.circle(cx, cy + 3, r, shade(c("yellow"), 0.3)), S.circle(cx, cy, r, c("yellow_dark")),
                        S.highlight(cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.16), q_t])


def tick(w, h):
    d = "M%f,%f L%f,%f L%f,%f" % (w * 0.18, h * 0.52, w * 0.42, h * 0.76, w * 0.84, h * 0.24)
    return S.doc(w, h, [S.path(d, None, stroke=style.OUTLINE, sw=w * 0.26),
                        S.path(d, None, stroke=c("green"), sw=w * 0.15),
                        S.path(d, None, stroke=tint(c("green"), 0.45), sw=w * 0.04, transform="translate(-1 -3)")])


def panel_toy(n, w, h):
    kind, kw = TOYS[n]
    return S.doc(w, h, [S.circle(w / 2, h / 2, w / 2 - 3, "#ffffff", stroke=c("grey"), sw=3),
                        toys.place(kind, 12, 12, w - 24, h - 24, **kw)])


def drawers():
    t = {"p2_Background.png": background, "p2_Floor-mate.png": floor_mat, "p2_Pillow.png": pillow,
         "p2_Table.png": table, "p2_Chair.png": chair, "P2_Panal.png": question_panel,
         "question.png": question_button, "p2_Tick.png": tick}
    for n, (kind, kw) in TOYS.items():
        t["p2_Toy-%d.png" % n] = (lambda k, a: (lambda w, h: toys.fit(k, w, h, pad=3, **a)))(kind, kw)
        t["p2_panal_Toy-%d.png" % n] = (lambda k: (lambda w, h: panel_toy(k, w, h)))(n)
    return t
