// Single actions on a node in a running scene: mid-points and exact end states, the short
// way of RotateTo, moves that add up, and the frame timing of a freshly started action.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actions/Actions.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "support/GameHarness.h"

using namespace eng;

namespace {

// Single actions run on one node of a live scene, where `runAction` starts them and `game.advance`
// or `game.frame` moves time on. A table checks each interval action at half time and at its end,
// then repeats it by hand with one oversized step to show that the end state does not depend on
// the step size. The other tests cover turning direction, moves that overlap, frame timing, tags,
// counting and copies. Mid-points are compared with a tolerance, while most end states must match
// exactly.
struct ActionsTest : ::testing::Test {
    test::GameHarness game;
    Node* node = nullptr;

    void SetUp() override {
        Scene* scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        game.runScene(scene);
    }
};

// One row of the table: a starting state, an action and two checks. Each row is run twice, so its
// functions must give the same result on a second call.
struct Case {
    const char* name;
    // Runs after the common reset, so it sets only what differs from the defaults.
    std::function<void(Node*)> prepare;
    // Builds a new action on each call, since the one from the first run has already ended.
    std::function<Action*()> make;  // a 1 s action
    std::function<void(Node*)> atHalf;
    std::function<void(Node*)> atEnd;  // exact
};

TEST_F(ActionsTest, MidPointsAndExactEndStates) {
    const auto nothing = [](Node*) {};
    // Mid-points lie half way between start and end: MoveTo from 10 to 110.3 gives 60.15, and
    // ScaleBy 1.5 on a scale of 2 ends at 3 and passes 2.5. RotateBy ends at 390 because the angle
    // is not wrapped. A single hop is at its full height at half time, so JumpBy reads 100 + 80.
    // Three hops are in the middle of the second one then, so JumpTo reads 22.2 + 10.
    const std::vector<Case> cases = {
        {"MoveTo", [](Node* n) { n->setPosition(10, 20); }, [] { return MoveTo::create(1, {110.3f, -79.7f}); },
         [](Node* n) { EXPECT_NEAR(n->getPositionX(), 60.15f, 0.01f); EXPECT_NEAR(n->getPositionY(), -29.85f, 0.01f); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(110.3f, -79.7f)); }},
        {"MoveBy", [](Node* n) { n->setPosition(10, 20); }, [] { return MoveBy::create(1, {100, -40}); },
         [](Node* n) { EXPECT_NEAR(n->getPositionX(), 60, 0.01f); EXPECT_NEAR(n->getPositionY(), 0, 0.01f); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(110, -20)); }},
        {"ScaleTo uniform", nothing, [] { return ScaleTo::create(1, 3.0f); },
         [](Node* n) { EXPECT_NEAR(n->getScaleX(), 2.0f, 1e-3f); EXPECT_NEAR(n->getScaleY(), 2.0f, 1e-3f); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 3.0f); EXPECT_EQ(n->getScaleY(), 3.0f); }},
        {"ScaleTo per axis", nothing, [] { return ScaleTo::create(1, 1.1f, 0.95f); },
         [](Node* n) { EXPECT_NEAR(n->getScaleX(), 1.05f, 1e-3f); EXPECT_NEAR(n->getScaleY(), 0.975f, 1e-3f); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 1.1f); EXPECT_EQ(n->getScaleY(), 0.95f); }},
        {"ScaleBy", [](Node* n) { n->setScale(2, 4); }, [] { return ScaleBy::create(1, 1.5f, 0.5f); },
         [](Node* n) { EXPECT_NEAR(n->getScaleX(), 2.5f, 1e-3f); EXPECT_NEAR(n->getScaleY(), 3.0f, 1e-3f); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 3.0f); EXPECT_EQ(n->getScaleY(), 2.0f); }},
        {"RotateBy", [](Node* n) { n->setRotation(30); }, [] { return RotateBy::create(1, 360); },
         [](Node* n) { EXPECT_NEAR(n->getRotation(), 210, 0.05f); }, [](Node* n) { EXPECT_EQ(n->getRotation(), 390); }},
        {"FadeTo", [](Node* n) { n->setOpacity(255); }, [] { return FadeTo::create(1, 55); },
         [](Node* n) { EXPECT_NEAR(n->getOpacity(), 155, 1); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 55); }},
        {"FadeOut", nothing, [] { return FadeOut::create(1); }, [](Node* n) { EXPECT_NEAR(n->getOpacity(), 128, 1); },
         [](Node* n) {
             EXPECT_EQ(n->getOpacity(), 0);
             // Fading to 0 changes only the opacity, and the node still counts as visible.
             EXPECT_TRUE(n->isVisible());
         }},
        {"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1); },
         [](Node* n) { EXPECT_NEAR(n->getOpacity(), 128, 1); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"TintTo", nothing, [] { return TintTo::create(1, Color3B{55, 155, 255}); },
         [](Node* n) {
             // The node starts white, so red is half way from 255 to 55 and green half way from
             // 255 to 155. Blue starts at its target and must not move at all.
             EXPECT_NEAR(n->getColor().r, 155, 1);
             EXPECT_NEAR(n->getColor().g, 205, 1);
             EXPECT_EQ(n->getColor().b, 255);
         },
         [](Node* n) { EXPECT_EQ(n->getColor(), (Color3B{55, 155, 255})); }},
        {"JumpBy, one hop", [](Node* n) { n->setPosition(100, 100); }, [] { return JumpBy::create(1, {50, 0}, 80, 1); },
         [](Node* n) { EXPECT_NEAR(n->getPositionX(), 125, 0.01f); EXPECT_NEAR(n->getPositionY(), 180, 0.01f); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(150, 100)); }},
        {"JumpBy in place, two hops", [](Node* n) { n->setPosition(0, 10); }, [] { return JumpBy::create(1, {0, 0}, 20, 2); },
         // Half way two hops have landed once: back on the ground.
         [](Node* n) { EXPECT_NEAR(n->getPositionY(), 10, 0.01f); }, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0, 10)); }},
        {"JumpTo", [](Node* n) { n->setPosition(0, 0); }, [] { return JumpTo::create(1, {33.3f, 44.4f}, 10, 3); },
         [](Node* n) { EXPECT_NEAR(n->getPositionY(), 22.2f + 10, 0.01f); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(33.3f, 44.4f)); }},
        {"DelayTime changes nothing", [](Node* n) { n->setPosition(5, 5); }, [] { return DelayTime::create(1); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(5, 5)); }, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(5, 5)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stopped before the reset, so an action left over from a failed row cannot write over the
        // new starting state.
        node->stopAllActions();
        node->setPosition(0, 0);
        node->setScale(1);
        node->setRotation(0);
        node->setOpacity(255);
        node->setColor(Color3B::white());
        c.prepare(node);
        node->runAction(c.make());
        game.advance(0.5f);
        c.atHalf(node);
        game.advance(0.5f);
        c.atEnd(node);
        // The action must be gone after exactly 1 s of frames, with none left over.
        EXPECT_EQ(node->numberOfRunningActions(), 0);

        // One huge step lands on the same end state.
        node->stopAllActions();
        // The full reset is needed again because relative actions add to what they find: without
        // it, the second MoveBy would start from the first one's end.
        node->setPosition(0, 0);
        node->setScale(1);
        node->setRotation(0);
        node->setOpacity(255);
        node->setColor(Color3B::white());
        c.prepare(node);
        Action* a = c.make();
        a->startWithTarget(node);
        // A step of 1000 s on a 1 s action has to be cut to the end. Otherwise a move would fly
        // past its target and a hop would stop at some other height.
        a->step(1000.0f);
        EXPECT_TRUE(a->isDone());
        c.atEnd(node);
        a->stop();
    }
}

