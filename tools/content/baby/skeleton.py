"""Bones, slots, skin and animations of the baby (Spine JSON, 3.8 layout).

Everything is in skeleton units with the origin at the bottom centre of the
sitting baby; every bone has rotation 0 in the setup pose.  Left-side parts
reuse the right-side images, mirrored (attachment scaleX -1).
"""
import math

from parts import BONE_WORLD, MOUTHS


def mirror_x(x):
    # The body's left and right mirror about x = 5 (the middle of the torso).
    return 10 - x


# name, parent, world position in the setup pose
BONES = [
    ("root", None, (0, 0)),
    ("leg_l", "root", (mirror_x(95), 95)), ("foot_l", "leg_l", (mirror_x(215), 40)),
    ("leg_r", "root", (95, 95)), ("foot_r", "leg_r", (215, 40)),
    ("hip", "root", (5, 120)),
    ("torso", "hip", (5, 160)),
    ("arm_l", "torso", (mirror_x(150), 400)), ("forearm_l", "arm_l", (mirror_x(220), 300)),
    ("hand_l", "forearm_l", (mirror_x(258), 210)),
    ("arm_r", "torso", (150, 400)), ("forearm_r", "arm_r", (220, 300)), ("hand_r", "forearm_r", (258, 210)),
    ("head", "torso", (10, 410)),
    ("hair", "head", (8, 810)),
    ("eye_l", "head", (-85, 575)), ("eye_r", "head", (105, 575)),
    ("brow_l", "head", (-85, 655)), ("brow_r", "head", (105, 655)),
    ("mouth", "head", (10, 453)),
    ("tear_l", "head", (-85, 535)), ("tear_r", "head", (105, 535)),
    ("zzz", "head", (200, 850)),
]
WORLD = {name: pos for name, _, pos in BONES}
PARENT = {name: parent for name, parent, _ in BONES}
LENGTH = {"torso": 250, "head": 200, "arm_l": 120, "arm_r": 120, "forearm_l": 95, "forearm_r": 95,
          "leg_l": 120, "leg_r": 120, "hip": 40}

# Cheek blush spots, on the head bone: the cheeks the ointment goes on.
CHEEK_LEFT = (-118, 430)
CHEEK_RIGHT = (173, 466)

# slot name, bone, setup attachment (None: empty), attachment keys it can show
SLOTS = [
    ("body", "torso", "body", ["body"]),
    ("diaper", "hip", "diaper", ["diaper"]),
    ("leg_left", "leg_l", "leg", ["leg"]),
    ("leg_right", "leg_r", "leg", ["leg"]),
    ("foot_left", "foot_l", "foot", ["foot"]),
    ("foot_right", "foot_r", "foot", ["foot"]),
    ("upper_arm_left", "arm_l", "upper_arm", ["upper_arm"]),
    ("forearm_left", "forearm_l", "forearm", ["forearm"]),
    ("upper_arm_right", "arm_r", "upper_arm", ["upper_arm"]),
    ("forearm_right", "forearm_r", "forearm", ["forearm"]),
    ("head", "head", "head", ["head"]),
    ("hair", "hair", "hair", ["hair"]),
    ("cheek_left", "head", "blush", ["blush"]),
    ("cheek_right", "head", "blush", ["blush"]),
    ("eye_left", "eye_l", "eye_open", ["eye_open", "eye_closed", "eye_happy", "eye_squeeze"]),
    ("eye_right", "eye_r", "eye_open", ["eye_open", "eye_closed", "eye_happy", "eye_squeeze"]),
    ("brow_left", "brow_l", "brow", ["brow", "brow_angry", "brow_sad"]),
    ("brow_right", "brow_r", "brow", ["brow", "brow_angry", "brow_sad"]),
    ("mouth", "mouth", "mouth_smile", MOUTHS),
    ("tear_left", "tear_l", None, ["tear"]),
    ("tear_right", "tear_r", None, ["tear"]),
    ("sleep_z", "zzz", None, ["zzz"]),
    ("hand_left", "hand_l", "hand", ["hand"]),
    ("hand_right", "hand_r", "hand", ["hand"]),
]
SLOT_COLOR = {"cheek_left": "ffffff9a", "cheek_right": "ffffff9a"}

# Mirrored slots: the region is drawn for the right side.
LEFT_SLOTS = {"leg_left", "foot_left", "upper_arm_left", "forearm_left", "hand_left", "eye_left",
              "brow_left", "tear_left"}


def rnd(v):
    v = round(float(v), 2)
    return int(v) if v == int(v) else v


def bones_json():
    out = []
    for name, parent, (x, y) in BONES:
        b = {"name": name}
        if parent:
            px, py = WORLD[parent]
            b["parent"] = parent
            if name in LENGTH:
                b["length"] = LENGTH[name]
            if x - px:
                b["x"] = rnd(x - px)
            if y - py:
                b["y"] = rnd(y - py)
        out.append(b)
    return out


def slots_json():
    out = []
    for name, bone, setup, _ in SLOTS:
        s = {"name": name, "bone": bone}
        if name in SLOT_COLOR:
            s["color"] = SLOT_COLOR[name]
        if setup:
            s["attachment"] = setup
        out.append(s)
    return out


