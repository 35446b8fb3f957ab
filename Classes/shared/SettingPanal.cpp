/*
 * Runs the settings bar: a gear that folds and unfolds a menu button and a sound button. Setting()
 * switches panel_state and starts the flips, and one-shot timers then turn touches on the two
 * inner menus on or off. Open_Setting_Penal() plays the same unfolding without touching
 * panel_state. The music setting lives in sound_flag, outside the panel; init() applies it and
 * Sound() changes it.
 */
#include "SettingPanal.h"

#include "GlobalState.h"
#include "Level_screen.h"
#include "ScenePreload.h"
#include "actions/Actions.h"
#include "audio/AudioEngine.h"
#include "scene/Director.h"
#include "scene/Touch.h"
#include "ui/Menu.h"
#include "ui/MenuItem.h"

using namespace eng;

namespace {

constexpr float kMusicOn = 0.2f;

// A button turns edge-on while it spins half a turn, then springs to its size while it
// finishes the turn; `spin` is +180 for unfolding and -180 for folding.
FiniteTimeAction* flip(float sx, float sy, float spin, float delay) {
    // The two stages take 0.3 s and 0.2 s, so a flip lasts 0.5 s. Two half turns add up to 360
    // degrees, and the instant RotateTo sets the angle back to 0 so that turns do not pile up over
    // repeated flips. A target scale of 0, 0 makes the button vanish at the end.
    auto* action = Sequence::create({
        Spawn::create({RotateBy::create(0.3f, spin), ScaleTo::create(0.3f, POSX() * 1.0f, POSY() * 0.05f)}),
        Spawn::create({EaseBackInOut::create(ScaleTo::create(0.2f, POSX() * sx, POSY() * sy)), RotateBy::create(0.2f, spin)}),
        RotateTo::create(0.0f, 0.0f),
    });
    if (delay <= 0.0f) return action;
    return Sequence::create({DelayTime::create(delay), action});
}

FiniteTimeAction* flipIn(float sx, float sy, float delay = 0.0f) { return flip(sx, sy, 180.0f, delay); }
FiniteTimeAction* flipOut(float sx, float sy, float delay = 0.0f) { return flip(sx, sy, -180.0f, delay); }

void setMusic(bool on) {
    AudioEngine& audio = AudioEngine::instance();
    // Effects always play at full volume; the switch governs the music only.
    audio.setEffectsVolume(1.0f);
    // Switching off only mutes the music and does not stop it, so switching on again needs nothing
    // but the volume.
    audio.setBackgroundMusicVolume(on ? kMusicOn : 0.0f);
}

}  // namespace

SettingPanal* SettingPanal::create() { return eng::createInitialised<SettingPanal>(); }

void SettingPanal::onEnter() {
    Layer::onEnter();
    PrefetchScene("Level_screen");
}

bool SettingPanal::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    panel_state = kFolded;
    vertical_offset = 0;

    setting_button = MenuItemImage::create("setting_setting.png", [this](MenuItem*) { Setting(); });
    menu_button = MenuItemImage::create("setting_menu.png", [this](MenuItem*) { Menu(); });
    sound_button = MenuItemImage::create(sound_flag != 0 ? "setting_sound-on.png" : "setting_sound-off.png",
                                         [this](MenuItem*) { Sound(); });

    setting_menu = eng::Menu::create({setting_button});
    setting_menu->setPosition(DesignPoint(700, 975 + vertical_offset));
    setting_button->setScale(POSX() * 1.0f, POSY() * 0.8f);
    addChild(setting_menu, 499);

    menu_menu = eng::Menu::create({menu_button});
    menu_menu->setPosition(DesignPoint(600, 975 + vertical_offset));
    // Scale 0 with touches off is the folded look, matching the kFolded set above; the sound
    // button below starts the same way.
    menu_button->setScale(0.0f);
    menu_menu->setTouchEnabled(false);
    addChild(menu_menu, 502);

    sound_menu = eng::Menu::create({sound_button});
    sound_menu->setPosition(DesignPoint(500, 975 + vertical_offset));
    sound_button->setScale(0.0f);
    sound_menu->setTouchEnabled(false);
    addChild(sound_menu, 503);

    setMusic(sound_flag != 0);
    return true;
}

