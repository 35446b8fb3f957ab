#include "MenuTouchDown.h"

#include "GlobalState.h"
#include "base/Log.h"
#include "scene/Director.h"
#include "scene/Touch.h"
#include "ui/MenuItem.h"

using namespace eng;

namespace {

// The sleep scene's tools sit wider apart, so its band reaches nearly to the edges.
constexpr float kSleepBandLeft = 35.0f;
constexpr float kSleepBandRight = 710.0f;
constexpr float kBandLeft = 111.0f;
constexpr float kBandRight = 653.0f;

// Bounds are given in design units of the 768-wide portrait screen.
float bandUnit() { return Director::getInstance()->getWinSize().width / 768.0f; }

}  // namespace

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

void MenuTouchDown::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, 0, false);
}

bool MenuTouchDown::isInActivationBand(float x) const {
    const float unit = bandUnit();
    if (check_phase6_touch == 1) return x > kSleepBandLeft * unit && x < kSleepBandRight * unit;
    return x > kBandLeft * unit && x < kBandRight * unit;
}

void MenuTouchDown::traceTouch(float x) const { eng::log("%f", x); }

bool MenuTouchDown::onTouchBegan(Touch* touch) {
    began_location = touch->location();
    began_view_location = touch->locationInView();
    if (m_state != State::Waiting || !isVisible() || !m_enabled) return false;
    if (getParent() && !getParent()->isVisibleInTree()) return false;

    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    m_state = State::TrackingTouch;
    selectItem(item);

    traceTouch(began_location.x);
    // The item may take the menu away (a scene change, the item removed): the claim stands.
    if (isInActivationBand(began_location.x)) item->activate();
    return true;
}

void MenuTouchDown::onTouchMoved(Touch* touch) {
    moved_location = touch->location();
    if (m_state != State::TrackingTouch) eng::log("[Menu ccTouchMoved] -- invalid state");
    MenuItem* item = itemForTouch(touch);
    if (item != m_selectedItem) selectItem(item);
}

void MenuTouchDown::onTouchEnded(Touch* touch) {
    ended_location = touch->location();
    if (m_state != State::TrackingTouch) eng::log("[Menu ccTouchEnded] -- invalid state");
    // Lifting the finger never fires: the item acted, if at all, when the finger landed.
    if (m_selectedItem) selectItem(nullptr);
    m_state = State::Waiting;
}

void MenuTouchDown::onTouchCancelled(Touch* touch) {
    (void)touch;
    if (m_state != State::TrackingTouch) eng::log("[Menu ccTouchCancelled] -- invalid state");
    if (m_selectedItem) selectItem(nullptr);
    m_state = State::Waiting;
}
