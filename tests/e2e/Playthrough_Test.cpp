// From an empty store, the whole game played by touches alone, the way a child plays it.
#include <gtest/gtest.h>

#include "Level_screen.h"
#include "Playthrough.h"
#include "storage/UserDefault.h"
#include "support/GameHarness.h"

namespace {

TEST(Playthrough, FromLaunchEveryActivityToItsEnd) {
    test::GameHarness game(7, "en");
    game.launchGame();
    const autoplay::PlayResult result = autoplay::playEverything(game);
    ASSERT_TRUE(result.ok) << result.failure;
    EXPECT_NE(game.runningLayer<Level_screen>(), nullptr);
}

}  // namespace
