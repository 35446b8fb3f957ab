/*
 * Builds a menu that accepts touches only inside a horizontal band scaled to the window width.
 */
#include "CCBeganMenu.h"

#include "scene/Director.h"

using namespace eng;

CCBeganMenu* CCBeganMenu::create() { return createWithArray({}); }

CCBeganMenu* CCBeganMenu::create(std::initializer_list<MenuItem*> items) { return createWithArray(untilNull(items)); }

CCBeganMenu* CCBeganMenu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new CCBeganMenu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool CCBeganMenu::isInActivationBand(float x) const {
    // On a 1536-wide window unit is 2, so x must lie strictly between 222 and 1306.
    const float unit = Director::getInstance()->getWinSize().width / 768.0f;
    return x > 111.0f * unit && x < 653.0f * unit;
}

// The fruit scene's menu keeps the log quiet.
void CCBeganMenu::traceTouch(float x) const { (void)x; }
