// The baby's expressions: what each operation leaves on track 0, the flag and the timers;
// idle ticks held back by running actions and by the expression flag; the crying start;
// half speed after eating, on that baby only.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Character.h"
#include "GlobalState.h"
#include "base/Random.h"
#include "scene/Layer.h"
#include "skeleton/SkeletonAnimation.h"
#include "support/GameHarness.h"

using Names = std::vector<std::string>;

namespace {

// Each test gets its own harness and one layer in a running scene, so a baby added to that layer
// has its timers, actions and skeleton driven by game.advance and game.frame.
struct CharacterTest : ::testing::Test {
    test::GameHarness game;
    eng::Layer* layer = nullptr;

    void SetUp() override {
        // The tests write check_last_phase and exp_running, which are globals and outlive a
        // fixture, so each test starts by putting the shared state back.
        ResetGlobalState();
        eng::Scene* scene = eng::Scene::create();
        layer = eng::Layer::create();
        scene->addChild(layer);
        game.runScene(scene);
    }

    // Create_Character reads check_last_phase to choose the start, so a test that wants the crying
    // baby must set it before calling this. The caller owns nothing: autorelease gives up the
    // reference from new, and the layer keeps the baby until removeFromParent.
    Character* makeBaby() {
        auto* baby = new Character();
        baby->autorelease();
        baby->Create_Character();
        layer->addChild(baby);
        return baby;
    }

    static std::string current(Character* c) { return c->baby_skeleton->getCurrentAnimationName(0); }
    // Lists what waits behind the playing animation, in play order; the playing one is not in it.
    // Straight after a clap, current is "Clap" and this gives "Clap_EB", "Ideal".
    static Names queued(Character* c) { return c->baby_skeleton->getQueuedAnimationNames(0); }
};

TEST_F(CharacterTest, IdleStartLoopsIdealAndTicksEveryFiveSeconds) {
    Character* baby = makeBaby();
    ASSERT_TRUE(baby->baby_skeleton->isLoaded());
    EXPECT_EQ(current(baby), "Ideal");
    EXPECT_TRUE(baby->baby_skeleton->isCurrentLooping(0));
    EXPECT_TRUE(baby->isScheduled(Character::kIdleTimer));
    EXPECT_FALSE(baby->isScheduled(Character::kCryTimer));
    EXPECT_TRUE(game.logged("check_last_phase======0"));
    EXPECT_EQ(baby->baby_skeleton->getPosition(), eng::Vec2(387, 10));
    EXPECT_EQ(baby->getContentSize(), eng::Size()) << "the baby is a zero-size container";
}

TEST_F(CharacterTest, CryingStartWhenBuiltBySleepScene) {
    // Set before makeBaby, because 6 selects the crying start and its timer while the baby is
    // being built.
    check_last_phase = 6;
    Character* baby = makeBaby();
    EXPECT_EQ(current(baby), "Cry2");
    EXPECT_TRUE(baby->baby_skeleton->isCurrentLooping(0));
    EXPECT_TRUE(baby->isScheduled(Character::kCryTimer));
    EXPECT_FALSE(baby->isScheduled(Character::kIdleTimer));
    EXPECT_TRUE(game.logged("check_last_phase======6"));
    // Five seconds bring one crying tick, which raises the flag; 1.5 s later the flag is down
    // again.
    game.advance(5.0f);
    EXPECT_EQ(queued(baby), (Names{"Cry2_EB", "Cry2"})) << "the crying tick queues behind the running cry";
    EXPECT_TRUE(exp_running);
    game.advance(1.5f);
    EXPECT_FALSE(exp_running);
}

// One row of the table below: the operation as a member pointer, so that the same checks run for
// each, and the state expected straight after the call.
struct OperationCase {
    const char* name;
    void (Character::*operation)();
    const char* current;
    Names queued;
    bool flag;
    float finishAfter;  // 0: no exp_finish scheduled
    bool idleTimerAfter;
    bool busy;  // a running action holds back idle ticks
};

TEST_F(CharacterTest, EachOperationLeavesTheTrackFlagAndTimersAsDescribed) {
    // The columns vary independently. Sleep and DressUp raise the flag yet keep the idle timer,
    // Sad raises it without a running action, and Mouth_Dirt stops the idle timer with no finish
    // timer to follow.
    const std::vector<OperationCase> cases = {
        {"Clap", &Character::ClapExpression, "Clap", {"Clap_EB", "Ideal"}, true, 4.5f, false, true},
        {"Happy", &Character::HappyExpression, "Happy_EB", {"Happy", "Ideal"}, true, 4.5f, false, true},
        {"Angry", &Character::AngreeExpression, "angry Speak", {"Ideal"}, true, 3.0f, false, true},
        {"Sad", &Character::SadExpression, "Ideal_DressUp_Sad_EB", {"Ideal_DressUp_Sad"}, true, 3.0f, false, false},
        {"MouthDirt", &Character::Mouth_Dirt, "Ideal_Mouth_Dirt", {}, false, 0.0f, false, false},
        {"Eat", &Character::EatExpression, "Eat", {"Eat_EB", "Ideal"}, true, 4.5f, false, true},
        {"Sleep", &Character::SleepExpression, "Sleep", {}, true, 4.5f, true, true},
        {"DressUp", &Character::DressUp, "Ideal_DressUp2", {"Ideal_DressUp_EB", "Ideal"}, true, 4.5f, true, true},
        {"ReSchedule", &Character::ReScheduleExpression, "Ideal_EB", {"Ideal"}, false, 0.0f, true, false},
        {"Check", &Character::check, "Ideal", {"Ideal_To_Left_See", "Left_See_idle", "Left_To_Ideal", "Ideal_EB", "Ideal"},
         false, 0.0f, true, false},
    };
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is shared by all rows, and rows such as MouthDirt expect it down after the
        // call, so it must be down before.
        exp_running = false;
        Character* baby = makeBaby();
        game.frame();
        (baby->*c.operation)();
        EXPECT_EQ(current(baby), c.current);
        EXPECT_EQ(queued(baby), c.queued);
        EXPECT_EQ(exp_running, c.flag);
        EXPECT_EQ(baby->isScheduled(Character::kFinishTimer), c.finishAfter > 0);
        EXPECT_EQ(baby->isScheduled(Character::kIdleTimer), c.idleTimerAfter);
        EXPECT_EQ(baby->numberOfRunningActions() > 0, c.busy);
        if (c.finishAfter > 0) {
            // Checks the finish time from both sides with a frame to spare. For 4.5 s the flag
            // must still be up two frames before, and three frames later, one frame past 4.5 s, it
            // must be down.
            game.advance(c.finishAfter - 2 * test::GameHarness::kFrame);
            EXPECT_TRUE(exp_running);
            game.advance(3 * test::GameHarness::kFrame);
            EXPECT_FALSE(exp_running);
        }
        // Takes this baby's timers out of the scene, so they cannot change the shared flag during
        // the next row.
        baby->removeFromParent();
    }
}

