"""Scene layouts for the review composites (composite.py), one function per
scene moment.  Positions, anchors and scales are the scenes' own."""
import os

from composite import BUILD, Baby, Node, mark_point, mark_rect, render, side_by_side

SCENES = {}


def scene(fn):
    SCENES[fn.__name__] = fn
    return fn


def out(name):
    return os.path.join(BUILD, "care_%s.png" % name)


def kitchen_base(baby_z_nodes=()):
    bg = Node("Phase3_Background.png", (384, 512))
    chair = Node("Phase3_Chair.png", (372, 183))
    baby = Baby((5 + 387, 128 + 10), 0.8)
    shelf = Node("Phase3_Self.png", (376, 323))
    return [bg, chair, baby, shelf]


def bowl_node(milk=None):
    bowl = Node("Phase3_Flake_Bowl.png", (409, 340))
    if milk:
        bowl.add(Node("Phase3_flake_Milk-%d.png" % milk, (107, 90), z=3))
    return bowl


@scene
def cereal():
    paths = []
    # 1: carton at its resting point, the tray set
    carton = Node("Phase3_flake_Milk-packet-1.png", (251, 318), anchor=(1, 0))
    layers = kitchen_base() + [bowl_node(), Node("Phase3_flake_Bowl_front-_part.png", (410, 338)), carton]
    render(layers, out("cereal_1"), [lambda cv: mark_point(cv, (415, 390))])
    paths.append(out("cereal_1"))
    # 2: pouring milk
    carton = Node("Phase3_flake_Milk-packet-2.png", (292, 339), anchor=(1, 0), rot=45)
    stream = Node("Phase3_flake_Milk-Fall-1.png", (360, 445), anchor=(0, 1))
    layers = kitchen_base() + [bowl_node(2), Node("Phase3_flake_Bowl_front-_part.png", (410, 338)),
                               carton, stream]
    render(layers, out("cereal_2"))
    paths.append(out("cereal_2"))
    # 3: pouring flakes
    packet = Node("Phase3_flake_Packet.png", (247, 311), anchor=(1, 0), rot=45)
    packet.add(Node("Phase3_flake_Packet_Up.png", (83, 93), z=5))
    flow = Node("Phase3_flake_Corns.png", (384, 427), scale=0.5, rot=45)
    inbowl = Node("Phase3_flake_Corns.png", (409, 371), scale=0.5)
    layers = kitchen_base() + [bowl_node(3), Node("Phase3_flake_Bowl_front-_part.png", (410, 338)),
                               packet, flow, inbowl]
    render(layers, out("cereal_3"))
    paths.append(out("cereal_3"))
    # 4: nuts
    nb = Node("Phase3_flake_Bowl_nuts.png", (313, 330), anchor=(1, 0), rot=45)
    nb.add(Node("Phase3_flake_Bowl_nuts-frnt-Part.png", (81, 61), z=10))
    layers = kitchen_base() + [bowl_node(3), Node("Phase3_flake_Bowl_front-_part.png", (410, 338)),
                               Node("Phase3_flake_Nut-1.png", (370, 379)), inbowl,
                               Node("Phase3_flake_Nut-2.png", (350, 367)),
                               Node("Phase3_flake_nuts-ani02.png", (410, 367)), nb]
    render(layers, out("cereal_4"))
    paths.append(out("cereal_4"))
    # 5: stirring, and the mixture
    stir = Node("Phase3_flake_Spoon.png", (463, 417))
    stir.add(Node("Phase3_flake_1.png", (41, 32), z=6))
    mix_pos = [(356, 344), (371, 370), (349, 356), (410, 359), (434, 355), (474, 355), (418, 380), (407, 344)]
    layers = kitchen_base() + [bowl_node(), Node("Phase3_flake_Bowl_front-_part.png", (410, 338)), stir]
    layers += [Node("Phase3_flake_%d.png" % (i + 1), p) for i, p in enumerate(mix_pos)]
    render(layers, out("cereal_5"))
    paths.append(out("cereal_5"))
    # 6: a bite: the finger holds the spoon (anchor (1, 0.8)); marker = finger - (150, 70)
    finger = (560, 556)
    sp = Node("Phase3_flake_Spoon.png", finger, anchor=(1, 0.8))
    sp.add(Node("Phase3_flake_1.png", (41, 32), z=6))
    layers = kitchen_base() + [bowl_node(), Node("Phase3_flake_Bowl_front-_part.png", (410, 338))]
    layers += [Node("Phase3_flake_%d.png" % (i + 1), p) for i, p in enumerate(mix_pos[4:], 4)]
    layers += [sp]
    render(layers, out("cereal_6"), [lambda cv: mark_rect(cv, (403, 479, 15, 15)),
                                     lambda cv: mark_rect(cv, (finger[0] - 160, finger[1] - 80, 20, 20),
                                                          (0, 0, 255, 255)),
                                     lambda cv: mark_point(cv, finger, (0, 160, 0, 255))])
    paths.append(out("cereal_6"))
    # 7: wiping
    layers = kitchen_base() + [bowl_node(), Node("Phase3_flake_Bowl_front-_part.png", (410, 338)),
                               Node("Phase3_flake_Tissue-2.png", (397, 484))]
    render(layers, out("cereal_7"), [lambda cv: mark_rect(cv, (401, 482, 10, 10))])
    paths.append(out("cereal_7"))
    side_by_side(paths[:4], out("cereal_sheet_a"))
    side_by_side(paths[4:], out("cereal_sheet_b"))


