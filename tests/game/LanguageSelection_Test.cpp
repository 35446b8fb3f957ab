// The language pop-up of both front screens, driven through taps and the back key.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GlobalState.h"
#include "LanguageSelection.h"
#include "Level_screen.h"
#include "Main_Screen.h"
#include "audio/RecordingAudio.h"
#include "platform/RecordingHost.h"
#include "scene/Sprite.h"
#include "storage/MemoryStore.h"
#include "storage/UserDefault.h"
#include "support/GameHarness.h"
#include "ui/Menu.h"
#include "ui/MenuItem.h"

using eng::Vec2;
using test::GameHarness;

namespace {

const Vec2 kMainLanguageButton{90, 960};
const Vec2 kLevelLanguageButton{190, 960};
const Vec2 kClose{675, 850};
const char* const kTitles[11] = {"Chinese.png", "French.png", "German.png", "Spanish.png", "Russian.png", "Korian.png",
                                 "Japanese.png", "Dutch.png", "Arabic.png", "Hindi.png", "English.png"};

enum class Screen { Main, Level };

#define EXPECT_AT(node, point)                                             \
    do {                                                                   \
        const Vec2 centre_ = GameHarness::centreOf(node);                  \
        EXPECT_NEAR(centre_.x, (point).x, 0.01f);                          \
        EXPECT_NEAR(centre_.y, (point).y, 0.01f);                          \
    } while (0)

struct LanguageTest : ::testing::Test {
    std::unique_ptr<GameHarness> game = std::make_unique<GameHarness>(1, "fr");

    /// A new game on the same kind of device (the old one goes first: one director at a time).
    void fresh() {
        game.reset();
        game = std::make_unique<GameHarness>(1, "fr");
    }

