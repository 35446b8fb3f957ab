"""Every image decodes at its listed size, shows something, and fits where the
scenes put it (panel slots, tile grid, pop-up rows, the dress-up baby).

Run from the repository root:
    /usr/bin/python3 -m unittest discover -s tests/content
"""
import filecmp
import os
import re
import subprocess
import sys
import tempfile
import unittest

from PIL import Image, ImageChops, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
RESOURCES = os.path.join(REPO, "Resources")
NAMES_DIR = os.path.join(REPO, "tools", "content", "names")
PYTHON = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable


def image_rows():
    rows = []
    for fname in sorted(os.listdir(NAMES_DIR)):
        if not fname.endswith(".tsv"):
            continue
        with open(os.path.join(NAMES_DIR, fname), encoding="utf-8") as f:
            lines = [line.rstrip("\r\n").split("\t") for line in f][1:]
        for cells in lines:
            if len(cells) == 6 and cells[1] == "image" and cells[0].lower().endswith(".png"):
                rows.append({"name": cells[0], "w": int(cells[2]), "h": int(cells[3]), "what": cells[4],
                             "file": fname})
    return rows


ROWS = image_rows()
SIZES = {r["name"]: (r["w"], r["h"]) for r in ROWS}


def load(name):
    return Image.open(os.path.join(RESOURCES, name)).convert("RGBA")


def alpha_box(img):
    return img.getchannel("A").point(lambda v: 255 if v > 40 else 0).getbbox()


class EveryImageTest(unittest.TestCase):
    def test_each_png_decodes_at_its_listed_size_and_shows_a_picture(self):
        for r in ROWS:
            path = os.path.join(RESOURCES, r["name"])
            with self.subTest(name=r["name"]):
                self.assertTrue(os.path.isfile(path), "missing")
                with Image.open(path) as im:
                    im.verify()
                img = load(r["name"])
                self.assertEqual(img.size, (r["w"], r["h"]))
                alpha = img.getchannel("A")
                self.assertGreater(alpha.getextrema()[1], 0, "fully transparent")
                if "dimm" in r["what"].lower():
                    continue
                solid = alpha.point(lambda v: 255 if v > 128 else 0)
                box = solid.getbbox()
                self.assertIsNotNone(box, "nothing solid")
                area = (box[2] - box[0]) * (box[3] - box[1])
                shaped = sum(solid.crop(box).histogram()[255:]) < 0.97 * area
                colours = Image.composite(img, Image.new("RGBA", img.size), solid).convert("RGB").getcolors(1 << 20) or []
                self.assertTrue(shaped or len(colours) >= 4, "a flat block of colour, not a drawing")

    def test_full_screen_pictures_cover_the_scene(self):
        for r in ROWS:
            if (r["w"], r["h"]) != (768, 1024):
                continue
            img = load(r["name"])
            lo, hi = img.getchannel("A").getextrema()
            name = r["name"].lower()
            with self.subTest(name=r["name"]):
                if "dimm" in r["what"].lower():
                    self.assertGreaterEqual(lo, 40, "a dimmer covers the whole scene")
                    self.assertLess(lo, 255, "a dimmer lets the scene show through")
                elif "background" in name or name.startswith("bg_") or "_bg" in name or "splash" in name:
                    self.assertEqual(lo, 255, "a background is opaque everywhere")

    def test_numbered_frames_change_visibly_from_one_to_the_next(self):
        runs = {}
        for r in ROWS:
            m = re.match(r"^(.*?)(\d+)(\.png)$", r["name"])
            if m:
                runs.setdefault((m.group(1), m.group(3), r["w"], r["h"]), []).append((int(m.group(2)), r["name"]))
        checked = 0
        for key, frames in runs.items():
            frames.sort()
            if len(frames) < 3:
                continue
            for (_, a), (_, b) in zip(frames, frames[1:]):
                with self.subTest(a=a, b=b):
                    diff = ImageChops.difference(load(a), load(b)).convert("L").point(lambda v: 255 if v > 24 else 0)
                    changed = sum(diff.histogram()[255:]) / float(diff.width * diff.height)
                    self.assertGreater(changed, 0.005, "%s and %s look the same" % (a, b))
                    checked += 1
        self.assertGreater(checked, 50)

    def test_eye_blink_frames_close_the_eye_step_by_step(self):
        for side in ("L", "R"):
            frames = [load("%s_eye_less.png" % side), load("%s_eye_ani_1.png" % side), load("%s_eye_ani_2.png" % side)]
            cover = [sum(1 for v in f.getchannel("A").getdata() if v > 128) for f in frames]
            with self.subTest(side=side):
                self.assertEqual(len({f.size for f in frames}), 1, "blink frames replace each other in place")
                self.assertLess(cover[0], cover[1])
                self.assertLess(cover[1], cover[2])


