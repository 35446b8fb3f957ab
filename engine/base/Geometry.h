#pragma once
// Plain value types for 2-D geometry: points, sizes, rectangles and affine transforms.
// Design units, y up, angles in degrees where a node's rotation is clockwise-positive.

#include <cmath>

namespace eng {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    constexpr float minX() const { return origin.x; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }

    /// Inclusive on all four edges, so a zero-size rectangle contains its own origin.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    /// True when the two rectangles overlap or touch; a zero-size rectangle inside
    /// (or on the edge of) the other counts as intersecting.
    constexpr bool intersectsRect(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// Affine map  x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    /// The transform that applies `*this` first, then `outer`.
    constexpr AffineTransform then(const AffineTransform& outer) const {
        const AffineTransform& t = *this;
        const AffineTransform& o = outer;
        return {t.a * o.a + t.b * o.c, t.a * o.b + t.b * o.d,
                t.c * o.a + t.d * o.c, t.c * o.b + t.d * o.d,
                t.tx * o.a + t.ty * o.c + o.tx, t.tx * o.b + t.ty * o.d + o.ty};
    }

    AffineTransform inverted() const {
        const float det = a * d - b * c;
        if (det == 0.0f) return {0, 0, 0, 0, 0, 0};
        const float inv = 1.0f / det;
        return {d * inv, -b * inv, -c * inv, a * inv,
                (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }

    /// Axis-aligned bounds of `r` after the transform.
    Rect applyToRect(const Rect& r) const;
};

inline float degreesToRadians(float deg) { return deg * 0.017453292519943295f; }
inline float radiansToDegrees(float rad) { return rad * 57.29577951308232f; }

}  // namespace eng