TEST_F(CharacterTest, ClapInterruptsALoopingCryAtOnceAndPlaysTheClapSound) {
    check_last_phase = 6;
    Character* baby = makeBaby();
    game.advance(1.0f);
    baby->ClapExpression();
    EXPECT_EQ(current(baby), "Clap");
    // The extra 0.05 s steps past the switch to the next animation. It also carries over to the
    // following advance, which therefore ends 0.05 s after the end of "Clap_EB".
    game.advance(baby->baby_skeleton->getAnimationDuration("Clap") + 0.05f);
    EXPECT_EQ(current(baby), "Clap_EB");
    game.advance(baby->baby_skeleton->getAnimationDuration("Clap_EB"));
    EXPECT_EQ(current(baby), "Ideal");
    EXPECT_TRUE(baby->baby_skeleton->isCurrentLooping(0));
}

TEST_F(CharacterTest, IdleTickWithinFiveSecondsOfABusyExpressionLogsAndDoesNothing) {
    Character* baby = makeBaby();
    game.advance(4.0f);
    baby->SleepExpression();  // leaves the idle timer running
    // Sleep has raised the flag as well, yet the tick logs, while a raised flag alone is silent in
    // the next test. So the running actions are looked at before the flag.
    game.advance(1.0f);       // the idle tick at 5 s falls inside the busy action
    EXPECT_EQ(game.countLogged("RandomExpression returned"), 1u);
    EXPECT_EQ(current(baby), "Sleep");
    EXPECT_TRUE(queued(baby).empty());
}

TEST_F(CharacterTest, IdleTickWhileAnExpressionRunsIsSilent) {
    Character* baby = makeBaby();
    // Raised by hand, with no expression started, so that the flag alone holds back the tick.
    exp_running = true;
    game.advance(5.0f);
    EXPECT_FALSE(game.logged("RandomExpression returned"));
    EXPECT_TRUE(queued(baby).empty());
}

