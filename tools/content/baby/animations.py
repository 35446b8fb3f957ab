"""Every animation the game plays, by its exact name (case and blanks kept)."""
from skeleton import Anim, arm_reach

EYES = ("eye_left", "eye_right")
BROWS = ("brow_left", "brow_right")


def both_arms(a, keys):
    """keys: (time, upper arm, forearm, hand) rotations for the right arm; the left mirrors."""
    for side, sign in (("r", 1), ("l", -1)):
        a.rotate("arm_" + side, [(k[0], sign * k[1]) for k in keys])
        a.rotate("forearm_" + side, [(k[0], sign * k[2]) for k in keys])
        a.rotate("hand_" + side, [(k[0], sign * k[3]) for k in keys])


def reach(t, target, hand_world=15):
    r1, r2 = arm_reach(target)
    return (t, r1, r2, hand_world - r1 - r2)


def eyes(a, keys):
    for s in EYES:
        a.attach(s, keys)


def brows(a, keys):
    for s in BROWS:
        a.attach(s, keys)


def blink_keys(t, open_key="eye_open", length=0.14):
    return [(t, "eye_closed"), (t + length, open_key)]


def breathe(a, duration, depth=1.0, sway=1.5, head=True):
    half = duration / 2
    a.scale("torso", [(0, 1, 1), (half, 1 + 0.012 * depth, 1 + 0.03 * depth), (duration, 1, 1)])
    a.rotate("hair", [(0, 0), (half, 2 * depth), (duration, 0)])
    if head:
        a.rotate("head", [(0, 0), (half, sway), (duration, 0)])


def idle_arms(a, duration):
    half = duration / 2
    both_arms(a, [(0, 0, 0, 0), (half, 3, -4, 4), (duration, 0, 0, 0)])


def bounce(a, times, height=22):
    """Hip hops: up at each time in `times`, down half-way to the next."""
    keys = [(0, 0, 0)]
    for i, t in enumerate(times):
        keys.append((t, 0, height))
        nxt = times[i + 1] if i + 1 < len(times) else t + 0.2
        keys.append(((t + nxt) / 2 if i + 1 < len(times) else t + 0.2, 0, 0))
    a.translate("hip", keys)
    legs = [(0, 0)] + [(k[0], 5 if k[2] else 0) for k in keys[1:]]
    a.rotate("leg_r", legs)
    a.rotate("leg_l", [(t, -v) for t, v in legs])


LOOK = {  # bone: (dx, dy, rotation) at a full look to the baby's left (screen left)
    "head": (-6, 0, 7), "eye_l": (-12, 2, 0), "eye_r": (-12, 2, 0), "brow_l": (-9, 4, 0),
    "brow_r": (-9, 4, 0), "mouth": (-7, 0, 0), "hair": (-4, 0, 3), "torso": (0, 0, 2),
}


def look(a, keys, side):
    """keys: (time, amount 0..1); side +1 looks left, -1 right."""
    for bone, (dx, dy, rot) in LOOK.items():
        a.translate(bone, [(t, side * dx * f, dy * f) for t, f in keys])
        if rot:
            a.rotate(bone, [(t, side * rot * f) for t, f in keys])


def ideal():
    a = Anim(2.4)
    breathe(a, 2.4)
    idle_arms(a, 2.4)
    eyes(a, [(0, "eye_open")] + blink_keys(1.7))
    return a


def ideal_eb():
    a = Anim(1.2)
    breathe(a, 1.2, depth=0.7)
    idle_arms(a, 1.2)
    eyes(a, [(0, "eye_open")] + blink_keys(0.4))
    return a


def happy(short=False):
    a = Anim(0.9 if short else 1.6)
    d = a.duration
    if short:
        bounce(a, [0.2])
        both_arms(a, [(0, 0, 0, 0), (0.2, 60, 20, 0), (0.6, 40, 10, 0), (d, 0, 0, 0)])
        eyes(a, [(0, "eye_open")] + blink_keys(0.5))
        a.attach("mouth", [(0, "mouth_open"), (0.7, "mouth_smile")])
    else:
        bounce(a, [0.2, 0.6, 1.0])
        both_arms(a, [(0, 0, 0, 0), (0.2, 95, 25, 10), (0.4, 85, 35, -10), (0.6, 95, 25, 10),
                      (0.8, 85, 35, -10), (1.0, 95, 25, 10), (1.3, 60, 15, 0), (d, 0, 0, 0)])
        eyes(a, [(0, "eye_happy"), (d - 0.1, "eye_open")])
        a.attach("mouth", [(0, "mouth_open"), (d - 0.1, "mouth_smile")])
    a.rotate("head", [(0, 0), (d * 0.3, 5), (d * 0.7, -5), (d, 0)])
    for s in ("cheek_left", "cheek_right"):
        a.color(s, [(0, "ffffff9a"), (d * 0.3, "ffffffff"), (d, "ffffff9a")])
    return a


