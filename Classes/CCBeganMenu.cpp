/*
 * Builds a menu from a list of items that is cut at its first null. If initWithArray fails the
 * menu is deleted and null returned; otherwise it is autoreleased.
 */
#include "CCBeganMenu.h"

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

bool CCBeganMenu::isInActivationBand(float) const { return false; }
void CCBeganMenu::traceTouch(float) const {}
