// Sequences, spawns, repeats (up to 2147483647 rounds), repeat-forever and speed: their
// mid-points, exact end states under any step, and instant parts that run exactly once
// and in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/Actions.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "support/GameHarness.h"

using namespace eng;

namespace {

// Composite actions are checked against one node in a running scene, in two ways. `runAction`
// followed by `game.advance` lets the scene step the action frame by frame, while `stepOnce`
// starts it by hand and passes a step of any size straight to it. Calls made with `note` append to
// `calls`, so that string shows both how often and in what order instant parts fired. An action
// started by hand is not the node's to run, so the test steps it further and stops it itself.
struct CompositeTest : ::testing::Test {
    test::GameHarness game;
    Scene* scene = nullptr;
    Node* node = nullptr;
    std::string calls;

    void SetUp() override {
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        game.runScene(scene);
    }
    CallFunc* note(const std::string& what) {
        // `what` is captured by value, so the text outlives the argument it came from, while
        // `this` ties the call to the fixture.
        return CallFunc::create([this, what] { calls += what; });
    }
    /// Starts `a` on the node by hand and steps it once by `dt`.
    void stepOnce(Action* a, float dt) {
        // Starting comes first because the action needs its target before a step can change
        // anything. Stopping is left to the caller, which may want to look at the action or step
        // it again.
        a->startWithTarget(node);
        a->step(dt);
    }
};

TEST_F(CompositeTest, SequenceRunsItsPartsOneAfterAnother) {
    // The parts last 1 + 1 + 2 = 4 s, and the checks fall at 0.5, 1.5, 3, 3.5 and 4 s.
    node->runAction(Sequence::create({MoveTo::create(1, {100, 0}), MoveBy::create(1, {0, 100}), ScaleTo::create(2, 3)}));
    game.advance(0.5f);
    EXPECT_NEAR(node->getPositionX(), 50, 0.01f);
    EXPECT_EQ(node->getPositionY(), 0);
    game.advance(1.0f);
    // At 1.5 s the first move is over and must have landed on exactly 100, because the relative
    // move after it builds on that position.
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_NEAR(node->getPositionY(), 50, 0.01f);
    // A part whose turn has not come must leave the node alone, so the scale is still exactly 1.
    EXPECT_EQ(node->getScale(), 1.0f);
    game.advance(1.5f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
    // At 3 s the scaling is 1 s into its 2 s, half way from 1 to 3.
    EXPECT_NEAR(node->getScale(), 2.0f, 1e-3f);
    game.advance(0.5f);
    EXPECT_NEAR(node->getScale(), 2.5f, 1e-3f);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    game.advance(0.5f);
    EXPECT_EQ(node->getScale(), 3.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(CompositeTest, SequenceFromAListOfAnyLength) {
    std::vector<FiniteTimeAction*> legs;
    // Twelve legs of 0.1 s add up to 1.2 s, 12 * 1.5 = 18 across and 12 * -0.25 = -3 down. After
    // 0.6 s six legs are done, which gives x = 9.
    for (int i = 0; i < 12; ++i) legs.push_back(MoveBy::create(0.1f, {1.5f, -0.25f}));
    auto* seq = Sequence::create(legs);
    EXPECT_EQ(seq->size(), 12u);
    // 0.1f is not exactly a tenth, so the summed duration is compared with a tolerance.
    EXPECT_NEAR(seq->getDuration(), 1.2, 1e-6);
    node->runAction(seq);
    game.advance(0.6f);
    EXPECT_NEAR(node->getPositionX(), 9, 0.01f);
    game.advance(0.6f);
    EXPECT_NEAR(node->getPositionX(), 18, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), -3, 1e-4f);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    // The variadic form makes the same thing.
    EXPECT_EQ(Sequence::create(DelayTime::create(1), note("x"), Hide::create())->size(), 3u);
}

TEST_F(CompositeTest, ABigStepRunsEveryInstantPartOnceAndInOrder) {
    // The timed parts last 2.5 s in all, so a step of 100 s passes every boundary at once. The
    // targets 40.7 and 3.3 have no exact float form, so the equality below holds only if the end
    // values are the named ones and not a rounded sum.
    Action* seq = Sequence::create({note("a"), DelayTime::create(1), note("b"), MoveTo::create(1, {40.7f, 3.3f}), note("c"),
                                    RotateTo::create(0.5f, 33), note("d")});
    stepOnce(seq, 100.0f);
    EXPECT_EQ(calls, "abcd");
    EXPECT_EQ(node->getPosition(), Vec2(40.7f, 3.3f));
    EXPECT_EQ(node->getRotation(), 33);
    EXPECT_TRUE(seq->isDone());
    // Stepping a finished sequence must not fire its calls a second time.
    seq->step(100.0f);
    EXPECT_EQ(calls, "abcd");
    seq->stop();
}

TEST_F(CompositeTest, InstantPartsFireWhenTheirMomentComes) {
    // The calls are due at 0, 0.5 and 1 s.
    node->runAction(Sequence::create({note("a"), DelayTime::create(0.5f), note("b"), DelayTime::create(0.5f), note("c")}));
    game.frame();
    EXPECT_EQ(calls, "a");
    // One frame has already run, so advancing by 0.5 s less a frame brings the total to 0.5 s.
    game.advance(0.5f - test::GameHarness::kFrame);
    EXPECT_EQ(calls, "ab");
    // This reaches 0.95 s, just short of the last call, which the next 0.05 s brings due.
    game.advance(0.45f);
    EXPECT_EQ(calls, "ab");
    game.advance(0.05f);
    EXPECT_EQ(calls, "abc");
    game.advance(1.0f);
    EXPECT_EQ(calls, "abc");
}

TEST_F(CompositeTest, RepeatedSequencesFireTheirCallsOncePerRoundUnderABigStep) {
    // Three rounds of 1 s fit into the 50 s step, and the remaining 47 s must not start a fourth.
    // Each round moves on by 1 from where the last one ended, so x ends at 3.
    Action* rep = Repeat::create(Sequence::create({note("a"), MoveBy::create(1, {1, 0}), note("b")}), 3);
    stepOnce(rep, 50.0f);
    EXPECT_EQ(calls, "ababab");
    EXPECT_EQ(node->getPositionX(), 3);
    EXPECT_TRUE(rep->isDone());
    rep->stop();
}

TEST_F(CompositeTest, ACallThatStopsTheNodesActionsEndsTheSequenceThere) {
    // The call runs while its own sequence is being stepped, so the sequence has to notice that it
    // was stopped before it goes on to the next part.
    node->runAction(Sequence::create({MoveBy::create(0.1f, {10, 0}), CallFunc::create([this] {
                                          calls += "stop";
                                          node->stopAllActions();
                                      }),
                                      note("never"), MoveBy::create(1, {100, 0})}));
    // A second action on the same node checks that stopping from inside a step also ends the
    // node's other actions, even one that would repeat for ever.
    node->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.05f), note(".")})));
    game.advance(1.0f);
    // The number of dots is left open, so the test searches for the forbidden word and does not
    // compare the whole string.
    EXPECT_EQ(calls.find("never"), std::string::npos);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(CompositeTest, ACallThatRemovesItsOwnNodeIsSafe) {
    Node* doomed = Node::create();
    scene->addChild(doomed);
    // Counted after `doomed` exists, so removing it must bring the number down by exactly one.
    const int before = Node::liveCount();
    // The call removes the node that is running it, with a move still to come. The rest of the
    // sequence must neither touch the node nor keep it alive.
    doomed->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([doomed] { doomed->removeFromParent(); }),
                                        MoveBy::create(1, {1, 0})}));
    game.advance(0.5f);
    EXPECT_EQ(Node::liveCount(), before - 1);
}

