/*
 * Builds one random scene twice, as an engine node tree and as flat arrays, so that the engine's
 * drawing can be set against a plain loop over the same data. The constructor creates both side by
 * side, runs the scene for one zero-length frame and then reads the sorted tree to fix the flat
 * draw order. After that flatFrame needs only the arrays: it advances spins and tints, works out
 * node transforms and emits quads. sameDrawing compares two finished lists. Both sides must get
 * the same values, so a change to one usually needs its match in the other.
 */
#include "support/BenchScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>

#include "render/TextureCache.h"
#include "scene/Action.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

namespace bench {
namespace {

/// Turns its node at a fixed speed, for ever (what a RepeatForever(RotateBy) does).
class Spin : public eng::Action {
public:
    explicit Spin(float degreesPerSecond) : m_speed(degreesPerSecond) {}
    // Adds to the current angle rather than computing it from a start value, the same arithmetic
    // flatFrame uses, so both sides gather rounding in the same way.
    void step(float dt) override { m_target->setRotation(m_target->getRotation() + m_speed * dt); }
    bool isDone() const override { return false; }
    eng::Action* clone() const override { return new Spin(m_speed); }

private:
    float m_speed;
};

// Shared by the engine's scheduled callback and the flat timers, which keeps the period and
// colours of both equal.
constexpr float kTintPeriod = 0.1f;
const eng::Color3B kTintA{255, 255, 255}, kTintB{255, 200, 160};

}  // namespace

std::vector<eng::Texture2D*> benchTextures() {
    const int sizes[4][2] = {{64, 64}, {48, 48}, {40, 56}, {80, 40}};
    const uint8_t colours[4][3] = {{240, 90, 90}, {90, 200, 120}, {90, 140, 240}, {240, 200, 70}};
    std::vector<eng::Texture2D*> out;
    eng::TextureCache& cache = eng::Director::getInstance()->getTextureCache();
    for (int t = 0; t < 4; ++t) {
        const int w = sizes[t][0], h = sizes[t][1];
        std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Maps pixel centres to the range -1 to 1: with a width of 64, x = 0 gives about
                // -0.984 and x = 63 about 0.984.
                const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2 - 1;
                const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2 - 1;
                // Alpha is full out to 11/12 of the radius, then falls to zero at the rim; at
                // distance 0.95 it is about 0.6. Corners lie beyond 1 and clamp to clear. Sizes
                // that are not square give an ellipse.
                const float edge = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 12.0f, 0.0f, 1.0f);
                uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
                p[0] = colours[t][0];
                p[1] = colours[t][1];
                p[2] = colours[t][2];
                p[3] = static_cast<uint8_t>(edge * 255);
            }
        out.push_back(cache.addPixels("bench-texture-" + std::to_string(t), rgba.data(), w, h));
    }
    return out;
}

