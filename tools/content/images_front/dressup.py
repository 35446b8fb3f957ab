"""Dress-up scene: the baby parts, clothes, tool strip and the nursery."""
import baby
import clothes


def _bind(fn, *args):
    return lambda w, h: fn(*args, w, h)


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
    return t
