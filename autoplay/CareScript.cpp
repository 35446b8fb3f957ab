#include "CareScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/Format.h"
#include "base/Maths.h"
#include "scene/Sprite.h"

namespace autoplay {

namespace {

// Where each tool tests its working end, relative to the finger, in the baby's own units
// (the scene holds the tools 50 design units above the finger): the tissue and the brush
// head 100 up, the tube's nozzle 100 up for pimples and level with the finger for cuts.
// The aims below put the middle of each test box on the spot.
constexpr eng::Vec2 kTissueAim{25, 125};
constexpr eng::Vec2 kPimpleAim{47.5f, 150};
constexpr eng::Vec2 kCutAim{47.5f, 50};
constexpr eng::Vec2 kBrushAim{25, 122.5f};
constexpr eng::Vec2 kDiaperAim{25, 25};
// The mouth lies this far below the nose, in the baby's units.
constexpr float kNoseToMouth = 37;
// The strip's diapers react between x 111 and 653, and it lies below y 290.
constexpr float kReachLeft = 120;
constexpr float kReachRight = 640;
constexpr float kStripTop = 290;
// A swipe that scrolls the strip runs above its diapers, inside its window.
constexpr float kSwipeY = 240;
constexpr float kSwipeRise = 10;
constexpr float kSwipeTarget = 380;

// The nose and the spots show 1.5 s after the scene starts.
constexpr float kSpotsShow = 2.0f;
// The tissue wipes for 1.2 s, then the tube comes into play.
constexpr float kWipeEnds = 1.5f;
// The strip's diapers spin for 1 s once the diaper's turn comes.
constexpr float kStripSpin = 1.2f;

using eng::numbered;

const eng::Sprite* shownSprite(const Driver& driver, const std::string& image) {
    for (const eng::Sprite* sprite : driver.findSprites(image))
        if (Driver::isOnScreen(sprite)) return sprite;
    return nullptr;
}

/// The first sprite of `image` that is part of the picture, even while faded out.
const eng::Sprite* placedSprite(const Driver& driver, const std::string& image) {
    for (const eng::Sprite* sprite : driver.findSprites(image))
        if (sprite->isVisibleInTree()) return sprite;
    return nullptr;
}

eng::Vec2 below(eng::Vec2 spot, eng::Vec2 aim, float scale) { return {spot.x - aim.x * scale, spot.y - aim.y * scale}; }

/// Moves the held finger from `from` to `to` in straight steps, one a frame.
void slide(Driver& driver, eng::Vec2 from, eng::Vec2 to, float seconds) {
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / Driver::kFrame)));
    for (int i = 1; i <= steps; ++i) {
        driver.frame();
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        driver.touchMove(from + (to - from) * t);
    }
}

/// Rubs to and fro around `at`, `width` to each side, for `seconds`.
void scrub(Driver& driver, eng::Vec2 at, float width, float seconds) {
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / Driver::kFrame)));
    for (int i = 1; i <= steps; ++i) {
        driver.frame();
        const float phase = static_cast<float>(i) / 20.0f * 6.2831853f;
        driver.touchMove({at.x + width * eng::math::sin(phase), at.y + width * 0.3f * eng::math::cos(phase)});
    }
}

bool fail(CareRun& run, const std::string& why) {
    run.failure = why;
    return false;
}

bool wipeNose(Driver& driver, CareRun& run, float pause) {
    const eng::Sprite* box = shownSprite(driver, "P5_Tissue.png");
    eng::Vec2 aim;
    if (!box) return fail(run, "no tissue box on the shelf");
    if (!CareNoseAim(driver, aim)) return fail(run, "no runny nose to wipe");
    const eng::Vec2 from = Driver::centreOf(box);
    driver.touchDown(from);
    slide(driver, from, aim, 0.5f);
    scrub(driver, aim, 8, 0.3f);
    driver.stepDone("care: wiping the nose");
    driver.touchUp(aim);
    driver.advance(kWipeEnds);
    const eng::Sprite* tube = shownSprite(driver, "P5_Paste-1.png");
    if (!tube || tube->getOpacity() != 255) return fail(run, "the nose was wiped but the ointment did not come into play");
    driver.advance(pause);
    driver.stepDone("care: nose clean");
    return true;
}