BenchScene::BenchScene(int spriteCount, uint32_t seed) {
    // All random values come from this one generator, so adding, removing or moving a draw changes
    // everything built after it, even with the same seed.
    std::mt19937 rng(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

    eng::Director* director = eng::Director::getInstance();
    const std::vector<eng::Texture2D*> textures = benchTextures();
    eng::Scene* scene = eng::Scene::create();
    eng::Layer* layer = eng::Layer::create();
    scene->addChild(layer);

    // Groups of 50 and sub-groups of 10, each placed, turned and scaled a little.
    struct Built {
        eng::Node* node;
        int flat;
    };
    std::vector<Built> subgroups;
    // Creates an engine node and its flat twin, and returns the node with the twin's index. A
    // parent is always stored before its children, which flatFrame's single forward pass relies
    // on.
    auto makeNode = [&](eng::Node* parent, int parentFlat, int z) {
        eng::Node* node = eng::Node::create();
        node->setPosition(uniform(-60, 60), uniform(-60, 60));
        node->setRotation(uniform(-10, 10));
        node->setScale(uniform(0.9f, 1.1f));
        parent->addChild(node, z);
        // Read after the setters above, so the flat copy holds the final placement.
        m_nodes.push_back({parentFlat, node->nodeToParentTransform()});
        return Built{node, static_cast<int>(m_nodes.size()) - 1};
    };
    // Rounds up so that a part-filled sub-group still exists: 95 sprites need 10, and none need 0.
    const int subgroupCount = (spriteCount + 9) / 10;
    std::vector<Built> groups;
    for (int s = 0; s < subgroupCount; ++s) {
        // Every fifth sub-group opens a new group under the layer. Parent -1 marks a root, so the
        // layer's own transform plays no part in the flat result.
        if (s % 5 == 0) groups.push_back(makeNode(layer, -1, pick(-1, 1)));
        subgroups.push_back(makeNode(groups.back().node, groups.back().flat, pick(-2, 2)));
    }

    for (int i = 0; i < spriteCount; ++i) {
        const Built& home = subgroups[static_cast<size_t>(i / 10)];
        // Mostly one texture per sub-group, some mixed in, so batches break as in a real scene.
        const int texture = pick(0, 9) < 8 ? (i / 10) % 4 : pick(0, 3);
        eng::Sprite* sprite = eng::Sprite::createWithTexture(textures[static_cast<size_t>(texture)]);
        FlatSprite flat{};
        flat.parent = home.flat;
        flat.position = {uniform(0, 768), uniform(0, 1024)};
        // About three sprites in ten start turned; the rest keep exactly zero, which lets
        // localTransform skip the sine and cosine.
        flat.rotation = pick(0, 9) < 3 ? uniform(0, 360) : 0.0f;
        flat.scale = uniform(0.6f, 1.4f);
        // Only the first sprite of each sub-group spins.
        flat.spin = i % 10 == 0 ? uniform(-180, 180) : 0.0f;
        flat.width = static_cast<float>(textures[static_cast<size_t>(texture)]->width());
        flat.height = static_cast<float>(textures[static_cast<size_t>(texture)]->height());
        flat.texture = textures[static_cast<size_t>(texture)];
        flat.color = {255, 255, 255, 255};
        sprite->setPosition(flat.position);
        sprite->setRotation(flat.rotation);
        sprite->setScale(flat.scale);
        home.node->addChild(sprite, pick(-1, 1));
        // Needs position, rotation, scale and size filled in already; it is recomputed later only
        // for spinning sprites.
        flat.local = localTransform(flat);
        m_sprites.push_back(flat);
        if (flat.spin != 0) {
            auto* spin = new Spin(flat.spin);
            sprite->runAction(spin);
            // Drops the reference held here since new; spin must not be used after this.
            spin->release();
            m_spinning.push_back(i);
        }
    }

    // One timer per group re-tints its first sprite every 0.1 s.
    for (size_t g = 0; g < groups.size(); ++g) {
        eng::Sprite* target = nullptr;
        // The group's first sub-group's first sprite.
        eng::Node* firstSub = subgroups[g * 5].node;
        for (eng::Node* child : firstSub->getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(child); s && !target) target = s;
        if (!target) continue;
        // Which flat sprite is it? The one whose position matches.
        int flatIndex = -1;
        // Looks only at the group's first sub-group: group 2 covers sprites 100 to 109. The upper
        // limit is cut for a short last group, so 55 sprites make group 1 stop at 54. If nothing
        // matches, the index stays -1 and flatFrame skips the recolouring.
        for (int i = static_cast<int>(g) * 50; i < std::min(spriteCount, static_cast<int>(g) * 50 + 10); ++i)
            if (m_sprites[static_cast<size_t>(i)].position == target->getPosition()) flatIndex = i;
        // Held by shared pointer so that copies of the callback flip one flag. It starts false,
        // like the flat timer's, so the first firing gives kTintB on both sides.
        auto on = std::make_shared<bool>(false);
        groups[g].node->schedule("tint", kTintPeriod, [target, on](float) {
            *on = !*on;
            target->setColor(*on ? kTintB : kTintA);
        });
        m_timers.push_back({flatIndex, 0.0f, false});
    }

    director->runWithScene(scene);
    // The zero step makes Spin add nothing, so the flat angles still match when the draw order is
    // read.
    director->mainLoop(0);  // enters the scene and sorts every child list

    // The flat loop draws in the order the engine's sorted tree gives (nothing is
    // reordered while the benchmark runs).
    std::vector<const eng::Sprite*> engineSprites;
    // Goes depth first through the children in stored order. A sprite is taken as a leaf, and
    // plain nodes are only passed through.
    std::function<void(const eng::Node*)> walk = [&](const eng::Node* n) {
        const auto& children = n->getChildren();
        for (const eng::Node* c : children) {
            if (auto* s = dynamic_cast<const eng::Sprite*>(c)) {
                engineSprites.push_back(s);
            } else {
                walk(c);
            }
        }
    };
    walk(layer);
    // Each engine sprite is matched to its flat twin by parent node and position.
    m_drawOrder.clear();
    std::vector<bool> used(m_sprites.size(), false);
    for (const eng::Sprite* s : engineSprites) {
        for (size_t i = 0; i < m_sprites.size(); ++i) {
            // Exact comparison works because both values were handed to the sprite unchanged. The
            // used flags keep two sprites with equal position and texture from claiming the same
            // entry.
            if (!used[i] && m_sprites[i].position == s->getPosition() &&
                m_sprites[i].texture == s->getTexture()) {
                used[i] = true;
                m_drawOrder.push_back(static_cast<int>(i));
                break;
            }
        }
    }
    m_world.resize(m_nodes.size());
}

// Builds the sprite's transform about its centre; positive angles turn clockwise with y up. A 64
// by 64 sprite at (100, 100), scale 1, turned 90 degrees has b = -1 and c = 1, giving tx = 68 and
// ty = 132, so its centre (32, 32) lands on (100, 100) again.
eng::AffineTransform BenchScene::localTransform(const FlatSprite& s) {
    float cosR = 1.0f, sinR = 0.0f;
    if (s.rotation != 0.0f) {
        const float rad = eng::degreesToRadians(s.rotation);
        cosR = std::cos(rad);
        sinR = std::sin(rad);
    }
    eng::AffineTransform t;
    t.a = cosR * s.scale;
    t.b = -sinR * s.scale;
    t.c = sinR * s.scale;
    t.d = cosR * s.scale;
    const float ax = s.width * 0.5f, ay = s.height * 0.5f;
    t.tx = s.position.x - (t.a * ax + t.c * ay);
    t.ty = s.position.y - (t.b * ax + t.d * ay);
    return t;
}

void BenchScene::flatFrame(eng::DrawList& out, bool animate) {
    if (animate) {
        for (int i : m_spinning) {
            FlatSprite& s = m_sprites[static_cast<size_t>(i)];
            s.rotation = s.rotation + s.spin * kFrame;
            // The cached transform must follow each change of angle, or the sprite would be drawn
            // at its old one.
            s.local = localTransform(s);
        }
        for (FlatTimer& t : m_timers) {
            t.elapsed += kFrame;
            if (t.elapsed >= kTintPeriod) {
                // Keeps the remainder instead of resetting to zero, so late firings do not add up
                // to drift: 0.11 leaves 0.01.
                t.elapsed -= kTintPeriod;
                t.on = !t.on;
                if (t.sprite >= 0) {
                    const eng::Color3B c = t.on ? kTintB : kTintA;
                    m_sprites[static_cast<size_t>(t.sprite)].color = {c.r, c.g, c.b, 255};
                }
            }
        }
    }
    for (size_t n = 0; n < m_nodes.size(); ++n) {
        const FlatNode& node = m_nodes[n];
        // The local transform applies first, then the parent's world transform, which must already
        // belong to this frame. A parent placed after its child would supply last frame's value.
        m_world[n] = node.parent < 0 ? node.local : node.local.then(m_world[static_cast<size_t>(node.parent)]);
    }
    out.clear();
    for (int index : m_drawOrder) {
        const FlatSprite& s = m_sprites[static_cast<size_t>(index)];
        // No root check is needed, as every sprite's parent is a sub-group with a valid index.
        const eng::AffineTransform t = s.local.then(m_world[static_cast<size_t>(s.parent)]);
        const float w = s.width, h = s.height;
        // Corners run (0, 0), (w, 0), (w, h), (0, h), with zero terms left out. Texture v is 1
        // along the local y = 0 edge and 0 along y = h.
        const eng::Vertex v[4] = {
            {t.tx, t.ty, 0, 1, s.color},
            {t.a * w + t.tx, t.b * w + t.ty, 1, 1, s.color},
            {t.a * w + t.c * h + t.tx, t.b * w + t.d * h + t.ty, 1, 0, s.color},
            {t.c * h + t.tx, t.d * h + t.ty, 0, 0, s.color},
        };
        out.addQuad(s.texture, eng::BlendMode::Alpha, v);
    }
}

bool BenchScene::sameDrawing(const eng::DrawList& a, const eng::DrawList& b, std::string& why) {
    // Must come first: equal counts are what let the loops below index both lists together.
    if (a.quadCount() != b.quadCount() || a.commands().size() != b.commands().size()) {
        why = "quads " + std::to_string(a.quadCount()) + " vs " + std::to_string(b.quadCount()) + ", commands " +
              std::to_string(a.commands().size()) + " vs " + std::to_string(b.commands().size());
        return false;
    }
    for (size_t i = 0; i < a.vertices().size(); ++i) {
        const eng::Vertex &p = a.vertices()[i], &q = b.vertices()[i];
        // Positions may differ by 0.01, since the two sides can round differently; texture
        // coordinates and colours must be equal.
        if (std::fabs(p.x - q.x) > 1e-2f || std::fabs(p.y - q.y) > 1e-2f || p.u != q.u || p.v != q.v || !(p.color == q.color)) {
            char text[160];
            // Prints positions only, so a pair that looks equal in the message points to a
            // difference in texture coordinates or colour.
            std::snprintf(text, sizeof text, "vertex %zu: (%g, %g) vs (%g, %g)", i, p.x, p.y, q.x, q.y);
            why = text;
            return false;
        }
    }
    for (size_t i = 0; i < a.commands().size(); ++i)
        if (a.commands()[i].texture != b.commands()[i].texture || a.commands()[i].quadCount != b.commands()[i].quadCount) {
            why = "command " + std::to_string(i) + " differs";
            return false;
        }
    return true;
}

}  // namespace bench
