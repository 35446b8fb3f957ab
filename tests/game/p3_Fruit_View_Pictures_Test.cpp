// Pictures of the fruit scene: every fruit whole in the pop-up, halved, with its left half
// cut and quartered, the pieces on the plate, and the baby eating one. The cuts must run
// where the guide lines are drawn: the pixels along each line change when it is cut.
#include <gtest/gtest.h>

#include <string>

#include "FruitScript.h"
#include "GlobalState.h"
#include "game/support/SceneShots.h"
#include "p3_Fruit_View.h"
#include "scene/Sprite.h"
#include "support/GameHarness.h"

using eng::Vec2;

namespace {

const char* const kNames[6] = {"apple", "banana", "lemon", "orange", "pear", "pineapple"};

// One case per fruit: drawing every frame in software is slow, so they run side by side.
class FruitPictures : public ::testing::TestWithParam<int> {};

TEST_P(FruitPictures, WholeHalvedQuarteredAndTheBabyEating) {
    const int fruit = GetParam();
    {
        test::GameHarness game(3);
        test::SceneShots shots;
        ASSERT_TRUE(shots.ready());
        p3_select[3] = 1;
        game.runScene(p3_Fruit_View::scene());
        game.advance(1.1f);
        const std::string prefix = std::string("fruit_") + kNames[fruit] + "_";
        if (fruit == 0) shots.save("fruit_scene.png");

        std::string failure;
        ASSERT_TRUE(autoplay::DropFruitOnPlate(game, fruit, failure)) << failure;
        game.advance(0.1f);
        const std::string whole = shots.save(prefix + "1_whole.png");
        ASSERT_FALSE(whole.empty());

        // Each cut: the stroke runs down the guide line, and the picture changes along it.
        const char* const stages[3] = {"2_halved.png", "3_left_cut.png", "4_quartered.png"};
        std::string before = whole;
        for (int cut = 0; cut < 3; ++cut) {
            Vec2 from, to;
            ASSERT_TRUE(autoplay::CutStroke(game, from, to)) << "cut " << cut + 1;
            game.drag(from, to, 0.3f);
            game.advance(0.05f);
            const std::string after = shots.save(prefix + stages[cut]);
            EXPECT_GT(test::SceneShots::differingPixels(before, after, from.x - 20, to.y + 60, from.x + 20, from.y - 60), 500)
                << "cut " << cut + 1 << " changes the fruit along its line";
            before = after;
        }
        game.advance(0.5f);
        shots.save(prefix + "5_on_plate.png");

        // A piece held up to the mouth, then eaten.
        const Vec2 piece = test::GameHarness::centreOf(game.findSprite(autoplay::FruitFeedImage(fruit, 3)));
        game.touchDown(piece);
        game.frame();
        for (int i = 1; i <= 8; ++i) {
            game.touchMove(piece + (Vec2(470, 400) - piece) * (static_cast<float>(i) / 8.0f));
            game.frame();
        }
        shots.save(prefix + "6_at_the_mouth.png");
        game.touchMove({440, 470});
        game.frame();
        game.touchUp({440, 470});
        game.advance(0.5f);
        shots.save(prefix + "7_eating.png");
        if (fruit != 0) return;

        // The apple's other pieces, the tissue on its way, the wipe and the next button.
        for (int i = 2; i >= 0; --i) {
            const Vec2 p = test::GameHarness::centreOf(game.findSprite(autoplay::FruitFeedImage(fruit, i)));
            game.drag(p, {405, 482}, 0.2f);
        }
        game.advance(1.5f);
        shots.save(prefix + "8_tissue_coming.png");
        ASSERT_TRUE(autoplay::WipeMouth(game, failure)) << failure;
        shots.save(prefix + "9_wiped_next_button.png");
    }
}

INSTANTIATE_TEST_SUITE_P(EachFruit, FruitPictures, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& param) { return std::string(kNames[param.param]); });

}  // namespace
