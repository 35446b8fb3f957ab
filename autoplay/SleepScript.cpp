#include "SleepScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/Format.h"
#include "scene/Sprite.h"

namespace autoplay {

namespace {

// The crying starts, and the room takes touches, 5.5 s after it is built; the strip's row
// has arrived by then.
constexpr float kOpening = 6.0f;
// Strip items lie along the bottom, below this height.
constexpr float kStripTop = 320;
// The baby's mouth, where a soother shows once given.
constexpr eng::Vec2 kMouth{420, 385};
// A soother is carried along the strip, low enough to miss the mouth, and then lifted to
// it with the last move: a drag that went on sideways after the mouth took the soother
// would also rock the cradle.
// The finger has to travel more than 30 along before the soother follows it.
constexpr float kSootherReachX = 340;
constexpr float kSootherReachMinX = 380;
constexpr float kSootherLeg = 45;
constexpr float kSootherDropY = 300;
// Where the toy lands on the bed, and where the sheet is tapped (clear of toy and mouth).
constexpr eng::Vec2 kToyTarget{250, 470};
constexpr eng::Vec2 kSheetTap{400, 500};
// A sideways swipe over the cradle, above the sheet and below the switch.
constexpr eng::Vec2 kRockFrom{130, 640};
constexpr eng::Vec2 kRockTo{360, 640};
// The sheet and the cradle take no touches for 1 s; the rocking itself lasts 1.5 s + 3 s.
constexpr float kTouchPause = 1.2f;

std::string itemImage(int tag) { return eng::numbered("P6_obj-%d.png", tag); }

bool isDrawn(const eng::Sprite* sprite) {
    return Driver::isOnScreen(sprite) && sprite->getScaleX() > 0.0f && sprite->getOpacity() > 0;
}

const eng::Sprite* drawn(const Driver& driver, const std::string& image) {
    for (const eng::Sprite* sprite : driver.findSprites(image))
        if (isDrawn(sprite)) return sprite;
    return nullptr;
}

/// A sprite showing `image` drawn within 40 units of `point`.
bool drawnNear(const Driver& driver, const std::string& image, eng::Vec2 point) {
    for (const eng::Sprite* sprite : driver.findSprites(image))
        if (isDrawn(sprite) && Driver::centreOf(sprite).distance(point) < 40) return true;
    return false;
}

bool panelUnfolded(const Driver& driver) {
    const eng::Sprite* menu = driver.findSprite("setting_menu.png");
    if (!menu || !menu->isVisibleInTree()) return false;
    const eng::AffineTransform t = menu->nodeToWorldTransform();
    return eng::Vec2(t.c, t.d).length() > 0.5f;
}

}  // namespace

std::optional<eng::Vec2> SleepItemPoint(const Driver& driver, int tag) {
    for (const eng::Sprite* sprite : driver.findSprites(itemImage(tag))) {
        if (!isDrawn(sprite)) continue;
        const eng::Vec2 centre = Driver::centreOf(sprite);
        if (centre.y < kStripTop) return centre;
    }
    return std::nullopt;
}

bool SleepSootherInMouth(const Driver& driver) {
    for (int tag : {2, 3, 7, 8, 9})
        for (const eng::Sprite* sprite : driver.findSprites(itemImage(tag)))
            if (isDrawn(sprite) && Driver::centreOf(sprite).distance(kMouth) < 40) return true;
    return false;
}

bool SleepLightOff(const Driver& driver) {
    const eng::Sprite* overlay = driver.findSprite("P6_light-off.png");
    return overlay && overlay->isVisibleInTree() && overlay->getOpacity() == 255;
}

void SleepThrowToy(Driver& driver, eng::Vec2 from, eng::Vec2 to, float seconds) {
    // Up to the bed and lifted where the last move ended, still moving up, as a finger does.
    driver.drag(from, to, seconds);
}

void SleepGiveSoother(Driver& driver, eng::Vec2 from) {
    driver.touchDown(from);
    driver.frame();
    const float reachX = from.x < kSootherReachMinX ? std::max(kSootherReachX, from.x + kSootherLeg) : kSootherReachX;
    const eng::Vec2 along{reachX, from.y};
    const eng::Vec2 drop{reachX, kSootherDropY};
    constexpr int kSteps = 24;
    for (int i = 1; i <= kSteps; ++i) {
        driver.touchMove(from + (along - from) * (static_cast<float>(i) / kSteps));
        driver.frame();
    }
    driver.touchMove(drop);
    driver.frame();
    driver.touchUp(drop);
    driver.frame();
}

SleepRun PutBabyToSleep(Driver& driver, float pause) {
    SleepRun run;
    auto fail = [&](const std::string& why) {
        run.failure = why;
        return run;
    };
    auto seen = [&](const std::string& step) {
        ++run.tasksSeen;
        driver.stepDone("sleep: " + step);
    };
    if (!driver.findSprite("P6_bed.png")) return fail("the sleep scene is not running");
    driver.advance(kOpening);
    driver.stepDone("sleep: crying");

    // A soother into the mouth: the calm baby takes the crying one's place.
    const std::optional<eng::Vec2> soother = SleepItemPoint(driver, 2);
    if (!soother) return fail("no soother in the strip");
    SleepGiveSoother(driver, *soother);
    driver.advance(pause);
    if (!SleepSootherInMouth(driver)) return fail("the soother did not go into the mouth");
    seen("soother");

    // A toy thrown up onto the bed.
    const std::optional<eng::Vec2> teddy = SleepItemPoint(driver, 1);
    if (!teddy) return fail("no teddy in the strip");
    SleepThrowToy(driver, *teddy, kToyTarget);
    driver.advance(pause);
    if (!drawnNear(driver, itemImage(1), kToyTarget)) return fail("the teddy did not stay on the bed");
    seen("toy");

    // The bed sheet pulled up.
    driver.tap(kSheetTap);
    driver.advance(kTouchPause);
    if (!drawn(driver, "P6_ani-03.png")) return fail("the bed sheet did not come up");
    seen("sheet up");

    // The cradle rocked.
    const eng::Sprite* bed = driver.findSprite("P6_bed.png");
    const float restX = bed->getPositionX();
    driver.drag(kRockFrom, kRockTo, 0.4f);
    driver.advance(2.0f);
    if (bed->getPositionX() == restX) return fail("the cradle did not rock");
    seen("rocking");

    // Both hanging toys tapped.
    for (const char* image : {"P6_obj01.png", "P6_obj02.png"}) {
        const eng::Sprite* toy = driver.findSprite(image);
        if (!toy) return fail(std::string("no hanging toy ") + image);
        // The toy hangs from the top edge; its body is the lower part of the string.
        const eng::Vec2 centre = Driver::centreOf(toy);
        driver.tap({centre.x, centre.y - 150});
        driver.advance(pause);
    }
    seen("hanging toys");

    // The light switched off.
    const eng::Sprite* light = driver.findSprite("P6_switch.png");
    if (!light) return fail("no light switch");
    const eng::Vec2 knob = Driver::centreOf(light);
    driver.drag(knob, {knob.x, knob.y - 20}, 0.1f);
    driver.advance(kTouchPause + pause);
    if (!SleepLightOff(driver)) return fail("the light did not go off");
    seen("light off");

    run.completed = driver.waitUntil([&] { return panelUnfolded(driver); }, 1.0f);
    if (!run.completed) return fail("the panel did not unfold after the seven tasks");
    return run;
}

}  // namespace autoplay
