// Launch, background and foreground, the device language index, and the host's squeeze.
#include <gtest/gtest.h>

#include "AppDelegate.h"
#include "GlobalState.h"
#include "HostEntries.h"
#include "SplashScreen.h"
#include "audio/AudioEngine.h"
#include "audio/RecordingAudio.h"
#include "platform/RecordingHost.h"
#include "platform/RecordingMessageBox.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "storage/UserDefault.h"
#include "support/GameHarness.h"

using eng::Director;

namespace {

// Collects the first argument of each call in order, so comparing the whole list also checks how
// often the host was told. A call without arguments, or with a first one that is not a string,
// throws and fails the test.
std::vector<std::string> languageArgs(const eng::RecordingHost& host) {
    std::vector<std::string> out;
    for (const eng::HostCall& call : host.callsTo("call_multilang")) out.push_back(std::get<std::string>(call.args.at(0)));
    return out;
}

TEST(StartUp, LaunchOnAnyScreenShapeGivesTheDesignSpace) {
    // A tall phone, a landscape tablet and a small 2:3 screen: the design size and the scale
    // factors must come out the same for narrow, wide and low-resolution frames.
    for (eng::Size frame : {eng::Size(1080, 1920), eng::Size(2048, 1536), eng::Size(320, 480)}) {
        test::GameHarness game;
        // Set before the launch, so that the launch itself has to derive the design space from
        // this frame.
        Director::getInstance()->getOpenGLView()->setFrameSize(frame);
        game.launchGame();
        EXPECT_EQ(Director::getInstance()->getWinSize(), eng::Size(768, 1024));
        EXPECT_FLOAT_EQ(POSX(), 1.0f);
        EXPECT_FLOAT_EQ(POSY(), 1.0f);
        EXPECT_FLOAT_EQ(UniformScale(), 1.0f);
        EXPECT_EQ(My_ScreenSize, eng::Size(768, 1024));
        ASSERT_NE(game.runningLayer<SplashScreen>(), nullptr);
    }
}

TEST(StartUp, FirstLaunchWritesItsKeysAndTellsTheHostTheRawDeviceIndex) {
    test::GameHarness game(1, "en");
    game.launchGame();
    EXPECT_FLOAT_EQ(game.store().getFloatForKey("Scale_Ratio"), 1.0f);
    EXPECT_TRUE(game.store().getBoolForKey("Ad_Gravity_Bottom"));
    EXPECT_FALSE(game.store().getBoolForKey("IsLocalAppLanguage"));
    EXPECT_EQ(LanguageID, 13);
    EXPECT_EQ(languageArgs(game.host()), std::vector<std::string>{"13"});
}

TEST(StartUp, StoredLanguageChoiceWinsOverTheDevice) {
    test::GameHarness game(1, "fr");
    // Both keys go in before the launch. The device's "fr" would give 19, so a result of 6 can
    // only come from the stored choice.
    game.store().setBoolForKey("IsLocalAppLanguage", true);
    game.store().setIntegerForKey("MyMultiLanguageID", 6);
    game.launchGame();
    EXPECT_EQ(LanguageID, 6);
    EXPECT_EQ(languageArgs(game.host()), std::vector<std::string>{"6"});
}

TEST(StartUp, ResetGlobalStatePutsBackTheFlagsAScenePassesOn) {
    // A test (or the host's second launch) starts from the values at library load, the
    // bath's flags included, whatever the scene before left behind.
    shop_comp = sampoo_take = sampoo_comp = shower_on = water_out = tool_done = toy_use = true;
    p3_select[2] = 1;
    SadExpreessCall = sound_brush = exp_running = true;
    ResetGlobalState();
    EXPECT_FALSE(shop_comp || sampoo_take || sampoo_comp || shower_on || water_out || tool_done || toy_use);
    EXPECT_EQ(p3_select[2], 0);
    EXPECT_FALSE(SadExpreessCall || sound_brush || exp_running);
}

// Codes match exactly and by case, and whatever is not found falls back to 13, the index of "en".
// The entry for 22 is " hr" with its leading space, so plain "hr" falls back like an unknown code.
TEST(StartUp, DeviceLanguageIndexTable) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"ad", 0}, {"en", 13}, {"fr", 19}, {"zh", 54}, {"ko", 29}, {"pt", 38},
        {"hr", 13}, {"lv", 13}, {"th", 13}, {" hr", 22}, {"", 13}, {"xx", 13}, {"EN", 13},
    };
    for (const auto& [code, index] : cases) EXPECT_EQ(AppDelegate::DeviceLanguageIndex(code), index) << code;
}

