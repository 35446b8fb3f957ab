// The sick-baby care from launch, by touches alone: a child who has finished the first four
// activities opens tile 5, treats the baby (nose, creams, teeth, diaper), sees the panel
// unfold and goes back through its menu button; progress moves from 4 to 5.
#include <gtest/gtest.h>

#include <string>

#include "CareScript.h"
#include "Level_screen.h"
#include "P5_CleanUp_view.h"
#include "Playthrough.h"
#include "audio/RecordingAudio.h"
#include "scene/Sprite.h"
#include "storage/UserDefault.h"
#include "support/GameHarness.h"

namespace {

/// Notes the progress counter and the panel at every step the bot completes.
class WatchingHarness : public test::GameHarness {
public:
    using GameHarness::GameHarness;
    void stepDone(const std::string& name) override {
        steps.push_back(name);
        if (name == "care: clean diaper on") {
            progressAtEnd = store().getIntegerForKey("Completlevel");
            const eng::Sprite* menu = findSprite("setting_menu.png");
            if (menu && menu->isVisibleInTree()) {
                const eng::AffineTransform t = menu->nodeToWorldTransform();
                panelUnfolded = eng::Vec2(t.c, t.d).length() > 0.5f;
            }
        }
    }
    std::vector<std::string> steps;
    int progressAtEnd = -1;
    bool panelUnfolded = false;
};

TEST(CarePlaythrough, FromLaunchThroughTileFiveToTheLevelScreen) {
    for (uint64_t seed : {5u, 99u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        WatchingHarness game(seed, "en");
        game.store().setIntegerForKey("Completlevel", 4);
        game.launchGame();
        std::string failure;
        ASSERT_TRUE(autoplay::reachLevelScreen(game, failure)) << failure;
        ASSERT_TRUE(autoplay::startActivity(game, 5, failure)) << failure;
        ASSERT_NE(game.runningLayer<P5_CleanUp_view>(), nullptr);

        const autoplay::CareRun run = autoplay::TreatBaby(game, seed == 5u ? 1 : 7);
        ASSERT_EQ(run.failure, "");
        EXPECT_EQ(run.stepsDone, 4);
        EXPECT_EQ(game.progressAtEnd, 5);
        EXPECT_TRUE(game.panelUnfolded) << "finishing unfolds the panel";
        for (const char* voice : {"the baby is sick can you help him.mp3", "now wipe the baby .mp3",
                                  "apply the ointment .mp3", "it's a brushing time .mp3", "change the diaper .mp3"})
            EXPECT_EQ(game.audio().timesPlayed(voice), 1) << voice;

        ASSERT_TRUE(autoplay::leaveThroughPanelMenu(game, failure)) << failure;
        EXPECT_NE(game.runningLayer<Level_screen>(), nullptr);
        EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 5);
    }
}

}  // namespace
