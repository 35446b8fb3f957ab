// The fruit variant of the feeding activity played by the bot through touches alone: a
// fruit taken from the strip, dropped on the plate, cut in three strokes, fed piece by
// piece and wiped away. As the first variant it leaves the next button, which leads on to
// the milk bottle; as the last it unfolds the panel and raises the progress from 2 to 3.
#include <gtest/gtest.h>

#include <string>

#include "FruitScript.h"
#include "GlobalState.h"
#include "P3_Milk_View.h"
#include "audio/RecordingAudio.h"
#include "p3_Fruit_View.h"
#include "scene/Sprite.h"
#include "storage/UserDefault.h"
#include "support/GameHarness.h"

namespace {

/// Launches the game and starts the fruit scene the way the level screen does, with the
/// feeding flags as given ([1] milk, [2] cereal, [3] fruit) and progress at `level`.
void startFruit(test::GameHarness& game, unsigned char milk, unsigned char cereal, int level) {
    game.launchGame();
    game.store().setIntegerForKey("Completlevel", level);
    p3_select[1] = milk;
    p3_select[2] = cereal;
    p3_select[3] = 1;
    game.runScene(p3_Fruit_View::scene());
}

TEST(FruitVariant, AsTheFirstVariantTheNextButtonLeadsToTheMilkBottle) {
    test::GameHarness game(5, "en");
    startFruit(game, 0, 0, 2);

    std::string failure;
    ASSERT_TRUE(autoplay::PlayFruitVariant(game, failure)) << failure;
    EXPECT_TRUE(autoplay::NextButtonShown(game));
    EXPECT_FALSE(autoplay::PanelUnfolded(game)) << "one variant of three is no completion";
    EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 2);
    EXPECT_EQ(game.audio().timesPlayed("eating.mp3"), 4);

    // The next button hands over 2 s after it is touched, to the milk bottle.
    game.tap(test::GameHarness::centreOf(game.findSprite("setting_next.png")));
    game.advance(1.8f);
    EXPECT_NE(game.runningLayer<p3_Fruit_View>(), nullptr);
    game.advance(0.4f);
    EXPECT_EQ(game.runningLayer<p3_Fruit_View>(), nullptr);
    EXPECT_EQ(p3_select[1], 1) << "the milk bottle is marked as shown";
}

TEST(FruitVariant, AsTheLastVariantThePanelUnfoldsAndProgressMovesFrom2To3) {
    for (int fruit : {0, 5}) {
        SCOPED_TRACE("fruit " + std::to_string(fruit));
        test::GameHarness game(9, "en");
        startFruit(game, 1, 1, 2);

        // The bot's own choice (the apple), and the pineapple, which the strip must scroll to.
        std::string failure;
        const bool played = fruit == 0 ? autoplay::PlayFruitVariant(game, failure)
                                       : autoplay::PlayFruit(game, fruit, failure);
        ASSERT_TRUE(played) << failure;
        EXPECT_TRUE(autoplay::PanelUnfolded(game));
        EXPECT_FALSE(autoplay::NextButtonShown(game));
        EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 3);
        EXPECT_NE(game.runningLayer<p3_Fruit_View>(), nullptr) << "the scene stays; the panel offers the way out";
    }
}

}  // namespace
