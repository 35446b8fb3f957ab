// Timer rules the game leans on: a pending name is not restarted, unscheduling by name
// removes one-shot and repeating timers alike, repeating timers keep their period, and
// nothing ticks while animation is stopped or the node is outside the running scene.
#include <gtest/gtest.h>

#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scheduler.h"
#include "support/GameHarness.h"

using eng::Director;
using eng::Layer;
using eng::Scene;

namespace {

// Runs named timers on a layer by advancing simulated time and counting callbacks. Setup puts a
// fresh layer into a running scene, so a timer scheduled on it ticks during the next game.advance.
// The callbacks capture counters local to the test by reference, so each timer is driven within
// the body that scheduled it. Frames are a sixtieth of a second, which is why the checks can name
// exact ticks.
struct TimerFixture : ::testing::Test {
    test::GameHarness game;
    Layer* layer = nullptr;

    void SetUp() override {
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        game.runScene(scene);
    }
};

TEST_F(TimerFixture, SchedulingAPendingNameDoesNotRestartIt) {
    int ticks = 0;
    layer->scheduleOnce("later", 1.0f, [&](float) { ++ticks; });
    game.advance(0.5f);
    // Adding 100 tells the possible mistakes apart: a restarted clock would leave ticks at 0 at
    // the one-second mark, while a replaced or second callback would show up as 100 or more.
    layer->scheduleOnce("later", 1.0f, [&](float) { ticks += 100; });  // ignored
    game.advance(0.5f);
    EXPECT_EQ(ticks, 1);
    game.advance(2.0f);
    EXPECT_EQ(ticks, 1) << "a one-shot fires once";
}

TEST_F(TimerFixture, UnscheduleByNameRemovesOneShotAndRepeating) {
    int once = 0, repeating = 0;
    layer->scheduleOnce("a", 0.5f, [&](float) { ++once; });
    layer->schedule("b", 0.25f, [&](float) { ++repeating; });
    // 0.3 s lies past b's first period and before both its second tick and a's deadline at 0.5 s,
    // so one timer has ticked and the other is still pending.
    game.advance(0.3f);
    EXPECT_EQ(repeating, 1);
    layer->unschedule("a");
    layer->unschedule("b");
    EXPECT_FALSE(layer->isScheduled("a"));
    EXPECT_FALSE(layer->isScheduled("b"));
    game.advance(2.0f);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeating, 1);
}

TEST_F(TimerFixture, RepeatingTimerKeepsItsPeriodWithoutDrift) {
    std::vector<uint64_t> frames;
    layer->schedule("tick", 0.1f, [&](float) { frames.push_back(game.frameCount()); });
    // Read before time advances, so the first tick is 6 frames from start.
    const uint64_t start = game.frameCount();
    game.advance(10.0f);
    ASSERT_EQ(frames.size(), 100u);
    // 0.1 s is 6 frames: tick n lands on frame 6n after scheduling, never later.
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i] - start, 6 * (i + 1)) << i;
}

TEST_F(TimerFixture, RepeatingTimerWithDelayAndTickCount) {
    std::vector<double> times;
    layer->schedule("three", 1.0f, 3, 0.5f, [&](float) { times.push_back(Director::getInstance()->totalTime()); });
    const double t0 = Director::getInstance()->totalTime();
    game.advance(10.0f);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0] - t0, 0.5, 1e-3);
    EXPECT_NEAR(times[1] - t0, 1.5, 1e-3);
    EXPECT_NEAR(times[2] - t0, 2.5, 1e-3);
    EXPECT_FALSE(layer->isScheduled("three"));
}

TEST_F(TimerFixture, TimerMayUnscheduleAndRescheduleItselfFromItsCallback) {
    int ticks = 0;
    layer->schedule("self", 0.5f, [&](float) {
        ++ticks;
        // The name must be freed first, because scheduling a name that is still pending is
        // ignored.
        layer->unschedule("self");
        layer->scheduleOnce("self", 1.0f, [&](float) { ticks += 10; });
    });
    game.advance(0.5f);
    EXPECT_EQ(ticks, 1);
    game.advance(1.0f);
    EXPECT_EQ(ticks, 11);
}

TEST_F(TimerFixture, NothingTicksWhileAnimationIsStopped) {
    int ticks = 0;
    layer->schedule("t", 0.5f, [&](float) { ++ticks; });
    Director::getInstance()->stopAnimation();
    game.advance(3.0f);
    EXPECT_EQ(ticks, 0);
    Director::getInstance()->startAnimation();
    // The 3 stopped seconds cover six periods, yet only one tick follows the restart: missed ticks
    // are not made up.
    game.advance(0.5f);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerFixture, TimersOfNodesOutsideTheSceneWaitUntilTheyEnter) {
    int ticks = 0;
    Layer* detached = Layer::create();
    detached->retain();
    detached->scheduleOnce("t", 0.5f, [&](float) { ++ticks; });
    game.advance(2.0f);
    EXPECT_EQ(ticks, 0);
    layer->addChild(detached);
    game.advance(0.5f);
    EXPECT_EQ(ticks, 1);
    detached->release();
}

}  // namespace