TEST_F(ActionsTest, InstantActions) {
    node->runAction(Hide::create());
    // The instant action is given a frame to run in before its effect is checked.
    game.frame();
    EXPECT_FALSE(node->isVisible());
    node->runAction(Show::create());
    // Two instant actions started together both take effect and end within the same frame.
    node->runAction(Place::create({12, 34}));
    game.frame();
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(12, 34));
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, RotateToTakesTheShortWayAndEndsOnTheNamedAngle) {
    struct Turn {
        // `half` is the angle as the node reports it on the way, which may lie outside 0 to 360.
        float from, to, half;
    };
    // The turn is the difference brought to the nearer side: from 350 to 10 it is +20 and not
    // -340, so half way reads 360. From 720 to 5 it is +5, which gives 722.5.
    const Turn turns[] = {
        {350, 10, 360},   // across 0 clockwise, not 340 degrees back
        {10, 350, 0},     // across 0 anticlockwise
        {0, 90, 45},      // plain
        {720, 5, 722.5f}, // two turns wound up: still only 5 degrees
        {-5, 5, 0},
        {5, -5, 0},
        {170, -170, 180},
    };
    for (const Turn& turn : turns) {
        SCOPED_TRACE(testing::Message() << turn.from << " -> " << turn.to);
        node->setRotation(turn.from);
        node->runAction(RotateTo::create(1, turn.to));
        game.advance(0.5f);
        EXPECT_NEAR(node->getRotation(), turn.half, 0.05f);
        game.advance(0.5f);
        // The last step sets the named angle itself. The turn from 350 runs up towards 370 but has
        // to read 10 once it is over.
        EXPECT_EQ(node->getRotation(), turn.to);
    }
}

