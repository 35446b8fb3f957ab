#!/usr/bin/python3
"""Review composites: each care scene laid out from the generated images the
way the scenes place them (positions, anchors, scales, rotations, children),
so the art can be checked where it will be seen.  Writes build/care_*.png;
nothing here is shipped.

    /usr/bin/python3 tools/content/images_care/composite.py [scene ...]

The baby is a translucent stand-in (head, body, legs) with pink dots on the
skeleton points the activities use (mouth, nose, cheeks, diaper ...), at the
skeleton's placement and scale in each scene.
"""
import math
import os
import sys

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from common import names  # noqa: E402

W, H = 768, 1024
RES = names.RESOURCES_DIR
BUILD = os.path.join(names.REPO_DIR, "build")
_cache = {}


def tex(name):
    if name not in _cache:
        _cache[name] = Image.open(os.path.join(RES, name)).convert("RGBA")
    return _cache[name]


def mat_mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def mat_t(x, y):
    return [[1, 0, x], [0, 1, y], [0, 0, 1]]


def mat_s(sx, sy):
    return [[sx, 0, 0], [0, sy, 0], [0, 0, 1]]


def mat_r(deg):
    # clockwise on screen for positive degrees, in y-up coordinates
    a = math.radians(-deg)
    return [[math.cos(a), -math.sin(a), 0], [math.sin(a), math.cos(a), 0], [0, 0, 1]]


def inv(m):
    a, b, c = m[0]
    d, e, f = m[1]
    det = a * e - b * d
    ia, ib, id_, ie = e / det, -b / det, -d / det, a / det
    return [[ia, ib, -(ia * c + ib * f)], [id_, ie, -(id_ * c + ie * f)], [0, 0, 1]]


class Node:
    """A sprite (or an empty node) placed like the engine places it."""

    def __init__(self, image=None, pos=(0, 0), anchor=(0.5, 0.5), scale=1.0, rot=0.0, opacity=255,
                 z=0, size=None):
        self.image = image
        self.pos = pos
        self.anchor = anchor
        self.scale = scale if isinstance(scale, tuple) else (scale, scale)
        self.rot = rot
        self.opacity = opacity
        self.z = z
        self.children = []
        if image:
            self.size = tex(image).size
        else:
            self.size = size or (0, 0)

    def add(self, child):
        self.children.append(child)
        return child

    def local(self):
        w, h = self.size
        m = mat_t(*self.pos)
        m = mat_mul(m, mat_r(self.rot))
        m = mat_mul(m, mat_s(*self.scale))
        return mat_mul(m, mat_t(-self.anchor[0] * w, -self.anchor[1] * h))

    def bbox(self, parent=None):
        """Axis-aligned box (left, bottom, right, top) in the parent's space."""
        m = self.local() if parent is None else mat_mul(parent, self.local())
        w, h = self.size
        pts = [(m[0][0] * x + m[0][1] * y + m[0][2], m[1][0] * x + m[1][1] * y + m[1][2])
               for x, y in ((0, 0), (w, 0), (0, h), (w, h))]
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        return min(xs), min(ys), max(xs), max(ys)


