/*
 * Makes a layer in two steps, so callers get either an initialised, autoreleased panel or null.
 * The show, hide, button and touch methods have empty bodies, so callers can use them at any point
 * without changing the panel.
 */
#include "SettingPanal.h"

#include "scene/Touch.h"
#include "ui/Menu.h"
#include "ui/MenuItem.h"

using namespace eng;

SettingPanal* SettingPanal::create() {
    auto* panel = new SettingPanal();
    if (!panel->init()) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool SettingPanal::init() { return Layer::init(); }
void SettingPanal::Open_Setting_Penal() {}
void SettingPanal::SettingPenalShow() {}
void SettingPanal::SettingPenalHide() {}
void SettingPanal::Setting() {}
void SettingPanal::Menu() {}
void SettingPanal::Sound() {}
void SettingPanal::fun_settingTouchOn() {}
void SettingPanal::fun_settingTouchOff() {}
void SettingPanal::onTouchesBegan(const std::vector<Touch*>&) {}
void SettingPanal::onTouchesMoved(const std::vector<Touch*>&) {}
void SettingPanal::onTouchesEnded(const std::vector<Touch*>&) {}