TEST(StartUp, BackgroundSilencesAndStopsTimeForegroundRestoresMusicBySoundFlag) {
    for (int flag : {1, 0}) {
        test::GameHarness game;
        game.launchGame();
        sound_flag = flag;
        game.enterBackground();
        EXPECT_TRUE(Director::getInstance()->isAnimationStopped());
        EXPECT_FLOAT_EQ(eng::AudioEngine::instance().getBackgroundMusicVolume(), 0.0f);
        EXPECT_FLOAT_EQ(eng::AudioEngine::instance().getEffectsVolume(), 0.0f);
        // Longer than the splash normally lasts, as another test here reaches the main screen
        // after 2.1 s. Still finding the splash shows that scene time stood still.
        game.advance(5.0f);
        EXPECT_NE(game.runningLayer<SplashScreen>(), nullptr) << "the splash waits while in the background";
        game.enterForeground();
        EXPECT_FALSE(Director::getInstance()->isAnimationStopped());
        // Only the music depends on the sound flag: it returns to 0.3 with flag 1 and stays at 0
        // with flag 0, while the effects return to full volume either way.
        EXPECT_FLOAT_EQ(eng::AudioEngine::instance().getBackgroundMusicVolume(), flag ? 0.3f : 0.0f);
        EXPECT_FLOAT_EQ(eng::AudioEngine::instance().getEffectsVolume(), 1.0f);
    }
}

struct SqueezeTest : ::testing::Test {
    test::GameHarness game;
    void SetUp() override { game.launchGame(); }
    // Looks up the running scene on each call and keeps no pointer, so it stays valid if the
    // splash gives way to another scene.
    eng::Scene* scene() { return game.runningScene(); }
};

TEST_F(SqueezeTest, NinetyOneSnapsAndShrinksToPointNineTwoAboutTheTopEdge) {
    HostEntries::ScaleMyView("91");
    EXPECT_FLOAT_EQ(ScalePixels, 92.0f);
    EXPECT_TRUE(game.logged("91 View Scale"));
    EXPECT_TRUE(game.logged("Scale : 0.920000"));
    EXPECT_EQ(scene()->getAnchorPoint(), eng::Vec2(0.5f, 1.0f));
    // Nothing has moved yet, though the store already holds the target below: the value is saved
    // at once and the picture follows over time.
    EXPECT_FLOAT_EQ(scene()->getScaleY(), 1.0f);
    EXPECT_NEAR(game.store().getFloatForKey("Scale_Ratio"), 0.92f, 1e-6f);
    game.advance(0.25f);
    // Halfway through a steady half-second shrink: 1 - 0.08 / 2 = 0.96.
    EXPECT_NEAR(scene()->getScaleY(), 0.96f, 0.01f);
    game.advance(0.3f);
    EXPECT_NEAR(scene()->getScaleY(), 0.92f, 1e-4f);
    EXPECT_FLOAT_EQ(scene()->getScaleX(), 1.0f);
    // The top edge stays where it was.
    EXPECT_NEAR(scene()->convertToWorldSpace({384, 1024}).y, 1024.0f, 1e-3f);
}

