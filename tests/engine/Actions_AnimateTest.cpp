// Frame animations on sprites: frames by name at their delays, content size following each
// image, ending on the last frame however large the step, the optional restore, and the
// failure cases (a missing frame, a target that is not a sprite).
#include <gtest/gtest.h>

#include "actions/Actions.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "support/GameHarness.h"
#include "support/TestImages.h"

using namespace eng;

namespace {

// Gives each test a running scene holding one sprite that shows a 2x2 image, then lets an Animate
// change it. Most tests run the action on a node and move the game's clock, while one steps the
// action by hand. The results are read from the sprite's image name and content size; the four
// images all differ in size, so a size left over from another frame shows up.
struct AnimateTest : ::testing::Test {
    test::GameHarness game;
    test::TestImages images;  // red 8x4, green 16x16, blue 32x8
    Scene* scene = nullptr;
    Sprite* sprite = nullptr;

    void SetUp() override {
        images.addPng("start.png", 2, 2);
        images.useAsContent();
        scene = Scene::create();
        sprite = Sprite::create("start.png");
        scene->addChild(sprite);
        game.runScene(scene);
    }
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndEndsOnTheLast) {
    auto* animate = Animate::create({"red.png", "green.png", "blue.png"}, 0.1f);
    EXPECT_NEAR(animate->getDuration(), 0.3, 1e-6);
    sprite->runAction(animate);
    // Half a delay first, then whole delays: the looks fall at 0.05, 0.15 and 0.25 s, mid-frame,
    // where rounding in the clock cannot tip them into a neighbour.
    game.advance(0.05f);
    EXPECT_EQ(sprite->imageName(), "red.png");
    EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
    game.advance(0.1f);
    EXPECT_EQ(sprite->imageName(), "green.png");
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    game.advance(0.1f);
    EXPECT_EQ(sprite->imageName(), "blue.png");
    game.advance(1.0f);
    EXPECT_EQ(sprite->imageName(), "blue.png");
    EXPECT_EQ(sprite->getContentSize(), Size(32, 8));
    EXPECT_EQ(sprite->numberOfRunningActions(), 0);
}

TEST_F(AnimateTest, ABigStepLandsOnTheLastFrame) {
    auto* animate = Animate::create({"blue.png", "green.png", "red.png"}, 0.2f);
    animate->startWithTarget(sprite);
    // One 60 s step against 3 x 0.2 = 0.6 s of animation: the frames between are passed over and
    // the last must still be applied.
    animate->step(60.0f);
    EXPECT_TRUE(animate->isDone());
    EXPECT_EQ(sprite->imageName(), "red.png");
    EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
    animate->stop();
    EXPECT_EQ(sprite->imageName(), "red.png");  // no restore unless asked
}

TEST_F(AnimateTest, RestoringPutsTheFormerImageBack) {
    sprite->runAction(Animate::create({"red.png", "green.png"}, 0.1f, true));
    // Exactly one delay in, the second frame already shows; at 0.2 s the action ends and the
    // restore replaces green.png.
    game.advance(0.1f);
    EXPECT_EQ(sprite->imageName(), "green.png");
    game.advance(0.1f);
    EXPECT_EQ(sprite->imageName(), "start.png");
    EXPECT_EQ(sprite->getContentSize(), Size(2, 2));

    // Stopped early, too.
    sprite->runAction(Animate::create({"blue.png", "green.png"}, 0.5f, true));
    // Only 0.1 s of a 1 s animation has run, so the stop below interrupts the first frame and the
    // restore cannot come from a normal ending.
    game.advance(0.1f);
    EXPECT_EQ(sprite->imageName(), "blue.png");
    sprite->stopAllActions();
    EXPECT_EQ(sprite->imageName(), "start.png");
}

TEST_F(AnimateTest, RepeatedForeverItCyclesThroughTheFrames) {
    sprite->runAction(RepeatForever::create(Animate::create({"red.png", "green.png"}, 0.25f)));
    game.advance(0.1f);
    EXPECT_EQ(sprite->imageName(), "red.png");
    game.advance(0.25f);
    EXPECT_EQ(sprite->imageName(), "green.png");
    // Now at 0.6 s in all; a cycle lasts 2 x 0.25 = 0.5 s, so this is 0.1 s into the second round,
    // on red.png again.
    game.advance(0.25f);
    EXPECT_EQ(sprite->imageName(), "red.png");
}

TEST_F(AnimateTest, AMissingFrameIsLoggedAndTheAnimationGoesOn) {
    sprite->runAction(Animate::create({"red.png", "nothing here.png", "green.png"}, 0.1f));
    game.advance(0.3f);
    EXPECT_TRUE(game.logged("nothing here.png"));
    EXPECT_EQ(sprite->imageName(), "green.png");
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
}

TEST_F(AnimateTest, ANodeThatIsNotASpriteIsLeftAlone) {
    Node* plain = Node::create();
    scene->addChild(plain);
    plain->runAction(Animate::create({"red.png"}, 0.1f));
    game.advance(0.2f);
    EXPECT_TRUE(game.logged("Animate: the target is not a sprite"));
    // The size stays zero instead of taking red.png's 8x4, and the action still finishes and
    // leaves the node.
    EXPECT_EQ(plain->getContentSize(), Size(0, 0));
    EXPECT_EQ(plain->numberOfRunningActions(), 0);
}

}  // namespace
