// Bounding boxes and space conversions under nested rotation and scale, for sprites
// (anchored at their centre) and layers (placed by their corner, pivoting on the anchor).
#include <gtest/gtest.h>

#include "scene/Layer.h"
#include "scene/Node.h"
#include "support/GameHarness.h"

using eng::Layer;
using eng::Node;
using eng::Rect;
using eng::Vec2;

namespace {

void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3f);
    EXPECT_NEAR(r.origin.y, y, 1e-3f);
    EXPECT_NEAR(r.size.width, w, 1e-3f);
    EXPECT_NEAR(r.size.height, h, 1e-3f);
}

struct TransformTest : ::testing::Test {
    test::GameHarness game;
};

TEST_F(TransformTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    Node* n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 300);
    expectRect(n->boundingBox(), 150, 275, 100, 50);
    n->setScale(2.0f);
    expectRect(n->boundingBox(), 100, 250, 200, 100);
    n->setScale(1.0f);
    n->setRotation(90);
    expectRect(n->boundingBox(), 175, 250, 50, 100);
    n->setScale(0.0f);
    expectRect(n->boundingBox(), 200, 300, 0, 0);
    n->setScale(1.0f);
    n->setRotation(0);
    n->setVisible(false);
    expectRect(n->boundingBox(), 150, 275, 100, 50);
}

TEST_F(TransformTest, RotationIsClockwise) {
    Node* n = Node::create();
    n->setRotation(90);
    // The node's +x axis points down the screen after a clockwise quarter turn.
    expectNear(n->convertToWorldSpace({10, 0}), {0, -10});
}

TEST_F(TransformTest, NestedConversionsRoundTrip) {
    Node* outer = Node::create();
    outer->setPosition(300, 400);
    outer->setRotation(30);
    outer->setScale(1.5f, 0.5f);
    Node* inner = Node::create();
    inner->setContentSize({40, 40});
    inner->setAnchorPoint({0.25f, 0.75f});
    inner->setPosition(20, -10);
    inner->setRotation(-75);
    inner->setScale(2.0f);
    outer->addChild(inner);

    for (Vec2 p : {Vec2(0, 0), Vec2(13, -7), Vec2(40, 40)}) {
        const Vec2 world = inner->convertToWorldSpace(p);
        expectNear(inner->convertToNodeSpace(world), p);
    }
    // The anchor point lands exactly at the position in the parent's space.
    const Vec2 anchorInParent = inner->nodeToParentTransform().apply(inner->getAnchorPointInPoints());
    expectNear(anchorInParent, {20, -10});
    expectNear(inner->convertToWorldSpace(inner->getAnchorPointInPoints()), outer->convertToWorldSpace({20, -10}));
}

TEST_F(TransformTest, LayerIsPlacedByItsCornerAndScalesAboutItsAnchor) {
    Layer* layer = Layer::create();
    ASSERT_EQ(layer->getContentSize(), eng::Size(768, 1024));
    layer->setPosition(10, 20);
    expectRect(layer->boundingBox(), 10, 20, 768, 1024);
    // A squeeze about the top centre keeps the top edge where it was.
    layer->setPosition(0, 0);
    layer->setAnchorPoint({0.5f, 1.0f});
    layer->setScaleY(0.5f);
    expectRect(layer->boundingBox(), 0, 512, 768, 512);
    expectNear(layer->convertToWorldSpace({384, 1024}), {384, 1024});
}

TEST_F(TransformTest, BoundingBoxIsInTheParentsSpaceOnly) {
    Node* parent = Node::create();
    parent->setPosition(1000, 1000);
    parent->setScale(3.0f);
    Node* child = Node::create();
    child->setContentSize({10, 10});
    child->setPosition(5, 5);
    parent->addChild(child);
    expectRect(child->boundingBox(), 5, 5, 10, 10);
}

}  // namespace