TEST_F(SqueezeTest, TargetEqualToTheCurrentScaleDoesNothing) {
    // 99 snaps to 100, a scale of 1.0, which the scene already has, so no action starts and
    // nothing is stored.
    HostEntries::ScaleMyView("99");
    EXPECT_EQ(scene()->numberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(game.store().getFloatForKey("Scale_Ratio"), 1.0f) << "launch wrote 1.0; nothing since";
}

TEST_F(SqueezeTest, SameSqueezeTwiceRestartsOnlyWhileAnimating) {
    HostEntries::ScaleMyView("91");
    game.advance(0.6f);
    // The first squeeze has ended at 0.92, which is also this call's target, so it is ignored. The
    // repeated "49" below arrives in mid-animation, when the scale still differs from 0.5, and
    // therefore starts over from 1.0.
    HostEntries::ScaleMyView("91");
    EXPECT_EQ(scene()->numberOfRunningActions(), 0);
    EXPECT_NEAR(scene()->getScaleY(), 0.92f, 1e-4f);
    HostEntries::ScaleMyView("49");
    game.advance(0.25f);
    HostEntries::ScaleMyView("49");
    EXPECT_FLOAT_EQ(scene()->getScaleY(), 1.0f) << "snaps back and animates again";
    game.advance(0.55f);
    EXPECT_NEAR(scene()->getScaleY(), 0.5f, 1e-4f);
}

// Leading spaces and a sign are accepted, reading stops at the first other character, no digits
// give 0, and values too large for an int are clamped to its limits. The smallest int is written
// as a subtraction because 2147483648 does not fit an int.
TEST(Squeeze, TextParsingTable) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"91", 91}, {"  42abc", 42}, {"abc", 0}, {"", 0}, {"-5", -5}, {"+7", 7},
        {"99999999999999999999", 2147483647}, {"-99999999999999999999", -2147483647 - 1},
    };
    for (const auto& [text, n] : cases) EXPECT_EQ(HostEntries::ParseLeadingInt(text), n) << text;
}

TEST(Squeeze, ATextThatDoesNotStartWithADigitIsLoggedAndChangesNothing) {
    test::GameHarness game;
    HostEntries::ScaleMyView("banner");  // before any scene runs
    EXPECT_FLOAT_EQ(ScalePixels, 100.0f);
    game.launchGame();
    // Waits until the splash has gone, so that the scene squeezed next is the same one checked in
    // every round below.
    game.advance(2.1f);  // the main screen, which stays
    // Starts from 0.92 and not from 1.0, so an ignored text can be told from one that resets the
    // scale.
    HostEntries::ScaleMyView("91");
    game.advance(0.6f);
    // `ParseLeadingInt` would read -5, 7 and 91 from the first three, but `ScaleMyView` looks at
    // the first character and refuses whatever is not a digit, the empty text included.
    for (const std::string text : {"-5", "+7", " 91", "banner", "", "\n12", "-0"}) {
        SCOPED_TRACE(text);
        game.clearLog();
        HostEntries::ScaleMyView(text);
        game.advance(0.6f);
        EXPECT_EQ(game.countLogged("does not start with a digit; ignored"), 1u);
        EXPECT_FALSE(game.logged("View Scale"));
        EXPECT_FLOAT_EQ(ScalePixels, 92.0f);
        EXPECT_NEAR(game.runningScene()->getScaleY(), 0.92f, 1e-4f) << "neither mirrored nor collapsed";
        EXPECT_NEAR(game.store().getFloatForKey("Scale_Ratio"), 0.92f, 1e-6f);
    }
    // A text that starts with a digit keeps the leading-digits reading.
    HostEntries::ScaleMyView("49px");
    game.advance(0.6f);
    EXPECT_NEAR(game.runningScene()->getScaleY(), 0.5f, 1e-4f);
    EXPECT_NEAR(game.store().getFloatForKey("Scale_Ratio"), 0.5f, 1e-6f);
}

TEST(HostEntries, VideoAdEntriesShowTheirBoxAndStoreTheFlag) {
    test::GameHarness game;
    game.launchGame();
    HostEntries::isAdColonyAdAvailable();
    EXPECT_TRUE(game.store().getBoolForKey("isAdColonyAdAvailable"));
    HostEntries::AdColonyVideoShown();
    EXPECT_FALSE(game.store().getBoolForKey("isAdColonyAdAvailable"));
    // Fatal, because the lines below index into the list. Exactly two boxes also means that each
    // entry showed one.
    ASSERT_EQ(game.messageBoxes().shown().size(), 2u);
    EXPECT_EQ(game.messageBoxes().shown()[0].title, "AdColony ad Available");
    EXPECT_EQ(game.messageBoxes().shown()[0].message, "AdColony ad Available");
    EXPECT_EQ(game.messageBoxes().shown()[1].title, "AdColony Video Compelte");
}

}  // namespace
