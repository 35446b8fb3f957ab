/*
 * Tracks one finger at a time over a group of items. A touch that begins on a usable item takes
 * m_state from Waiting to TrackingTouch, moves change the selected item, and lifting or cancelling
 * returns to Waiting. m_touchOn is the wish to receive touches, while m_registered says whether
 * the dispatcher has been given this menu; registration follows the wish only while the menu is
 * running.
 */
#include "ui/Menu.h"

#include <algorithm>

#include "scene/Director.h"
#include "scene/Touch.h"
#include "ui/MenuItem.h"

namespace eng {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithArray(std::vector<MenuItem*>(items)); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

Menu::~Menu() {
    Director::getInstance()->getTouchDispatcher().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    setPosition(win.width / 2, win.height / 2);
    int z = 0;
    // Rising z makes later items draw on top, and itemForTouch tries those first. Null entries use
    // up no z.
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    return true;
}

// --- touch registration ----------------------------------------------------------------

void Menu::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

void Menu::unregisterFromTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
}

void Menu::setTouchEnabled(bool enabled) {
    if (m_touchOn == enabled) return;
    m_touchOn = enabled;
    // While the menu is not running only the wish is stored; onEnter registers it later.
    if (!isRunning()) return;
    if (enabled && !m_registered) {
        registerWithTouchDispatcher();
        m_registered = true;
    } else if (!enabled && m_registered) {
        unregisterFromTouchDispatcher();
        m_registered = false;
        resetTracking();
    }
}

void Menu::onEnter() {
    if (m_touchOn && !m_registered) {
        registerWithTouchDispatcher();
        m_registered = true;
    }
    Layer::onEnter();
}

void Menu::onExit() {
    if (m_registered) {
        unregisterFromTouchDispatcher();
        m_registered = false;
    }
    resetTracking();
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanupChild) {
    // Done before the removal, while holds still finds the item and it can be unselected.
    if (child && child == m_selectedItem) resetTracking();
    Layer::removeChild(child, cleanupChild);
}

// Compares pointers without reading the item, since m_selectedItem is not retained and may no
// longer be a child.
bool Menu::holds(const MenuItem* item) const {
    return item && std::find(m_children.begin(), m_children.end(), item) != m_children.end();
}

void Menu::resetTracking() {
    if (holds(m_selectedItem)) m_selectedItem->unselected();
    m_selectedItem = nullptr;
    m_state = State::Waiting;
}

// --- look and layout -------------------------------------------------------------------

void Menu::setOpacity(uint8_t opacity) {
    Layer::setOpacity(opacity);
    for (Node* child : m_children) child->setOpacity(opacity);
}

void Menu::setColor(const Color3B& color) {
    Layer::setColor(color);
    for (Node* child : m_children) child->setColor(color);
}

void Menu::alignItemsHorizontally(float padding) {
    sortChildrenIfNeeded();
    // Starting at -padding cancels the gap added after the last item. Widths 40 and 60 with
    // padding 5 give 105, so x starts at -52.5 and the items are placed at -32.5 and 22.5.
    float width = -padding;
    for (Node* child : m_children) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2.0f;
    for (Node* child : m_children) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2.0f, 0.0f);
        x += w + padding;
    }
}

void Menu::alignItemsVertically(float padding) {
    sortChildrenIfNeeded();
    float height = -padding;
    for (Node* child : m_children) height += child->getContentSize().height * child->getScaleY() + padding;
    // Starts at the top edge and works down: heights 20 and 30 with padding 10 give 60, so y
    // starts at 30 and the items are placed at 20 and -15.
    float y = height / 2.0f;
    for (Node* child : m_children) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0.0f, y - h / 2.0f);
        y -= h + padding;
    }
}

// --- touches ---------------------------------------------------------------------------

MenuItem* Menu::itemForTouch(Touch* touch) {
    if (!touch) return nullptr;
    sortChildrenIfNeeded();
    const Vec2 point = touch->location();
    // Children are kept in drawing order; the last drawn is on top.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(point)) return item;
    }
    return nullptr;
}

void Menu::selectItem(MenuItem* item) {
    if (item == m_selectedItem) return;
    if (holds(m_selectedItem)) m_selectedItem->unselected();
    m_selectedItem = item;
    if (m_selectedItem) m_selectedItem->selected();
}

bool Menu::onTouchBegan(Touch* touch) {
    // Refusing while a touch is tracked keeps a second finger from taking over the selection.
    if (m_state != State::Waiting || !m_enabled || !isVisibleInTree()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    m_state = State::TrackingTouch;
    selectItem(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (m_state != State::TrackingTouch) return;
    // Off the items this selects nullptr but tracking goes on, so the finger can slide back or
    // onto another item.
    selectItem(itemForTouch(touch));
}

void Menu::onTouchEnded(Touch* touch) {
    if (m_state != State::TrackingTouch) return;
    MenuItem* item = itemForTouch(touch);
    selectItem(item);
    m_state = State::Waiting;
    if (!item) return;
    // State and selection are cleared before activate, and no member is used after it, so an
    // action that changes or removes this menu finds no touch in progress.
    selectItem(nullptr);
    item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    (void)touch;
    if (m_state != State::TrackingTouch) return;
    resetTracking();
}

}  // namespace eng
