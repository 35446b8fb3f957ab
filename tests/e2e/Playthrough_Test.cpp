// From an empty store, the whole game played by touches alone, the way a child plays it:
// the splash, the main screen, the level screen, the dress-up to its end and back through
// the panel's menu button, then the hidden objects to their end and the room's own return,
// then the feeding's three variants, the bath with its own return, the sick-baby care and
// the sleep, each to its end and back through the panel's menu button.
#include <gtest/gtest.h>

#include <string>

#include "Level_screen.h"
#include "Playthrough.h"
#include "audio/RecordingAudio.h"
#include "scene/Sprite.h"
#include "storage/UserDefault.h"
#include "support/GameHarness.h"

namespace {

/// Watches the progress counter at every step the bot completes.
class WatchingHarness : public test::GameHarness {
public:
    using GameHarness::GameHarness;
    void stepDone(const std::string& name) override {
        steps.push_back(name + " @" + std::to_string(store().getIntegerForKey("Completlevel")));
        if (name == "dress-up finished") panelUnfoldedAtDressUpEnd = panelMenuShown();
    }
    /// The panel's menu button is drawn at full height (the panel unfolded by itself).
    bool panelMenuShown() const {
        const eng::Sprite* menu = findSprite("setting_menu.png");
        if (!menu || !menu->isVisibleInTree()) return false;
        const eng::AffineTransform t = menu->nodeToWorldTransform();
        return eng::Vec2(t.c, t.d).length() > 0.5f;
    }
    std::vector<std::string> steps;
    bool panelUnfoldedAtDressUpEnd = false;
};

TEST(Playthrough, FromAnEmptyStoreThroughEveryActivity) {
    for (uint64_t seed : {7u, 21u, 1234u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        WatchingHarness game(seed, "en");
        game.launchGame();
        EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 0);

        const autoplay::PlayResult result = autoplay::playEverything(game);
        ASSERT_TRUE(result.ok) << result.failure;
        EXPECT_EQ(result.activitiesPlayed, 6);
        EXPECT_EQ(result.feedingVariantsPlayed, 3) << "one play of the feeding tile runs all three variants";

        // The progress counter moves one step with each of the first five activities, each
        // time from the value just below; the sleep stores nothing.
        auto stepAt = [&](const std::string& name) {
            for (const std::string& s : game.steps)
                if (s.rfind(name + " @", 0) == 0) return s.substr(name.size() + 2);
            return std::string("missing");
        };
        EXPECT_EQ(stepAt("activity 1 start"), "0");
        EXPECT_EQ(stepAt("dress-up finished"), "1");
        EXPECT_TRUE(game.panelUnfoldedAtDressUpEnd) << "finishing unfolds the panel";
        EXPECT_EQ(stepAt("activity 2 start"), "1");
        EXPECT_EQ(stepAt("activity 3 start"), "2");
        EXPECT_EQ(stepAt("feeding finished"), "3");
        EXPECT_EQ(stepAt("activity 4 start"), "3");
        EXPECT_EQ(stepAt("activity 5 start"), "4");
        EXPECT_EQ(stepAt("sick-baby care finished"), "5");
        EXPECT_EQ(stepAt("activity 6 start"), "5");
        EXPECT_EQ(stepAt("sleep finished"), "5") << "the sleep stores no progress";
        EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 5);
        EXPECT_NE(game.runningLayer<Level_screen>(), nullptr) << "the panel's menu button led back to the level screen";

        // Every find and every garment burst with their sparkle sound.
        EXPECT_GE(game.audio().timesPlayed("paraticle2.mp3") + game.audio().timesPlayed("paraticle3.mp3"), 2);
    }
}

}  // namespace
