/*
 * Paints the demo's pictures from distance functions and hands them to the engine's texture cache.
 * Shape builders return closures that give the distance to an edge; a canvas turns those distances
 * into soft-edged coverage and blends colours; one paint function per picture stacks shapes from
 * back to front. A table joins picture names to painters, and the texture lookup asks the cache
 * first, so painting happens only for a picture the cache doesn't hold.
 */
#include "demo/DemoArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Sprite.h"

namespace demo {
namespace {

struct Rgb {
    float r, g, b;
};

constexpr Rgb kOutline{0.22f, 0.16f, 0.25f};
constexpr float kStroke = 3.0f;

/// Signed distance from a point to a shape (negative inside), in pixels.
using Shape = std::function<float(float x, float y)>;

Shape circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Shape ellipse(float cx, float cy, float rx, float ry) {
    // Scaled circle distance: close enough for smooth outlines at these sizes.
    return [=](float x, float y) {
        // The scaled distance is a ratio, and the smaller radius turns it back into pixels. With
        // radii 30 and 36, a point 6 px beyond the long axis's tip gives (42/36 - 1) * 30 = 5, so
        // the error is small.
        const float k = std::min(rx, ry);
        return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0f) * k;
    };
}

Shape roundedBox(float x0, float y0, float x1, float y1, float radius) {
    return [=](float x, float y) {
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        // Half extents of the inner box left once the radius is taken off each side. The radius
        // must not exceed half the shorter side, or these turn negative.
        const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
        const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
        // The first term is the distance to the inner box from outside, the second the negative
        // depth within it; taking off the radius pushes the edge out again and rounds the corners.
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Shape polygon(std::vector<std::pair<float, float>> points) {
    return [points](float x, float y) {
        float best = 1e9f;
        bool inside = false;
        // j trails i by one and starts at the last point, so the closing edge is covered too.
        // Neighbouring points must differ: a zero-length edge would divide by zero in t.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const auto [ax, ay] = points[i];
            const auto [bx, by] = points[j];
            const float ex = bx - ax, ey = by - ay, wx = x - ax, wy = y - ay;
            // Projects the point onto the edge; the clamp makes a point past either end measure to
            // that corner.
            const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
            // Even-odd rule: each edge crossed by a ray going right flips the flag. The first test
            // passes only when the ends lie on different sides of y, so ey is not zero in the
            // division.
            if ((ay > y) != (by > y) && x < ax + (y - ay) * ex / ey) inside = !inside;
        }
        return inside ? -best : best;
    };
}

Shape star(float cx, float cy, float outer, float inner, int points, float turn = 0) {
    std::vector<std::pair<float, float>> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Corners lie half a point apart, 36 degrees for a five-pointed star, and the quarter turn
        // back aims the first one at row 0.
        const float a = turn + static_cast<float>(i) * 3.14159265f / static_cast<float>(points) - 1.5707963f;
        const float r = i % 2 ? inner : outer;
        corners.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return polygon(std::move(corners));
}

Shape unite(Shape a, Shape b) {
    // The smaller distance wins, so an outline follows the joined silhouette and doesn't cut
    // through the overlap.
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

/// A straight-alpha RGBA picture painted shape by shape.
class Canvas {
public:
    Canvas(int w, int h) : m_w(w), m_h(h), m_px(static_cast<size_t>(w * h * 4), 0.0f) {}

    void fill(const Shape& shape, Rgb c, float alpha = 1.0f, float grow = 0.0f) {
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x) {
                const float d = shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - grow;
                // Gives a one-pixel soft edge: a pixel centre 0.5 px inside is fully covered, one
                // right on the edge half, one 0.5 px outside not at all.
                const float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * alpha;
                if (cover > 0) blend(x, y, c, cover);
            }
    }
    /// The shape with the outline around it.
    void outlined(const Shape& shape, Rgb c) {
        // The grown shape goes first and the fill then hides all but a 3 px ring. Shapes need that
        // margin within the canvas: the sun's points reach 56 + 3 = 59 of the 60 px available.
        fill(shape, kOutline, 1.0f, kStroke);
        fill(shape, c);
    }
    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out(m_px.size());
        for (size_t i = 0; i < m_px.size(); ++i) out[i] = static_cast<uint8_t>(std::lround(std::clamp(m_px[i], 0.0f, 1.0f) * 255));
        return out;
    }
    int width() const { return m_w; }
    int height() const { return m_h; }

private:
    void blend(int x, int y, Rgb c, float a) {
        float* p = &m_px[static_cast<size_t>((y * m_w + x) * 4)];
        // Colours are stored unmultiplied, so they are weighted by alpha and divided by the
        // result. Half coverage over an empty pixel gives alpha 0.5 with the colour unchanged;
        // over an opaque one alpha stays 1 and the colours mix evenly.
        const float outA = a + p[3] * (1 - a);
        if (outA <= 0) return;
        p[0] = (c.r * a + p[0] * p[3] * (1 - a)) / outA;
        p[1] = (c.g * a + p[1] * p[3] * (1 - a)) / outA;
        p[2] = (c.b * a + p[2] * p[3] * (1 - a)) / outA;
        p[3] = outA;
    }

    int m_w, m_h;
    std::vector<float> m_px;
};

Canvas paintSun() {
    Canvas c(120, 120);
    c.outlined(star(60, 60, 56, 40, 12), {1.0f, 0.78f, 0.2f});
    c.outlined(circle(60, 60, 34), {1.0f, 0.9f, 0.35f});
    c.fill(circle(48, 54, 4), kOutline);
    c.fill(circle(72, 54, 4), kOutline);
    c.fill(ellipse(60, 72, 12, 6), kOutline);
    // Covers the upper part of the dark ellipse, leaving a smile that spans rows 74 to 78 in the
    // middle.
    c.fill(ellipse(60, 69, 12, 5), {1.0f, 0.9f, 0.35f});
    return c;
}

Canvas paintBalloon() {
    Canvas c(72, 120);
    c.fill(roundedBox(34, 78, 37, 118, 1.5f), kOutline);
    c.outlined(polygon({{30, 82}, {42, 82}, {36, 74}}), {1, 1, 1});
    c.outlined(ellipse(36, 42, 30, 36), {1, 1, 1});
    c.fill(ellipse(25, 28, 5, 9), {1.0f, 1.0f, 1.0f}, 0.8f);
    return c;
}

Canvas paintStar() {
    Canvas c(72, 72);
    c.outlined(star(36, 38, 32, 15, 5), {1, 1, 1});
    return c;
}

Canvas paintDuck() {
    Canvas c(140, 120);
    const Rgb yellow{1.0f, 0.85f, 0.2f};
    c.outlined(unite(ellipse(70, 82, 56, 32), circle(96, 40, 28)), yellow);
    c.outlined(polygon({{118, 42}, {138, 48}, {118, 56}}), {1.0f, 0.5f, 0.15f});
    c.outlined(ellipse(58, 80, 24, 14), {0.98f, 0.75f, 0.12f});
    c.fill(circle(102, 34, 5), kOutline);
    c.fill(circle(104, 32, 1.6f), {1, 1, 1});
    return c;
}

Canvas paintBall() {
    Canvas c(64, 64);
    c.outlined(circle(32, 32, 27), {1, 1, 1});
    c.fill(ellipse(24, 22, 7, 5), {1, 1, 1}, 0.9f);
    return c;
}

Canvas paintTile() {
    Canvas c(112, 112);
    c.outlined(roundedBox(6, 6, 106, 106, 20), {1, 1, 1});
    c.fill(roundedBox(14, 14, 98, 50, 14), {1, 1, 1}, 0.35f);
    return c;
}

Canvas paintButton(bool down) {
    Canvas c(150, 84);
    // The pressed picture moves its body 6 px down and drops the shadow; the canvas keeps its size
    // so the two can be swapped in place.
    const float y = down ? 6.0f : 0.0f;
    if (!down) c.fill(roundedBox(6, 16, 144, 80, 26), kOutline, 0.35f);
    c.outlined(roundedBox(6, 6 + y, 144, 72 + y, 26), down ? Rgb{0.85f, 0.85f, 0.85f} : Rgb{1, 1, 1});
    c.fill(roundedBox(20, 14 + y, 130, 34 + y, 10), {1, 1, 1}, 0.45f);
    return c;
}

Canvas paintCloud() {
    Canvas c(180, 100);
    c.outlined(unite(unite(circle(60, 58, 30), circle(100, 44, 38)), unite(circle(138, 62, 26), roundedBox(40, 56, 160, 88, 16))),
               {1, 1, 1});
    return c;
}

const std::map<std::string, std::function<Canvas()>>& painters() {
    static const std::map<std::string, std::function<Canvas()>> table = {
        {"demo-sun.png", paintSun},
        {"demo-balloon.png", paintBalloon},
        {"demo-star.png", paintStar},
        {"demo-duck.png", paintDuck},
        {"demo-ball.png", paintBall},
        {"demo-tile.png", paintTile},
        {"demo-button.png", [] { return paintButton(false); }},
        {"demo-button-down.png", [] { return paintButton(true); }},
        {"demo-cloud.png", paintCloud},
    };
    return table;
}

}  // namespace

const std::vector<std::string>& artNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        // Taken from the painter table, so a picture added there is registered as well; the order
        // is the map's sorted one.
        for (const auto& [name, paint] : painters()) out.push_back(name);
        return out;
    }();
    return names;
}

eng::Texture2D* artTexture(const std::string& name) {
    eng::TextureCache& cache = eng::Director::getInstance()->getTextureCache();
    if (eng::Texture2D* known = cache.find(name)) return known;
    auto it = painters().find(name);
    if (it == painters().end()) return nullptr;
    const Canvas canvas = it->second();
    const std::vector<uint8_t> rgba = canvas.bytes();
    return cache.addPixels(name, rgba.data(), canvas.width(), canvas.height());
}

eng::Sprite* artSprite(const std::string& name) { return eng::Sprite::createWithTexture(artTexture(name)); }

void registerArt() {
    for (const std::string& name : artNames()) artTexture(name);
}

}  // namespace demo
