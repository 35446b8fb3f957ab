// The walk keeps each node's world transform and each sprite's quad between frames while
// nothing moved. Whatever changes between two frames (the sprite, its parent, an ancestor,
// its look, its place in the tree), the second frame's quads must be those of a tree drawn
// from scratch: each sprite's corners under its node-to-world transform.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "render/DrawList.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Sprite.h"
#include "support/GameHarness.h"

using eng::AffineTransform;
using eng::DrawList;
using eng::Node;
using eng::Sprite;
using eng::Vec2;

namespace {

struct DrawCacheTest : ::testing::Test {
    test::GameHarness game;
    eng::Texture2D* wide = nullptr;
    eng::Texture2D* tall = nullptr;
    Node* root = nullptr;
    Node* groupA = nullptr;
    Node* groupB = nullptr;
    Sprite* a1 = nullptr;
    Sprite* a2 = nullptr;
    Sprite* b1 = nullptr;

    void SetUp() override {
        std::vector<uint8_t> pixels(64 * 64 * 4, 255);
        eng::TextureCache& cache = eng::Director::getInstance()->getTextureCache();
        wide = cache.addPixels("cache-wide.png", pixels.data(), 40, 20);
        tall = cache.addPixels("cache-tall.png", pixels.data(), 16, 48);
        root = Node::create();
        groupA = Node::create();
        groupB = Node::create();
        root->addChild(groupA);
        root->addChild(groupB);
        groupA->setPosition(100, 200);
        groupA->setRotation(15);
        groupB->setPosition(-30, 40);
        groupB->setScale(1.5f);
        a1 = Sprite::createWithTexture(wide);
        a2 = Sprite::createWithTexture(tall);
        b1 = Sprite::createWithTexture(wide);
        a1->setPosition(10, 20);
        a2->setPosition(-40, 5);
        a2->setRotation(-30);
        b1->setPosition(60, 70);
        groupA->addChild(a1);
        groupA->addChild(a2, 1);
        groupB->addChild(b1);
        root->retain();  // the pool drains between frames of a real game; keep it ours
    }
    void TearDown() override { root->release(); }

    /// What a tree drawn from scratch gives for `sprite`: its corners under the
    /// node-to-world transform computed up the parents, with its flips and look.
    static std::vector<eng::Vertex> expectedQuad(const Sprite* sprite, const AffineTransform& rootToWorld) {
        AffineTransform t = sprite->nodeToWorldTransform().then(rootToWorld);
        const float w = sprite->getContentSize().width, h = sprite->getContentSize().height;
        float u0 = 0, u1 = 1, v0 = 1, v1 = 0;
        if (sprite->isFlipX()) std::swap(u0, u1);
        if (sprite->isFlipY()) std::swap(v0, v1);
        const eng::Color3B c3 = sprite->getColor();
        const eng::Color4B c{c3.r, c3.g, c3.b, sprite->getOpacity()};
        const Vec2 p[4] = {t.apply({0, 0}), t.apply({w, 0}), t.apply({w, h}), t.apply({0, h})};
        return {{p[0].x, p[0].y, u0, v0, c}, {p[1].x, p[1].y, u1, v0, c}, {p[2].x, p[2].y, u1, v1, c}, {p[3].x, p[3].y, u0, v1, c}};
    }

    /// The sprites in draw order, as a fresh walk would draw them.
    std::vector<const Sprite*> drawOrder() const {
        std::vector<const Sprite*> out;
        std::function<void(const Node*)> walk = [&](const Node* n) {
            if (!n->isVisible()) return;
            std::vector<Node*> children = n->getChildren();
            std::stable_sort(children.begin(), children.end(),
                             [](const Node* x, const Node* y) { return x->getZOrder() < y->getZOrder(); });
            for (const Node* c : children) {
                if (auto* s = dynamic_cast<const Sprite*>(c); s && s->getOpacity() > 0 && c->isVisible() && c->getChildren().empty())
                    out.push_back(s);
                else
                    walk(c);
            }
        };
        walk(root);
        return out;
    }

    void expectFreshDrawing(const DrawList& list, const AffineTransform& rootToWorld, const char* what) {
        SCOPED_TRACE(what);
        const std::vector<const Sprite*> sprites = drawOrder();
        ASSERT_EQ(list.quadCount(), sprites.size());
        for (size_t q = 0; q < sprites.size(); ++q) {
            const std::vector<eng::Vertex> want = expectedQuad(sprites[q], rootToWorld);
            for (size_t k = 0; k < 4; ++k) {
                const eng::Vertex& got = list.vertices()[q * 4 + k];
                EXPECT_NEAR(got.x, want[k].x, 1e-3f) << "quad " << q << " corner " << k;
                EXPECT_NEAR(got.y, want[k].y, 1e-3f) << "quad " << q << " corner " << k;
                EXPECT_EQ(got.u, want[k].u) << "quad " << q << " corner " << k;
                EXPECT_EQ(got.v, want[k].v) << "quad " << q << " corner " << k;
                EXPECT_TRUE(got.color == want[k].color) << "quad " << q << " corner " << k;
            }
        }
    }

