// The horizontal scroll view through real touches: a drag moves the content along x only
// and keeps the y offset it was given, the strip settles back inside its bounds, it claims
// without swallowing, ignores touches while hidden or switched off, clips what it draws,
// and a menu inside it is hit through the offset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/DrawList.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"
#include "support/GameHarness.h"
#include "support/TestImages.h"
#include "support/TouchCountingLayer.h"
#include "ui/Ui.h"

using namespace eng;

namespace {

using RecordingLayer = test::TouchCountingLayer;

/// A strip like the game's tool strips: at (120, 120), 520 x 100 on screen, 1500 wide,
/// content lowered by 440.
struct ScrollViewTest : ::testing::Test {
    test::GameHarness game;
    test::TestImages images;
    RecordingLayer* layer = nullptr;
    ScrollView* strip = nullptr;
    std::vector<std::string> fired;

    void SetUp() override {
        images.addPng("tool.png", 100, 50);
        images.useAsContent();
        Scene* scene = Scene::create();
        layer = RecordingLayer::make();
        scene->addChild(layer);
        strip = ScrollView::create({520, 100});
        strip->setPosition(120, 120);
        strip->setContentSize({1500, 100});
        strip->setContentOffset({0, -440});
        layer->addChild(strip);
        game.runScene(scene);
    }
    Vec2 offset() const { return strip->getContentOffset(); }
    MenuItemImage* tool(const std::string& name, Vec2 at) {
        auto* item = MenuItemImage::create("tool.png", "", [this, name](MenuItem*) { fired.push_back(name); });
        item->setPosition(at);
        return item;
    }
};

TEST_F(ScrollViewTest, ADragMovesTheContentAlongXOnlyAndKeepsItsYOffset) {
    EXPECT_EQ(offset(), Vec2(0, -440));
    game.touchDown({400, 170});
    game.touchMove({350, 180});
    game.touchMove({300, 210});
    EXPECT_TRUE(strip->isDragging());
    EXPECT_EQ(offset(), Vec2(-100, -440));
    game.advance(0.5f);  // the finger rests before lifting: no glide
    game.touchUp({300, 210});
    game.advance(1.0f);
    EXPECT_EQ(offset(), Vec2(-100, -440));
    EXPECT_FALSE(strip->isDragging());
}

TEST_F(ScrollViewTest, AFlickGlidesOnAndStaysInsideTheBounds) {
    game.drag({600, 170}, {200, 170}, 0.1f);
    const float released = offset().x;
    EXPECT_LT(released, -300);
    game.advance(3.0f);
    EXPECT_LT(offset().x, released);        // it glided on
    EXPECT_GE(offset().x, -980);            // 1500 wide in a 520 view
    EXPECT_EQ(offset().y, -440);
    EXPECT_EQ(strip->minOffsetX(), -980);

    // Flung hard past the end it settles exactly on it.
    for (int i = 0; i < 4; ++i) game.drag({600, 170}, {150, 170}, 0.05f);
    game.advance(3.0f);
    EXPECT_EQ(offset(), Vec2(-980, -440));
}

TEST_F(ScrollViewTest, DraggedPastTheStartItSettlesBack) {
    game.touchDown({200, 170});
    game.touchMove({350, 170});
    EXPECT_EQ(offset().x, 150);
    game.advance(0.5f);
    game.touchUp({350, 170});
    game.advance(ScrollView::kAnimationSeconds / 2);
    EXPECT_GT(offset().x, 0);
    EXPECT_LT(offset().x, 150);
    game.advance(1.0f);
    EXPECT_EQ(offset(), Vec2(0, -440));
}

TEST_F(ScrollViewTest, ItClaimsWithoutSwallowing) {
    game.drag({400, 170}, {300, 170}, 0.1f);
    EXPECT_EQ(layer->began, 1);
    EXPECT_GT(layer->moved, 0);
    EXPECT_LT(offset().x, 0);
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewDoNotScroll) {
    game.drag({400, 300}, {100, 300}, 0.1f);  // above the strip
    game.drag({700, 170}, {300, 170}, 0.1f);  // right of it
    game.advance(1.0f);
    EXPECT_EQ(offset(), Vec2(0, -440));
}

TEST_F(ScrollViewTest, HiddenOrSwitchedOffItIgnoresTouches) {
    strip->setVisible(false);
    game.drag({400, 170}, {300, 170}, 0.1f);
    EXPECT_EQ(offset(), Vec2(0, -440));
    strip->setVisible(true);

    layer->setVisible(false);  // an invisible ancestor
    game.drag({400, 170}, {300, 170}, 0.1f);
    EXPECT_EQ(offset(), Vec2(0, -440));
    layer->setVisible(true);

    strip->setTouchEnabled(false);
    EXPECT_FALSE(strip->isTouchEnabled());
    game.drag({400, 170}, {300, 170}, 0.1f);
    EXPECT_EQ(offset(), Vec2(0, -440));

    strip->setTouchEnabled(true);
    game.touchDown({400, 170});
    game.touchMove({380, 170});
    EXPECT_EQ(offset().x, -20);
    // Switched off mid-drag (the dress-up does this when a tool leaves the strip): the
    // strip stops following the finger.
    strip->setTouchEnabled(false);
    game.touchMove({300, 170});
    game.touchUp({300, 170});
    game.advance(1.0f);
    EXPECT_EQ(offset(), Vec2(-20, -440));

    // Hidden mid-drag: it stops following too.
    strip->setTouchEnabled(true);
    game.touchDown({400, 170});
    game.touchMove({390, 170});
    strip->setVisible(false);
    game.touchMove({300, 170});
    game.touchUp({300, 170});
    EXPECT_EQ(offset(), Vec2(-30, -440));
}

TEST_F(ScrollViewTest, AnimatedOffsetsRunAsAnActionAndKeepY) {
    strip->setContentOffset({-300, -440}, true);
    EXPECT_EQ(strip->getContainer()->numberOfRunningActions(), 1);
    game.advance(ScrollView::kAnimationSeconds / 2);
    EXPECT_LT(offset().x, 0);
    EXPECT_GT(offset().x, -300);
    EXPECT_EQ(offset().y, -440);
    game.advance(ScrollView::kAnimationSeconds);
    EXPECT_EQ(offset(), Vec2(-300, -440));

    strip->setContentOffsetInDuration({-500, -440}, 1.0f);
    game.advance(0.5f);
    strip->setContentOffset({-50, -440});  // a direct set cancels the animation
    game.advance(1.0f);
    EXPECT_EQ(offset(), Vec2(-50, -440));
}

TEST_F(ScrollViewTest, AMenuInsideIsHitThroughTheOffset) {
    Menu* menu = Menu::create({tool("a", {0, 0}), tool("b", {200, 0})});
    menu->setPosition(500, 475);
    strip->addChild(menu, 4);
    EXPECT_EQ(menu->getParent(), strip->getContainer());
    strip->setContentOffset({-300, -440});
    // The menu's origin is at (120 - 300 + 500, 120 - 440 + 475) = (320, 155) on screen.
    game.tap({320, 155});
    game.tap({525, 170});
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b"}));
    game.tap({620, 155});  // where "a" would be without the offset: only "b"'s gap
    EXPECT_EQ(fired.size(), 2u);

    // After a drag the items are where the finger left them.
    game.touchDown({400, 190});
    game.touchMove({300, 190});
    game.advance(0.5f);
    game.touchUp({300, 190});
    game.tap({220, 155});
    EXPECT_EQ(fired.back(), "a");
}

TEST_F(ScrollViewTest, ItClipsWhatItDrawsToTheView) {
    strip->addChild(Sprite::create("tool.png"));
    Director::getInstance()->buildDrawList();
    const auto& commands = Director::getInstance()->lastDrawList().commands();
    ASSERT_GE(commands.size(), 3u);
    size_t push = commands.size(), quads = 0, pop = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].kind == DrawCommand::Kind::PushClip) push = i;
        if (commands[i].kind == DrawCommand::Kind::Quads && i > push) quads = i;
        if (commands[i].kind == DrawCommand::Kind::PopClip) pop = i;
    }
    ASSERT_LT(push, commands.size());
    EXPECT_EQ(commands[push].clip, Rect(120, 120, 520, 100));
    EXPECT_GT(quads, push);
    EXPECT_GT(pop, quads);

    strip->setClippingToBounds(false);
    Director::getInstance()->buildDrawList();
    for (const DrawCommand& c : Director::getInstance()->lastDrawList().commands())
        EXPECT_NE(c.kind, DrawCommand::Kind::PushClip);
}

TEST_F(ScrollViewTest, ChildrenLeaveThroughTheStripToo) {
    Node* child = Node::create();
    strip->addChild(child);
    EXPECT_EQ(child->getParent(), strip->getContainer());
    strip->removeChild(child);
    EXPECT_EQ(strip->getContainer()->getChildrenCount(), 0u);
}

}  // namespace
