// The sleep, played through touches and time.
#include <gtest/gtest.h>

#include <string>

#include "Character.h"
#include "GlobalState.h"
#include "Phase6_sleep_view.h"
#include "audio/RecordingAudio.h"
#include "game/support/SceneShots.h"
#include "scene/Sprite.h"
#include "support/GameHarness.h"
#include "ui/MenuItem.h"

using eng::Vec2;
using test::GameHarness;

namespace {

struct SleepTest : ::testing::Test {
    GameHarness game;
    Phase6_sleep_view* sleep = nullptr;

    void build() {
        game.runScene(Phase6_sleep_view::scene());
        sleep = game.runningLayer<Phase6_sleep_view>();
        ASSERT_NE(sleep, nullptr);
    }
    Vec2 item(int tag) const { return autoplay::Driver::centreOf(sleep->strip_item[tag]); }
};

TEST(SleepPictures, CryingCalmSheetUpLightOff) {
    GameHarness game;
    test::SceneShots shots;
    ASSERT_TRUE(shots.ready());
    game.runScene(Phase6_sleep_view::scene());
    auto* sleep = game.runningLayer<Phase6_sleep_view>();
    game.advance(6.0f);
    shots.save("sleep_crying.png");
    const Vec2 soother = autoplay::Driver::centreOf(sleep->strip_item[2]);
    game.drag(soother, {430, 400}, 0.5f);
    game.advance(1.0f);
    shots.save("sleep_calm.png");
    game.tap({380, 300});
    game.advance(1.5f);
    shots.save("sleep_sheet_up.png");
    game.drag({230, 760}, {235, 790}, 0.1f);
    game.advance(3.0f);
    shots.save("sleep_light_off.png");
}

}  // namespace