@scene
def milk():
    paths = []

    def base(extra, lid=False, milk=False, powder=False, stream=None, bottle_pos=(547, 402)):
        bt = Node("Phase3_Bottle.png", bottle_pos, z=3)
        bt.add(Node("Phase3_Top.png", (55, 175), z=1, opacity=255 if lid else 0))
        if milk:
            bt.add(Node("Phase3_Milk.png", (50, 55), z=1))
        layers = kitchen_base() + extra
        if powder:
            layers.append(Node("Phase3_powder.png", (547, 350)))
        if stream:
            layers.append(stream)
        layers.append(bt)
        return layers
    render(base([Node("Phase3_Top.png", (645, 389)), Node("Phase3_Milk_Powder-packet.png", (254, 403))]),
           out("milk_1"))
    paths.append(out("milk_1"))
    render(base([Node("Phase3_Top.png", (645, 389)),
                 Node("Phase3_Milk_Powder-packet.png", (410, 530), rot=50)],
                stream=Node("Phase3_Powder-fall.png", (552, 490))), out("milk_2"))
    paths.append(out("milk_2"))
    gl = Node("Phase3_Empty-Glass.png", (445, 530), rot=65)
    gl.add(Node("Phase3_Water_2.png", (45, 50)))
    render(base([Node("Phase3_Top.png", (645, 389)), gl], powder=True,
                stream=Node("Phase3_Water-animation-3.png", (545, 460))), out("milk_3"))
    paths.append(out("milk_3"))
    gl = Node("Phase3_Empty-Glass.png", (254, 403))
    gl.add(Node("Phase3_Water_inglass.png", (45, 50)))
    render(base([gl], lid=True, milk=True), out("milk_4"))
    paths.append(out("milk_4"))
    render(base([], lid=True, milk=True, bottle_pos=(408, 345)), out("milk_5"),
           [lambda cv: mark_rect(cv, (408, 370, 10, 10))])
    paths.append(out("milk_5"))
    render(base([Node("Phase3_Tissue-1_inlastview.png", (397, 465))], lid=True), out("milk_6"),
           [lambda cv: mark_rect(cv, (385, 473, 10, 10))])
    paths.append(out("milk_6"))
    side_by_side(paths[:3], out("milk_sheet_a"))
    side_by_side(paths[3:], out("milk_sheet_b"))


def skel_child(image, origin, k, pt, scale=1.0, rot=0, opacity=255):
    """A child of baby_skeleton placed in skeleton units."""
    sc = (k * scale[0], k * scale[1]) if isinstance(scale, tuple) else k * scale
    return Node(image, (origin[0] + k * pt[0], origin[1] + k * pt[1]), scale=sc, rot=rot, opacity=opacity)