HIDDEN_TOYS = {1: (211, 334), 2: (359, 598), 3: (711, 474), 4: (593, 369), 5: (708, 296), 6: (250, 456),
               7: (372, 460), 8: (471, 515), 9: (532, 769), 10: (588, 253), 11: (305, 266), 12: (700, 400),
               13: (741, 644), 14: (64, 343), 15: (93, 262), 16: (422, 894), 17: (470, 746), 18: (598, 904),
               19: (516, 918), 20: (720, 761), 21: (547, 487), 22: (495, 408), 23: (608, 757), 24: (108, 442),
               25: (79, 626), 26: (634, 575), 27: (465, 260), 28: (331, 350), 29: (208, 671), 30: (213, 561)}


class LayoutFitTest(unittest.TestCase):
    def shown(self, name, scale=(1, 1)):
        w, h = SIZES[name]
        return w * scale[0], h * scale[1]

    def test_buttons_fit_their_rows_without_overlapping(self):
        # (names, spacing between centres, axis, scale)
        cases = [(["setting_setting.png", "setting_menu.png", "setting_sound-on.png", "setting_sound-off.png"], 100, 0, (1, 0.8)),
                 (["p2_panal_Toy-%d.png" % n for n in range(1, 31)], 110, 0, (1, 1)),
                 (["Language_%d.png" % n for n in range(11)], 200, 0, (0.6, 0.5)),
                 (["Language_%d.png" % n for n in range(11)], 160, 1, (0.6, 0.5)),
                 (["%d_lvl.png" % n for n in range(1, 7)], 319, 0, (1, 1)),
                 (["%d_lvl.png" % n for n in range(1, 7)], 272, 1, (1, 1))]
        for names, spacing, axis, scale in cases:
            for n in names:
                with self.subTest(name=n, axis=axis):
                    self.assertLessEqual(self.shown(n, scale)[axis], spacing)

    def test_pop_up_box_holds_the_language_buttons_and_meets_the_close_button(self):
        bw, bh = self.shown("PopUp_Box.png")
        left, right, bottom, top = 384 - bw / 2, 384 + bw / 2, 512 - bh / 2, 512 + bh / 2
        for n, (x, y) in enumerate([(180, 740), (380, 740), (580, 740), (180, 570), (380, 570), (580, 570),
                                    (180, 400), (380, 400), (580, 400), (180, 240), (380, 240)]):
            w, h = self.shown("Language_%d.png" % n, (0.6, 0.5))
            with self.subTest(language=n):
                self.assertTrue(left <= x - w / 2 and x + w / 2 <= right and bottom <= y - h / 2 and y + h / 2 <= top)
        cw, ch = self.shown("PopUp_Close.png", (1, 0.85))
        self.assertTrue(675 - cw / 2 < right < 675 + cw / 2 or 850 - ch / 2 < top < 850 + ch / 2,
                        "the close button sits on the box's corner")
        self.assertEqual(SIZES["Complete_PopupBg.png"], (768, 1024))

    def test_question_panel_holds_the_five_pictures_in_both_scenes(self):
        w, _ = self.shown("P2_Panal.png", (0.9, 1))
        pw = max(SIZES["p2_panal_Toy-%d.png" % n][0] for n in range(1, 31))
        self.assertLessEqual(340 - w / 2, 100 - pw / 2)
        self.assertGreaterEqual(340 + w / 2, 540 + pw / 2)
        w, _ = self.shown("P2_Panal.png")
        self.assertTrue(384 - w / 2 <= 100 - 45 and 625 + 45 <= 384 + w / 2, "bath toy panel spans (100..625, 170)")

    def test_hidden_toys_stay_on_screen_and_above_the_question_panel(self):
        pos = HIDDEN_TOYS
        panel_top = 152 + SIZES["P2_Panal.png"][1] / 2
        for n, (x, y) in pos.items():
            w, h = SIZES["p2_Toy-%d.png" % n]
            with self.subTest(toy=n):
                self.assertTrue(0 <= x - w / 2 and x + w / 2 <= 768 + 4, "on screen")
                self.assertGreater(y + h / 2, panel_top + 20, "visible above the question panel")
                self.assertLessEqual(max(w, h), 130, "small enough to hide among the others")

    def test_hidden_toys_boxes_do_not_overlap(self):
        # a tap inside two toys' boxes would count twice as a wrong tap
        boxes = {}
        for n, (x, y) in HIDDEN_TOYS.items():
            w, h = SIZES["p2_Toy-%d.png" % n]
            boxes[n] = (x - w / 2, y - h / 2, x + w / 2, y + h / 2)
        for a in boxes:
            for b in boxes:
                if a < b:
                    A, B = boxes[a], boxes[b]
                    with self.subTest(a=a, b=b):
                        self.assertFalse(A[0] < B[2] and B[0] < A[2] and A[1] < B[3] and B[1] < A[3])

    def test_hint_hand_fingertip_is_fifty_units_left_of_the_image_centre(self):
        img = load("Indication_Hand.png")
        w, h = img.size
        tx, ty = w / 2 - 50, h / 2
        a = img.getchannel("A").load()
        near = [(x, y) for y in range(h) for x in range(w) if a[x, y] > 128]
        d = min(((x - tx) ** 2 + (y - ty) ** 2) ** 0.5 for x, y in near)
        self.assertLess(d, 8, "the opaque hand reaches the pointed spot")
        left_of_tip = [p for p in near if p[0] < tx - 10]
        self.assertEqual(left_of_tip, [], "nothing of the hand lies beyond the fingertip")


