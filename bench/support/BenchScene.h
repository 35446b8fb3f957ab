#pragma once
// The benchmark scene: N sprites in nested nodes (layer, groups of 50, sub-groups of 10),
// mixed z-orders at every level, four textures, every tenth sprite turning through an
// action, and a repeating timer per group that re-tints a sprite. Beside it, the same
// sprites as flat arrays and a hand-written loop that builds the very same vertices from
// them: the limit the engine is measured against.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"
#include "render/DrawList.h"

namespace eng {
class Sprite;
class Texture2D;
}  // namespace eng

namespace bench {

constexpr float kFrame = 1.0f / 60.0f;
constexpr eng::Size kDesign{768, 1024};

class BenchScene {
public:
    /// Builds the scene with the director's current renderer and runs it (one frame, so it
    /// has entered). The director must be fresh.
    explicit BenchScene(int sprites, uint32_t seed = 7);

    int spriteCount() const { return static_cast<int>(m_sprites.size()); }
    int spinningCount() const { return static_cast<int>(m_spinning.size()); }
    int timerCount() const { return static_cast<int>(m_timers.size()); }

    /// The hand-written frame: turns the spinning sprites, runs the timers, and builds the
    /// vertices into `out` (cleared first). With `animate` false it only builds.
    void flatFrame(eng::DrawList& out, bool animate = true);

    /// Compares two draw lists quad by quad; false with `why` at the first difference.
    static bool sameDrawing(const eng::DrawList& a, const eng::DrawList& b, std::string& why);

private:
    struct FlatNode {
        int parent;  // -1: the layer (the design space)
        eng::AffineTransform local;
    };
    struct FlatSprite {
        int parent;
        eng::Vec2 position;
        float rotation, scale, spin;
        float width, height;
        const eng::Texture2D* texture;
        eng::Color4B color;
        eng::AffineTransform local;
    };
    struct FlatTimer {
        int sprite;
        float elapsed;
        bool on;
    };
    static eng::AffineTransform localTransform(const FlatSprite& s);

    std::vector<FlatNode> m_nodes;      // parents before children
    std::vector<FlatSprite> m_sprites;
    std::vector<int> m_drawOrder;       // sprite indices in draw order
    std::vector<int> m_spinning;
    std::vector<FlatTimer> m_timers;
    std::vector<eng::AffineTransform> m_world;  // scratch, per node
};

/// Four textures made through the director's renderer: round, soft-edged pictures of
/// 64 x 64, 48 x 48, 40 x 56 and 80 x 40 pixels.
std::vector<eng::Texture2D*> benchTextures();

}  // namespace bench