SHAMPOO_FOAM = [(7, 888), (-27, 861), (-53, 843), (-40, 813), (-10, 813), (22, 813), (72, 829), (82, 853), (53, 864),
                (18, 849), (18, 864), (77, 824), (108, 823), (78, 799), (42, 783), (12, 783), (-21, 793), (-41, 809),
                (-67, 818), (-75, 839), (-7, 843), (-25, 831), (50, 824), (43, 839), (38, 883), (-28, 888), (-1, 871),
                (75, 841), (53, 883), (-30, 831), (12, 824), (27, 824), (40, 853), (73, 866), (-53, 861), (-43, 868),
                (12, 799), (58, 801), (103, 844), (0, 796), (65, 783), (98, 801), (113, 844), (-98, 824), (72, 783),
                (-41, 781)]
DROPS = [(238, 545), (193, 490), (198, 440), (153, 461), (102, 393), (-130, 442), (-41, 402), (-56, 522), (-158, 483),
         (-206, 530), (-201, 729), (-163, 703), (-98, 779), (-27, 684), (62, 736), (153, 785), (218, 683), (58, 638),
         (2, 243), (-38, 212), (58, 207), (-115, 302), (92, 260), (28, 861), (5, 568), (18, 355), (228, 490),
         (-181, 477), (193, 724), (-7, 628)]


def bath_layers(extra_before_baby=(), extra_after=(), drained=False, toys_in=(), toys_dry=()):
    o, k = (387, 260), 0.6
    wb = Node("p4_watertub_obj-02.png", (384, 0) if not drained else (378, -750), anchor=(0.5, 0))
    wf = Node("p4_watertub_obj-04.png", (384, 512) if not drained else (378, -50))
    layers = [Node("p4_Background.png", (384, 512)), Node("p4_watertub_obj-01.png", (384, 512)), wb,
              Node("p4_watertub_obj-03.png", (384, 512)),
              Node("p4_sampoo_obj-01.png", (90, 960), scale=0.7),
              Node("p4_shower.png", (738, 626), anchor=(0.5, 0.7))]
    bub = [(165, 402), (148, 308), (72, 274), (588, 396), (663, 334), (567, 265), (228, 315), (496, 442), (264, 440),
           (723, 254)]
    if not drained:
        layers += [Node("p4_water_bubble_obj-01.png", p) for p in bub]
    layers += list(extra_before_baby)
    layers += [Baby(o, k), wf, Node("p4_watertub_obj-05.png", (56, 462)), Node("p4_watertub_obj-06.png", (686, 581)),
               Node("p4_Towel_On_Back_Panal.png", (79, 754))]
    if os.path.exists(os.path.join(os.path.dirname(BUILD), "Resources", "P2_Panal.png")):
        layers.append(Node("P2_Panal.png", (384, 170)))
    panel = [(100, 170), (225, 170), (370, 170), (495, 170), (625, 170)]
    wet = [(169, 320), (301, 305), (468, 330), (580, 353), (679, 370)]
    dry = [(169, 320), (301, 280), (468, 300), (580, 353), (679, 370)]
    rip = [50, 60, 55, 40, 30]
    for i in range(5):
        if i + 1 not in toys_in and i + 1 not in toys_dry:
            layers.append(Node("p4_panel_toy-0%d.png" % (i + 1), panel[i]))
    for i in range(5):
        if i + 1 in toys_in or i + 1 in toys_dry:
            t = Node("p4_toy-0%d.png" % (i + 1), wet[i] if i + 1 in toys_in else dry[i])
            if i + 1 in toys_in:
                t.add(Node("p4_ani-ripple01.png", (rip[i], -20), z=-1))
            layers.append(t)
    layers += list(extra_after)
    return layers


