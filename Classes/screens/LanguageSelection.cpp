/*
 * Builds the pop-up from one menu per button, all of which call Button_TouchMethod, where the
 * item's tag decides what happens. The pop-up shares globals with the screen that opened it:
 * isopen_multi_lang is 1 for the main screen and 2 for the level screen, and a non-zero
 * multi_lang_open makes both screens ignore touches. Closing or choosing a language resets these
 * marks, and the destructor does so for a pop-up that is still registered.
 */
#include "LanguageSelection.h"

#include <cstdio>

#include "GlobalState.h"
#include "Main_Screen.h"
#include "audio/AudioEngine.h"
#include "demoClass.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"
#include "storage/UserDefault.h"
#include "ui/Menu.h"
#include "ui/MenuItem.h"

using namespace eng;

namespace {

// The flags' grid: Chinese, French, German / Spanish, Russian, Korean / Japanese, Dutch,
// Arabic / Hindi, English.
const Vec2 kLanguagePoints[LanguageSelection::kLanguageCount] = {
    {180, 740}, {380, 740}, {580, 740}, {180, 570}, {380, 570}, {580, 570},
    {180, 400}, {380, 400}, {580, 400}, {180, 240}, {380, 240},
};

/// Far outside the scene: a closed pop-up waits there until its screen is replaced.
const Vec2 kOutOfSight{564654592.0f, 56456456.0f};

}  // namespace

LanguageSelection* LanguageSelection::create() { return eng::createInitialised<LanguageSelection>(); }

// The globals are touched only while they still point at this object, so the late destruction of
// an old pop-up cannot wipe the marks of a newer one.
LanguageSelection::~LanguageSelection() {
    if (language_level == this) {
        language_level = nullptr;
        if (isopen_multi_lang == 2) isopen_multi_lang = 0;
    }
    if (language == this) {
        language = nullptr;
        if (isopen_multi_lang == 1) isopen_multi_lang = 0;
        multi_lang_open = 0;
    }
}

Vec2 LanguageSelection::LanguageButtonPoint(int number) {
    // A number outside the table gives a default Vec2 instead of reading past the array.
    return number >= 0 && number < kLanguageCount ? kLanguagePoints[number] : Vec2();
}

bool LanguageSelection::init() {
    if (!Layer::init()) return false;
    demoClass::ZELPromotion_HideMoreButton();
    setTouchEnabled(true);
    demoClass::ZELPromotion_ShowHomeScreenPopup(false);

    m_winSize = Director::getInstance()->getWinSize();
    // Positions and sizes are designed for 768 by 1024 and stretched separately per axis: in a
    // window of 1536 by 1024, x doubles and y stays.
    m_factorX = m_winSize.width / 768.0f;
    m_factorY = m_winSize.height / 1024.0f;

    // The background covers the whole scene, so a touch that misses every button lands on
    // it and goes no further; it does nothing.
    background_menu = addButton("Complete_PopupBg.png", kBackgroundTag, 1.0f, 1.0f, {384, 512}, background_item);
    if (background_item) {
        Sprite* box = Sprite::create("PopUp_Box.png");
        const Size size = background_item->getContentSize();
        // The box is a child of the background item, so half of that item's unscaled content size
        // centres it, and the item's scale applies to it too.
        box->setPosition(size.width / 2, size.height / 2);
        background_item->addChild(box);
    }

    close_menu = addButton("PopUp_Close.png", kCloseTag, 1.0f, 0.85f, {675, 850}, close_item);

    // n is the image number, the tag and the table index at once, which is why Button_TouchMethod
    // can use a tag directly as LanguageID.
    for (int n = 0; n < kLanguageCount; ++n) {
        char image[32];
        std::snprintf(image, sizeof image, "Language_%d.png", n);
        language_menu[n] = addButton(image, n, 0.6f, 0.5f, kLanguagePoints[n], language_item[n]);
    }
    return true;
}

// Returns the menu and hands the item back through the reference. The menu carries the position,
// the item the scale and the tag: with both factors at 0.5, design point (180, 740) becomes (90,
// 370).
Menu* LanguageSelection::addButton(const char* image, int tag, float scaleX, float scaleY, Vec2 designPoint,
                                   MenuItemImage*& item) {
    item = MenuItemImage::create(image, image, [this](MenuItem* fired) { Button_TouchMethod(fired); });
    item->setScaleX(m_factorX * scaleX);
    item->setScaleY(m_factorY * scaleY);
    item->setTag(tag);
    Menu* menu = Menu::create({item});
    menu->setPosition(point(designPoint.x, designPoint.y));
    addChild(menu);
    return menu;
}

void LanguageSelection::moveOutOfSight() { setPosition(kOutOfSight); }

void LanguageSelection::Button_TouchMethod(MenuItem* item) {
    if (!item) return;
    const int tag = item->getTag();

    if (tag == kCloseTag) {
        AudioEngine::instance().playEffect("Other button.mp3");
        moveOutOfSight();
        multi_lang_open = 0;
        // The two openers get different promotions back: the main screen its home pop-up and the
        // more button, the level screen the more button alone.
        if (isopen_multi_lang == 1) {
            demoClass::ZELPromotion_ShowHomeScreenPopup(true);
            demoClass::ZELPromotion_ShowMoreButton();
            isopen_multi_lang = 0;
        } else if (isopen_multi_lang == 2) {
            demoClass::ZELPromotion_ShowHomeScreenPopup(false);
            demoClass::ZELPromotion_ShowMoreButton();
            isopen_multi_lang = 0;
        }
        return;
    }

    if (tag >= 0 && tag < kLanguageCount) {
        AudioEngine::instance().playEffect("Other button.mp3");
        LanguageID = tag;
        UserDefault* store = UserDefault::getInstance();
        // The number first: a launch reads it only once the flag is set, so an interruption
        // between the two flushes leaves the old choice (or the device's language) in force.
        store->setIntegerForKey("MyMultiLanguageID", tag);
        store->flush();
        store->setBoolForKey("IsLocalAppLanguage", true);
        store->flush();
        multi_lang_open = 0;
        isopen_multi_lang = 0;
        moveOutOfSight();
        demoClass::My_LanguageCodeIs(tag);
        // The new main screen reads the choice back from the store in fixLanguage, so both values
        // must be written before this line or it would appear in the old language.
        Director::getInstance()->replaceScene(Main_Screen::scene());
    }
    // The background (1000) and anything else: nothing.
}

void LanguageSelection::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (!touches.empty()) m_lastTouch = convertTouchToNodeSpace(touches.front());
}

void LanguageSelection::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (!touches.empty()) m_lastTouch = convertTouchToNodeSpace(touches.front());
}

void LanguageSelection::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (!touches.empty()) m_lastTouch = convertTouchToNodeSpace(touches.front());
}
