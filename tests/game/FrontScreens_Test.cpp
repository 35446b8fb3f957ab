// The splash, the main screen and the level screen, driven by time and taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "Character.h"
#include "GlobalState.h"
#include "Level_screen.h"
#include "Main_Screen.h"
#include "P2_Hidden_Obj.h"
#include "SplashScreen.h"
#include "audio/AudioEngine.h"
#include "audio/RecordingAudio.h"
#include "particles/ParticleSystem.h"
#include "platform/RecordingHost.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "storage/UserDefault.h"
#include "support/GameHarness.h"

using eng::Director;
using eng::Vec2;

namespace {

// Counts the recorded host calls to one method. The cast to int lets it be compared with plain
// literals without a signed/unsigned mismatch.
int hostCalls(const test::GameHarness& game, const std::string& method) {
    return static_cast<int>(game.host().callsTo(method).size());
}

// --- splash --------------------------------------------------------------------------------

TEST(Splash, TapsDoNotSkipItAndTheMusicStartsWithTheMainScreen) {
    test::GameHarness game;
    game.launchGame();
    ASSERT_NE(game.runningLayer<SplashScreen>(), nullptr);
    EXPECT_NE(game.findSprite("Splash_ipad_Potrait@Normal.png"), nullptr);
    EXPECT_EQ(hostCalls(game, "hideMore"), 1);
    EXPECT_FLOAT_EQ(eng::AudioEngine::instance().getBackgroundMusicVolume(), 0.0f);
    for (int i = 0; i < 5; ++i) game.tap({384, 512});
    // The change of screen must fall within the 0.1 s step that follows this wait, so a tap that
    // cut the splash short would already show here.
    game.advance(1.8f);
    EXPECT_NE(game.runningLayer<SplashScreen>(), nullptr);
    EXPECT_FALSE(game.audio().isBackgroundMusicPlaying());
    game.advance(0.1f);
    EXPECT_NE(game.runningLayer<Main_Screen>(), nullptr);
    EXPECT_TRUE(game.audio().isBackgroundMusicPlaying());
    // The title voice is not due yet: it starts half a second into the main screen.
    EXPECT_EQ(game.audio().timesPlayed("QUILLBERRY.mp3"), 0);
    // The main screen sets the music to 0.2 right after the splash's 0.3.
    EXPECT_FLOAT_EQ(eng::AudioEngine::instance().getBackgroundMusicVolume(), 0.2f);
}

// --- main screen ---------------------------------------------------------------------------

struct MainScreenTest : ::testing::Test {
    // The first argument seeds the random sequence and the second is the device language, which
    // the build below turns into LanguageID 10.
    test::GameHarness game{1, "en"};
    Main_Screen* screen = nullptr;