TEST_F(CharacterTest, IdleTickQueuesOneOfFourExpressionsBehindWhatPlays) {
    const std::vector<Names> expected = {
        {"Ideal_EB", "Ideal"},
        {"Happy", "Happy_EB", "Ideal"},
        {"Ideal_To_Left_See", "Left_See_idle", "Left_To_Ideal", "Ideal_EB", "Ideal"},
        {"Ideal_To_Right_See", "Right_See_Idle", "Right_To_Ideal_See", "Ideal_EB", "Ideal"},
    };
    std::vector<int> seen(4, 0);
    // Fixed seeds make the 24 draws repeat from run to run.
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        // The tick of the previous seed left the flag up, since its baby was removed before
        // finishing. Left that way, the next tick would be held back and its queue would stay
        // empty.
        exp_running = false;
        eng::seedRandom(seed);
        Character* baby = makeBaby();
        game.advance(5.0f);
        const Names q = queued(baby);
        const auto it = std::find(expected.begin(), expected.end(), q);
        // Must stop the test here: an unknown queue would give index 4 below, one past the end of
        // seen.
        ASSERT_NE(it, expected.end()) << "unexpected queue of " << q.size();
        ++seen[static_cast<size_t>(it - expected.begin())];
        EXPECT_TRUE(exp_running);
        baby->removeFromParent();
    }
    // Each of the four expressions must have come up at least once over all the seeds.
    for (int n : seen) EXPECT_GT(n, 0);
}

TEST_F(CharacterTest, EatingHalvesTheSpeedOfThatBabyOnlyAndRestartsIdleAfterwards) {
    Character* eater = makeBaby();
    // Built before the eating starts, so a speed shared between babies would show on this one; the
    // baby made at the end checks that later ones also start at full speed.
    Character* other = makeBaby();
    eater->EatExpression();
    EXPECT_FLOAT_EQ(eater->baby_skeleton->getTimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(other->baby_skeleton->getTimeScale(), 1.0f);
    EXPECT_FALSE(eater->isScheduled(Character::kIdleTimer));
    game.advance(4.5f);
    EXPECT_TRUE(eater->isScheduled(Character::kIdleTimer)) << "eating restarts the idle timer by itself";
    eater->HappyExpression();
    EXPECT_FLOAT_EQ(eater->baby_skeleton->getTimeScale(), 0.5f) << "nothing sets the speed back";
    EXPECT_FLOAT_EQ(makeBaby()->baby_skeleton->getTimeScale(), 1.0f);
}

TEST_F(CharacterTest, ExpressionsCancelAReScheduleTheSceneHadPending) {
    Character* baby = makeBaby();
    baby->AngreeExpression();
    baby->ScheduleReScheduleExpression(5.0f);
    EXPECT_TRUE(baby->isScheduled(Character::kReScheduleTimer));
    baby->HappyExpression();
    EXPECT_FALSE(baby->isScheduled(Character::kReScheduleTimer));
    // Ten seconds outlast both the 5 s wait and the 4.5 s happy expression. Had the pending call
    // survived, it would have started the idle timer again.
    game.advance(10.0f);
    EXPECT_FALSE(baby->isScheduled(Character::kIdleTimer)) << "held until the scene restarts it";
}

TEST_F(CharacterTest, MainScreenTimerReplacesTheIdleTimer) {
    Character* baby = makeBaby();
    baby->MainScreenExpression_Call();
    EXPECT_FALSE(baby->isScheduled(Character::kIdleTimer));
    EXPECT_TRUE(baby->isScheduled(Character::kMainScreenTimer));
    EXPECT_EQ(current(baby), "Ideal");
    game.advance(5.0f);
    EXPECT_TRUE(exp_running) << "the main-screen tick does not look at the flag and always plays";
    const Names q = queued(baby);
    const std::string now = current(baby);
    // Either draw is accepted, as the test sets no seed. The first animation is already playing
    // here, whereas an idle tick leaves its choice queued behind "Ideal".
    EXPECT_TRUE((now == "Ideal_EB" && q == Names{"Ideal_EB", "Ideal"}) ||
                (now == "Happy" && q == Names{"Happy_EB", "Ideal_EB", "Ideal"}))
        << now;
}

}  // namespace
