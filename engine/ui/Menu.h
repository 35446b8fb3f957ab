#pragma once

#include <initializer_list>
#include <vector>

#include "scene/Layer.h"
#include "scene/TouchDispatcher.h"

namespace eng {

class MenuItem;

/// A layer of menu items that fires an item when a finger is lifted on it. It takes
/// single touches ahead of the scene's layers (priority -128) and swallows those it
/// claims, so a touch on a button never reaches the layers below. Among menus the one
/// registered later is asked first, so buttons added after a full-screen background menu
/// get their touches.
///
/// Like every layer it is placed by its bottom-left corner; it is made the size of the
/// window and put at the window's centre, so items at (0, 0) sit in the middle of the
/// screen until the menu is moved.
///
/// Menus that behave differently (firing on touch-down without swallowing) derive from
/// this one: they override `registerWithTouchDispatcher` and the touch callbacks, and use
/// `itemForTouch`, the state and the selected item.
class Menu : public Layer, public TargetedTouchDelegate {
public:
    static constexpr int kTouchPriority = -128;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    template <class... More>
    static Menu* create(MenuItem* first, More*... more) {
        return createWithArray({first, static_cast<MenuItem*>(more)...});
    }
    ~Menu() override;

    bool init() override;
    /// Sets up the menu with its items (null entries are left out).
    virtual bool initWithArray(const std::vector<MenuItem*>& items);

    /// Turns the menu's touch handler on or off (registered while it is running).
    void setTouchEnabled(bool enabled) override;
    bool isTouchEnabled() const override { return m_touchOn; }
    /// A disabled menu claims no touch (its items keep their own look).
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    /// Sets the menu's opacity and that of every item in it.
    void setOpacity(uint8_t opacity) override;
    void setColor(const Color3B& color) override;

    /// Lines the items up in a row, centred on the menu's origin, `padding` apart.
    void alignItemsHorizontally(float padding = 5.0f);
    /// Stacks the items top to bottom, centred on the menu's origin, `padding` apart.
    void alignItemsVertically(float padding = 5.0f);

    /// The enabled, visible item under the touch, topmost first; nullptr when none.
    MenuItem* itemForTouch(Touch* touch);
    MenuItem* selectedItem() const { return m_selectedItem; }

    void onEnter() override;
    void onExit() override;
    /// Removing the item under a finger ends that touch's tracking.
    void removeChild(Node* child, bool cleanup = true) override;

    // --- single-touch handler -------------------------------------------------------------
    Node* touchOwnerNode() override { return this; }
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    enum class State { Waiting, TrackingTouch };

    Menu() = default;
    /// Adds this menu to the touch dispatcher: priority -128, swallowing.
    virtual void registerWithTouchDispatcher();
    void unregisterFromTouchDispatcher();
    /// Drops a touch in progress without firing (touches switched off, menu left).
    void resetTracking();
    /// Makes `item` the selected one, unselecting the previous one.
    void selectItem(MenuItem* item);
    /// True while `item` is still one of this menu's children.
    bool holds(const MenuItem* item) const;

    State m_state = State::Waiting;
    MenuItem* m_selectedItem = nullptr;  // one of the children, not retained
    bool m_enabled = true;

private:
    bool m_touchOn = true;
    bool m_registered = false;
};

}  // namespace eng