    /// Launches and waits until the main screen takes touches.
    void toMainScreen() {
        game->launchGame();
        game->advance(2.0f + 3.6f);
        ASSERT_NE(game->runningLayer<Main_Screen>(), nullptr);
    }
    /// From an interactive main screen to an interactive level screen.
    void toLevelScreen() {
        game->tap({380, 315});
        game->advance(0.1f);
        ASSERT_NE(game->runningLayer<Level_screen>(), nullptr);
        game->advance(3.7f);
    }
    void reach(Screen screen) {
        toMainScreen();
        if (screen == Screen::Level) toLevelScreen();
    }
    /// Taps the language button of the running front screen; returns the pop-up it opened.
    LanguageSelection* openPopUp(Screen screen) {
        game->tap(screen == Screen::Main ? kMainLanguageButton : kLevelLanguageButton);
        return dynamic_cast<LanguageSelection*>(screen == Screen::Main ? language : language_level);
    }
    eng::Layer* screenLayer(Screen screen) const {
        return screen == Screen::Main ? static_cast<eng::Layer*>(game->runningLayer<Main_Screen>())
                                      : static_cast<eng::Layer*>(game->runningLayer<Level_screen>());
    }
    std::vector<std::string> hostCallNames() const {
        std::vector<std::string> names;
        for (const auto& call : game->host().calls()) names.push_back(call.method.name);
        return names;
    }
    std::vector<std::string> languagesTold() const {
        std::vector<std::string> told;
        for (const auto& call : game->host().callsTo("call_multilang")) told.push_back(std::get<std::string>(call.args.at(0)));
        return told;
    }
};

TEST_F(LanguageTest, OpensOnBothFrontScreensWithItsLayout) {
    for (Screen screen : {Screen::Main, Screen::Level}) {
        SCOPED_TRACE(screen == Screen::Main ? "main screen" : "level screen");
        reach(screen);
        const int clicks = game->audio().timesPlayed("Other button.mp3");
        game->host().clearCalls();
        LanguageSelection* popUp = openPopUp(screen);
        ASSERT_NE(popUp, nullptr);
        EXPECT_EQ(popUp->getParent(), screenLayer(screen));
        EXPECT_EQ(popUp->getZOrder(), 1000000);
        EXPECT_EQ(isopen_multi_lang, screen == Screen::Main ? 1 : 2);
        EXPECT_EQ(multi_lang_open, screen == Screen::Main ? 1 : 0);  // only the main screen raises it
        EXPECT_EQ(game->audio().timesPlayed("Other button.mp3"), clicks + 1);
        EXPECT_EQ(hostCallNames(), (std::vector<std::string>{"hideMore", "mainScreenFalse"}));

        // The background covers the scene, with the box centred on it.
        EXPECT_EQ(popUp->background_item->getTag(), 1000);
        EXPECT_AT(popUp->background_item, Vec2(384, 512));
        EXPECT_EQ(popUp->background_item->getContentSize(), eng::Size(768, 1024));
        EXPECT_AT(game->findSprite("PopUp_Box.png"), Vec2(384, 512));
        EXPECT_EQ(popUp->close_item->getTag(), 1001);
        EXPECT_AT(popUp->close_item, kClose);
        EXPECT_FLOAT_EQ(popUp->close_item->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(popUp->close_item->getScaleY(), 0.85f);
        for (int n = 0; n < 11; ++n) {
            SCOPED_TRACE(n);
            eng::MenuItemImage* flag = popUp->language_item[n];
            EXPECT_EQ(flag->getTag(), n);
            EXPECT_EQ(flag->normalImage()->imageName(), "Language_" + std::to_string(n) + ".png");
            EXPECT_AT(flag, LanguageSelection::LanguageButtonPoint(n));
            EXPECT_FLOAT_EQ(flag->getScaleX(), 0.6f);
            EXPECT_FLOAT_EQ(flag->getScaleY(), 0.5f);
            EXPECT_EQ(flag->getParent(), popUp->language_menu[n]);
        }
        fresh();
    }
}

TEST_F(LanguageTest, EachFlagStoresItsLanguageTellsTheHostAndRebuildsTheTitle) {
    for (int n = 0; n < 11; ++n) {
        SCOPED_TRACE(n);
        toMainScreen();
        openPopUp(Screen::Main);
        const int clicks = game->audio().timesPlayed("Other button.mp3");
        game->host().clearCalls();
        game->tap(LanguageSelection::LanguageButtonPoint(n));
        EXPECT_EQ(game->audio().timesPlayed("Other button.mp3"), clicks + 1);
        EXPECT_TRUE(game->store().getBoolForKey("IsLocalAppLanguage"));
        EXPECT_EQ(game->store().getIntegerForKey("MyMultiLanguageID"), n);
        EXPECT_EQ(LanguageID, n);
        EXPECT_EQ(multi_lang_open, 0);
        EXPECT_EQ(isopen_multi_lang, 0);
        // The pop-up tells the host, then the new main screen does it again.
        EXPECT_EQ(languagesTold(), (std::vector<std::string>{std::to_string(n), std::to_string(n)}));
        Main_Screen* rebuilt = game->runningLayer<Main_Screen>();
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_EQ(rebuilt->title->imageName(), kTitles[n]);
        EXPECT_TRUE(game->logged("LanguageID IsLocalAppLanguage true " + std::to_string(n)));
        fresh();
    }
}

TEST_F(LanguageTest, KoreanFromTheLevelScreen) {
    reach(Screen::Level);
    Level_screen* level = game->runningLayer<Level_screen>();
    openPopUp(Screen::Level);
    // The button's back-out wobble ends at full size, larger than it started.
    game->advance(2.1f);
    EXPECT_FLOAT_EQ(level->language_button->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(level->language_button->getRotation(), 0.0f);

    game->host().clearCalls();
    game->tap(LanguageSelection::LanguageButtonPoint(5));
    EXPECT_EQ(languagesTold(), (std::vector<std::string>{"5", "5"}));
    Main_Screen* rebuilt = game->runningLayer<Main_Screen>();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(game->findSprite("Korian.png"), nullptr);
    EXPECT_EQ(game->store().getIntegerForKey("MyMultiLanguageID"), 5);

    // Back on the level screen, its back key returns to the main screen as usual.
    game->advance(3.6f);
    toLevelScreen();
    game->backKey();
    game->frame();
    ASSERT_NE(game->runningLayer<Main_Screen>(), nullptr);
    EXPECT_EQ(game->runningLayer<Main_Screen>()->title->imageName(), "Korian.png");
}

TEST_F(LanguageTest, TheStoredChoiceWinsOverTheDeviceAfterARestart) {
    toMainScreen();
    EXPECT_EQ(game->runningLayer<Main_Screen>()->title->imageName(), "French.png");
    openPopUp(Screen::Main);
    game->tap(LanguageSelection::LanguageButtonPoint(6));  // Japanese on a French device
    // Next build of the main screen, through the level screen and back.
    game->advance(3.6f);
    toLevelScreen();
    game->backKey();
    game->frame();
    EXPECT_EQ(game->runningLayer<Main_Screen>()->title->imageName(), "Japanese.png");

    // A restart: the process state is new, the store is kept.
    ResetGlobalState();
    game->host().clearCalls();
    game->launchGame();
    EXPECT_EQ(languagesTold(), (std::vector<std::string>{"6"}));  // at launch already
    game->advance(2.1f);
    ASSERT_NE(game->runningLayer<Main_Screen>(), nullptr);
    EXPECT_EQ(game->runningLayer<Main_Screen>()->title->imageName(), "Japanese.png");
    EXPECT_EQ(languagesTold(), (std::vector<std::string>{"6", "6"}));
}

/// A store that keeps a copy of what it holds at every flush: what a launch after a kill
/// at that moment would find.
class FlushSnapshots : public eng::MemoryStore {
public:
    explicit FlushSnapshots(std::vector<std::map<std::string, eng::StoreValue>>& snapshots) : m_snapshots(snapshots) {}
    bool flush() override {
        std::map<std::string, eng::StoreValue> copy;
        for (const std::string& key : keys()) copy.emplace(key, *get(key));
        m_snapshots.push_back(std::move(copy));
        return eng::MemoryStore::flush();
    }

private:
    std::vector<std::map<std::string, eng::StoreValue>>& m_snapshots;
};

TEST_F(LanguageTest, AKillAtAnyFlushOfAChoiceLeavesTheOldChoiceOrTheNew) {
    // Japanese on a French device, then Korean: each choice's flushes, and the titles a
    // launch may show after a kill at each of them.
    const struct {
        int language;
        const char* before;
        const char* after;
    } choices[] = {{6, "French.png", "Japanese.png"}, {5, "Japanese.png", "Korian.png"}};
    std::vector<std::map<std::string, eng::StoreValue>> snapshots;
    game->launchGame();
    eng::UserDefault::getInstance()->setStore(std::make_unique<FlushSnapshots>(snapshots));
    game->advance(2.0f + 3.6f);
    ASSERT_NE(game->runningLayer<Main_Screen>(), nullptr);
    std::vector<std::pair<std::map<std::string, eng::StoreValue>, std::pair<std::string, std::string>>> moments;
    for (const auto& choice : choices) {
        openPopUp(Screen::Main);
        const size_t first = snapshots.size();
        game->tap(LanguageSelection::LanguageButtonPoint(choice.language));
        ASSERT_GE(snapshots.size(), first + 2) << "the choice is flushed";
        for (size_t i = first; i < snapshots.size(); ++i) moments.push_back({snapshots[i], {choice.before, choice.after}});
        game->advance(3.6f);
    }

    for (size_t i = 0; i < moments.size(); ++i) {
        const auto& [stored, titles] = moments[i];
        SCOPED_TRACE(titles.first + " to " + titles.second + ", a kill after flush " + std::to_string(i));
        fresh();
        auto kept = std::make_unique<eng::MemoryStore>();
        for (const auto& [key, value] : stored) kept->set(key, value);
        eng::UserDefault::getInstance()->setStore(std::move(kept));
        game->launchGame();
        game->advance(2.1f);
        ASSERT_NE(game->runningLayer<Main_Screen>(), nullptr);
        const std::string shown = game->runningLayer<Main_Screen>()->title->imageName();
        EXPECT_TRUE(shown == titles.first || shown == titles.second) << shown;
    }
}

TEST_F(LanguageTest, TapsOnTheBackgroundDoNothingAndDoNotReachTheScreen) {
    for (Screen screen : {Screen::Main, Screen::Level}) {
        SCOPED_TRACE(screen == Screen::Main ? "main screen" : "level screen");
        reach(screen);
        LanguageSelection* popUp = openPopUp(screen);
        ASSERT_NE(popUp, nullptr);
        const size_t audioCalls = game->audio().calls().size();
        const size_t hostCalls = game->host().calls().size();
        // Over the sound button, the play button's top, the title, a tile and the back button:
        // none of them is under a flag or the close button.
        for (Vec2 p : {Vec2{165, 310}, Vec2{380, 320}, Vec2{375, 850}, Vec2{545, 220}, Vec2{60, 954}, Vec2{700, 100}}) {
            SCOPED_TRACE(p.x);
            game->tap(p);
        }
        game->advance(1.0f);
        EXPECT_EQ(game->audio().calls().size(), audioCalls);
        EXPECT_EQ(game->host().calls().size(), hostCalls);
        EXPECT_EQ(sound_flag, 1);
        ASSERT_EQ(screenLayer(screen), game->runningLayer<eng::Layer>());
        EXPECT_EQ(isopen_multi_lang, screen == Screen::Main ? 1 : 2);
        EXPECT_EQ(popUp->getPosition(), Vec2(0, 0));
        EXPECT_FALSE(game->store().getBoolForKey("IsLocalAppLanguage"));
        fresh();
    }
}

TEST_F(LanguageTest, TheCloseButtonHidesThePopUpAndTheScreenPlaysOn) {
    struct Case {
        Screen screen;
        std::vector<std::string> hostCalls;
    };
    for (const Case& c : {Case{Screen::Main, {"mainScreenTrue", "showMore"}}, Case{Screen::Level, {"mainScreenFalse", "showMore"}}}) {
        SCOPED_TRACE(c.screen == Screen::Main ? "main screen" : "level screen");
        reach(c.screen);
        LanguageSelection* popUp = openPopUp(c.screen);
        ASSERT_NE(popUp, nullptr);
        game->host().clearCalls();
        const int clicks = game->audio().timesPlayed("Other button.mp3");
        game->tap(kClose);
        EXPECT_EQ(game->audio().timesPlayed("Other button.mp3"), clicks + 1);
        EXPECT_EQ(hostCallNames(), c.hostCalls);
        EXPECT_EQ(multi_lang_open, 0);
        EXPECT_EQ(isopen_multi_lang, 0);
        // Hidden far away, still a child of its screen.
        EXPECT_EQ(popUp->getPosition(), Vec2(564654592, 56456456));
        EXPECT_EQ(popUp->getParent(), screenLayer(c.screen));
        EXPECT_FALSE(game->store().getBoolForKey("IsLocalAppLanguage"));

        // The screen behind takes touches again.
        if (c.screen == Screen::Main) {
            game->tap({165, 310});
            EXPECT_EQ(sound_flag, 0);
            // And the language button opens a fresh pop-up.
            EXPECT_NE(openPopUp(Screen::Main), popUp);
            EXPECT_EQ(isopen_multi_lang, 1);
        } else {
            game->tap({545, 220});
            EXPECT_EQ(game->audio().timesPlayed("paraticle2.mp3"), 1);
        }
        fresh();
    }
}

TEST_F(LanguageTest, TheBackKeyClosesThePopUpOnTheScreenThatOpenedIt) {
    // Main screen: the pop-up is removed; a second back key goes to the host.
    reach(Screen::Main);
    LanguageSelection* popUp = openPopUp(Screen::Main);
    ASSERT_NE(popUp, nullptr);
    game->host().clearCalls();
    game->backKey();
    EXPECT_EQ(hostCallNames(), (std::vector<std::string>{"mainScreenTrue", "showMore"}));
    Main_Screen* main = game->runningLayer<Main_Screen>();
    for (eng::Node* child : main->getChildren()) EXPECT_EQ(dynamic_cast<LanguageSelection*>(child), nullptr);
    EXPECT_EQ(multi_lang_open, 0);
    EXPECT_EQ(isopen_multi_lang, 0);
    game->tap({165, 310});
    EXPECT_EQ(sound_flag, 0);  // the screen takes touches again
    game->backKey();
    EXPECT_EQ(game->host().callsTo("getInstance").size(), 1u);
    EXPECT_TRUE(game->logged("Back Key Click"));

    // Level screen: the pop-up is moved out of sight; a second back key leaves.
    toLevelScreen();
    popUp = openPopUp(Screen::Level);
    ASSERT_NE(popUp, nullptr);
    game->backKey();
    game->frame();
    ASSERT_NE(game->runningLayer<Level_screen>(), nullptr);
    EXPECT_EQ(popUp->getPosition(), Vec2(100000, 100000));
    EXPECT_EQ(isopen_multi_lang, 0);
    game->backKey();
    game->frame();
    EXPECT_NE(game->runningLayer<Main_Screen>(), nullptr);
}

// The level screen's back button tapped just before its language button: the main screen
// replaces the level screen with the pop-up still showing. The pop-up goes with its
// screen, and so does the bookkeeping that names it: the next level screen's back key
// leaves, as with no pop-up.
TEST_F(LanguageTest, APopUpLeftOpenByTheBackButtonGoesWithItsScreen) {
    reach(Screen::Main);
    toLevelScreen();
    const eng::Sprite* back = game->findSprite("back_lvl.png");
    ASSERT_NE(back, nullptr);
    game->tap(GameHarness::centreOf(back));
    game->tap(kLevelLanguageButton);
    ASSERT_EQ(isopen_multi_lang, 2);
    game->advance(1.0f);
    ASSERT_NE(game->runningLayer<Main_Screen>(), nullptr) << "the back button did not lead to the main screen";
    EXPECT_EQ(language_level, nullptr);
    EXPECT_EQ(isopen_multi_lang, 0);
    EXPECT_EQ(multi_lang_open, 0);

    game->advance(3.6f);
    toLevelScreen();
    game->backKey();
    game->advance(0.1f);
    EXPECT_NE(game->runningLayer<Main_Screen>(), nullptr) << "the back key still closed a pop-up that is gone";
}

}  // namespace
