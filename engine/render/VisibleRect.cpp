#include "render/VisibleRect.h"

#include <cmath>
#include <utility>

namespace eng {

bool trimQuadToVisible(Vertex q[4], const VisibleRect& visible, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (visible.empty()) {
        for (int c = 1; c < 4; ++c) q[c] = q[0];  // all clear: nothing to fill
        return true;
    }
    // Corners 1 and 3 must be the neighbours of corner 0 along u and along v (in either
    // order), and corner 2 opposite it.
    int alongU = 1, alongV = 3;
    if (q[3].v == q[0].v && q[1].u == q[0].u) {
        std::swap(alongU, alongV);
    } else if (q[1].v != q[0].v || q[3].u != q[0].u) {
        return false;
    }
    const Vertex o = q[0], a = q[alongU], b = q[alongV];
    const float du = a.u - o.u, dv = b.v - o.v;
    if (du == 0.0f || dv == 0.0f || q[2].u != a.u || q[2].v != b.v) return false;
    // Position is affine in (u, v) only on a parallelogram.
    const float ex = a.x + b.x - o.x, ey = a.y + b.y - o.y;
    const float tolerance =
        1e-3f * (std::fabs(a.x - o.x) + std::fabs(a.y - o.y) + std::fabs(b.x - o.x) + std::fabs(b.y - o.y));
    if (std::fabs(q[2].x - ex) > tolerance || std::fabs(q[2].y - ey) > tolerance) return false;

    const float u0 = static_cast<float>(visible.x0) / static_cast<float>(width);
    const float u1 = static_cast<float>(visible.x1) / static_cast<float>(width);
    const float v0 = static_cast<float>(visible.y0) / static_cast<float>(height);
    const float v1 = static_cast<float>(visible.y1) / static_cast<float>(height);
    const float ux = (a.x - o.x) / du, uy = (a.y - o.y) / du;  // position per unit of u
    const float vx = (b.x - o.x) / dv, vy = (b.y - o.y) / dv;
    for (int i = 0; i < 4; ++i) {
        Vertex& c = q[i];
        const float u = std::clamp(c.u, u0, u1);
        const float v = std::clamp(c.v, v0, v1);
        c.x = o.x + (u - o.u) * ux + (v - o.v) * vx;
        c.y = o.y + (u - o.u) * uy + (v - o.v) * vy;
        c.u = u;
        c.v = v;
    }
    return true;
}

}  // namespace eng