    // Not done in SetUp, because several tests must first change globals, the store or the host's
    // methods, which the scene reads while it is being built.
    void build() {
        game.runScene(Main_Screen::scene());
        screen = game.runningLayer<Main_Screen>();
        ASSERT_NE(screen, nullptr);
    }
};

TEST_F(MainScreenTest, BuildTellsTheHostResetsDressUpAndLaysOutTheScreen) {
    // Both start away from -1, so finding -1 afterwards proves that the build itself reset them.
    PantCheck = 3;
    DiperCheck = 1;
    build();
    EXPECT_EQ(PantCheck, -1);
    EXPECT_EQ(DiperCheck, -1);
    EXPECT_EQ(LanguageID, 10);
    // The host gets the language ID as text, so the comparison is with the string "10" and not
    // with a number.
    EXPECT_EQ(game.host().callsTo("call_multilang").back().args.at(0), eng::HostValue(std::string("10")));
    EXPECT_EQ(hostCalls(game, "mainScreenTrue"), 1);
    EXPECT_EQ(hostCalls(game, "showMore"), 1);
    // The screen view goes to the host's analytics whether or not a usage hit is sent.
    ASSERT_EQ(hostCalls(game, "logScreenView"), 1);
    EXPECT_EQ(game.host().callsTo("logScreenView")[0].args, std::vector<eng::HostValue>{std::string("Main_Screen")});
    EXPECT_TRUE(game.logged("LanguageID IsLocalAppLanguage false 10"));
    ASSERT_NE(game.findSprite("English.png"), nullptr);
    EXPECT_GT(screen->title->getPositionY(), 1400.0f) << "the title starts above the top edge";
    game.advance(3.0f);
    EXPECT_NEAR(screen->title->getPositionY(), 850.0f, 0.5f);
    EXPECT_NEAR(screen->title->getScaleX(), 1.0f, 1e-3f);
    EXPECT_NEAR(screen->play_button->getPositionY(), 315.0f, 0.5f);
    EXPECT_NEAR(screen->sound_button->getPositionX(), 165.0f, 0.5f);
}

TEST_F(MainScreenTest, TitleVoiceAtHalfASecondAndTapsIgnoredUntilThreeAndAHalf) {
    build();
    game.advance(0.5f);
    EXPECT_EQ(game.audio().timesPlayed("QUILLBERRY.mp3"), 1);
    game.advance(2.0f);
    // Taken at 2.5 s and used again at 3.5 s. The same point has to hit the button both times, so
    // only the touch lock can explain why the first tap does nothing.
    const Vec2 play = test::GameHarness::centreOf(screen->play_button);
    game.tap(play);
    EXPECT_NE(game.runningLayer<Main_Screen>(), nullptr) << "touches are off for 3.5 s";
    game.advance(1.0f);
    game.tap(play);
    game.frame();
    EXPECT_NE(game.runningLayer<Level_screen>(), nullptr);
}

TEST_F(MainScreenTest, TitleTapReplaysTheVoiceOnlyAfterItEnded) {
    build();
    // 3.6 s is just past the 3.5 s touch lock but before the voice counts as ended at 4.5 s, so
    // the first tap reaches the title and still must not replay the voice.
    game.advance(3.6f);  // voice started at 0.5 s, still playing
    const Vec2 title = test::GameHarness::centreOf(screen->title);
    game.tap(title);
    game.advance(0.2f);
    EXPECT_EQ(game.audio().timesPlayed("QUILLBERRY.mp3"), 1);
    // The clock is now at 3.6 + 0.2 + 1.0 = 4.8 s at least, past the 4.5 s mark, so the next tap
    // may play the voice a second time.
    game.advance(1.0f);  // title_sound_off at 4.5 s
    game.tap(title);
    game.advance(0.2f);
    EXPECT_EQ(game.audio().timesPlayed("QUILLBERRY.mp3"), 2);
    EXPECT_EQ(screen->title->getRotation(), 0.0f);
    game.advance(10.0f);
    EXPECT_EQ(screen->title->getRotation(), 0.0f) << "the idle wobble never resumes";
}

TEST_F(MainScreenTest, MusicOffBeforehandHidesTheNotesAndTheSoundButtonTurnsItOn) {
    // Must be set before the build, which takes the music volume and the visibility of the notes
    // from it.
    sound_flag = 0;
    build();
    for (eng::ParticleSystem* n : screen->note) EXPECT_FALSE(n->isVisible());
    EXPECT_FLOAT_EQ(eng::AudioEngine::instance().getBackgroundMusicVolume(), 0.0f);
    game.advance(3.6f);
    game.tap(test::GameHarness::centreOf(screen->sound_button));
    EXPECT_EQ(sound_flag, 1);
    EXPECT_EQ(game.audio().timesPlayed("Other button.mp3"), 1);
    EXPECT_FLOAT_EQ(eng::AudioEngine::instance().getBackgroundMusicVolume(), 0.2f);
    for (eng::ParticleSystem* n : screen->note) EXPECT_TRUE(n->isVisible());
    game.tap(test::GameHarness::centreOf(screen->sound_button));
    EXPECT_EQ(sound_flag, 0);
    EXPECT_EQ(game.audio().timesPlayed("Other button.mp3"), 1) << "switching off makes no click";
}

TEST_F(MainScreenTest, TitleImagePerLanguage) {
    const std::vector<std::pair<std::string, std::string>> devices = {
        {"zh", "Chinese.png"}, {"fr", "French.png"}, {"ko", "Korian.png"}, {"ar", "Arabic.png"},
        {"hi", "Hindi.png"},   {"pt", "English.png"}, {"hr", "English.png"},
    };
    for (const auto& [code, image] : devices) {
        // Each language needs its own harness, since the device language is fixed at construction.
        // The fixture's own game is not used in this test.
        test::GameHarness g(1, code);
        g.runScene(Main_Screen::scene());
        EXPECT_NE(g.findSprite(image), nullptr) << code;
    }
    test::GameHarness g;
    // With the flag set, the stored ID decides the title image instead of the device language: ID
    // 3 gives the Spanish one.
    g.store().setBoolForKey("IsLocalAppLanguage", true);
    g.store().setIntegerForKey("MyMultiLanguageID", 3);
    g.runScene(Main_Screen::scene());
    EXPECT_NE(g.findSprite("Spanish.png"), nullptr);
    EXPECT_TRUE(g.logged("LanguageID IsLocalAppLanguage true 3"));
    // IDs outside the known range, above or below, fall back to the English image.
    EXPECT_STREQ(Main_Screen::TitleImageFor(42), "English.png");
    EXPECT_STREQ(Main_Screen::TitleImageFor(-1), "English.png");
}

TEST_F(MainScreenTest, BackKeyWithNothingOpenGoesToTheHost) {
    build();
    game.backKey();
    EXPECT_EQ(hostCalls(game, "getInstance"), 1);
    EXPECT_TRUE(game.logged("Back Key Click"));
    EXPECT_NE(game.runningLayer<Main_Screen>(), nullptr);
}

TEST_F(MainScreenTest, HostWithoutShowMoreStillBuildsTheScreen) {
    // Has to come before the build, which makes the call. The method is identified by class, name
    // and JNI signature together, and a call to a removed one is not recorded.
    game.host().removeMethod({"com/pebblon/quillnest/quillberry", "showMore", "()Lcom/pebblon/quillnest/quillberry;"});
    build();
    EXPECT_EQ(hostCalls(game, "showMore"), 0);
    EXPECT_EQ(hostCalls(game, "mainScreenTrue"), 1);
    EXPECT_NE(game.findSprite("home_play.png"), nullptr);
}

// --- level screen --------------------------------------------------------------------------

struct LevelScreenTest : ::testing::Test {
    test::GameHarness game;
    Level_screen* screen = nullptr;