@scene
def bath():
    o, k = (387, 260), 0.6
    paths = []
    render(bath_layers([Node("p4_shop.png", (130, 548))]), out("bath_1"),
           [lambda cv: mark_point(cv, (96, 617)), lambda cv: mark_point(cv, (635, 825))])
    paths.append(out("bath_1"))
    import random
    rnd = random.Random(3)
    foam = []
    while len(foam) < 200:
        x, y = rnd.uniform(-283, 303), rnd.uniform(192, 809)
        if ((x - 20) / 300.0) ** 2 + ((y - 600) / 300.0) ** 2 < 1 or (abs(x) < 240 and y < 420):
            foam.append((x, y))
    extra = [skel_child("p4_partical_shop.png", o, k, p) for p in foam[:120]]
    extra += [skel_child("p4_partical_sampoo.png", o, k, p) for p in SHAMPOO_FOAM[:20]]
    extra += [skel_child("p4_sampoo_ani_04.png", o, k, (50, 868))]
    render(bath_layers(extra_after=extra + [Node("p4_sampoo_obj-03.png", (472, 730)),
                                            Node("p4_shop.png", (300, 520))], toys_in=(1, 3)), out("bath_2"))
    paths.append(out("bath_2"))
    extra = [skel_child("p4_partical_water.png", o, k, p) for p in DROPS]
    render(bath_layers(extra_after=extra + [Node("p4_towel.png", (470, 560))], toys_in=(1, 2, 4)), out("bath_3"))
    paths.append(out("bath_3"))
    render(bath_layers(drained=True, toys_dry=(2, 3, 5)), out("bath_4"))
    paths.append(out("bath_4"))
    side_by_side(paths, out("bath_sheet"))
    # the glob frames and the bottle as they meet on the head
    frames = []
    for i in range(1, 5):
        render(bath_layers(extra_after=[skel_child("p4_sampoo_ani_0%d.png" % i, o, k, (50, 868)),
                                        Node("p4_sampoo_obj-03.png" if i > 1 else "p4_sampoo_obj-02.png",
                                             (472, 730))]), out("bath_glob%d" % i))
        frames.append(out("bath_glob%d" % i))
    side_by_side(frames, out("bath_glob_sheet"))


@scene
def care():
    o, k = (-8 + 387, 362 + 10), 0.6
    paths = []

    def layers(extra=(), tools=True, dirty=True, diaper_img="Dirty-diper.png"):
        ls = [Node("P5_Background.png", (384, 512)), Node("P5_Doll.png", (614, 864)),
              Node("P5_Crocodial.png", (577, 337)), Node("P5_Ball.png", (184, 308)),
              Node("P5_Panal.png", (95, 592))]
        if tools:
            ls += [Node("P5_Tissue.png", (91, 709)), Node("P5_Paste-1.png", (89, 579)),
                   Node("P5_Brush.png", (100, 457))]
        if os.path.exists(os.path.join(os.path.dirname(BUILD), "Resources", "P5_Bottom_Panal.png")):
            ls.append(Node("P5_Bottom_Panal.png", (392, 182), scale=(0.8, 1)))
        strip = [Node("P5_Niker-%d.png" % i, (140 + (i - 1) * 160, 185)) for i in range(1, 5)]
        ls += strip
        ls.append(Baby(o, k))
        ls.append(skel_child(diaper_img, o, k, (3, 139), scale=(1.7, 1.55)) if dirty else Node(None))
        ls += list(extra)
        return ls
    marks = [skel_child("P5_Nose-dirt.png", o, k, (10, 490))]
    pts = [(28, 716), (173, 466), (-118, 430), (-47, 237)]
    marks += [skel_child("P5_Pimple.png", o, k, p) for p in pts]
    marks += [skel_child("P5_Cut.png", o, k, (110, 292)), skel_child("P5_Cut.png", o, k, (-166, 305), 0.7, -50)]
    render(layers(marks), out("care_1"))
    paths.append(out("care_1"))
    # tissue in the finger: paper at finger + (0, 50), test box up-right of the finger
    finger = (370, 590)
    tp = Node("P5_TissuePaper.png", (finger[0], finger[1] + 50))
    render(layers(marks + [tp]), out("care_2"),
           [lambda cv: mark_rect(cv, (finger[0], finger[1] + 60, 30, 30)),
            lambda cv: mark_point(cv, finger, (0, 160, 0, 255))])
    paths.append(out("care_2"))
    # ointment over the cheek pimple, creams on
    creams = [skel_child("P5_cream.png", o, k, p, 1.5) for p in pts[:3]]
    finger2 = (470, 560)
    om = Node("P5_Paste-2.png", (finger2[0], finger2[1] + 50))
    render(layers(marks + creams + [om], tools=False), out("care_3"),
           [lambda cv: mark_rect(cv, (finger2[0], finger2[1] + 60, 57, 60)),
            lambda cv: mark_point(cv, finger2, (0, 160, 0, 255))])
    paths.append(out("care_3"))
    # brushing: the foam point (mouth) must lie 0..30 right and 60..87 above the finger
    mouth = (o[0] + k * 10, o[1] + k * 453)
    finger3 = (mouth[0] - 15, mouth[1] - 73)
    br = Node("P5_BrushWithoutShadow.png", (finger3[0], finger3[1] + 50))
    render(layers([br], tools=False), out("care_4"),
           [lambda cv: mark_rect(cv, (finger3[0], finger3[1] + 60, 30, 27)),
            lambda cv: mark_point(cv, finger3, (0, 160, 0, 255))])
    paths.append(out("care_4"))
    # carrying a clean diaper (uniform 2.1 on the skeleton), then worn
    carried = skel_child("P5_Niker-8.png", o, k, (3, 180), 2.1)
    render(layers([carried], tools=False), out("care_5"))
    paths.append(out("care_5"))
    render(layers([], tools=False, diaper_img="Diper_8.png"), out("care_6"))
    paths.append(out("care_6"))
    side_by_side(paths[:3], out("care_sheet_a"))
    side_by_side(paths[3:], out("care_sheet_b"))