def draw(canvas, node, parent=None):
    m = node.local() if parent is None else mat_mul(parent, node.local())
    items = sorted([(c.z, i, c) for i, c in enumerate(node.children)], key=lambda t: (t[0], t[1]))
    for z, _, ch in items:
        if z < 0:
            draw(canvas, ch, m)
    if node.image and node.opacity > 0:
        img = tex(node.image)
        w, h = img.size
        # image pixel (u, v) -> local (u, h - v) -> world (X, Y) -> screen (X, H - Y)
        flip = [[1, 0, 0], [0, -1, h], [0, 0, 1]]
        to_screen = [[1, 0, 0], [0, -1, H], [0, 0, 1]]
        a = mat_mul(to_screen, mat_mul(m, flip))
        ai = inv(a)
        data = (ai[0][0], ai[0][1], ai[0][2], ai[1][0], ai[1][1], ai[1][2])
        layer = img.transform((W, H), Image.AFFINE, data, resample=Image.BICUBIC)
        if node.opacity < 255:
            alpha = layer.getchannel("A").point(lambda v: v * node.opacity // 255)
            layer.putalpha(alpha)
        canvas.alpha_composite(layer)
    for z, _, ch in items:
        if z >= 0:
            draw(canvas, ch, m)


class Baby(Node):
    """Stand-in for the skeleton: big head, body, legs; marks the activity points."""

    POINTS = {"mouth": (10, 453), "nose": (10, 490), "cheek1": (173, 466), "cheek2": (-118, 430),
              "forehead": (28, 716), "belly": (-47, 237), "cut1": (110, 292), "cut2": (-166, 305),
              "diaper": (3, 139), "headtop": (50, 868)}

    def __init__(self, origin, scale):
        Node.__init__(self, None, origin, (0, 0), scale)
        self.origin, self.k = origin, scale

    def to_screen(self, sx, sy):
        return self.origin[0] + self.k * sx, H - (self.origin[1] + self.k * sy)


def draw_baby(canvas, baby):
    layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    p = baby.to_screen
    k = baby.k

    def ell(cx, cy, rx, ry, col):
        x, y = p(cx, cy)
        d.ellipse([x - rx * k, y - ry * k, x + rx * k, y + ry * k], fill=col, outline=(74, 47, 63, 200), width=4)

    skin = (255, 217, 191, 235)
    ell(-150, 70, 130, 70, skin)
    ell(160, 70, 130, 70, skin)
    ell(0, 230, 230, 170, (255, 240, 240, 235))
    ell(-250, 300, 60, 120, skin)
    ell(250, 300, 60, 120, skin)
    ell(20, 600, 290, 290, skin)
    ell(20, 840, 170, 70, (160, 96, 58, 220))
    for name, (sx, sy) in Baby.POINTS.items():
        x, y = p(sx, sy)
        d.ellipse([x - 5, y - 5, x + 5, y + 5], fill=(255, 0, 120, 255))
    x, y = p(10, 453)
    d.arc([x - 30 * k, y - 20 * k, x + 30 * k, y + 20 * k], 20, 160, fill=(200, 60, 80, 255), width=4)
    canvas.alpha_composite(layer)


def mark_rect(canvas, rect, col=(255, 0, 0, 255)):
    """Outline a hit rectangle given (left, bottom, width, height) in design units."""
    d = ImageDraw.Draw(canvas)
    l, b, w, h = rect
    d.rectangle([l, H - (b + h), l + max(w, 1), H - b], outline=col, width=2)


def mark_point(canvas, pt, col=(255, 0, 0, 255)):
    d = ImageDraw.Draw(canvas)
    x, y = pt[0], H - pt[1]
    d.line([x - 8, y, x + 8, y], fill=col, width=2)
    d.line([x, y - 8, x, y + 8], fill=col, width=2)


def render(layers, path, marks=()):
    """layers: list of Node or Baby in drawing order; marks: callables on the canvas."""
    canvas = Image.new("RGBA", (W, H), (255, 255, 255, 255))
    for n in layers:
        if isinstance(n, Baby):
            draw_baby(canvas, n)
        else:
            draw(canvas, n)
    for m in marks:
        m(canvas)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    canvas.convert("RGB").save(path)
    return canvas


def side_by_side(paths, out, scale=0.5):
    ims = [Image.open(p) for p in paths]
    w = int(W * scale)
    h = int(H * scale)
    sheet = Image.new("RGB", (w * len(ims), h), (255, 255, 255))
    for i, im in enumerate(ims):
        sheet.paste(im.resize((w, h)), (i * w, 0))
    sheet.save(out)


if __name__ == "__main__":
    import scenes
    wanted = sys.argv[1:] or sorted(scenes.SCENES)
    for name in wanted:
        scenes.SCENES[name]()