def skin_json(regions):
    """regions: name -> (w, h, cx, cy) with the centre in bone units of the right-side bone."""
    att = {}
    for slot, bone, _, keys in SLOTS:
        entries = {}
        for key in keys:
            w, h, cx, cy = regions[key]
            e = {}
            if slot in ("cheek_left", "cheek_right"):
                px, py = CHEEK_LEFT if slot == "cheek_left" else CHEEK_RIGHT
                bx, by = WORLD[bone]
                cx, cy = px - bx, py - by
            if slot in LEFT_SLOTS:
                cx = -cx
                e["scaleX"] = -1
            if cx:
                e["x"] = rnd(cx)
            if cy:
                e["y"] = rnd(cy)
            e["width"] = w
            e["height"] = h
            entries[key] = dict(sorted(e.items(), key=lambda kv: ["x", "y", "scaleX", "width", "height"].index(kv[0])))
        att[slot] = entries
    return [{"name": "default", "attachments": att}]


# --- animation building -------------------------------------------------------------

EASE = {"curve": 0.25, "c3": 0.75}  # ease in and out (c2 = 0, c4 = 1)


class Anim:
    def __init__(self, duration):
        self.duration = duration
        self.bones = {}
        self.slots = {}

    def _keys(self, bone, kind, keys, make, curve=EASE):
        out = []
        for i, k in enumerate(sorted(keys, key=lambda k: k[0])):
            e = {"time": rnd(k[0])}
            e.update(make(k))
            if i < len(keys) - 1 and curve:
                e.update(curve)
            out.append(e)
        self.bones.setdefault(bone, {})[kind] = out

    def rotate(self, bone, keys, curve=EASE):
        self._keys(bone, "rotate", keys, lambda k: {"angle": rnd(k[1])}, curve)

    def translate(self, bone, keys, curve=EASE):
        self._keys(bone, "translate", keys, lambda k: {"x": rnd(k[1]), "y": rnd(k[2])}, curve)

    def scale(self, bone, keys, curve=EASE):
        self._keys(bone, "scale", keys, lambda k: {"x": rnd(k[1]), "y": rnd(k[2])}, curve)

    def attach(self, slot, keys):
        self.slots.setdefault(slot, {})["attachment"] = [{"time": rnd(t), "name": n} for t, n in keys]

    def color(self, slot, keys, curve=None):
        out = []
        for i, (t, col) in enumerate(keys):
            e = {"time": rnd(t), "color": col}
            if curve and i < len(keys) - 1:
                e.update(curve)
            out.append(e)
        self.slots.setdefault(slot, {})["color"] = out

    def raw_translate(self, bone, keys):
        """Keys as (time, x, y, curve) where curve is None (linear) or "stepped"."""
        out = []
        for t, x, y, curve in keys:
            e = {"time": rnd(t), "x": rnd(x), "y": rnd(y)}
            if curve:
                e["curve"] = curve
            out.append(e)
        self.bones.setdefault(bone, {})["translate"] = out

    def last_key_time(self):
        times = [k["time"] for tls in self.bones.values() for keys in tls.values() for k in keys]
        times += [k["time"] for tls in self.slots.values() for keys in tls.values() for k in keys]
        return max(times) if times else 0

    def json(self):
        # Every animation keeps its full length even when its keys end early: a key that
        # holds the root where it is marks the end.
        if self.last_key_time() < self.duration - 1e-6:
            self.bones.setdefault("root", {})["translate"] = [{"time": rnd(self.duration), "x": 0, "y": 0}]
        out = {}
        if self.slots:
            out["slots"] = self.slots
        if self.bones:
            out["bones"] = self.bones
        return out


# Two-bone reach for the arms: rotations that put the right hand's centre at `target`.
def arm_reach(target, elbow_out=True):
    sx, sy = WORLD["arm_r"]
    ex, ey = WORLD["forearm_r"]
    hx, hy = WORLD["hand_r"]
    u = (ex - sx, ey - sy)
    v = (hx - ex, hy - ey)
    l1, l2 = math.hypot(*u), math.hypot(*v)
    dx, dy = target[0] - sx, target[1] - sy
    d = min(max(math.hypot(dx, dy), abs(l1 - l2) + 1e-3), l1 + l2 - 1e-3)
    phi = math.atan2(dy, dx)
    alpha = math.acos((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d))
    best = None
    for sign in (1, -1):
        a1 = phi + sign * alpha
        elbow = (sx + l1 * math.cos(a1), sy + l1 * math.sin(a1))
        if best is None or (elbow[0] > best[1][0]) == elbow_out:
            best = (a1, elbow)
    a1, elbow = best
    a2 = math.atan2(sy + dy - elbow[1], sx + dx - elbow[0])
    rot1 = math.degrees(a1 - math.atan2(u[1], u[0]))
    rot2 = math.degrees(a2 - math.atan2(v[1], v[0])) - rot1
    wrap = lambda a: (a + 180) % 360 - 180  # noqa: E731
    return wrap(rot1), wrap(rot2)