    DrawList frame(const AffineTransform& rootToWorld = AffineTransform::identity()) {
        DrawList list;
        root->visit(list, rootToWorld);
        return list;
    }
};

TEST_F(DrawCacheTest, EveryChangeBetweenFramesShowsInTheNextFrame) {
    struct Change {
        const char* what;
        std::function<void(DrawCacheTest&)> apply;
    };
    const Change changes[] = {
        {"nothing", [](DrawCacheTest&) {}},
        {"the root moves", [](DrawCacheTest& t) { t.root->setPosition(7, -3); }},
        {"the root turns", [](DrawCacheTest& t) { t.root->setRotation(40); }},
        {"a parent scales", [](DrawCacheTest& t) { t.groupA->setScale(0.5f, 2.0f); }},
        {"a parent's anchor moves", [](DrawCacheTest& t) {
             t.groupA->setContentSize({50, 50});
             t.groupA->setAnchorPoint({1, 1});
         }},
        {"a sprite moves", [](DrawCacheTest& t) { t.a1->setPositionX(33); }},
        {"a sprite turns", [](DrawCacheTest& t) { t.a2->setRotation(90); }},
        {"a sprite's anchor moves", [](DrawCacheTest& t) { t.b1->setAnchorPoint({0, 0}); }},
        {"a sprite takes another picture", [](DrawCacheTest& t) { t.a1->setTexture(t.tall); }},
        {"a sprite's size changes", [](DrawCacheTest& t) { t.b1->setContentSize({5, 90}); }},
        {"a sprite is tinted", [](DrawCacheTest& t) { t.a2->setColor({200, 100, 50}); }},
        {"a sprite fades", [](DrawCacheTest& t) { t.a1->setOpacity(128); }},
        {"a sprite is mirrored", [](DrawCacheTest& t) {
             t.a1->setFlipX(true);
             t.b1->setFlipY(true);
         }},
        {"a sprite changes parent", [](DrawCacheTest& t) {
             t.a1->retain();
             t.a1->removeFromParent();
             t.groupB->addChild(t.a1);
             t.a1->release();
         }},
        {"sprites swap their order", [](DrawCacheTest& t) { t.a2->setZOrder(-1); }},
        {"a parent is hidden", [](DrawCacheTest& t) { t.groupB->setVisible(false); }},
        {"the transform read before the frame", [](DrawCacheTest& t) {
             // A conversion clears the node's own dirty state before the walk sees it.
             t.groupA->setRotation(-20);
             (void)t.groupA->boundingBox();
             (void)t.a1->convertToWorldSpace({1, 1});
         }},
    };
    for (const Change& change : changes) {
        TearDown();
        SetUp();
        frame();
        frame();  // everything is cached now
        change.apply(*this);
        expectFreshDrawing(frame(), AffineTransform::identity(), change.what);
        expectFreshDrawing(frame(), AffineTransform::identity(), change.what);  // and kept
    }
}

TEST_F(DrawCacheTest, AParentMovedWhileHiddenShowsWhereItIsNow) {
    frame();
    groupA->setVisible(false);
    frame();
    groupA->setPosition(-200, 15);
    a1->setRotation(5);
    frame();
    groupA->setVisible(true);
    expectFreshDrawing(frame(), AffineTransform::identity(), "shown again");
}

TEST_F(DrawCacheTest, TheSameTreeUnderAnotherTransformIsDrawnThere) {
    // A tree drawn under a transform of the caller's (not a parent's) is placed anew each
    // time, and a sprite drawn by hand under some other transform is not mistaken for one
    // drawn by its own walk.
    AffineTransform shifted = AffineTransform::identity();
    shifted.tx = 50;
    shifted.ty = -10;
    frame();
    expectFreshDrawing(frame(shifted), shifted, "shifted");
    AffineTransform turned{0, -2, 2, 0, 300, 0};
    expectFreshDrawing(frame(turned), turned, "turned and scaled");
    expectFreshDrawing(frame(), AffineTransform::identity(), "back at identity");

    DrawList byHand;
    a1->draw(byHand, turned);
    ASSERT_EQ(byHand.quadCount(), 1u);
    // `turned` is the sprite's whole node-to-world transform here: its corner (w, 0) lands
    // at (300, -2 w).
    EXPECT_EQ(byHand.vertices()[1].x, 300.0f);
    EXPECT_EQ(byHand.vertices()[1].y, -2.0f * a1->getContentSize().width);
    expectFreshDrawing(frame(), AffineTransform::identity(), "after a draw by hand");
}

}  // namespace