bool applyCreams(Driver& driver, CareRun& run, float pause) {
    const eng::Sprite* tube = shownSprite(driver, "P5_Paste-1.png");
    if (!tube) return fail(run, "no ointment on the shelf");
    eng::Vec2 at = Driver::centreOf(tube);
    driver.touchDown(at);
    for (int k = 1; k <= 6; ++k) {
        eng::Vec2 aim;
        if (!CareCreamAim(driver, k, aim)) {
            driver.touchUp(at);
            return fail(run, "spot " + std::to_string(k) + " is not on the baby");
        }
        slide(driver, at, aim, 0.3f);
        scrub(driver, aim, 4, 0.15f);
        at = aim;
        if (k == 3) driver.stepDone("care: creams going on");
    }
    const int creams = CareCreamsShown(driver);
    driver.stepDone("care: six creams on");
    // The tube follows the finger, so letting go here lets go of it on itself: it goes
    // back onto the shelf.
    driver.touchUp(at);
    if (creams != 6) return fail(run, "only " + std::to_string(creams) + " of 6 creams went on");
    driver.advance(1.2f);
    const eng::Sprite* brush = shownSprite(driver, "P5_Brush.png");
    if (!brush || brush->getOpacity() != 255) return fail(run, "the creams are on but the brush did not come into play");
    driver.advance(pause);
    driver.stepDone("care: spots healed");
    return true;
}

bool brushTeeth(Driver& driver, CareRun& run, float pause) {
    const eng::Sprite* brush = shownSprite(driver, "P5_Brush.png");
    eng::Vec2 aim;
    if (!brush) return fail(run, "no brush on the shelf");
    if (!CareMouthAim(driver, aim)) return fail(run, "no mouth to brush");
    const eng::Vec2 from = Driver::centreOf(brush);
    driver.touchDown(from);
    slide(driver, from, aim, 0.5f);
    scrub(driver, aim, 10, 1.0f);
    driver.touchMove(aim);
    driver.frame();
    driver.stepDone("care: brushing the teeth");
    driver.touchUp(aim);
    driver.advance(0.2f);
    const eng::Sprite* done = shownSprite(driver, "P5_BrushWithoutShadow.png");
    if (!done || done->getOpacity() != 150) return fail(run, "the brush went back but the teeth are not done");
    driver.advance(kStripSpin);
    driver.stepDone("care: teeth clean");
    return true;
}

bool changeDiaper(Driver& driver, CareRun& run, int number, float pause) {
    for (int attempt = 1; attempt <= 2 && !CareWearsCleanDiaper(driver, number); ++attempt) {
        eng::Vec2 from;
        eng::Vec2 to;
        if (!CareStripDiaperPoint(driver, number, from))
            return fail(run, "clean diaper " + std::to_string(number) + " is not in reach in the strip");
        if (!CareDiaperDropAim(driver, to)) return fail(run, "the baby wears no diaper to change");
        const eng::Vec2 halfway = from + (to - from) * 0.6f;
        driver.touchDown(from);
        slide(driver, from, halfway, 0.4f);
        if (attempt == 1) driver.stepDone("care: carrying a clean diaper");
        slide(driver, halfway, to, 0.3f);
        driver.touchUp(to);
        driver.advance(pause);
        run.diaperDrags = attempt;
    }
    if (!CareWearsCleanDiaper(driver, number)) return fail(run, "the clean diaper did not go on after two drags");
    driver.advance(1.0f);
    driver.stepDone("care: clean diaper on");
    return true;
}

}  // namespace

float CareBabyScale(const Driver& driver) {
    const eng::Sprite* nose = placedSprite(driver, "P5_Nose-dirt.png");
    if (!nose) return 0.0f;
    const eng::AffineTransform t = nose->nodeToWorldTransform();
    return eng::Vec2(t.a, t.b).length();
}

bool CareNoseAim(const Driver& driver, eng::Vec2& finger) {
    const eng::Sprite* nose = shownSprite(driver, "P5_Nose-dirt.png");
    const float k = CareBabyScale(driver);
    if (!nose || k <= 0) return false;
    finger = below(Driver::centreOf(nose), kTissueAim, k);
    return true;
}