TEST_F(ActionsTest, AHopBesideAMoveAddsUp) {
    // The main screen's toys hop in place while they move.
    node->setPosition(618, 550);
    // Both actions change the position in the same frame. If the move wrote its own absolute
    // position it would wipe out the hop, so each has to add its change to what is already there.
    node->runAction(Spawn::create({JumpBy::create(2, {0, 0}, 15, 1), MoveTo::create(2, {618, 400})}));
    game.advance(1.0f);
    EXPECT_NEAR(node->getPositionX(), 618, 0.01f);
    // At half time the move has gone from 550 to 475, and the hop adds its full 15 on top.
    EXPECT_NEAR(node->getPositionY(), 475 + 15, 0.05f);
    game.advance(1.0f);
    // The hop is back to 0, so only the move remains. The tolerance allows for rounding in the
    // many small additions.
    EXPECT_NEAR(node->getPositionY(), 400, 0.01f);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, AnActionStartedBetweenFramesEndsAfterItsDurationInFrames) {
    node->runAction(MoveTo::create(1, {60, 0}));
    // One frame short of the full second, x is 59 of 60, so each frame counts for one unit. The
    // first frame after `runAction` therefore counts in full, and the action ends on time and not
    // a frame late.
    game.advance(1.0f - test::GameHarness::kFrame);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    EXPECT_NEAR(node->getPositionX(), 59, 0.01f);
    game.frame();
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionsTest, ZeroDurationIntervalsEndOnTheirFirstStep) {
    // Elapsed time divided by a duration of 0 has no usable value, so such an action must go
    // straight to its end state.
    node->runAction(MoveTo::create(0, {7, 8}));
    node->runAction(ScaleTo::create(-1, 2));  // a negative length counts as 0
    game.frame();
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    EXPECT_EQ(node->getScale(), 2.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, RunningActionsAreCountedUntilTheyEnd) {
    node->runAction(DelayTime::create(0.5f));
    node->runAction(MoveBy::create(1.0f, {1, 0}));
    node->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    // Actions count from the moment they are started, before a frame has run.
    EXPECT_EQ(node->numberOfRunningActions(), 3);
    // The delay ended at 0.5 s, while the move runs until 1 s. At 1.25 s only the endless rotation
    // is left, and no amount of time ends that.
    game.advance(0.75f);
    EXPECT_EQ(node->numberOfRunningActions(), 2);
    game.advance(0.5f);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    game.advance(10.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, ActionsByTagAndStopping) {
    Action* a = node->runAction(MoveBy::create(1, {100, 0}));
    // `runAction` returns the action it started, so the tag can be set while it is already
    // running.
    a->setTag(7);
    EXPECT_EQ(node->getActionByTag(7), a);
    game.advance(0.5f);
    node->stopActionByTag(7);
    // Read after the stop, with the move about half done. A move that was still running would
    // change x during the next second.
    const float x = node->getPositionX();
    game.advance(1.0f);
    EXPECT_EQ(node->getPositionX(), x);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
}

TEST_F(ActionsTest, CloneStartsAfreshAndLeavesTheOriginalAlone) {
    auto* move = MoveBy::create(1, {10, 0});
    node->runAction(move);
    game.advance(0.5f);
    Node* other = Node::create();
    node->getParent()->addChild(other);
    // The copy is taken when the original is half done but has to start from the beginning. Half a
    // second later the original is at 10 and the copy only at 5.
    other->runAction(move->clone());
    game.advance(0.5f);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_NEAR(other->getPositionX(), 5, 0.01f);
    game.advance(0.5f);
    EXPECT_EQ(other->getPositionX(), 10);
}

}  // namespace