TEST_F(CompositeTest, SpawnRunsPartsTogetherAndLastsAsLongAsTheLongest) {
    // The longest part sets the duration: 1, 2 and 0 s give 2 s.
    auto* spawn = Spawn::create({MoveTo::create(1, {100, 0}), ScaleTo::create(2, 3), note("a")});
    EXPECT_EQ(spawn->getDuration(), 2.0);
    node->runAction(spawn);
    game.advance(0.5f);
    EXPECT_EQ(calls, "a");
    EXPECT_NEAR(node->getPositionX(), 50, 0.01f);
    // The scale runs on its own 2 s, so 0.5 s is a quarter of the way: 1 + 2 * 0.25 = 1.5.
    EXPECT_NEAR(node->getScale(), 1.5f, 1e-3f);
    game.advance(1.0f);
    // The shorter move has ended and must hold exactly 100 while the scaling goes on.
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_NEAR(node->getScale(), 2.5f, 1e-3f);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    game.advance(0.5f);
    EXPECT_EQ(node->getScale(), 3.0f);
    EXPECT_EQ(calls, "a");
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(CompositeTest, RepeatRunsEachRoundFromWhereTheLastEnded) {
    node->runAction(Repeat::create(MoveBy::create(1, {10, 0}), 3));
    game.advance(1.5f);
    // One full round plus half of the next gives 10 + 5. A round that started again from the first
    // position would give 5.
    EXPECT_NEAR(node->getPositionX(), 15, 0.01f);
    game.advance(1.5f);
    EXPECT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(node->numberOfRunningActions(), 0);

    // Four quarter turns end on exactly a full turn, and zero rounds do nothing.
    node->runAction(Repeat::create(RotateBy::create(0.25f, 90), 4));
    // The distance of 1000 would make even a single stray step of this move show up in the x check
    // below.
    node->runAction(Repeat::create(MoveBy::create(1, {1000, 0}), 0));
    game.advance(1.0f);
    // The angle stays at 360 and is not wrapped round to 0.
    EXPECT_EQ(node->getRotation(), 360);
    EXPECT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(CompositeTest, RepeatOfTheLargestCountNeitherOverflowsNorCostsRoundsNotReached) {
    auto* rep = Repeat::create(MoveBy::create(1, {1, 0}), 2147483647u);
    EXPECT_EQ(rep->times(), 2147483647u);
    // A float cannot hold this value and would round it to 2147483648, so the duration has to be a
    // double.
    EXPECT_EQ(rep->getDuration(), 2147483647.0);
    // 1000.5 s is 1000 whole rounds and half of another, so x is 1000.5 with nearly all of the
    // count still to go.
    stepOnce(rep, 1000.5f);
    EXPECT_EQ(rep->completedRounds(), 1000u);
    EXPECT_NEAR(node->getPositionX(), 1000.5f, 1e-3f);
    EXPECT_FALSE(rep->isDone());
    rep->step(0.25f);
    EXPECT_NEAR(node->getPositionX(), 1000.75f, 1e-3f);
    rep->stop();

    // Deep inside the count a round's mid-point is still exact (double time, not float).
    node->setPosition(0, 0);
    auto* calls2 = Repeat::create(Sequence::create({note("a"), DelayTime::create(1)}), 2147483647u);
    node->runAction(calls2);
    game.advance(10.5f);
    // Rounds start at 0, 1 and so on up to 10 s, which makes eleven calls in 10.5 s.
    EXPECT_EQ(calls, std::string(11, 'a'));
    EXPECT_EQ(node->numberOfRunningActions(), 1);
}

TEST_F(CompositeTest, RepeatForeverCarriesTheExcessIntoTheNextRound) {
    Action* forever = RepeatForever::create(Sequence::create({note("a"), DelayTime::create(1)}));
    stepOnce(forever, 5.5f);
    EXPECT_EQ(calls, "aaaaaa");  // rounds starting at 0, 1, 2, 3, 4 and 5 s
    // This brings the time to 5.9 s, and the next 0.1 s reaches the seventh round at 6 s. That
    // works only if the half second left over from the first step was kept.
    forever->step(0.4f);
    EXPECT_EQ(calls, "aaaaaa");
    forever->step(0.1f);
    EXPECT_EQ(calls, "aaaaaaa");
    EXPECT_FALSE(forever->isDone());
    forever->stop();

    node->setRotation(0);
    node->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    game.advance(2.5f);
    // Two and a half rounds of 90 degrees add up to 225, as each round turns on from the last.
    EXPECT_NEAR(node->getRotation(), 225, 0.05f);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
}

TEST_F(CompositeTest, SpeedScalesTimeAndItsFactorCanChange) {
    auto* speed = Speed::create(MoveTo::create(2, {100, 0}), 0.5f);
    node->runAction(speed);
    // Two seconds at half speed are 1 s of the 2 s move, so x is 50.
    game.advance(2.0f);
    EXPECT_NEAR(node->getPositionX(), 50, 0.01f);
    speed->setSpeed(2.0f);
    EXPECT_EQ(speed->getSpeed(), 2.0f);
    // At double speed 0.25 s counts as 0.5 s of the move, a quarter of the way. The new factor
    // applies only from here on, so x goes from 50 to 75 without a jump.
    game.advance(0.25f);
    EXPECT_NEAR(node->getPositionX(), 75, 0.01f);
    game.advance(0.25f);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->numberOfRunningActions(), 0);

    // At speed 0.5 a forever-repeated round of 1 s takes 2 s.
    node->runAction(Speed::create(RepeatForever::create(Sequence::create({note("a"), DelayTime::create(1)})), 0.5f));
    // 3.9 s at half speed is 1.95 s inside, so rounds have begun at 0 and 1 s and the third is not
    // yet due.
    game.advance(3.9f);
    EXPECT_EQ(calls, "aa");
}

TEST_F(CompositeTest, ClonedCompositesRunOnTheirOwn) {
    auto* seq = Sequence::create({MoveBy::create(1, {10, 0}), note("a")});
    auto* copy = seq->clone();
    node->runAction(seq);
    Node* other = Node::create();
    scene->addChild(other);
    // The copy becomes the round of a repeat on another node while the original runs here. The
    // original fires its call once and the copy twice, which makes three, and each node moves only
    // by its own action.
    other->runAction(Repeat::create(copy, 2));
    game.advance(2.0f);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(other->getPositionX(), 20);
    EXPECT_EQ(calls, "aaa");
}

TEST_F(CompositeTest, NothingLeaksWhenTheSceneGoes) {
    // The count is compared with this starting value and not with zero, so actions alive elsewhere
    // do not matter.
    const int before = Action::liveCount();
    // Composites are nested several levels deep, because releasing the outer one must release
    // everything inside it as well.
    node->runAction(RepeatForever::create(Sequence::create({Spawn::create({MoveBy::create(1, {1, 0}), note("a")}),
                                                            EaseBackInOut::create(ScaleTo::create(1, 2))})));
    node->runAction(Speed::create(Repeat::create(RotateBy::create(1, 5), 10), 2));
    game.advance(0.5f);
    EXPECT_GT(Action::liveCount(), before);
    // Both actions are still running here, so they must go with their node and not by reaching
    // their end. The count is read after a few more frames.
    Director::getInstance()->replaceScene(Scene::create());
    game.advance(0.1f);
    EXPECT_EQ(Action::liveCount(), before);
}

}  // namespace