bool CareCreamAim(const Driver& driver, int k, eng::Vec2& finger) {
    if (k < 1 || k > 6) return false;
    const bool isCut = k > 4;
    const std::vector<eng::Sprite*> spots = driver.findSprites(isCut ? "P5_Cut.png" : "P5_Pimple.png");
    const size_t index = static_cast<size_t>(isCut ? k - 5 : k - 1);
    const float scale = CareBabyScale(driver);
    if (index >= spots.size() || !Driver::isOnScreen(spots[index]) || scale <= 0) return false;
    finger = below(Driver::centreOf(spots[index]), isCut ? kCutAim : kPimpleAim, scale);
    return true;
}

bool CareMouthAim(const Driver& driver, eng::Vec2& finger) {
    const eng::Sprite* nose = placedSprite(driver, "P5_Nose-dirt.png");
    const float k = CareBabyScale(driver);
    if (!nose || k <= 0) return false;
    const eng::Vec2 mouth = Driver::centreOf(nose) - eng::Vec2(0, kNoseToMouth * k);
    finger = below(mouth, kBrushAim, k);
    return true;
}

bool CareStripDiaperPoint(Driver& driver, int number, eng::Vec2& point) {
    if (number < 1 || number > 10) return false;
    const std::string image = numbered("P5_Niker-%d.png", number);
    for (int swipe = 0; swipe <= 6; ++swipe) {
        const eng::Sprite* entry = nullptr;
        for (const eng::Sprite* sprite : driver.findSprites(image))
            if (sprite->isVisibleInTree() && Driver::centreOf(sprite).y < kStripTop) entry = sprite;
        if (!entry) return false;
        point = Driver::centreOf(entry);
        if (point.x > kReachLeft && point.x < kReachRight && Driver::isOnScreen(entry)) return true;
        if (swipe == 6) break;
        // Drag the strip along above its diapers, so the wanted one comes to the middle;
        // rest before lifting so it stays where the finger left it. The swipe ends a little
        // higher than it began, so the strip takes the next pick.
        const float dx = kSwipeTarget - point.x;
        const float fromX = dx < 0 ? 600.0f : 160.0f;
        const float toX = dx < 0 ? std::max(160.0f, fromX + dx) : std::min(600.0f, fromX + dx);
        driver.touchDown({fromX, kSwipeY});
        slide(driver, {fromX, kSwipeY}, {toX, kSwipeY + kSwipeRise}, 0.5f);
        driver.advance(0.2f);
        driver.touchUp({toX, kSwipeY + kSwipeRise});
        driver.advance(0.4f);
    }
    return false;
}

bool CareDiaperDropAim(const Driver& driver, eng::Vec2& finger) {
    // The diaper the baby wears: the dirty one, or a clean one put on before.
    const eng::Sprite* worn = shownSprite(driver, "Dirty-diper.png");
    for (int n = 1; n <= 10 && !worn; ++n) worn = shownSprite(driver, numbered("Diper_%d.png", n));
    const float k = CareBabyScale(driver);
    if (!worn || k <= 0) return false;
    finger = below(Driver::centreOf(worn), kDiaperAim, k);
    return true;
}

int CareCreamsShown(const Driver& driver) {
    int shown = 0;
    for (const eng::Sprite* cream : driver.findSprites("P5_cream.png")) shown += Driver::isOnScreen(cream) ? 1 : 0;
    return shown;
}

bool CareWearsCleanDiaper(const Driver& driver, int number) {
    return shownSprite(driver, numbered("Diper_%d.png", number)) != nullptr;
}

CareRun TreatBaby(Driver& driver, int diaper, float pause) {
    CareRun run;
    if (!shownSprite(driver, "P5_Background.png")) {
        run.failure = "the sick-baby care is not running";
        return run;
    }
    driver.advance(kSpotsShow);
    driver.stepDone("care: the baby is sick");
    if (!wipeNose(driver, run, pause)) return run;
    ++run.stepsDone;
    if (!applyCreams(driver, run, pause)) return run;
    ++run.stepsDone;
    if (!brushTeeth(driver, run, pause)) return run;
    ++run.stepsDone;
    if (!changeDiaper(driver, run, diaper, pause)) return run;
    ++run.stepsDone;
    return run;
}

}  // namespace autoplay
