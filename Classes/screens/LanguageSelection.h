#pragma once
// The language pop-up that both front screens open from their language button: eleven
// flags and a close button on a box over a full-screen background that takes every other
// touch. A flag stores the player's choice, tells the host and rebuilds the main screen in
// that language; closing only hides the pop-up (it stays a child of the screen that opened it).

#include <vector>

#include "scene/Layer.h"

namespace eng {
class Menu;
class MenuItem;
class MenuItemImage;
}  // namespace eng

class LanguageSelection : public eng::Layer {
public:
    static constexpr int kLanguageCount = 11;
    static constexpr int kBackgroundTag = 1000;
    static constexpr int kCloseTag = 1001;

    static LanguageSelection* create();
    /// A pop-up that goes with its screen while still showing (the screen was left under
    /// it) takes the bookkeeping that names it along: nothing points at it afterwards.
    ~LanguageSelection() override;
    bool init() override;

    /// Every button of the pop-up calls this; it acts on the item's tag.
    void Button_TouchMethod(eng::MenuItem* item);

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;

    /// Where the flag of language `number` sits (design point of its menu).
    static eng::Vec2 LanguageButtonPoint(int number);

    eng::MenuItemImage* background_item = nullptr;
    eng::Menu* background_menu = nullptr;
    eng::MenuItemImage* close_item = nullptr;
    eng::Menu* close_menu = nullptr;
    eng::MenuItemImage* language_item[kLanguageCount] = {};
    eng::Menu* language_menu[kLanguageCount] = {};

private:
    eng::Vec2 point(float x, float y) const { return {m_factorX * x, m_factorY * y}; }
    eng::Menu* addButton(const char* image, int tag, float scaleX, float scaleY, eng::Vec2 designPoint,
                         eng::MenuItemImage*& item);
    void moveOutOfSight();

    eng::Size m_winSize;
    float m_factorX = 1.0f;  // W / 768
    float m_factorY = 1.0f;  // H / 1024
    eng::Vec2 m_lastTouch;
};
