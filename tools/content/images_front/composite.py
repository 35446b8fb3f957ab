"""Check pictures of the dress-up scene: the baby assembled from its sprites at
the scene's positions, undressed and dressed, over the nursery background.

    /usr/bin/python3 tools/content/images_front/composite.py [--res Resources] [--out build]

Writes build/dressup_undressed.png, build/dressup_dressed_<n>.png,
build/dressup_blink.png and build/front_{main,level,languages}.png (the front
screens at their layout positions, the level tiles where the game's activity table puts
them: build the game first; not committed).  Look at them after changing the baby.
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, HERE)

from PIL import Image  # noqa: E402

import baby  # noqa: E402
from common import names  # noqa: E402

BODY_ORIGIN = (205, 120)   # body container in the scene
SCENE = (768, 1024)


def _load(res, name):
    p = os.path.join(res, name)
    if not os.path.exists(p):
        return None
    return Image.open(p).convert("RGBA")


def _paste(canvas, img, scene_xy, scale):
    sx, sy = scale
    w, h = max(1, round(img.width * sx)), max(1, round(img.height * sy))
    if (w, h) != img.size:
        img = img.resize((w, h), Image.LANCZOS)
    x = round(scene_xy[0] - w / 2)
    y = round(SCENE[1] - scene_xy[1] - h / 2)
    canvas.alpha_composite(img, (x, y)) if 0 <= x and 0 <= y and x + w <= SCENE[0] and y + h <= SCENE[1] else \
        _clip_paste(canvas, img, x, y)


def _clip_paste(canvas, img, x, y):
    layer = Image.new("RGBA", canvas.size, (0, 0, 0, 0))
    layer.paste(img, (x, y))
    canvas.alpha_composite(layer)


def _at(name_pos, offset=(0, 0)):
    return (BODY_ORIGIN[0] + offset[0] + name_pos[0], BODY_ORIGIN[1] + offset[1] + name_pos[1])


def assemble(res, clothes=None, lids=("L_eye_less.png", "R_eye_less.png"), eye_shift=(0, 0),
             background=True, scene_items=True, transparent=False):
    """The scene with the baby; clothes = dict category -> item number."""
    clothes = clothes or {}
    canvas = Image.new("RGBA", SCENE, (255, 255, 255, 0 if transparent else 255))
    if background:
        bg = _load(res, "Background_phase1.png")
        if bg:
            canvas.alpha_composite(bg)
    if scene_items:
        for n, xy in (("Floor-sheet_Phase1.png", (371, 226)),):
            im = _load(res, n)
            if im:
                _paste(canvas, im, xy, (1, 1))

    def part(name, pos=None, scale=None):
        off, p, sc = baby.PLACEMENT[name]
        im = _load(res, name)
        if im:
            _paste(canvas, im, _at(pos or p, off), scale or sc)

    part("hand_L.png")
    part("hand_R.png")
    part("body.png")
    part("leg_L.png")
    part("leg_R.png")
    cat_img = {"diaper": "diper _phase1_0%d.png", "top": "Top_phase1_0%d.png", "pants": "pants _phase1_0%d.png",
               "socks": "Shocks _phase1_0%d.png", "shoes": "Shoes _phase1_0%d.png"}
    at = {"diaper": baby.DIAPER_AT, "top": baby.TOP_AT, "socks": baby.SOCKS_AT, "shoes": baby.SHOES_AT}
    for cat in ("diaper", "top", "pants", "socks", "shoes"):
        if cat not in clothes:
            continue
        if cat == "diaper" and "pants" in clothes:
            continue
        if cat == "socks" and "shoes" in clothes:
            continue
        n = clothes[cat]
        pos, sc = baby.PANTS_AT[n] if cat == "pants" else at[cat]
        im = _load(res, cat_img[cat] % n)
        if im:
            _paste(canvas, im, _at(pos), sc)
    # face container (z 5): ears behind, then the face parts in order
    part("left_ear.png")
    part("right_ear.png")
    for name in ("face.png", "hair1.png", "L_eyebrow.png", "R_eyebrow.png", "L_eye_whitepart.png",
                 "R_eye_white_part.png"):
        part(name)
    for name in ("L_eye_boll.png", "R_eyeboll.png"):
        off, p, sc = baby.PLACEMENT[name]
        part(name, (p[0] + eye_shift[0], p[1] + eye_shift[1]))
    part("L_eyeshadow.png")
    part("R_eyeshadow.png")
    for lid, base in zip(lids, ("L_eye_less.png", "R_eye_less.png")):
        off, p, sc = baby.PLACEMENT[base]
        im = _load(res, lid)
        if im:
            _paste(canvas, im, _at(p, off), sc)
    part("nose.png")
    part("Lips_happy.png")
    return canvas


def _scene(res, items):
    """A scene from (image, design point, (scale x, scale y)) rows, drawn in order."""
    canvas = Image.new("RGBA", SCENE, (255, 255, 255, 255))
    for name, xy, sc in items:
        im = _load(res, name)
        if im:
            _paste(canvas, im, xy, sc)
    return canvas


TOYS_Z = {1: ((193, 334), 2), 3: ((80, 252), 2), 4: ((316, 434), 0), 5: ((384, 512), 2), 6: ((518, 831), 0),
          7: ((618, 263), 1), 8: ((715, 335), 2), 9: ((503, 413), 0), 10: ((684, 478), 2), 11: ((691, 794), 0)}
STRIPS = {"diaper": ("Diper_Tool_Phase1_0%d.png", 120, 900), "top": ("Top_Tool_Phase1_0%d.png", 120, 730),
          "pants": ("Pant_Tool_Phase1_0%d.png", 120, 1150), "socks": ("Shocks_Tool_Phase1_0%d.png", 110, 1050),
          "shoes": ("Shoes_Tool_Phase1_0%d.png", 110, 1150)}


def dressup_scene(res, outfit=None, category="diaper"):
    """The whole dress-up scene in the engine's draw order (z, then order added)."""
    layers = {}

    def add(z, name, xy, sc=(1, 1)):
        layers.setdefault(z, []).append((name, xy, sc))

    add(0, "Background_phase1.png", (384, 512))
    for i in range(1, 12):
        if i in TOYS_Z:
            xy, z = TOYS_Z[i]
            add(z, "Toy_phase1-%d.png" % i, xy)
    add(0, "Basket_Phase1.png", (65, 409))
    add(0, "Chair_Phase1.png", (691, 447))
    add(0, "Floor-sheet_Phase1.png", (371, 226))
    icons = ["Diper_Phase1.png", "Top_Phase1.png", "Pants_Phase1.png", "Socke_Phase1.png", "Shoe_Phase1.png"]
    ph, bh = SIZE(res, "Panal_Phase1.png")[1], SIZE(res, icons[0])[1]
    for k in range(5):
        add(10, "Panal_Phase1.png", (70, 1024 / 1.8 + (2 - k) * (ph + 8)))
    for k in range(5):
        add(10, icons[k], (70, 1024 / 1.8 + (2 - k) * (bh + 37)))
    add(2, "P5_Bottom_Panal.png", (392, 152), (0.8, 1))
    pat, view_x, open_x = STRIPS[category]
    none_w = SIZE(res, "none.png")[0] * 0.45
    item_w = SIZE(res, pat % 0)[0] * 0.85
    x = view_x + open_x - (none_w + 10 * item_w + 10 * 50) / 2
    add(0, "none.png", (x + none_w / 2, 155), (0.45, 0.45))
    x += none_w + 50
    for n in range(10):
        add(0, pat % n, (x + item_w / 2, 155), (0.85, 0.85))
        x += item_w + 50
    canvas = Image.new("RGBA", SCENE, (255, 255, 255, 255))
    for z in sorted(layers):
        if z == 1:
            canvas.alpha_composite(assemble(res, outfit, background=False, scene_items=False, transparent=True))
        for name, xy, sc in layers[z]:
            im = _load(res, name)
            if im:
                _paste(canvas, im, xy, sc)
    return canvas