@scene
def sleep():
    paths = []

    def layers(sheet=1, soother=None, light=False, skeleton_scaled=True):
        # Two readings of "Character at (30, 150), scale 0.5": the skeleton
        # scaled about its own origin (mouth at the soother, (418, 377)) or
        # the Character scaled about its origin (mouth near (228, 381)).
        origin = (30 + 387, 150 + 10) if skeleton_scaled else (30 + 0.5 * 387, 150 + 0.5 * 10)
        ls = [Node("P6_bg.png", (384, 512)), Node("P6_bed.png", (384, 512)),
              Node("P6_curtain.png", (385, 520)), Node("P6_ani-0%d.png" % sheet, (380, 400)),
              Node("P6_switch.png", (208, 733), anchor=(0.02, 0.05)),
              Node("P6_obj01.png", (108, 1002)), Node("P6_obj02.png", (650, 1002))]
        if os.path.exists(os.path.join(os.path.dirname(BUILD), "Resources", "P5_Bottom_Panal.png")):
            ls.append(Node("P5_Bottom_Panal.png", (398, 246)))
        ls += [Node("P6_obj-%d.png" % i, (120 + (i - 1) * 150, 249)) for i in range(1, 6)]
        ls.append(Baby(origin, 0.5))
        if soother:
            ls.append(Node("P6_obj-%d.png" % soother, (418, 377), scale=1.3))
        ls.append(Node("P6_light-off.png", (384, 512), opacity=255 if light else 0))
        return ls
    render(layers(), out("sleep_1"), [lambda cv: mark_point(cv, (418, 377))])
    paths.append(out("sleep_1"))
    render(layers(2), out("sleep_2"))
    paths.append(out("sleep_2"))
    render(layers(3, soother=2), out("sleep_3"))
    paths.append(out("sleep_3"))
    render(layers(3, soother=2, light=True), out("sleep_4"))
    paths.append(out("sleep_4"))
    render(layers(1, skeleton_scaled=False), out("sleep_5"), [lambda cv: mark_point(cv, (418, 377))])
    paths.append(out("sleep_5"))
    side_by_side(paths, out("sleep_sheet"), 0.4)


