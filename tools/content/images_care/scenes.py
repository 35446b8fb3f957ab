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
    stream = Node("Phase3_flake_Milk-fall-4.png", (360, 445), anchor=(0, 1))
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