def SIZE(res, name):
    with Image.open(os.path.join(res, name)) as im:
        return im.size


def main_screen(res, title="English.png"):
    return _scene(res, [("Home_ipad_bg.png", (384, 512), (1, 1)), (title, (375, 850), (1, 1)),
                        ("home_star.png", (375, 850), (1, 1)), ("home_multy.png", (90, 1003 - 124 * 0.8 / 2), (1, 0.8)),
                        ("home_toy.png", (618, 550), (1, 1)), ("home_toy-1.png", (150, 525), (1, 1)),
                        ("home_toy-2.png", (205, 405), (1, 1)), ("home_sound.png", (165, 310), (1, 1)),
                        ("home_play.png", (380, 315), (1, 0.8))])


def activity_tiles(table):
    """[(tile image, (x, y))] of the activity table the game's build prints
    (build/<preset>/activities.tsv), one per activity, in the order of the tiles."""
    if not os.path.isfile(table):
        sys.exit("no activity table at %s: build the game first (cmake --build --preset debug)" % table)
    with open(table, encoding="utf-8") as f:
        lines = f.read().splitlines()
    head = lines[0].split("\t")
    tiles = []
    for line in lines[1:]:
        row = dict(zip(head, line.split("\t")))
        tile = (row["tile"], (float(row["x"]), float(row["y"])))
        if tile not in tiles:
            tiles.append(tile)
    return tiles


