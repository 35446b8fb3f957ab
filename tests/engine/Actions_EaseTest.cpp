// Easing curves through the actions that use them: each family at t = 0, 0.25, 0.5 and 1
// on a 1000-unit move, exact ends, and an eased sequence overshooting both of its parts.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "actions/Actions.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "support/GameHarness.h"

using namespace eng;

namespace {

// Eased actions are stepped by hand on a node that is in no scene, so each step lands on a chosen
// fraction of the duration. A table pairs each easing with its expected progress, and a move of
// 1000 units over 1 s turns that progress straight into an x position. The other tests ease a
// whole sequence and check what happens when there is no action to wrap.
struct EaseCase {
    const char* name;
    // A function and not a type, because some easings take a rate beside the action.
    std::function<ActionInterval*(ActionInterval*)> wrap;
    double quarter, half;  // eased progress at t = 0.25 and 0.5
};

TEST(ActionsEase, EachFamilyAtItsKeyPoints) {
    test::GameHarness game;
    // The power curves are easy to check: EaseIn 3 gives 0.25^3 = 0.015625, EaseOut 3 gives
    // 0.25^(1/3) = 0.629961, and EaseInOut 3 gives half of 0.5^3 = 0.0625. An out curve of the
    // back, bounce and exponential families mirrors its in curve, so at half time the pair adds up
    // to 1, as in -0.087698 + 1.087698. Values below 0 or above 1 are intended overshoot and must
    // not be clamped.
    const std::vector<EaseCase> cases = {
        {"EaseIn 3", [](ActionInterval* a) { return EaseIn::create(a, 3); }, 0.015625, 0.125},
        {"EaseOut 3", [](ActionInterval* a) { return EaseOut::create(a, 3); }, 0.629961, 0.793701},
        {"EaseInOut 3", [](ActionInterval* a) { return EaseInOut::create(a, 3); }, 0.0625, 0.5},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, -0.064137, -0.087698},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 0.817410, 1.087698},
        {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, -0.099682, 0.5},
        {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, 0.027344, 0.234375},
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.472656, 0.765625},
        {"EaseBounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, 0.117188, 0.5},
        {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }, 0.911612, 1.015625},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.076120, 0.292893},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.382683, 0.707107},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.146447, 0.5},
        {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, 0.005524, 0.03125},
        {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, 0.823223, 0.96875},
    };
    Node* node = Node::create();
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        node->setPosition(0, 0);
        ActionInterval* ease = c.wrap(MoveBy::create(1, {1000, 0}));
        // Asserted and not just expected, because the next line uses the pointer.
        ASSERT_NE(ease, nullptr);
        EXPECT_EQ(ease->getDuration(), 1.0);
        ease->startWithTarget(node);
        ease->step(0);
        // The start must be exact. A plain 2^(10(t - 1)) would leave the exponential curve about
        // 0.98 units away from 0 here.
        EXPECT_EQ(node->getPositionX(), 0);
        ease->step(0.25f);
        EXPECT_NEAR(node->getPositionX(), 1000 * c.quarter, 0.01);
        ease->step(0.25f);
        EXPECT_NEAR(node->getPositionX(), 1000 * c.half, 0.01);
        ease->step(0.5f);
        // The end must be exact too, although the same formula falls about 0.98 units short for
        // the exponential out curve.
        EXPECT_EQ(node->getPositionX(), 1000);
        EXPECT_TRUE(ease->isDone());
        ease->stop();

        // A copy eases the same way.
        node->setPosition(0, 0);
        // The copy is taken after the original has finished, so it must start with no elapsed
        // time. Its single half-second step has to match the two quarter steps above.
        ActionInterval* copy = ease->clone();
        copy->startWithTarget(node);
        copy->step(0.5f);
        EXPECT_NEAR(node->getPositionX(), 1000 * c.half, 0.01);
        copy->stop();
    }
}

TEST(ActionsEase, AnEasedSequenceOvershootsBothEnds) {
    // The main screen's title: move then scale, eased back-in-out as one.
    test::GameHarness game;
    Node* node = Node::create();
    node->setPosition(375, 1500);
    node->setScale(0.4f);
    // The easing covers the 2 s sequence as a whole, so its overshoot reaches the first part at
    // the start and the last part at the end.
    auto* ease = EaseBackInOut::create(Sequence::create({MoveTo::create(1, {375, 850}), ScaleTo::create(1, 1)}));
    ease->startWithTarget(node);
    // A tenth of the way in, the eased progress is negative, and the sequence has to pass that on
    // to its first move.
    ease->step(0.2f);
    EXPECT_GT(node->getPositionY(), 1500);  // pulls back above the start first
    ease->step(1.6f);
    // At 1.8 s the eased progress is above 1. The finished move stays on exactly 850, and only the
    // last part goes beyond its end.
    EXPECT_EQ(node->getPositionY(), 850);
    EXPECT_GT(node->getScale(), 1.0f);  // swings past the end scale
    ease->step(0.2f);
    EXPECT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getPosition(), Vec2(375, 850));
    ease->stop();
}

TEST(ActionsEase, AnEaseWithoutAnActionIsRefusedWithALogLine) {
    test::GameHarness game;
    // Each factory returns null and not a wrapper around nothing, so a caller can test the result
    // before using it.
    EXPECT_EQ(EaseBounceOut::create(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(Speed::create(nullptr, 1), nullptr);
    // The harness keeps the log, so the refusals can be checked by their wording as well.
    EXPECT_TRUE(game.logged("Ease: no action to ease"));
    EXPECT_TRUE(game.logged("Repeat: no action to repeat"));
}

}  // namespace
