// The feeding activity from the level screen, played by touches alone: the draw picks the
// first variant, the bot plays it to the wipe, takes the next button and plays the next,
// until the last variant unfolds the panel as the completion signal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FeedingScript.h"
#include "GlobalState.h"
#include "Level_screen.h"
#include "P3_Milk_View.h"
#include "Phase_3_Flake_View.h"
#include "p3_Fruit_View.h"
#include "Playthrough.h"
#include "audio/RecordingAudio.h"
#include "storage/UserDefault.h"
#include "support/GameHarness.h"

namespace {

/// Counts the bot's steps and notes the progress counter at each.
class FeedingHarness : public test::GameHarness {
public:
    using GameHarness::GameHarness;
    void stepDone(const std::string& name) override { steps.push_back(name); }
    bool stepped(const std::string& name) const {
        for (const std::string& s : steps)
            if (s == name) return true;
        return false;
    }
    std::vector<std::string> steps;
};

/// Launches into the level screen with `progress` stored and taps the feeding tile.
void startFeeding(FeedingHarness& game, int progress) {
    game.launchGame();
    if (progress) game.store().setIntegerForKey("Completlevel", progress);
    std::string failure;
    ASSERT_TRUE(autoplay::reachLevelScreen(game, failure)) << failure;
    ASSERT_TRUE(autoplay::startActivity(game, 3, failure)) << failure;
}

// Seed 4 draws the milk bottle first, seed 1 the cereal bowl, seed 2 the fruit.
struct Draw {
    uint64_t seed;
    std::vector<std::string> order;
};

std::string runningVariant(const test::GameHarness& game) {
    if (game.runningLayer<P3_Milk_View>()) return "milk";
    if (game.runningLayer<Phase_3_Flake_View>()) return "cereal";
    if (game.runningLayer<p3_Fruit_View>()) return "fruit";
    return "";
}

TEST(Feeding, AllThreeVariantsPlayAndHandOverWhicheverComesFirst) {
    for (const Draw& draw : {Draw{4, {"milk", "cereal", "fruit"}}, Draw{1, {"cereal", "milk", "fruit"}},
                             Draw{2, {"fruit", "milk", "cereal"}}}) {
        SCOPED_TRACE("seed " + std::to_string(draw.seed));
        FeedingHarness game(draw.seed, "en");
        startFeeding(game, 2);
        ASSERT_EQ(runningVariant(game), draw.order[0]) << "the draw did not pick " << draw.order[0];

        const autoplay::FeedingRun run = autoplay::PlayFeeding(game);
        EXPECT_TRUE(run.failure.empty()) << run.failure;
        EXPECT_EQ(run.variantsPlayed, draw.order);
        ASSERT_TRUE(run.completed);
        EXPECT_TRUE(autoplay::FeedingPanelUnfolded(game));
        EXPECT_TRUE(p3_select[1] && p3_select[2] && p3_select[3]);
        EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 3) << "the third variant finishes the activity";

        // Each variant reached its wipe and its hand-over, and the baby ate.
        for (const char* step : {"milk: powder pouring", "milk: water pouring", "milk: lid closed",
                                 "milk: the baby drinks", "milk: mouth wiped", "milk: finished",
                                 "cereal: milk pouring", "cereal: flakes in the bowl", "cereal: nuts in the bowl",
                                 "cereal: stirring", "cereal: the baby eats", "cereal: dirty mouth",
                                 "cereal: clean mouth", "cereal: finished"})
            EXPECT_TRUE(game.stepped(step)) << step;
        EXPECT_EQ(game.audio().timesPlayed("eating.mp3"), 2 + 4) << "two spoonfuls and four pieces of fruit";
        EXPECT_GE(game.audio().timesPlayed("yummy .mp3"), 1) << "the bottle (the apple may praise with it too)";
        EXPECT_EQ(game.audio().timesPlayed("yummy.mp3"), 1) << "the cereal";

        std::string failure;
        ASSERT_TRUE(autoplay::leaveThroughPanelMenu(game, failure)) << failure;
    }
}

TEST(Feeding, TheLastVariantUnfoldsThePanelAndMovesProgressFromTwoToThree) {
    FeedingHarness game(4, "en");
    startFeeding(game, 2);
    ASSERT_NE(game.runningLayer<P3_Milk_View>(), nullptr);
    p3_select[3] = 1;  // the fruit counts as played: the cereal bowl is then the last variant

    const autoplay::FeedingRun run = autoplay::PlayFeeding(game);
    EXPECT_TRUE(run.failure.empty()) << run.failure;
    EXPECT_EQ(run.variantsPlayed, (std::vector<std::string>{"milk", "cereal"}));
    ASSERT_TRUE(run.completed);
    EXPECT_TRUE(autoplay::FeedingPanelUnfolded(game));
    EXPECT_FALSE(autoplay::FeedingNextButtonShown(game)) << "no next button after the last variant";
    EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 3);

    std::string failure;
    ASSERT_TRUE(autoplay::leaveThroughPanelMenu(game, failure)) << failure;
    EXPECT_NE(game.runningLayer<Level_screen>(), nullptr);
}

}  // namespace