def level_screen(res, tiles, popup=False):
    rows = [("bg_lvl.png", (384, 512), (1, 1)), ("home_multy.png", (190, 1003 - 124 * 0.85 / 2), (0.85, 0.85))]
    for image, xy in tiles:
        rows.append((image, xy, (1, 1)))
    rows.append(("back_lvl.png", (90, 954), (1, 1)))
    if popup:
        rows += [("Complete_PopupBg.png", (384, 512), (1, 1)), ("PopUp_Box.png", (384, 512), (1, 1)),
                 ("PopUp_Close.png", (675, 850), (1, 0.85))]
        pos = [(180, 740), (380, 740), (580, 740), (180, 570), (380, 570), (580, 570), (180, 400), (380, 400),
               (580, 400), (180, 240), (380, 240)]
        rows += [("Language_%d.png" % n, xy, (0.6, 0.5)) for n, xy in enumerate(pos)]
    rows += [("setting_setting.png", (700, 975), (1, 0.8)), ("setting_menu.png", (600, 975), (1, 0.8)),
             ("setting_sound-on.png", (500, 975), (1, 0.8))]
    return _scene(res, rows)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--res", default=names.RESOURCES_DIR)
    ap.add_argument("--out", default=os.path.join(names.REPO_DIR, "build"))
    ap.add_argument("--activities", default=os.path.join(names.REPO_DIR, "build", "debug", "activities.tsv"),
                    help="the activity table the game's build prints")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    assemble(args.res).convert("RGB").save(os.path.join(args.out, "dressup_undressed.png"))
    for n in range(10):
        outfit = {"diaper": n, "top": n, "pants": n, "shoes": n}
        if n % 2:
            outfit = {"diaper": n, "top": n, "socks": n}
        assemble(args.res, outfit).convert("RGB").save(os.path.join(args.out, "dressup_dressed_%d.png" % n))
    frames = [assemble(args.res, {"diaper": 0}, lids=(l, r), background=False, scene_items=False).crop((220, 380, 600, 760))
              for l, r in (("L_eye_less.png", "R_eye_less.png"), ("L_eye_ani_1.png", "R_eye_ani_1.png"),
                           ("L_eye_ani_2.png", "R_eye_ani_2.png"))]
    frames.append(assemble(args.res, {"diaper": 0}, eye_shift=(7, 0), background=False, scene_items=False).crop((220, 380, 600, 760)))
    strip = Image.new("RGB", (380 * len(frames), 380), "white")
    for i, f in enumerate(frames):
        strip.paste(f.convert("RGB"), (380 * i, 0))
    strip.save(os.path.join(args.out, "dressup_blink.png"))
    for cat, outfit in (("diaper", {}), ("pants", {"diaper": 1, "top": 4, "pants": 3, "shoes": 5})):
        dressup_scene(args.res, outfit, cat).convert("RGB").save(os.path.join(args.out, "dressup_scene_%s.png" % cat))
    main_screen(args.res).convert("RGB").save(os.path.join(args.out, "front_main.png"))
    tiles = activity_tiles(args.activities)
    level_screen(args.res, tiles).convert("RGB").save(os.path.join(args.out, "front_level.png"))
    level_screen(args.res, tiles, True).convert("RGB").save(os.path.join(args.out, "front_languages.png"))


if __name__ == "__main__":
    main()
