// The in-scene panel: the gear folds and unfolds the bar, the menu button leads to the level
// screen, the sound button switches the music, and a finished activity unfolds it with a pulse.
#include <gtest/gtest.h>

#include <algorithm>

#include "GlobalState.h"
#include "Level_screen.h"
#include "Main_Screen.h"
#include "SettingPanal.h"
#include "audio/AudioEngine.h"
#include "audio/RecordingAudio.h"
#include "game/support/SceneShots.h"
#include "game/support/SharedPartsScene.h"
#include "particles/ParticleSystem.h"
#include "scene/Sprite.h"
#include "support/GameHarness.h"
#include "ui/Menu.h"
#include "ui/MenuItem.h"

using eng::Vec2;

namespace {

// Button centres in the 768 by 1024 design space, 100 units apart. They hold for the folded bar
// too, because folding shrinks a button where it stands, so tests can also tap the place of a
// button that is not shown.
const Vec2 kGear(700, 975);
const Vec2 kMenuButton(600, 975);
const Vec2 kSoundButton(500, 975);

float musicVolume() { return eng::AudioEngine::instance().getBackgroundMusicVolume(); }
float effectsVolume() { return eng::AudioEngine::instance().getEffectsVolume(); }

struct PanelTest : ::testing::Test {
    test::GameHarness game;
    SettingPanal* panel = nullptr;

    // Fills `panel` for the test bodies. A failed assertion here counts as a fatal failure of
    // SetUp, and GoogleTest then skips the test body, so no test uses a null panel.
    void build() {
        game.runScene(test::SharedPartsScene::scene());
        auto* scene = game.runningLayer<test::SharedPartsScene>();
        ASSERT_NE(scene, nullptr);
        panel = scene->panel;
    }
    void SetUp() override { build(); }