@scene
def fruit():
    paths = []
    plate_pos = [(355, 341), (400, 341), (430, 341), (470, 341)]

    def base(extra=()):
        ls = kitchen_base() + [Node("Panel_Plate.png", (409, 340)), Node("Phase3_Panal.png", (392, 182))]
        ls += [Node("Panel_Fruit_%d.png" % (i + 1), (150 + 160 * i, 185)) for i in range(5)]
        return ls + list(extra)
    render(base([Node("Panel_Fruit_1.png", (409, 380 + 70))]), out("fruit_1"),
           [lambda cv: mark_rect(cv, (394, 374.5, 30, 11))])
    paths.append(out("fruit_1"))
    render(base([Node("Fruit_Apple_cut_0%d.png" % i, p) for i, p in enumerate(plate_pos)]), out("fruit_2"))
    paths.append(out("fruit_2"))
    pieces = [Node("Fruit_Lemon_cut_0%d.png" % i, p, scale=0.7) for i, p in enumerate(plate_pos[1:], 1)]
    render(base(pieces + [Node("Fruit_Lemon_cut_00.png", (405, 500), scale=0.7)]), out("fruit_3"),
           [lambda cv: mark_point(cv, (405, 552)), lambda cv: mark_point(cv, (405, 430), (0, 160, 0, 255))])
    paths.append(out("fruit_3"))
    pieces = [Node("Banana-_cut_small_piece.png", p, scale=0.7) for p in plate_pos]
    render(base(pieces + [Node("Phase3_flake_Tissue-1.png", (649, 515))]), out("fruit_4"))
    paths.append(out("fruit_4"))
    side_by_side(paths, out("fruit_sheet"), 0.4)


def popup_layers(kind, stage, whole_scale=1.0):
    names = {"apple": ("Fruit_Apple.png", "Fruit_Apple-Half.png", "Fruit_Apple-Second-Half%d.png", 1.0, (1, 1), 1.0),
             "banana": ("Fruit_Banana_2.png", None, "Banana-_cut_small_piece.png", 0.8, (0.8, 0.7), 0.6),
             "lemon": ("Fruit_Lemon.png", "Fruit_Lemon-Half.png", "Fruit_Lemon-second-half-%d.png", 0.7, (0.8, 0.7),
                       0.6),
             "orange": ("Fruit_Orange.png", "Fruit_Oranhe-half.png", "Fruit_Orange-second-half-%d.png", 1.0,
                        (0.8, 0.7), 0.6),
             "pear": ("Fruit_Pear.png", "Fruit_Pear-Half.png", "Fruit_Pear-second-half-%d.png", 1.0, (0.8, 0.7), 0.6),
             "pineapple": ("Fruit_Pineaple.png", "Fruit_Pineaple-half.png", "Fruit_Pineaple-Second-half-%d.png", 1.0,
                           (0.8, 0.7), 0.6)}
    whole, half, quarter, ws, hs, qs = names[kind]
    ls = kitchen_base() + [Node("POPUP_Background.png", (384, 512)), Node("Popup_close-btn.png", (47, 981))]
    if stage == 0:
        ls += [Node(whole, (384, 512), scale=ws), Node("Fruit_line.png", (389, 515))]
    elif stage == 1:
        if kind == "banana":
            ls += [Node("Banana_cut_Piece-0.png", (232, 574), scale=hs), Node("Banana_cut_Piece-1.png", (606, 574),
                                                                             scale=hs)]
        else:
            ls += [Node(half, (232, 574), scale=hs), Node(half, (606, 574), scale=hs)]
        ls.append(Node("Fruit_line.png", (236, 550)))
    else:
        qp = [(129, 571), (290, 571), (480, 571), (630, 571)]
        for i, p in enumerate(qp):
            ls.append(Node(quarter % i if "%d" in quarter else quarter, p, scale=qs))
    return ls


@scene
def popup():
    paths = []
    cps = [(x, y) for x in (397,) for y in (753, 590, 428, 288)]
    for kind in ("apple", "banana", "lemon", "orange", "pear", "pineapple"):
        row = []
        for stage in range(3):
            p = out("popup_%s_%d" % (kind, stage))
            marks = []
            if stage == 0:
                marks = [(lambda pt: (lambda cv: mark_rect(cv, (pt[0] - 27, pt[1] - 27, 55, 55))))(pt) for pt in cps]
            render(popup_layers(kind, stage), p, marks)
            row.append(p)
        side_by_side(row, out("popup_sheet_%s" % kind), 0.35)
        paths += row
