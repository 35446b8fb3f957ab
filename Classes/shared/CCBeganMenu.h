#pragma once
// The fruit scene's touch-down menu: like MenuTouchDown it fires on touch-down and lets the
// touch through, but its band is always 111 < x < 653 and it writes nothing to the log.

#include <initializer_list>
#include <vector>

#include "MenuTouchDown.h"

class CCBeganMenu : public MenuTouchDown {
public:
    static CCBeganMenu* create();
    /// A menu of the items up to the first nullptr (a null-terminated list).
    static CCBeganMenu* create(std::initializer_list<eng::MenuItem*> items);
    template <class... More>
    static CCBeganMenu* create(eng::MenuItem* first, More... more);
    static CCBeganMenu* createWithArray(const std::vector<eng::MenuItem*>& items);

    bool isInActivationBand(float x) const override;

protected:
    CCBeganMenu() = default;
    void traceTouch(float x) const override;
};

template <class... More>
CCBeganMenu* CCBeganMenu::create(eng::MenuItem* first, More... more) {
    return create({first, static_cast<eng::MenuItem*>(more)...});
}
