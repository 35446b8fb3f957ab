#pragma once
// A row of buttons that fires the moment a finger lands on one, instead of when it lifts,
// and lets the same touch go on to the scene's own handlers (the scene usually starts
// dragging the chosen tool from that very touch). Only touches inside a horizontal band of
// the screen fire; a touch outside it still selects the button and is claimed, so nothing
// fires when the finger lifts.

#include <initializer_list>
#include <vector>

#include "ui/Menu.h"

namespace eng {
class MenuItem;
class Touch;
}  // namespace eng

class MenuTouchDown : public eng::Menu {
public:
    /// An empty menu; items are added as children later.
    static MenuTouchDown* create();
    /// A menu of the items up to the first nullptr (a null-terminated list).
    static MenuTouchDown* create(std::initializer_list<eng::MenuItem*> items);
    template <class... More>
    static MenuTouchDown* create(eng::MenuItem* first, More... more);
    /// A menu of the items in `items` (null entries are left out).
    static MenuTouchDown* createWithArray(const std::vector<eng::MenuItem*>& items);

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;

    /// True when a touch at design x `x` fires the item under it.
    virtual bool isInActivationBand(float x) const;

    /// Where the current touch landed (design units) and its raw window position.
    eng::Vec2 began_location;
    eng::Vec2 began_view_location;
    /// The last locations seen on moved and ended (kept for reference only).
    eng::Vec2 moved_location;
    eng::Vec2 ended_location;

protected:
    MenuTouchDown() = default;
    /// Priority 0, not swallowing: the scene's layers see the same touch.
    void registerWithTouchDispatcher() override;
    /// Writes the touch x to the log on every touch that lands on an item.
    virtual void traceTouch(float x) const;
    /// The items of a null-terminated list.
    static std::vector<eng::MenuItem*> untilNull(std::initializer_list<eng::MenuItem*> items);
};

template <class... More>
MenuTouchDown* MenuTouchDown::create(eng::MenuItem* first, More... more) {
    return create({first, static_cast<eng::MenuItem*>(more)...});
}