def look_anim(duration, side, start, end, hold=False):
    a = Anim(duration)
    if hold:
        look(a, [(0, 1), (duration, 1)], side)
        a.scale("torso", [(0, 1, 1), (duration / 2, 1.01, 1.025), (duration, 1, 1)])
        eyes(a, [(0, "eye_open")] + blink_keys(0.9))
        idle_arms(a, duration)
    else:
        look(a, [(0, start), (duration, end)], side)
        both_arms(a, [(0, 0, 0, 0), (duration / 2, 2 * side, -2 * side, 0), (duration, 0, 0, 0)])
        a.rotate("hair", [(0, 0), (duration / 2, 3 * side * (end - start)), (duration, 0)])
    return a


MEET = (50, 338)    # right hand centre where the hands touch in front of the chest
APART = (128, 352)


def clap(short=False):
    a = Anim(0.9 if short else 1.8)
    d = a.duration
    meets = [0.3] if short else [0.3, 0.7, 1.1, 1.5]
    keys = [(0, 0, 0, 0)]
    for i, t in enumerate(meets):
        keys.append(reach(t - 0.14 if i else t - 0.18, APART))
        keys.append(reach(t, MEET))
    keys.append(reach(meets[-1] + 0.16, APART))
    keys.append((d, 0, 0, 0))
    both_arms(a, keys)
    a.translate("hip", [(0, 0, 0)] + [(t, 0, 8) for t in meets] + [(d, 0, 0)])
    a.rotate("head", [(0, 0), (d * 0.25, 4), (d * 0.75, -4), (d, 0)])
    if short:
        eyes(a, [(0, "eye_happy")] + blink_keys(0.6) + [(0.74, "eye_open")])
    else:
        eyes(a, [(0, "eye_happy"), (d - 0.15, "eye_open")])
    a.attach("mouth", [(0, "mouth_open"), (d - 0.15, "mouth_smile")])
    return a


def angry_speak():
    a = Anim(1.6)
    d = a.duration
    brows(a, [(0, "brow_angry"), (d - 0.1, "brow")])
    a.attach("mouth", [(0, "mouth_angry"), (0.25, "mouth_frown"), (0.4, "mouth_angry"), (0.65, "mouth_frown"),
                       (0.8, "mouth_angry"), (1.05, "mouth_frown"), (1.2, "mouth_angry"), (1.45, "mouth_frown")])
    shake = [(0, 0)] + [(0.1 + 0.2 * i, 7 if i % 2 == 0 else -7) for i in range(7)] + [(d, 0)]
    a.rotate("head", shake)
    a.rotate("torso", [(t, v * 0.3) for t, v in shake])
    both_arms(a, [(0, 0, 0, 0), (0.2, -14, 20, 0), (1.4, -14, 20, 0), (d, 0, 0, 0)])
    a.scale("mouth", [(0, 1, 1), (0.4, 1.1, 1.15), (0.8, 1, 1), (1.2, 1.1, 1.15), (d, 1, 1)])
    a.color("head", [(0, "ffffffff"), (0.3, "ffe4dcff"), (1.3, "ffe4dcff"), (d, "ffffffff")])
    for s in ("cheek_left", "cheek_right"):
        a.color(s, [(0, "ffffff9a"), (0.3, "ff8080ff"), (1.3, "ff8080ff"), (d, "ffffff9a")])
    return a


def eat(short=False):
    a = Anim(1.0 if short else 2.0)
    d = a.duration
    if short:
        mouth = [(0, "mouth_eat"), (0.3, "mouth_chew"), (0.5, "mouth_smile"), (0.7, "mouth_chew"), (0.9, "mouth_smile")]
        eyes(a, [(0, "eye_open")] + blink_keys(0.6))
    else:
        mouth = [(0, "mouth_eat"), (0.4, "mouth_chew"), (0.6, "mouth_smile"), (0.8, "mouth_chew"), (1.0, "mouth_smile"),
                 (1.2, "mouth_chew"), (1.4, "mouth_smile"), (1.6, "mouth_chew"), (1.8, "mouth_smile")]
        eyes(a, [(0, "eye_open"), (0.45, "eye_happy"), (1.75, "eye_open")])
    a.attach("mouth", mouth)
    chew = [(0, 1, 1)]
    for t, name in mouth[1:]:
        chew.append((t, 1.15, 0.8) if name == "mouth_chew" else (t, 1, 1))
    chew.append((d, 1, 1))
    a.scale("mouth", chew)
    a.rotate("head", [(0, 0), (0.15, -5), (0.4, 2), (d * 0.7, -2), (d, 0)])
    a.translate("head", [(0, 0, 0), (0.15, 0, -8), (0.4, 0, 0), (d, 0, 0)])
    a.scale("torso", [(0, 1, 1), (d / 2, 1.01, 1.025), (d, 1, 1)])
    both_arms(a, [(0, 0, 0, 0), (0.2, 12, 18, 0), (d - 0.3, 12, 18, 0), (d, 0, 0, 0)])
    for s in ("cheek_left", "cheek_right"):
        a.color(s, [(0, "ffffff9a"), (0.4, "ffffffee"), (d, "ffffff9a")])
    return a


