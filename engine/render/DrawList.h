#pragma once

#include <cstdint>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"

namespace eng {

class Texture2D;

enum class BlendMode : uint8_t {
    Alpha,     // straight alpha: src*a + dst*(1-a)
    Additive,  // src*a + dst
};

/// One corner of a quad in design units (y up), with texture coordinates in 0..1
/// (v = 0 at the top of the image) and a straight-alpha colour.
struct Vertex {
    float x, y;
    float u, v;
    Color4B color;
};

/// A run of quads sharing one texture and blend mode, or a change of the clip rectangle.
struct DrawCommand {
    enum class Kind : uint8_t { Quads, PushClip, PopClip };
    Kind kind = Kind::Quads;
    BlendMode blend = BlendMode::Alpha;
    const Texture2D* texture = nullptr;  // nullptr draws flat colour
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
    Rect clip;  // PushClip: design-space rectangle, intersected with the enclosing clip
};

/// Everything one frame draws, in draw order. Consecutive quads with the same texture and
/// blend mode share one command, so a back-end issues one call per texture change.
/// Storage is kept between frames: a steady frame allocates nothing.
class DrawList {
public:
    void clear() {
        m_vertices.clear();
        m_commands.clear();
    }

    /// Appends a quad given as bottom-left, bottom-right, top-right, top-left corners.
    void addQuad(const Texture2D* texture, BlendMode blend, const Vertex corners[4]);
    void pushClip(const Rect& designRect);
    void popClip();

    const std::vector<Vertex>& vertices() const { return m_vertices; }  // 4 per quad
    const std::vector<DrawCommand>& commands() const { return m_commands; }
    size_t quadCount() const { return m_vertices.size() / 4; }

private:
    std::vector<Vertex> m_vertices;
    std::vector<DrawCommand> m_commands;
};

}  // namespace eng