# Dress-up: body container at (205, 120); parts in its space (face parts in the
# face container at (12, 324)); all anchored at their centres.
FACE = (12, 324)
PARTS = {
    "body.png": (190, 268), "hand_L.png": (116, 324), "hand_R.png": (269, 320), "leg_L.png": (113, 214),
    "leg_R.png": (268, 216),
}
FACE_PARTS = {
    "face.png": (178, 124), "hair1.png": (176, 253), "L_eyebrow.png": (116, 175), "R_eyebrow.png": (242, 180),
    "L_eye_whitepart.png": (111, 128), "R_eye_white_part.png": (243, 128), "L_eye_boll.png": (112, 120),
    "R_eyeboll.png": (240, 120), "L_eyeshadow.png": (115, 130), "R_eyeshadow.png": (240, 130),
    "L_eye_less.png": (111, 132), "R_eye_less.png": (243, 131), "nose.png": (181, 89), "Lips_happy.png": (179, 49),
    "left_ear.png": (49, 94), "right_ear.png": (310, 99),
}
PANTS_AT = [((189, 216), (0.95, 1.05)), ((195, 206), (1, 1)), ((185, 230), (1, 1)), ((192, 212), (0.95, 0.95)),
            ((192, 210), (0.98, 0.98)), ((192, 210), (0.95, 1.05)), ((192, 210), (0.95, 1.05)),
            ((189, 216), (0.95, 0.95)), ((189, 216), (0.95, 0.95)), ((189, 216), (0.95, 0.95))]
CLOTHES = {  # category: (worn image pattern, placement per item, drop rectangle width)
    "diaper": ("diper _phase1_0%d.png", lambda n: ((190, 223), (1.07, 1.07)), 50),
    "top": ("Top_phase1_0%d.png", lambda n: ((189, 281), (1, 1)), 50),
    "pants": ("pants _phase1_0%d.png", lambda n: PANTS_AT[n], 50),
    "socks": ("Shocks _phase1_0%d.png", lambda n: ((197, 209), (1.05, 1)), 550),
    "shoes": ("Shoes _phase1_0%d.png", lambda n: ((197, 211), (1.05, 1.05)), 550),
}
BODY_W, BODY_H = 405, 920


def paste_mask(mask, name, pos, scale=(1, 1)):
    """Alpha of the sprite placed in body space (y up) on a body-space mask."""
    img = load(name)
    w, h = round(img.width * scale[0]), round(img.height * scale[1])
    a = img.getchannel("A").resize((w, h))
    x = round(pos[0] - w / 2)
    y = round(BODY_H - pos[1] - h / 2)
    layer = Image.new("L", mask.size, 0)
    layer.paste(a, (x, y))
    return ImageChops.lighter(mask, layer)


def body_mask(names_pos):
    m = Image.new("L", (BODY_W, BODY_H), 0)
    for name, pos in names_pos:
        m = paste_mask(m, name, pos)
    return m.point(lambda v: 255 if v > 100 else 0)


class DressUpBabyTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.body = body_mask(list(PARTS.items()))
        cls.head = body_mask([(n, (FACE[0] + x, FACE[1] + y)) for n, (x, y) in FACE_PARTS.items()])

    def test_parts_join_into_one_baby(self):
        # the head meets the torso, arms and legs touch the torso: one connected blob
        both = ImageChops.lighter(self.body, self.head)
        box = both.getbbox()
        self.assertIsNotNone(box)
        w, h = box[2] - box[0], box[3] - box[1]
        self.assertTrue(300 <= w <= 405 and 380 <= h <= 560, "a seated baby of sensible size: %dx%d" % (w, h))
        overlap = ImageChops.multiply(self.body, self.head).getbbox()
        self.assertIsNotNone(overlap, "the head rests on the body")
        for part in ("hand_L.png", "hand_R.png", "leg_L.png", "leg_R.png"):
            one = body_mask([(part, PARTS[part])])
            torso = body_mask([("body.png", PARTS["body.png"])])
            with self.subTest(part=part):
                self.assertIsNotNone(ImageChops.multiply(one, torso).getbbox(), "attached to the torso")

    def test_eye_parts_sit_inside_the_face(self):
        face = body_mask([("face.png", (FACE[0] + 178, FACE[1] + 124))])
        for name in ("L_eye_whitepart.png", "R_eye_white_part.png", "L_eye_boll.png", "R_eyeboll.png",
                     "nose.png", "Lips_happy.png", "L_eyebrow.png", "R_eyebrow.png"):
            x, y = FACE_PARTS[name]
            part = body_mask([(name, (FACE[0] + x, FACE[1] + y))])
            inside = ImageChops.multiply(part, face)
            with self.subTest(name=name):
                self.assertGreater(sum(inside.histogram()[255:]), 0.9 * sum(part.histogram()[255:]))

    def test_worn_clothes_lie_on_the_baby(self):
        silhouette = ImageChops.lighter(self.body, self.head)
        # allow the garment's own outline and a little fullness around the body
        grown = silhouette.filter(ImageFilter.MaxFilter(17))
        for cat, (pat, at, _) in CLOTHES.items():
            for n in range(10):
                pos, sc = at(n)
                g = body_mask([])
                g = paste_mask(g, pat % n, pos, sc).point(lambda v: 255 if v > 100 else 0)
                on = ImageChops.multiply(g, grown)
                with self.subTest(item=pat % n):
                    total = sum(g.histogram()[255:])
                    self.assertGreater(total, 500, "the garment shows")
                    self.assertGreater(sum(on.histogram()[255:]), 0.95 * total, "the garment hangs off the baby")

    def test_dragging_an_item_onto_its_place_on_the_baby_drops_it(self):
        # The drag sprite follows the finger centred on it; the drop fires when the
        # rectangle at the finger (lower-left corner) meets the worn sprite's box,
        # and only once the finger has left the tool strip.
        strip_top = 152 + SIZES["P5_Bottom_Panal.png"][1] / 2 - 120   # in body space (container at y 120)
        for cat, (pat, at, rect_w) in CLOTHES.items():
            for n in range(10):
                (x, y), (sx, sy) = at(n)
                img = load(pat % n)
                w, h = img.size
                bx0, by0, bx1, by1 = alpha_box(img)
                # where the garment shows on the baby = where the player lets the item sit
                fx = x + ((bx0 + bx1) / 2 - w / 2) * sx
                fy = y - ((by0 + by1) / 2 - h / 2) * sy
                box = (x - w * sx / 2, y - h * sy / 2, x + w * sx / 2, y + h * sy / 2)
                with self.subTest(item=pat % n):
                    self.assertGreater(fy, strip_top, "the place is above the tool strip")
                    self.assertTrue(fx < box[2] and fx + rect_w > box[0] and fy < box[3] and fy + 50 > box[1])


class GeneratorIsDeterministicTest(unittest.TestCase):
    def test_committed_front_images_match_a_fresh_run(self):
        sample = ["Korian.png", "diper _phase1_03.png", "Top_phase1_07.png", "p2_Toy-19.png", "Language_8.png",
                  "L_eye_ani_2.png", "Home_ipad_bg.png"]
        gen = os.path.join(REPO, "tools", "content", "images_front", "generate.py")
        with tempfile.TemporaryDirectory() as tmp:
            args = [PYTHON, gen, "--out", tmp]
            for s in sample:
                args += ["--only", s]
            subprocess.run(args, check=True, stdout=subprocess.DEVNULL)
            for s in sample:
                with self.subTest(name=s):
                    self.assertTrue(filecmp.cmp(os.path.join(tmp, s), os.path.join(RESOURCES, s), shallow=False),
                                    "Resources/%s is stale or the drawing is not deterministic" % s)


if __name__ == "__main__":
    unittest.main()
