// The feeding hand-over rule on its own: which variant the next button opens, and what
// finishing a variant does with the panel and the stored progress.
#include <gtest/gtest.h>

#include <string>

#include "FeedingHandOver.h"
#include "GlobalState.h"
#include "P3_Milk_View.h"
#include "Phase_3_Flake_View.h"
#include "p3_Fruit_View.h"
#include "SettingPanal.h"
#include "scene/Layer.h"
#include "storage/UserDefault.h"
#include "support/GameHarness.h"
#include "ui/MenuItem.h"

namespace {

// Writes all three slots each time, because p3_select is global and marks from an earlier row or
// test would otherwise remain. Slot 0 is not touched.
void mark(bool milk, bool cereal, bool fruit) {
    p3_select[1] = milk;
    p3_select[2] = cereal;
    p3_select[3] = fruit;
}

// The flags are the marks before the button is pressed.
struct NextCase {
    bool milk, cereal, fruit;
    const char* opens;  // "milk", "cereal", "fruit" or "" (nothing happens)
};

// Tells the variant by the type of the running layer; the empty string means none of the three is
// running, which matches the empty opens of a row.
std::string running(const test::GameHarness& game) {
    if (game.runningLayer<P3_Milk_View>()) return "milk";
    if (game.runningLayer<Phase_3_Flake_View>()) return "cereal";
    if (game.runningLayer<p3_Fruit_View>()) return "fruit";
    return "";
}

TEST(FeedingHandOver, TheNextVariantIsTheFirstNotDoneInTheOrderMilkCerealFruit) {
    // The search starts from milk each time, not from the last variant done: with cereal and fruit
    // marked it still opens milk.
    const NextCase cases[] = {
        {false, false, false, "milk"}, {false, true, false, "milk"}, {false, true, true, "milk"},
        {true, false, false, "cereal"}, {true, false, true, "cereal"}, {true, true, false, "fruit"},
        {true, true, true, ""},
    };
    for (const NextCase& c : cases) {
        // Names a failing row by its marks, so "101" is milk and fruit done.
        SCOPED_TRACE(std::to_string(c.milk) + std::to_string(c.cereal) + std::to_string(c.fruit));
        test::GameHarness game;
        // Starts from a scene with no variant in it, so the row with all three done can show that
        // nothing opened.
        game.runScene(eng::Scene::create());
        mark(c.milk, c.cereal, c.fruit);
        FeedingHandOver::ShowNextVariant();
        game.frame();
        EXPECT_EQ(running(game), c.opens);
        // It marks what it opens; with all three done nothing changes.
        const std::string opens = c.opens;
        // Turns the name into its p3_select index; 0 stands for nothing opened and skips the check
        // of the mark.
        const int slot = opens == "milk" ? 1 : opens == "cereal" ? 2 : opens == "fruit" ? 3 : 0;
        if (slot) {
            EXPECT_TRUE(p3_select[slot]);
        }
        const int marked = FeedingHandOver::VariantsDone();
        // With milk and fruit done, before is 2, cereal opens and is marked, and VariantsDone must
        // give 3.
        const int before = int(c.milk) + int(c.cereal) + int(c.fruit);
        EXPECT_EQ(marked, std::string(c.opens).empty() ? before : before + 1);
    }
}

// The marks and stored level going in, then the expected return value and the level left in the
// store.
struct FinishCase {
    bool milk, cereal, fruit;
    int stored;
    bool finished;
    int expected;
};

TEST(FeedingHandOver, FinishingUnfoldsThePanelOnlyWithAllThreeAndMovesOnlyTwoToThree) {
    // A finish with all three marked returns true whatever the level, but only 2 becomes 3; 0, 3
    // and 4 stay. With a mark missing, 2 stays as well.
    const FinishCase cases[] = {
        {true, true, true, 2, true, 3},  {true, true, true, 4, true, 4},  {true, true, true, 0, true, 0},
        {true, true, true, 3, true, 3},  {true, true, false, 2, false, 2}, {false, true, true, 2, false, 2},
        {true, false, false, 2, false, 2},
    };
    for (const FinishCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.milk) + std::to_string(c.cereal) + std::to_string(c.fruit) + " stored " +
                     std::to_string(c.stored));
        test::GameHarness game;
        eng::Scene* scene = eng::Scene::create();
        SettingPanal* panel = SettingPanal::create();
        scene->addChild(panel);
        game.runScene(scene);
        game.store().setIntegerForKey("Completlevel", c.stored);
        mark(c.milk, c.cereal, c.fruit);

        EXPECT_EQ(FeedingHandOver::FinishVariant(panel), c.finished);
        EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), c.expected);
        game.advance(1.0f);
        // After a second for the unfolding to play, half scale separates open from folded.
        // Comparing with finished also checks that the panel stays folded when a variant is
        // missing.
        EXPECT_EQ(panel->menu_button->getScaleY() > 0.5f, c.finished) << "the panel unfolds as the signal";
    }
}

TEST(FeedingHandOver, EachFinishCountsAfresh) {
    test::GameHarness game;
    game.store().setIntegerForKey("Completlevel", 2);
    // Two of three marks give false and leave the level at 2, so the later move to 3 comes from
    // the third mark alone.
    mark(true, true, false);
    EXPECT_FALSE(FeedingHandOver::FinishVariant(nullptr));
    p3_select[3] = 7;  // any mark counts
    EXPECT_TRUE(FeedingHandOver::FinishVariant(nullptr)) << "no panel: the progress still moves";
    EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 3);
    EXPECT_TRUE(FeedingHandOver::FinishVariant(nullptr)) << "a second finish is a finish again";
    EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 3) << "but moves nothing further";
}

}  // namespace
