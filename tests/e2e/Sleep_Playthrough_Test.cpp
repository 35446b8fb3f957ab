// From an empty store, the sleep played by touches alone: the level screen's sleep tile, the
// baby soothed, given a toy, tucked in, rocked, the hanging toys tapped and the light off;
// the panel unfolds once, nothing is stored, and the crying stays behind in the sleep scene.
#include <gtest/gtest.h>

#include <string>

#include "Character.h"
#include "Level_screen.h"
#include "Main_Screen.h"
#include "Phase6_sleep_view.h"
#include "Playthrough.h"
#include "SleepScript.h"
#include "audio/RecordingAudio.h"
#include "scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "storage/UserDefault.h"
#include "support/GameHarness.h"

namespace {

TEST(SleepPlaythrough, FromTheLevelScreenToSleepAndBackToAnIdleBaby) {
    for (uint64_t seed : {3u, 99u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        test::GameHarness game(seed, "en");
        game.launchGame();
        std::string failure;
        ASSERT_TRUE(autoplay::reachLevelScreen(game, failure)) << failure;
        ASSERT_TRUE(autoplay::startActivity(game, 6, failure)) << failure;
        ASSERT_NE(game.runningLayer<Phase6_sleep_view>(), nullptr);
        EXPECT_EQ(game.countLogged("check_last_phase======6"), 2u) << "both babies take the crying start";

        const autoplay::SleepRun run = autoplay::PutBabyToSleep(game);
        ASSERT_TRUE(run.failure.empty()) << run.failure;
        EXPECT_TRUE(run.completed);
        EXPECT_EQ(run.tasksSeen, 6) << "soother, toy, sheet, rocking, hanging toys (two), light";
        EXPECT_TRUE(autoplay::SleepLightOff(game));
        EXPECT_TRUE(autoplay::SleepSootherInMouth(game));
        const Phase6_sleep_view* sleep = game.runningLayer<Phase6_sleep_view>();
        ASSERT_NE(sleep, nullptr);
        EXPECT_EQ(sleep->calm_baby->baby_skeleton->getCurrentAnimationName(), "Sleep");
        EXPECT_GE(game.audio().timesPlayed("cradle swing sound.mp3"), 1);
        EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 0) << "the sleep stores no progress";

        // Back to the level screen through the panel, then to the main screen: its baby
        // takes the idle start.
        ASSERT_TRUE(autoplay::leaveThroughPanelMenu(game, failure)) << failure;
        game.clearLog();
        game.advance(1.0f);  // the back button bounces in over a second
        const eng::Sprite* back = game.findSprite("back_lvl.png");
        ASSERT_NE(back, nullptr);
        game.tap(autoplay::Driver::centreOf(back));
        ASSERT_TRUE(game.waitUntil([&] { return game.runningLayer<Main_Screen>() != nullptr; }, 2.0f));
        EXPECT_TRUE(game.logged("check_last_phase======0"));
        EXPECT_FALSE(game.logged("check_last_phase======6"));
        Character* baby = game.runningLayer<Main_Screen>()->baby;
        EXPECT_FALSE(baby->isScheduled(Character::kCryTimer));
        EXPECT_NE(baby->baby_skeleton->getCurrentAnimationName(), "Cry2");
        game.advance(6.0f);
        EXPECT_NE(baby->baby_skeleton->getCurrentAnimationName(), "Cry2");
    }
}

}  // namespace
