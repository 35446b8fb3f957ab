#include "DressUpScript.h"

#include <algorithm>
#include <cstdio>

#include "Phase_1_DRESSUP_Tables.h"
#include "base/Format.h"
#include "scene/Sprite.h"

namespace autoplay {


using dressup::kCategories;

namespace {

const char* const kNames[5] = {"diaper", "top", "pants", "socks", "shoes"};

// The strip's entries react between x 111 and 653; a finger aims a little inside that.
constexpr float kReachLeft = 120;
constexpr float kReachRight = 640;
// A swipe that scrolls the strip runs above the entries, inside the strip's window, and
// ends a little higher than it began (so the next pick is taken).
constexpr float kSwipeY = 240;
constexpr float kSwipeRise = 10;
constexpr float kSwipeTarget = 380;
// A category's strip slides in over 1 s.
constexpr float kStripSlideIn = 1.2f;
// The scene's own touch handling (dragging) starts 3 s after it is built.
constexpr float kIntro = 3.2f;

using eng::numbered;

bool validItem(int category, int item) { return category >= 0 && category < 5 && item >= 0 && item < 10; }

const eng::Sprite* shownSprite(const Driver& driver, const std::string& image) {
    for (const eng::Sprite* sprite : driver.findSprites(image))
        if (Driver::isOnScreen(sprite)) return sprite;
    return nullptr;
}

/// An entry of the open strip, wherever the strip has scrolled it (the other strips are hidden).
const eng::Sprite* stripEntry(const Driver& driver, const std::string& image) {
    for (const eng::Sprite* sprite : driver.findSprites(image))
        if (sprite->isVisibleInTree()) return sprite;
    return nullptr;
}

}  // namespace

std::string DressUpToolImage(int category, int item) { return numbered(kCategories[category].toolImage, item); }

std::string DressUpWornImage(int category, int item) { return numbered(kCategories[category].wornImage, item); }

const char* DressUpButtonImage(int category) { return kCategories[category].button; }

bool DressUpIsWorn(const Driver& driver, int category, int item) {
    if (!validItem(category, item)) return false;
    // The drag sprite may show the same image, but it is transparent or far away then.
    return shownSprite(driver, DressUpWornImage(category, item)) != nullptr;
}

bool DressUpEntryPoint(Driver& driver, int category, int item, eng::Vec2& point) {
    if (!validItem(category, item) && !(item == kNoneEntry && category >= 0 && category < 5)) return false;
    const std::string image = item == kNoneEntry ? "none.png" : DressUpToolImage(category, item);
    for (int swipe = 0; swipe < 6; ++swipe) {
        const eng::Sprite* entry = stripEntry(driver, image);
        if (!entry) return false;
        point = Driver::centreOf(entry);
        if (point.x > kReachLeft && point.x < kReachRight) return true;
        // An entry the strip cannot scroll further in is still taken by its inner part.
        const eng::Rect box = entry->nodeToWorldTransform().applyToRect(
            eng::Rect(0, 0, entry->getContentSize().width, entry->getContentSize().height));
        const float inner = std::clamp(point.x, kReachLeft + 5, kReachRight - 5);
        if (inner > box.minX() + 5 && inner < box.maxX() - 5) {
            point.x = inner;
            return true;
        }
        // Scroll the strip so the entry comes to the middle; rest before lifting so the
        // strip stops where the finger left it.
        const float dx = kSwipeTarget - point.x;
        const float fromX = dx < 0 ? 600.0f : 160.0f;
        const float toX = dx < 0 ? std::max(160.0f, fromX + dx) : std::min(600.0f, fromX + dx);
        driver.touchDown({fromX, kSwipeY});
        const int steps = 30;
        for (int i = 1; i <= steps; ++i) {
            driver.frame();
            const float t = static_cast<float>(i) / steps;
            driver.touchMove({fromX + (toX - fromX) * t, kSwipeY + kSwipeRise * t});
        }
        driver.advance(0.2f);
        driver.touchUp({toX, kSwipeY + kSwipeRise});
        driver.advance(0.3f);
    }
    return false;
}

bool DressUpDropPoint(const Driver& driver, eng::Vec2& point) {
    const eng::Sprite* body = driver.findSprite("body.png");
    if (!body || !Driver::isOnScreen(body)) return false;
    point = Driver::centreOf(body);
    return true;
}

DressUpRun DressUpBaby(Driver& driver, const DressUpOutfit& outfit, float pause) {
    DressUpRun run;
    if (!shownSprite(driver, "Background_phase1.png")) {
        run.failure = "the dress-up is not running";
        return run;
    }
    driver.advance(kIntro);
    driver.stepDone("dress-up awake");

    for (int c = 0; c < 5; ++c) {
        const int item = outfit.item[c];
        if (!validItem(c, item)) {
            run.failure = std::string("no item ") + std::to_string(item) + " for the " + kNames[c];
            return run;
        }
        // The diaper's strip is open from the start.
        if (c != 0) {
            const eng::Sprite* button = shownSprite(driver, DressUpButtonImage(c));
            if (!button) {
                run.failure = std::string("no button for the ") + kNames[c];
                return run;
            }
            driver.tap(Driver::centreOf(button));
            driver.advance(kStripSlideIn);
        }
        for (int attempt = 1; attempt <= 2 && !DressUpIsWorn(driver, c, item); ++attempt) {
            eng::Vec2 from;
            eng::Vec2 to;
            if (!DressUpEntryPoint(driver, c, item, from)) {
                run.failure = std::string("the ") + kNames[c] + " " + std::to_string(item) + " is not in the strip";
                return run;
            }
            if (!DressUpDropPoint(driver, to)) {
                run.failure = "the baby is not on screen";
                return run;
            }
            driver.drag(from, to, 0.5f);
            driver.advance(pause);
            run.drags[c] = attempt;
        }
        if (!DressUpIsWorn(driver, c, item)) {
            run.failure = std::string("the ") + kNames[c] + " did not go on after two drags";
            return run;
        }
        ++run.dressed;
        driver.stepDone(std::string("dress-up: ") + kNames[c] + " on");
    }
    return run;
}

}  // namespace autoplay