def mouth_dirt():
    a = Anim(2.4)
    breathe(a, 2.4)
    idle_arms(a, 2.4)
    a.attach("mouth", [(0, "mouth_dirty")])
    eyes(a, [(0, "eye_open")] + blink_keys(1.6))
    a.translate("mouth", [(0, 0, 0), (0.6, -3, 2), (1.2, 3, 0), (1.8, -2, 2), (2.4, 0, 0)])
    return a


def sleep():
    a = Anim(3.2)
    d = a.duration
    eyes(a, [(0, "eye_closed")])
    a.attach("mouth", [(0, "mouth_sleep")])
    a.attach("sleep_z", [(0, "zzz")])
    a.rotate("head", [(0, -10), (d / 2, -13), (d, -10)])
    a.translate("head", [(0, 4, -12), (d / 2, 4, -16), (d, 4, -12)])
    a.scale("torso", [(0, 1, 1), (d / 2, 1.02, 1.045), (d, 1, 1)])
    a.scale("mouth", [(0, 1, 1), (d / 2, 1.25, 1.3), (d, 1, 1)])
    both_arms(a, [(0, 8, 10, 0), (d / 2, 10, 12, 0), (d, 8, 10, 0)])
    a.rotate("hair", [(0, -3), (d / 2, -1), (d, -3)])
    a.raw_translate("zzz", [(0, 0, 0, None), (d, 34, 56, None)])
    a.color("sleep_z", [(0, "ffffff00"), (0.6, "ffffffff"), (2.4, "ffffffff"), (d, "ffffff00")])
    return a


def tears(a, slot, bone, start, period, count):
    keys, colours = [(0, 0, 0, None)], [(0, "ffffff00")]
    for i in range(count):
        t0 = start + i * period
        keys += [(t0, 0, 0, None), (t0 + period - 0.02, 0, -120, "stepped")]
        colours += [(t0, "ffffffff"), (t0 + period * 0.7, "ffffffff"), (t0 + period - 0.02, "ffffff00")]
    a.raw_translate(bone, keys)
    a.color(slot, colours)
    a.attach(slot, [(0, "tear")])


def cry(short=False):
    a = Anim(0.9 if short else 1.2)
    d = a.duration
    if short:
        eyes(a, [(0, "eye_open"), (0.3, "eye_closed"), (0.45, "eye_squeeze")])
        a.attach("mouth", [(0, "mouth_frown"), (0.45, "mouth_cry")])
        tears(a, "tear_left", "tear_l", 0.45, 0.44, 1)
        tears(a, "tear_right", "tear_r", 0.45, 0.44, 1)
    else:
        eyes(a, [(0, "eye_squeeze")])
        a.attach("mouth", [(0, "mouth_cry")])
        tears(a, "tear_left", "tear_l", 0, 0.6, 2)
        tears(a, "tear_right", "tear_r", 0.3, 0.6, 1)
    brows(a, [(0, "brow_sad")])
    sob = [(0, 1, 1), (d * 0.25, 1.0, 0.975), (d * 0.5, 1, 1), (d * 0.75, 1.0, 0.975), (d, 1, 1)]
    a.scale("torso", sob)
    a.rotate("head", [(0, 0), (d * 0.25, 3), (d * 0.5, 0), (d * 0.75, -3), (d, 0)])
    a.scale("mouth", [(0, 1, 1), (d * 0.25, 1.08, 1.15), (d * 0.5, 1, 1), (d * 0.75, 1.08, 1.15), (d, 1, 1)])
    both_arms(a, [(0, 6, 0, 0), (d * 0.25, 12, 6, 0), (d * 0.5, 6, 0, 0), (d * 0.75, 12, 6, 0), (d, 6, 0, 0)])
    for s in ("cheek_left", "cheek_right"):
        a.color(s, [(0, "ff9090ff"), (d, "ff9090ff")])
    return a