    int clicks() const { return game.audio().timesPlayed("Other button.mp3"); }
    // The flips also turn the button, so a rotation back at 0 shows that the flip has ended, not
    // just that the scale passes through the wanted value.
    void expectScale(const eng::Node* button, float sx, float sy) const {
        EXPECT_NEAR(button->getScaleX(), sx, 1e-3f);
        EXPECT_NEAR(button->getScaleY(), sy, 1e-3f);
        EXPECT_NEAR(button->getRotation(), 0.0f, 1e-3f);
    }
    // 1.2 s covers both waits: the last button has its full size 0.8 s after the tap, and the
    // buttons take touches from 1.0 s on.
    void unfoldAndSettle() {
        game.tap(kGear);
        game.advance(1.2f);
    }
};

TEST(PanelBuild, LaysOutTheGearAndFoldsTheOthersAwayWithTheMusicAsTheSwitchSays) {
    struct Case {
        int flag;
        const char* image;
        float music;
    };
    // The switch is set after the harness is made and before the scene is, because the panel picks
    // its image and the music volume while it is built. Only the music follows the switch; effects
    // stay at 1.0 in both cases.
    for (const Case& c : {Case{1, "setting_sound-on.png", 0.2f}, Case{0, "setting_sound-off.png", 0.0f}}) {
        SCOPED_TRACE(c.flag);
        test::GameHarness game;
        sound_flag = c.flag;
        game.runScene(test::SharedPartsScene::scene());
        SettingPanal* panel = game.runningLayer<test::SharedPartsScene>()->panel;
        EXPECT_EQ(panel->panel_state, SettingPanal::kFolded);
        EXPECT_EQ(panel->sound_button->normalImage()->imageName(), c.image);
        EXPECT_FLOAT_EQ(musicVolume(), c.music);
        EXPECT_FLOAT_EQ(effectsVolume(), 1.0f);
        EXPECT_EQ(panel->setting_button->normalImage()->imageName(), "setting_setting.png");
        EXPECT_EQ(panel->menu_button->normalImage()->imageName(), "setting_menu.png");
        // All three centres are checked while the bar is folded: the two hidden buttons already
        // stand at their unfolded places and differ only in their scale of 0.
        EXPECT_EQ(test::GameHarness::centreOf(panel->setting_button), kGear);
        EXPECT_EQ(test::GameHarness::centreOf(panel->menu_button), kMenuButton);
        EXPECT_EQ(test::GameHarness::centreOf(panel->sound_button), kSoundButton);
        EXPECT_FLOAT_EQ(panel->setting_button->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(panel->setting_button->getScaleY(), 0.8f);
        EXPECT_EQ(panel->menu_button->getScaleX(), 0.0f);
        EXPECT_EQ(panel->sound_button->getScaleY(), 0.0f);
        EXPECT_TRUE(panel->setting_menu->isTouchEnabled());
        // The folded buttons are shut off through their menus, so each of them has a menu of its
        // own that can be switched without touching the gear's.
        EXPECT_FALSE(panel->menu_menu->isTouchEnabled());
        EXPECT_FALSE(panel->sound_menu->isTouchEnabled());
        // The stacking the three menus draw and take touches in.
        EXPECT_EQ(panel->setting_menu->getZOrder(), 499);
        EXPECT_EQ(panel->menu_menu->getZOrder(), 502);
        EXPECT_EQ(panel->sound_menu->getZOrder(), 503);
    }
}

TEST_F(PanelTest, TheGearFlipsTheButtonsOutOneAfterAnotherAndTheyWorkFromOneSecond) {
    game.tap(kGear);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(panel->panel_state, SettingPanal::kUnfolded);
    // Mid-flip the gear is edge-on and half turned.
    game.advance(0.15f);
    EXPECT_GT(panel->setting_button->getRotation(), 45.0f);
    EXPECT_LT(panel->setting_button->getScaleY(), 0.6f);
    EXPECT_EQ(panel->sound_button->getScaleX(), 0.0f) << "the sound button waits 0.2 s";
    game.advance(0.45f);  // 0.6 s after the tap
    expectScale(panel->setting_button, 1.0f, 0.8f);
    game.advance(0.1f);
    expectScale(panel->menu_button, 1.0f, 0.8f);
    game.advance(0.1f);
    expectScale(panel->sound_button, 1.0f, 0.8f);

    // Both shown, but not touchable before one second.
    game.tap(kSoundButton);
    game.tap(kMenuButton);
    // A scene change shows only after a frame, so without this one the check that the test scene
    // still runs could pass too early.
    game.frame();
    EXPECT_EQ(sound_flag, 1);
    EXPECT_EQ(game.audio().timesPlayed("tap button.mp3"), 0);
    EXPECT_NE(game.runningLayer<test::SharedPartsScene>(), nullptr);

    game.advance(0.2f);
    // Forgets the gear's click and its stop calls, so the check below judges the menu button's
    // sound alone.
    game.audio().clearCalls();
    game.tap(kMenuButton);
    game.frame();
    ASSERT_NE(game.runningLayer<Level_screen>(), nullptr) << "the menu button leads to the level screen";
    EXPECT_TRUE(game.audio().stoppedAllEffectsBeforeEachPlay("tap button.mp3"));
    EXPECT_EQ(check_phase6_touch, 2);
}

TEST_F(PanelTest, FoldingSwitchesTheButtonsOffAtOnceWhileTheyShrink) {
    unfoldAndSettle();
    game.tap(kGear);
    EXPECT_EQ(clicks(), 2);
    EXPECT_EQ(panel->panel_state, SettingPanal::kFolded);
    // No time has passed since the tap, so the button is still near full size. The next taps
    // therefore hit something visible, and only the switched-off menus can stop them.
    EXPECT_GT(panel->sound_button->getScaleX(), 0.5f) << "still showing";
    game.tap(kSoundButton);
    game.tap(kMenuButton);
    game.frame();
    EXPECT_EQ(sound_flag, 1);
    EXPECT_NE(game.runningLayer<test::SharedPartsScene>(), nullptr);
    EXPECT_FALSE(panel->menu_menu->isTouchEnabled());

    game.advance(0.8f);  // the menu button folds last, 0.3 + 0.5 s after the tap
    expectScale(panel->setting_button, 1.0f, 0.8f);
    expectScale(panel->menu_button, 0.0f, 0.0f);
    expectScale(panel->sound_button, 0.0f, 0.0f);
    // Unfolding again brings them back, and a quick fold cancels the switch-on.
    game.tap(kGear);
    // At 0.5 s the switch-on due at 1.0 s is still pending. The second tap folds the bar, and the
    // 1.5 s after it run to 2.0 s, well past that moment, so a switch-on left running would show
    // up as enabled menus.
    game.advance(0.5f);
    game.tap(kGear);
    game.advance(1.5f);
    EXPECT_FALSE(panel->menu_menu->isTouchEnabled());
    EXPECT_FALSE(panel->sound_menu->isTouchEnabled());
    expectScale(panel->menu_button, 0.0f, 0.0f);
}

// The click count tells the two directions apart: the gear makes it 1, switching off leaves it at
// 1, switching on makes it 2.
TEST_F(PanelTest, TheSoundButtonSwitchesOnlyTheMusicAndClicksOnlyWhenSwitchingOn) {
    unfoldAndSettle();
    game.tap(kSoundButton);
    EXPECT_EQ(sound_flag, 0);
    EXPECT_EQ(panel->sound_button->normalImage()->imageName(), "setting_sound-off.png");
    EXPECT_FLOAT_EQ(musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(effectsVolume(), 1.0f);
    EXPECT_EQ(clicks(), 1) << "only the gear clicked";
    game.tap(kSoundButton);
    EXPECT_EQ(sound_flag, 1);
    EXPECT_EQ(panel->sound_button->normalImage()->imageName(), "setting_sound-on.png");
    EXPECT_FLOAT_EQ(musicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(effectsVolume(), 1.0f);
    EXPECT_EQ(clicks(), 2);
}

// The flag is global and outlives the scene, so the two screens that follow have to respect it
// when they set their own music.
TEST_F(PanelTest, MusicSwitchedOffHereStaysOffOnTheLevelAndMainScreens) {
    unfoldAndSettle();
    game.tap(kSoundButton);
    game.tap(kMenuButton);
    game.frame();
    Level_screen* level = game.runningLayer<Level_screen>();
    ASSERT_NE(level, nullptr);
    game.advance(5.0f);  // the back button has bounced in
    game.tap(test::GameHarness::centreOf(level->back_button));
    game.advance(0.6f);
    auto* main = game.runningLayer<Main_Screen>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(sound_flag, 0);
    EXPECT_FLOAT_EQ(musicVolume(), 0.0f);
    // Gives the notes time to appear, so finding them hidden is due to the switch and not to
    // looking too soon.
    game.advance(4.0f);
    for (eng::ParticleSystem* note : main->note) EXPECT_FALSE(note->isVisible());
}

TEST_F(PanelTest, HiddenButtonsCannotBeTappedAndShowAgainAsTheyWere) {
    unfoldAndSettle();
    panel->SettingPenalHide();
    for (eng::Node* button : {panel->setting_button, panel->menu_button, panel->sound_button})
        EXPECT_FALSE(test::GameHarness::isOnScreen(button));
    // The menus were enabled before hiding, so these taps would all work if hiding left the
    // buttons touchable. The click count stays at the 1 from unfolding.
    game.tap(kGear);
    game.tap(kSoundButton);
    game.tap(kMenuButton);
    game.frame();
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(panel->panel_state, SettingPanal::kUnfolded);
    EXPECT_EQ(sound_flag, 1);
    EXPECT_NE(game.runningLayer<test::SharedPartsScene>(), nullptr);

    panel->SettingPenalShow();
    for (eng::Node* button : {panel->setting_button, panel->menu_button, panel->sound_button}) {
        EXPECT_TRUE(test::GameHarness::isOnScreen(button));
        // Hiding must leave scale and rotation alone, since showing brings the buttons back
        // without a new flip.
        expectScale(button, 1.0f, 0.8f);
    }
    game.tap(kSoundButton);
    EXPECT_EQ(sound_flag, 0);

    // Hidden while folded, it comes back folded.
    game.tap(kGear);
    // Folding takes 0.8 s, so it is over before the panel is hidden. Showing must then not blow
    // the buttons up to their unfolded size.
    game.advance(1.0f);
    panel->SettingPenalHide();
    panel->SettingPenalShow();
    expectScale(panel->menu_button, 0.0f, 0.0f);
}

// --- a finished activity -------------------------------------------------------------------------

TEST_F(PanelTest, FinishingUnfoldsSilentlyWithAPulsingMenuButtonThatLeadsOn) {
    // This path changes only the look of the bar. Because the state stays folded, the next tap on
    // the gear unfolds again instead of folding, which a later test relies on.
    panel->Open_Setting_Penal();
    EXPECT_EQ(game.audio().effectsPlayed().size(), 0u);
    EXPECT_EQ(panel->panel_state, SettingPanal::kFolded) << "the look changes, the state does not";
    game.advance(0.7f);
    expectScale(panel->setting_button, 1.0f, 0.8f);
    expectScale(panel->sound_button, 1.0f, 0.8f);
    // The menu button keeps pulsing between the two pulse sizes.
    float low = 10, high = 0;
    // Samples every frame, since a single long advance would show only the last size. The starting
    // values lie outside the pulse, so the first sample replaces both, and the tolerance allows
    // for peaks that fall between two frames.
    for (int i = 0; i < 60; ++i) {
        game.frame();
        low = std::min(low, panel->menu_button->getScaleX());
        high = std::max(high, panel->menu_button->getScaleX());
    }
    EXPECT_NEAR(low, 1.0f, 0.02f);
    EXPECT_NEAR(high, 1.1f, 0.02f);
    // Only the pulse is left running; the flip that opened the button must have ended by now.
    EXPECT_EQ(panel->menu_button->numberOfRunningActions(), 1);

    game.tap(kMenuButton);
    game.frame();
    EXPECT_NE(game.runningLayer<Level_screen>(), nullptr);
}

TEST_F(PanelTest, FinishingTwiceLeavesOnePulse) {
    panel->Open_Setting_Penal();
    // At 0.05 s the first flip is under way. The second call has to restart it from a clean pose:
    // a flip added on top would leave the gear turned or off its size, and a second pulse would
    // raise the action count.
    game.advance(0.05f);
    panel->Open_Setting_Penal();
    game.advance(1.0f);
    EXPECT_EQ(panel->menu_button->numberOfRunningActions(), 1);
    EXPECT_NEAR(panel->setting_button->getRotation(), 0.0f, 1e-3f);
    expectScale(panel->setting_button, 1.0f, 0.8f);
    EXPECT_TRUE(panel->menu_menu->isTouchEnabled());
}

TEST_F(PanelTest, AfterFinishingTheGearUnfoldsAgainAndThenFoldsEverythingAway) {
    panel->Open_Setting_Penal();
    game.advance(1.2f);
    game.tap(kGear);  // still folded by state: this is the unfolding branch
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(panel->panel_state, SettingPanal::kUnfolded);
    // The gear's flip replaces the pulse, so after it the button rests at exactly 1.0 by 0.8 with
    // no action left.
    game.advance(1.0f);
    expectScale(panel->menu_button, 1.0f, 0.8f);
    EXPECT_EQ(panel->menu_button->numberOfRunningActions(), 0) << "the pulse stopped";

    // Finished while unfolded, then folded: the pulse does not bring the button back.
    panel->Open_Setting_Penal();
    game.advance(1.2f);
    // Here the state was already unfolded when the activity finished, so this tap folds. The pulse
    // has to be stopped with it, or it would set the scale again after the fold.
    game.tap(kGear);
    EXPECT_EQ(panel->panel_state, SettingPanal::kFolded);
    game.advance(1.5f);
    expectScale(panel->menu_button, 0.0f, 0.0f);
    EXPECT_EQ(panel->menu_button->numberOfRunningActions(), 0);
}

}  // namespace

// --- how it looks ------------------------------------------------------------------------------

TEST(PanelPictures, FoldedUnfoldingAndUnfolded) {
    test::GameHarness game;
    test::SceneShots shots;
    ASSERT_TRUE(shots.ready());
    game.runScene(test::SharedPartsScene::scene());
    // One frame is drawn before the first picture is taken.
    game.frame();
    const std::string folded = shots.save("panel_folded.png");
    ASSERT_FALSE(folded.empty());
    game.tap(kGear);
    game.advance(0.55f);  // the gear is back, the menu button springs open, the sound button turns
    const std::string unfolding = shots.save("panel_unfolding.png");
    // Brings the time since the tap to 1.3 s, when every flip has ended.
    game.advance(0.75f);
    const std::string unfolded = shots.save("panel_unfolded.png");
    ASSERT_FALSE(unfolded.empty());

    // Folded, nothing but the background where the two buttons unfold.
    for (Vec2 p : {kMenuButton, kSoundButton})
        EXPECT_GT(test::SceneShots::differingPixels(folded, unfolded, p.x - 30, p.y - 30, p.x + 30, p.y + 30), 2000);
    const Vec2 m = kMenuButton;
    // The box is 92 by 120 units around the button. The limit is lower than for the open button
    // because this one is caught before it reaches its full size.
    EXPECT_GT(test::SceneShots::differingPixels(folded, unfolding, m.x - 46, m.y - 60, m.x + 46, m.y + 60), 1000)
        << "the menu button is on its way";
    EXPECT_EQ(test::SceneShots::differingPixels(folded, unfolded, kGear.x - 30, kGear.y - 30, kGear.x + 30, kGear.y + 30),
              0)
        << "the gear is back as it was";
    // The buttons are centred at a height of 975, so the area up to 800 lies clear below them and
    // has to match pixel for pixel.
    EXPECT_EQ(test::SceneShots::differingPixels(folded, unfolded, 0, 0, 767, 800), 0) << "the rest is untouched";
}
