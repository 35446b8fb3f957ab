// The hint hand and ring: where they show, when they appear, and that each new hint of a kind
// replaces the one before.
#include <gtest/gtest.h>

#include <algorithm>

#include "HintAnimation.h"
#include "game/support/SceneShots.h"
#include "game/support/SharedPartsScene.h"
#include "scene/Sprite.h"
#include "support/GameHarness.h"

using eng::Vec2;

namespace {

// Starts hand and ring hints on a shared scene, moves time on and checks where the two sprites
// are, whether they show and how many actions still run. SetUp takes the hint node and its one
// hand and one ring from the scene; the hints reuse these sprites and do not add new ones. A
// starting hint reads hint_rotation, so a test sets it beforehand, and it replaces what the same
// sprite was doing, while hand and ring leave each other alone. The last test compares pictures of
// the screen.
struct HintTest : ::testing::Test {
    test::GameHarness game;
    HintAnimation* hint = nullptr;
    eng::Sprite* hand = nullptr;
    eng::Sprite* ring = nullptr;

    void SetUp() override {
        game.runScene(test::SharedPartsScene::scene());
        hint = game.runningLayer<test::SharedPartsScene>()->hint;
        hand = hint->hand_sprite;
        ring = hint->ring_sprite;
    }
    static void expectAt(const eng::Node* node, Vec2 p, float tolerance = 0.5f) {
        EXPECT_NEAR(node->getPositionX(), p.x, tolerance);
        EXPECT_NEAR(node->getPositionY(), p.y, tolerance);
    }
    // Seen by the player: shown, not transparent, on the screen.
    static bool seen(const eng::Node* node) { return test::GameHarness::isOnScreen(node); }
};

TEST_F(HintTest, BothWaitFarAwayAndTransparentUntilAHintStarts) {
    EXPECT_EQ(hand->imageName(), "Indication_Hand.png");
    EXPECT_EQ(ring->imageName(), "Indication2.png");
    for (eng::Sprite* s : {hand, ring}) {
        expectAt(s, {1000000, 1000000});
        EXPECT_EQ(s->getOpacity(), 0);
        EXPECT_FLOAT_EQ(s->getScaleX(), 1.0f);
    }
    EXPECT_EQ(hint->hint_rotation, 0);
    // The hint node takes touches without keeping them from the scene.
    EXPECT_TRUE(hint->isTouchEnabled());
    game.tap({384, 512});
    EXPECT_EQ(game.runningLayer<test::SharedPartsScene>()->began.size(), 1u);
}

TEST_F(HintTest, OneWaySlidesFiftyRightOfThePointsAndEndsBackAtTheStart) {
    hint->hint_rotation = 20;
    // Set to something other than hint_rotation, so that 20 after the start shows that the hint
    // sets the angle itself.
    hand->setRotation(-40);
    hint->OneWayHintAnimation(0.5f, 100, 200, 300, 400, 3, 1);
    EXPECT_FLOAT_EQ(hand->getRotation(), 20.0f);
    expectAt(hand, {150, 200});
    game.advance(0.45f);
    EXPECT_FALSE(seen(hand)) << "nothing shows during the delay";
    game.advance(0.55f);  // 1.0 s: half way through the first slide
    EXPECT_TRUE(seen(hand));
    EXPECT_EQ(hand->getOpacity(), 255);
    // Both x values are moved 50 to the right, so the slide runs from (150, 200) to (350, 400) and
    // its middle is (250, 300). The wider tolerance allows for a hand in motion.
    expectAt(hand, {250, 300}, 4.0f);
    game.advance(0.55f);  // 1.55 s: slid, gone, waiting at the start
    EXPECT_FALSE(hand->isVisible());
    expectAt(hand, {150, 200});
    // A round takes 1.2 s: the 1 s slide from 0.5 to 1.5 s, then 0.2 s hidden at the start, so the
    // next slide begins at 1.7 s.
    game.advance(0.2f);  // 1.75 s: back and sliding again
    EXPECT_TRUE(hand->isVisible());
    game.advance(3.0f);  // three rounds of 1.2 s end at 4.1 s
    EXPECT_EQ(hand->numberOfRunningActions(), 0);
    EXPECT_TRUE(seen(hand)) << "the hand stays where its last round left it";
    expectAt(hand, {150, 200});
}

TEST_F(HintTest, AnEndlessHintKeepsGoingUntilHidden) {
    // The largest int as the number of rounds stands for a hint without end.
    hint->OneWayHintAnimation(0.1f, 347, 153, 388, 341, 2147483647, 1);
    game.advance(60.0f);
    EXPECT_EQ(hand->numberOfRunningActions(), 1) << "the show step is done, the slides go on";
    hint->HideHint();
    EXPECT_EQ(hand->numberOfRunningActions(), 0);
    expectAt(hand, {10000, 100000});
    EXPECT_EQ(hand->getOpacity(), 0);
    game.advance(2.0f);
    expectAt(hand, {10000, 100000});
}

TEST_F(HintTest, TwoWayAfterHideShowsNothingUntilTheDelayThenSwings) {
    hint->OneWayHintAnimation(0, 100, 100, 200, 200, 5, 1);
    game.advance(0.5f);
    hint->HideHint();
    hint->hint_rotation = -15;
    hint->TwoWayHintAnimation(1.0f, 200, 300, 600, 300, 2, 2);
    // The hand is made visible again at once, but stays transparent until the delay has passed, so
    // isVisible() alone does not tell whether the player sees it.
    EXPECT_TRUE(hand->isVisible());
    EXPECT_FLOAT_EQ(hand->getRotation(), -15.0f);
    expectAt(hand, {200, 300});  // no 50-unit offset on this one
    game.advance(0.95f);
    EXPECT_FALSE(seen(hand));
    game.advance(0.1f);
    EXPECT_TRUE(seen(hand));
    EXPECT_NEAR(hand->getPositionX(), 200, 20);
    // After the delay of 1 s each leg takes 2 s: the second point at 3 s, back at 5 s, and two
    // trips of 4 s end at 9 s.
    game.advance(1.95f);  // 3.0 s: at the second point
    expectAt(hand, {600, 300}, 2.0f);
    game.advance(2.0f);  // back at the first
    expectAt(hand, {200, 300}, 2.0f);
    game.advance(5.0f);  // two trips end at 9 s, at the first point
    EXPECT_EQ(hand->numberOfRunningActions(), 0);
    expectAt(hand, {200, 300});
    EXPECT_TRUE(seen(hand));
}

TEST_F(HintTest, TheRingAppearsAfterItsDelayAndPulses) {
    hint->RoundHint({300, 500}, 1.0f);
    EXPECT_EQ(ring->getZOrder(), 276447232);
    expectAt(ring, {300, 500});
    game.advance(0.95f);
    EXPECT_FALSE(seen(ring));
    game.advance(0.1f);
    EXPECT_TRUE(seen(ring));
    // The starting values lie outside the ring's range of scales, so the first frame replaces
    // both. The 150 frames must cover a whole pulse for both ends, 0.3 and 0.8, to be met.
    float low = 10, high = 0;
    for (int i = 0; i < 150; ++i) {
        game.frame();
        low = std::min(low, ring->getScaleX());
        high = std::max(high, ring->getScaleX());
    }
    EXPECT_NEAR(low, 0.3f, 0.02f);
    EXPECT_NEAR(high, 0.8f, 0.02f);
}

TEST_F(HintTest, ASecondRingMovesTheOneRingAndRestartsItsPulse) {
    hint->RoundHint({300, 500}, 0);
    game.advance(0.7f);
    hint->hint_rotation = 10;
    hint->RoundHint({500, 200}, 0);
    EXPECT_EQ(game.findSprites("Indication2.png").size(), 1u);
    expectAt(ring, {500, 200});
    EXPECT_FLOAT_EQ(ring->getRotation(), 10.0f);
    EXPECT_EQ(ring->getScaleX(), 0.0f) << "the pulse starts over";
    game.advance(0.5f);
    EXPECT_NEAR(ring->getScaleX(), 0.3f, 0.02f);

    hint->HideRoundHint();
    EXPECT_EQ(ring->getOpacity(), 0);
    expectAt(ring, {10000, 100000});
    game.advance(1.0f);
    EXPECT_EQ(ring->numberOfRunningActions(), 0);
    EXPECT_FALSE(seen(ring));
}

TEST_F(HintTest, HandAndRingRunSideBySide) {
    hint->RoundHint({300, 500}, 0);
    hint->OneWayHintAnimation(0, 100, 100, 300, 300, 2147483647, 1);
    game.advance(0.5f);
    EXPECT_TRUE(seen(ring));
    EXPECT_TRUE(seen(hand));
    // HideHint() stops the hand alone; the ring has its own HideRoundHint().
    hint->HideHint();
    EXPECT_TRUE(seen(ring));
    EXPECT_GT(ring->numberOfRunningActions(), 0);
}

TEST_F(HintTest, BlinkingFadesTheHandInAndOutInPlace) {
    hint->hint_rotation = 30;
    hint->BlinkHint({400, 400});
    expectAt(hand, {400, 400});
    EXPECT_FLOAT_EQ(hand->getRotation(), 30.0f);
    game.advance(0.5f);
    EXPECT_EQ(hand->getOpacity(), 255);
    game.advance(0.8f);  // faded out at 1.3 s
    EXPECT_EQ(hand->getOpacity(), 0);
    game.advance(0.7f);  // the next blink is half way in at 1.75 s
    EXPECT_GT(hand->getOpacity(), 50);

    // The delayed form keeps the hand shrunk to nothing until its delay, then blinks.
    hint->BlinkHint({200, 600}, 1.0f);
    game.advance(0.6f);
    EXPECT_EQ(hand->getScaleX(), 0.0f);
    // Here it is the scale of 0 that keeps the hand out of sight, so the scale is tested together
    // with seen().
    EXPECT_FALSE(seen(hand) && hand->getScaleX() > 0);
    game.advance(0.5f);  // 1.1 s: full size, part way through fading out
    EXPECT_FLOAT_EQ(hand->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(hand->getScaleY(), 1.0f);
    expectAt(hand, {200, 600});
    EXPECT_TRUE(seen(hand));
}

}  // namespace

// --- how it looks ------------------------------------------------------------------------------

TEST(HintPictures, TheHandMidSlideAndTheRing) {
    test::GameHarness game;
    test::SceneShots shots;
    ASSERT_TRUE(shots.ready());
    game.runScene(test::SharedPartsScene::scene());
    HintAnimation* hint = game.runningLayer<test::SharedPartsScene>()->hint;
    game.frame();
    const std::string empty = shots.save("hint_none.png");
    hint->OneWayHintAnimation(0, 200, 300, 500, 700, 2147483647, 2);
    game.advance(1.0f);
    const std::string hand = shots.save("hint_hand_mid_slide.png");
    // A copy of the position, needed again below after HideHint() has moved the hand. With the 50
    // added, the slide runs from (250, 300) to (550, 700), and after 1 of its 2 s it is at (400,
    // 500).
    const Vec2 at = hint->hand_sprite->getPosition();
    EXPECT_NEAR(at.x, 400, 3);
    EXPECT_NEAR(at.y, 500, 3);
    EXPECT_GT(test::SceneShots::differingPixels(empty, hand, at.x - 40, at.y - 40, at.x + 40, at.y + 40), 2000);

    hint->HideHint();
    hint->RoundHint({550, 250}, 0);
    game.advance(1.0f);  // fully grown again
    const std::string ring = shots.save("hint_ring.png");
    // A square of 160 by 160 round the ring's centre (550, 250), clear of the hand's square round
    // (400, 500), so each check sees one hint only.
    EXPECT_GT(test::SceneShots::differingPixels(empty, ring, 470, 170, 630, 330), 3000);
    EXPECT_EQ(test::SceneShots::differingPixels(empty, ring, at.x - 40, at.y - 40, at.x + 40, at.y + 40), 0)
        << "the hand is gone";
}