def dressup(short=False):
    a = Anim(0.9 if short else 2.0)
    d = a.duration
    if short:
        both_arms(a, [(0, 0, 0, 0), (0.3, 45, 15, 0), (0.6, 45, 15, 0), (d, 0, 0, 0)])
        eyes(a, [(0, "eye_open")] + blink_keys(0.4))
    else:
        both_arms(a, [(0, 0, 0, 0), (0.35, 62, 22, 10), (0.8, 55, 30, -10), (1.25, 62, 22, 10), (1.6, 40, 10, 0), (d, 0, 0, 0)])
        eyes(a, [(0, "eye_happy"), (1.7, "eye_open")])
        a.attach("mouth", [(0, "mouth_open"), (1.7, "mouth_smile")])
    a.rotate("torso", [(0, 0), (d * 0.3, -4), (d * 0.7, 4), (d, 0)])
    a.rotate("head", [(0, 0), (d * 0.3, 6), (d * 0.7, -6), (d, 0)])
    a.translate("hip", [(0, 0, 0), (d * 0.5, 0, 10), (d, 0, 0)])
    return a


def dressup_happy(short=False):
    a = Anim(0.9 if short else 1.6)
    d = a.duration
    if short:
        bounce(a, [0.25])
        both_arms(a, [(0, 0, 0, 0), (0.25, 110, 30, 0), (0.6, 80, 20, 0), (d, 0, 0, 0)])
        eyes(a, [(0, "eye_happy"), (0.5, "eye_closed"), (0.64, "eye_open")])
    else:
        bounce(a, [0.25, 0.75, 1.2], height=26)
        both_arms(a, [(0, 0, 0, 0), (0.25, 115, 30, 20), (0.5, 105, 40, -20), (0.75, 115, 30, 20),
                      (1.0, 105, 40, -20), (1.2, 115, 30, 20), (d, 0, 0, 0)])
        eyes(a, [(0, "eye_happy"), (d - 0.1, "eye_open")])
    a.attach("mouth", [(0, "mouth_open"), (d - 0.1, "mouth_smile")])
    a.rotate("head", [(0, 0), (d * 0.3, -5), (d * 0.7, 5), (d, 0)])
    for s in ("cheek_left", "cheek_right"):
        a.color(s, [(0, "ffffff9a"), (d * 0.3, "ffffffff"), (d, "ffffff9a")])
    return a


def dressup_sad(short=False):
    a = Anim(0.9 if short else 2.0)
    d = a.duration
    if short:
        a.rotate("head", [(0, 0), (0.5, 8), (d, 8)])
        a.translate("head", [(0, 0, 0), (0.5, 0, -14), (d, 0, -14)])
        eyes(a, [(0, "eye_open")] + blink_keys(0.55))
    else:
        a.rotate("head", [(0, 8), (d / 2, 10), (d, 8)])
        a.translate("head", [(0, 0, -14), (d / 2, -3, -17), (d, 0, -14)])
        eyes(a, [(0, "eye_open")] + blink_keys(1.4))
    brows(a, [(0, "brow_sad")])
    a.attach("mouth", [(0, "mouth_frown")])
    a.scale("torso", [(0, 1, 0.97), (d / 2, 1, 0.96), (d, 1, 0.97)] if not short else [(0, 1, 1), (0.5, 1, 0.97), (d, 1, 0.97)])
    both_arms(a, [(0, -6, -8, 0), (d / 2, -8, -10, 0), (d, -6, -8, 0)])
    a.translate("eye_l", [(0, 0, -4), (d, 0, -4)])
    a.translate("eye_r", [(0, 0, -4), (d, 0, -4)])
    a.rotate("hair", [(0, 2), (d / 2, 4), (d, 2)])
    for s in ("cheek_left", "cheek_right"):
        a.color(s, [(0, "ffffff60"), (d, "ffffff60")])
    return a


def all_animations():
    anims = {
        "Ideal": ideal(),
        "Ideal_EB": ideal_eb(),
        "Cry2": cry(),
        "Cry2_EB": cry(short=True),
        "Happy": happy(),
        "Happy_EB": happy(short=True),
        "Ideal_To_Left_See": look_anim(0.5, 1, 0, 1),
        "Left_See_idle": look_anim(1.6, 1, 1, 1, hold=True),
        "Left_To_Ideal": look_anim(0.5, 1, 1, 0),
        "Ideal_To_Right_See": look_anim(0.5, -1, 0, 1),
        "Right_See_Idle": look_anim(1.6, -1, 1, 1, hold=True),
        "Right_To_Ideal_See": look_anim(0.5, -1, 1, 0),
        "Clap": clap(),
        "Clap_EB": clap(short=True),
        "angry Speak": angry_speak(),
        "Eat": eat(),
        "Eat_EB": eat(short=True),
        "Ideal_Mouth_Dirt": mouth_dirt(),
        "Sleep": sleep(),
        "Ideal_DressUp2": dressup(),
        "Ideal_DressUp_EB": dressup(short=True),
        "Ideal_DressUp_Happy": dressup_happy(),
        "Ideal_DressUp_Happy_EB": dressup_happy(short=True),
        "Ideal_DressUp_Sad": dressup_sad(),
        "Ideal_DressUp_Sad_EB": dressup_sad(short=True),
    }
    return {name: a.json() for name, a in anims.items()}
