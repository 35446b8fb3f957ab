/*
 * Builds a menu from menu items, either from a vector taken as it is or from a braced list that
 * untilNull trims first. A menu whose initWithArray fails is deleted and null is returned.
 */
#include "MenuTouchDown.h"

#include "scene/Director.h"
#include "scene/Touch.h"
#include "ui/MenuItem.h"

using namespace eng;

// Copies items up to the first null and ignores the rest, so {a, b, nullptr, c} gives a and b. An
// empty list gives an empty vector.
std::vector<MenuItem*> MenuTouchDown::untilNull(std::initializer_list<MenuItem*> items) {
    std::vector<MenuItem*> list;
    for (MenuItem* item : items) {
        if (!item) break;
        list.push_back(item);
    }
    return list;
}

MenuTouchDown* MenuTouchDown::create() { return createWithArray({}); }

MenuTouchDown* MenuTouchDown::create(std::initializer_list<MenuItem*> items) { return createWithArray(untilNull(items)); }

MenuTouchDown* MenuTouchDown::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new MenuTouchDown();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

void MenuTouchDown::registerWithTouchDispatcher() {}
bool MenuTouchDown::isInActivationBand(float) const { return false; }
void MenuTouchDown::traceTouch(float) const {}
bool MenuTouchDown::onTouchBegan(Touch*) { return false; }
void MenuTouchDown::onTouchMoved(Touch*) {}
void MenuTouchDown::onTouchEnded(Touch*) {}
void MenuTouchDown::onTouchCancelled(Touch*) {}
