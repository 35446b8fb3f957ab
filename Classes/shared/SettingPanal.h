#pragma once
// The small settings bar in the top-right corner of every activity: a gear button, always
// there, and two buttons that flip out of it, one back to the level screen and one that
// switches the music on and off. Activities hide it while the player drags something and
// unfold it by themselves when the activity is finished, with the menu button pulsing.

#include <vector>

#include "base/Geometry.h"
#include "scene/Layer.h"

namespace eng {
class Menu;
class MenuItemImage;
class Touch;
}  // namespace eng

class SettingPanal : public eng::Layer {
public:
    static constexpr int kFolded = 1;
    static constexpr int kUnfolded = 2;

    static SettingPanal* create();
    bool init() override;
    /// Has the level screen's images decoded while the activity goes on: its buttons lead
    /// there at once.
    void onEnter() override;

    /// Unfolds the bar with the menu button pulsing (an activity is finished); the folded or
    /// unfolded state stays as it was.
    void Open_Setting_Penal();
    /// Shows the three buttons again, in whatever look they had.
    void SettingPenalShow();
    /// Hides the three buttons (their state and animations go on).
    void SettingPenalHide();

    /// The gear was tapped: unfold or fold.
    void Setting();
    /// The menu button was tapped: back to the level screen.
    void Menu();
    /// The sound button was tapped: music on or off.
    void Sound();
    /// Timer callbacks: the menu and sound buttons become tappable, or stop being.
    void fun_settingTouchOn();
    void fun_settingTouchOff();

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;

    eng::MenuItemImage* setting_button = nullptr;  // the gear
    eng::MenuItemImage* menu_button = nullptr;
    eng::MenuItemImage* sound_button = nullptr;
    eng::Menu* setting_menu = nullptr;  // one menu per button, children of the panel
    eng::Menu* menu_menu = nullptr;
    eng::Menu* sound_menu = nullptr;
    /// kFolded or kUnfolded.
    int panel_state = kFolded;
    /// Added to the y of every button.
    int vertical_offset = 0;

protected:
    SettingPanal() = default;
    friend SettingPanal* eng::createInitialised<SettingPanal>();

private:
    eng::Vec2 m_lastTouch;
};
