// A player who has fed the baby (progress 3) goes from launch to the bath and bathes the
// baby by touches alone: the bath raises the progress to 4 and returns to the level screen
// by itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Level_screen.h"
#include "BathScript.h"
#include "P4_Bath_View.h"
#include "Playthrough.h"
#include "audio/RecordingAudio.h"
#include "storage/UserDefault.h"
#include "support/GameHarness.h"

namespace {

// Plays the bath from launch with the stored progress at 3, once for each of two seeds, and checks
// what was noted on the way as well as the end state. The bot reports each step it completes
// through stepDone, and the harness looks at the running layer and the stored progress at that
// moment. The looks have to be taken during play, because by the time the bot returns the level
// screen has replaced the bath.
class BathWatchingHarness : public test::GameHarness {
public:
    using GameHarness::GameHarness;
    void stepDone(const std::string& name) override {
        steps.push_back(name);
        if (name.rfind("bath: ", 0) == 0) {
            // Once one bath step finds no bath layer running, the flag stays false; a later good
            // step cannot restore it.
            bathWasRunning = bathWasRunning && runningLayer<P4_Bath_View>() != nullptr;
            progressDuringBath.push_back(store().getIntegerForKey("Completlevel"));
        }
    }
    std::vector<std::string> steps;
    std::vector<int> progressDuringBath;
    bool bathWasRunning = true;
};

TEST(BathPlaythrough, AFedBabyIsBathedAndTheRoomReturnsWithProgressFour) {
    for (uint64_t seed : {5u, 99u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        BathWatchingHarness game(seed, "en");
        game.store().setIntegerForKey("Completlevel", 3);
        game.launchGame();

        std::string failure;
        ASSERT_TRUE(autoplay::reachLevelScreen(game, failure)) << failure;
        ASSERT_TRUE(autoplay::startActivity(game, 4, failure)) << failure;
        game.advance(1.0f);
        const autoplay::BathRun bathed = autoplay::BatheBaby(game);
        ASSERT_TRUE(bathed.failure.empty()) << bathed.failure;
        EXPECT_TRUE(bathed.returnedToLevelScreen);
        EXPECT_TRUE(game.bathWasRunning);
        const std::vector<std::string> bathSteps = {"bath: soaped", "bath: shampooed", "bath: showering",
                                                    "bath: dried", "bath: drained", "bath: toy given"};
        // Steps from other parts of the run lack the prefix and are dropped, so a bath step that
        // is missing, repeated or out of order fails the comparison.
        std::vector<std::string> seen;
        for (const std::string& s : game.steps)
            if (s.rfind("bath: ", 0) == 0) seen.push_back(s);
        EXPECT_EQ(seen, bathSteps);
        // Progress moves only when the toy finishes the bath.
        ASSERT_EQ(game.progressDuringBath.size(), bathSteps.size());
        // Entries line up with bathSteps: index 4 is "bath: drained", index 5 "bath: toy given".
        // The size assertion above keeps both in range.
        EXPECT_EQ(game.progressDuringBath[4], 3);
        EXPECT_EQ(game.progressDuringBath[5], 4);
        EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 4);
        EXPECT_NE(game.runningLayer<Level_screen>(), nullptr);
        for (const char* voice : {"it's shampoo time .mp3", "wash the baby .mp3", "now wipe the baby .mp3",
                                  "now empty the bath tub .mp3", "give some toys to play .mp3"})
            EXPECT_EQ(game.audio().timesPlayed(voice), 1) << voice;
        EXPECT_TRUE(game.audio().loopingEffects().empty()) << "the shower is off";
    }
}

}  // namespace