    void build() {
        game.runScene(Level_screen::scene());
        screen = game.runningLayer<Level_screen>();
        ASSERT_NE(screen, nullptr);
    }
    // Reads the tile's position at the time of the call, so use it only once the tiles have come
    // to rest. Tiles are numbered from 1 to 6.
    Vec2 tileCentre(int n) { return test::GameHarness::centreOf(screen->tile[n]); }
};

TEST_F(LevelScreenTest, BuildAsksForTheAdAndTilesSnakeInOneEveryPointSixSeconds) {
    build();
    EXPECT_EQ(check_phase6_touch, 2);
    EXPECT_EQ(hostCalls(game, "showInterstitialAd"), 1);
    EXPECT_EQ(hostCalls(game, "mainScreenFalse"), 1);
    game.advance(4.0f);
    // The resting cells form two columns (x 226 and 545) and three rows, numbered left to right
    // from the top, as y grows upwards.
    const std::map<int, Vec2> finals = {{1, {226, 766}}, {2, {545, 766}}, {3, {226, 494}},
                                        {4, {545, 494}}, {5, {226, 220}}, {6, {545, 220}}};
    game.advance(2.0f);
    for (const auto& [n, p] : finals) {
        EXPECT_NEAR(screen->tile[n]->getPositionX(), p.x, 0.5f) << n;
        EXPECT_NEAR(screen->tile[n]->getPositionY(), p.y, 0.5f) << n;
    }
    EXPECT_NEAR(screen->back_button->getPositionX(), 90.0f, 0.5f);
}

TEST_F(LevelScreenTest, TilesEnterInTheOrderThatKeepsEveryPathClear) {
    // Each tile runs the snake from the first cell up to its own, so a tile may start only
    // once the tiles whose cells lie further along the path have gone: 6, 5, 3, 4, 2, 1.
    build();
    // All six tiles wait at this same point. One that waited elsewhere would count as moved in the
    // very first step and spoil the order.
    const Vec2 start = screen->tile[1]->getPosition();
    std::vector<int> order;
    // 45 steps of 0.1 s give every tile time to leave. Two tiles leaving within one step would be
    // noted in ascending number, so the expected 6 before 5 also shows that they leave in separate
    // steps.
    for (int step = 0; step < 45; ++step) {
        game.advance(0.1f);
        for (int n = 1; n <= 6; ++n)
            if (screen->tile[n]->getPosition() != start && std::find(order.begin(), order.end(), n) == order.end())
                order.push_back(n);
    }
    EXPECT_EQ(order, (std::vector<int>{6, 5, 3, 4, 2, 1}));
}

TEST_F(LevelScreenTest, TapsDuringTheCascadeDoNothing) {
    build();
    game.advance(3.0f);
    // This is the resting cell of tile 6, the first to set off.
    game.tap({545, 220});
    game.advance(1.0f);
    EXPECT_NE(game.runningLayer<Level_screen>(), nullptr);
    EXPECT_EQ(screen->selected_level, 0);
}

TEST_F(LevelScreenTest, ProgressRuleOverCompletlevel) {
    struct Case {
        int stored;  // -100: absent
        int bath;
    };
    // Only a stored 2 dims the bath tile, number 4. The neighbours 1 and 3 leave it at full
    // opacity, so the rule is an exact match and not a threshold.
    for (Case c : {Case{-100, 255}, Case{0, 255}, Case{1, 255}, Case{2, 150}, Case{3, 255}, Case{5, 255}, Case{6, 255},
                   Case{-1, 255}}) {
        test::GameHarness g;
        // Written before the scene is built, since the opacities are checked straight after it
        // with no time passing. For -100 the key is left unwritten, which differs from storing 0.
        if (c.stored != -100) g.store().setIntegerForKey("Completlevel", c.stored);
        g.runScene(Level_screen::scene());
        Level_screen* s = g.runningLayer<Level_screen>();
        for (int n = 1; n <= 6; ++n)
            EXPECT_EQ(s->tile[n]->getOpacity(), n == 4 ? c.bath : 255) << "Completlevel " << c.stored << " tile " << n;
    }
}

TEST_F(LevelScreenTest, DimmedBathTileIgnoresTapsAndOthersStartTheirActivity) {
    game.store().setIntegerForKey("Completlevel", 2);
    build();
    game.advance(6.0f);
    game.tap(tileCentre(4));
    // Longer than the 0.9 s within which an accepted tap opens its activity, so staying here means
    // the tap was refused and not merely slow.
    game.advance(1.0f);
    EXPECT_NE(game.runningLayer<Level_screen>(), nullptr);
    game.tap(tileCentre(2));
    EXPECT_EQ(game.audio().timesPlayed("paraticle2.mp3"), 1);
    EXPECT_TRUE(screen->burst->isActive());
    // The sound and the burst come at once, but the activity opens only between 0.7 and 0.9 s
    // after the tap.
    game.advance(0.7f);
    EXPECT_NE(game.runningLayer<Level_screen>(), nullptr);
    game.advance(0.2f);
    EXPECT_EQ(hostCalls(game, "hideMore"), 1);
    EXPECT_NE(game.findSprite("p2_Background.png"), nullptr);
}

// A fair draw gives each food about 100 of the 300 seeds, and the limits allow 71 to 129. The
// seeds are fixed, so the outcome is the same on every run.
TEST_F(LevelScreenTest, FeedingDrawIsFairAndSetsExactlyOneFlag) {
    std::map<int, int> counts;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        test::GameHarness g(seed);
        eng::Scene* scene = Level_screen::ActivityScene(3);
        ASSERT_NE(scene, nullptr);
        // The flags are global and outlive each harness, so a sum of 1 also shows that the
        // previous draw was cleared. A leftover flag beside a different new one would give 2.
        EXPECT_EQ(p3_select[1] + p3_select[2] + p3_select[3], 1);
        for (int i = 1; i <= 3; ++i) counts[i] += p3_select[i];
    }
    for (int i = 1; i <= 3; ++i) {
        EXPECT_GT(counts[i], 70) << i;
        EXPECT_LT(counts[i], 130) << i;
    }
}

TEST_F(LevelScreenTest, BackButtonAndBackKeyReturnToTheMainScreen) {
    build();
    game.advance(6.0f);
    game.tap(test::GameHarness::centreOf(screen->back_button));
    game.advance(0.6f);
    EXPECT_NE(game.runningLayer<Main_Screen>(), nullptr);
    EXPECT_EQ(game.audio().timesPlayed("Other button.mp3"), 1);

    // Builds the screen afresh and replaces the old pointer. No time passes before the back key,
    // so unlike taps it works while the tiles are still coming in.
    build();
    game.backKey();
    EXPECT_TRUE(game.logged("Is Open Multilanguage: 0"));
    EXPECT_NE(game.runningLayer<Main_Screen>(), nullptr);
}

}  // namespace