void SettingPanal::Setting() {
    setting_menu->stopAllActions();
    menu_menu->stopAllActions();
    sound_menu->stopAllActions();
    AudioEngine::instance().playEffect("Other button.mp3");

    if (panel_state == kFolded) {
        panel_state = kUnfolded;
        setting_button->runAction(flipIn(1.0f, 0.8f));
        // The pulse from Open_Setting_Penal() never ends by itself and would fight the flip over
        // the button's scale.
        menu_button->stopAllActions();
        menu_button->runAction(flipIn(1.0f, 0.8f, 0.1f));
        sound_button->runAction(flipIn(1.0f, 0.8f, 0.2f));
        unschedule("fun_settingTouchOn");
        // The last flip starts after 0.2 s and ends at 0.7 s, so at 1 s both buttons have reached
        // full size before they take taps.
        scheduleOnce("fun_settingTouchOn", 1.0f, [this](float) { fun_settingTouchOn(); });
        return;
    }

    panel_state = kFolded;
    setting_button->runAction(flipOut(1.0f, 0.8f));
    // A completion pulse would keep growing the button back after it folded away.
    menu_button->stopAllActions();
    // Folding runs in the reverse order of unfolding for these two: the sound button leaves at 0.2
    // s, the menu button at 0.3 s.
    menu_button->runAction(flipOut(0.0f, 0.0f, 0.3f));
    sound_button->runAction(flipOut(0.0f, 0.0f, 0.2f));
    // A gear tap within 1 s of unfolding finds this timer still pending; left alone, it would make
    // the buttons tappable again after they folded.
    unschedule("fun_settingTouchOn");
    unschedule("fun_settingTouchOff");
    // The two buttons stop taking taps straight away, while they are still shrinking.
    scheduleOnce("fun_settingTouchOff", 0.0f, [this](float) { fun_settingTouchOff(); });
}

// Since panel_state is not changed, a gear tap on a panel that was folded before this call takes
// the unfolding branch of Setting(), which also ends the pulse.
void SettingPanal::Open_Setting_Penal() {
    setting_button->runAction(flipIn(1.0f, 0.8f));
    menu_button->stopAllActions();
    menu_button->runAction(flipIn(1.0f, 0.8f, 0.1f));
    // One beat takes 0.2 s and repeats until something stops the menu button's actions.
    menu_button->runAction(RepeatForever::create(Sequence::create(
        {ScaleTo::create(0.1f, POSX() * 1.0f, POSY() * 0.85f), ScaleTo::create(0.1f, POSX() * 1.1f, POSY() * 0.9f)})));
    sound_button->runAction(flipIn(1.0f, 0.8f, 0.2f));
    unschedule("fun_settingTouchOn");
    scheduleOnce("fun_settingTouchOn", 1.0f, [this](float) { fun_settingTouchOn(); });
}

void SettingPanal::SettingPenalShow() {
    // Visibility is separate from scale, so a folded button made visible here still has scale 0
    // and does not appear.
    for (MenuItemImage* button : {setting_button, menu_button, sound_button}) button->setVisible(true);
}

void SettingPanal::SettingPenalHide() {
    for (MenuItemImage* button : {setting_button, menu_button, sound_button}) button->setVisible(false);
}

void SettingPanal::fun_settingTouchOn() {
    menu_menu->setTouchEnabled(true);
    sound_menu->setTouchEnabled(true);
}

void SettingPanal::fun_settingTouchOff() {
    menu_menu->setTouchEnabled(false);
    sound_menu->setTouchEnabled(false);
}

void SettingPanal::Menu() {
    // Effects are stopped before the tap sound starts; the other way round, the tap would be cut
    // off too.
    AudioEngine::instance().stopAllEffects();
    AudioEngine::instance().playEffect("tap button.mp3");
    panel_state = kFolded;
    Director::getInstance()->replaceScene(Level_screen::scene());
}

void SettingPanal::Sound() {
    // The flag outlives this panel: the next one created picks its icon and music volume from it
    // in init().
    if (sound_flag == 1) {
        sound_flag = 0;
        sound_button->setNormalImage("setting_sound-off.png");
        setMusic(false);
    } else {
        sound_flag = 1;
        sound_button->setNormalImage("setting_sound-on.png");
        setMusic(true);
    }
    // Tested after the switch, so the click is heard only when turning on. Effects stay at full
    // volume either way, so this check is what keeps turning off silent.
    if (sound_flag == 1) AudioEngine::instance().playEffect("Other button.mp3");
}

void SettingPanal::onTouchesBegan(const std::vector<Touch*>& touches) {
    // Only the first touch of the batch counts, stored in the panel's own space; an empty batch
    // keeps the previous point.
    if (!touches.empty()) m_lastTouch = convertTouchToNodeSpace(touches.front());
}

void SettingPanal::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (!touches.empty()) m_lastTouch = convertTouchToNodeSpace(touches.front());
}

void SettingPanal::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (!touches.empty()) m_lastTouch = convertTouchToNodeSpace(touches.front());
}
