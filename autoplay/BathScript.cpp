#include "BathScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/Format.h"
#include "scene/Sprite.h"

namespace autoplay {
namespace {

// A rubbing finger moves at most this far (design units) from one frame to the next.
constexpr float kRubStep = 12.0f;
// The soap paints the foam a little above the finger, the towel wipes well above it: the
// finger goes this far below each mark (design units).
constexpr float kSoapBelow = 30.0f;
constexpr float kTowelBelow = 60.0f;

bool isShown(const eng::Sprite* sprite) {
    return Driver::isOnScreen(sprite) && sprite->getScaleX() > 0.0f && sprite->getScaleY() > 0.0f;
}

/// Sprites of `image` drawn at full strength (painted foam, drops on the skin).
int countOpaque(const Driver& driver, const char* image) {
    int n = 0;
    for (const eng::Sprite* s : driver.findSprites(image))
        if (s->isVisibleInTree() && s->getOpacity() == 255) ++n;
    return n;
}

bool levelScreenShown(const Driver& driver) {
    const eng::Sprite* background = driver.findSprite("bg_lvl.png");
    return background && Driver::isOnScreen(background);
}

/// Where the finger goes to rub every sprite of `image`: `below` under each centre, row by
/// row, left to right and back, so the path is one long back-and-forth rub.
std::vector<eng::Vec2> rubPath(const Driver& driver, const char* image, float below) {
    std::vector<eng::Vec2> marks;
    for (const eng::Sprite* s : driver.findSprites(image)) marks.push_back(Driver::centreOf(s) - eng::Vec2(0, below));
    // Rows of 20 design units, from the top down.
    auto row = [](const eng::Vec2& p) { return static_cast<int>(std::floor(p.y / 20.0f)); };
    std::sort(marks.begin(), marks.end(), [&](const eng::Vec2& a, const eng::Vec2& b) {
        if (row(a) != row(b)) return row(a) > row(b);
        const bool leftToRight = row(a) % 2 == 0;
        return leftToRight ? a.x < b.x : a.x > b.x;
    });
    return marks;
}

/// Moves a held finger from `from` through every point of `path` in small steps, one frame
/// each; stops early once `done` holds. Returns where the finger is.
eng::Vec2 rubAlong(Driver& driver, eng::Vec2 from, const std::vector<eng::Vec2>& path, const std::function<bool()>& done) {
    eng::Vec2 at = from;
    for (const eng::Vec2& to : path) {
        const eng::Vec2 d = to - at;
        const int steps = std::max(1, static_cast<int>(std::ceil(d.length() / kRubStep)));
        for (int k = 1; k <= steps; ++k) {
            at = from + d * (static_cast<float>(k) / static_cast<float>(steps));
            driver.touchMove(at);
            driver.frame();
            if (done()) return at;
        }
        from = at;
    }
    return at;
}

/// A finger from `from` straight to `to` in `seconds`, still held at the end.
void slide(Driver& driver, eng::Vec2 from, eng::Vec2 to, float seconds) {
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / Driver::kFrame)));
    for (int k = 1; k <= frames; ++k) {
        driver.touchMove(from + (to - from) * (static_cast<float>(k) / static_cast<float>(frames)));
        driver.frame();
    }
}

std::string toyImage(const char* format, int number) { return eng::numbered(format, number); }

}  // namespace

int SoapTheBaby(Driver& driver) {
    eng::Sprite* soap = driver.findSprite("p4_shop.png");
    if (!soap) return 0;
    const eng::Vec2 start = Driver::centreOf(soap);
    driver.touchDown(start);
    driver.frame();
    rubAlong(driver, start, rubPath(driver, "p4_partical_shop.png", kSoapBelow),
             [&] { return countOpaque(driver, "p4_partical_shop.png") > 180; });
    driver.touchUp(Driver::centreOf(soap));
    driver.advance(0.5f);  // the soap goes home and the room takes touches again
    return countOpaque(driver, "p4_partical_shop.png");
}

int ShampooTheHair(Driver& driver) {
    eng::Sprite* shelf = driver.findSprite("p4_sampoo_obj-01.png");
    eng::Sprite* glob = driver.findSprite("p4_sampoo_ani_01.png");
    if (!shelf || !glob) return 0;
    // Take the bottle from the shelf and carry it down to the top of the head, where it
    // settles by itself.
    const eng::Vec2 shelfPoint = Driver::centreOf(shelf);
    const eng::Vec2 head = Driver::centreOf(glob);
    driver.touchDown(shelfPoint);
    driver.frame();
    slide(driver, shelfPoint, head - eng::Vec2(0, 120), 1.0f);
    driver.touchUp(head - eng::Vec2(0, 120));
    driver.advance(0.7f);

    // Tap the bottle resting on the head: it sprays.
    eng::Sprite* bottle = driver.findSprite("p4_sampoo_obj-02.png");
    if (!bottle) return 0;
    driver.tap(Driver::centreOf(bottle));
    driver.advance(0.6f);

    // Put a finger on the shampoo and rub it through the hair.
    const eng::Vec2 onGlob = Driver::centreOf(glob);
    driver.touchDown(onGlob);
    driver.frame();
    const eng::Vec2 end = rubAlong(driver, onGlob, rubPath(driver, "p4_partical_sampoo.png", 0.0f),
                                   [&] { return countOpaque(driver, "p4_partical_sampoo.png") > 40; });
    driver.touchUp(end);
    driver.advance(0.5f);
    return countOpaque(driver, "p4_partical_sampoo.png");
}

void TurnTheTap(Driver& driver) {
    eng::Sprite* knob = driver.findSprite("p4_watertub_obj-05.png");
    if (!knob) return;
    driver.tap(Driver::centreOf(knob));
    driver.advance(1.6f);  // the knob turns for 1.5 s and touches wait for it
}

int DryTheBaby(Driver& driver) {
    eng::Sprite* panel = driver.findSprite("p4_Towel_On_Back_Panal.png");
    if (!panel) return -1;
    const eng::Vec2 start = Driver::centreOf(panel);
    driver.touchDown(start);
    driver.frame();
    const eng::Vec2 end = rubAlong(driver, start, rubPath(driver, "p4_partical_water.png", kTowelBelow),
                                   [&] { return countOpaque(driver, "p4_partical_water.png") == 0; });
    driver.touchUp(end);
    driver.advance(0.5f);
    return countOpaque(driver, "p4_partical_water.png");
}

bool PullThePlug(Driver& driver) {
    eng::Sprite* plug = driver.findSprite("p4_watertub_obj-06.png");
    eng::Sprite* water = driver.findSprite("p4_watertub_obj-04.png");
    if (!plug || !water) return false;
    const float level = Driver::centreOf(water).y;
    driver.tap(Driver::centreOf(plug));
    // The water runs out in 2 s; a bath that finishes with the plug leaves 2 s after the
    // tap, so the water is looked up afresh just before.
    driver.advance(1.9f);
    water = driver.findSprite("p4_watertub_obj-04.png");
    const bool ranOut = water && Driver::centreOf(water).y < level - 400.0f;
    driver.advance(0.3f);
    return ranOut;
}

bool GiveToy(Driver& driver, int number) {
    eng::Sprite* onPanel = driver.findSprite(toyImage("p4_panel_toy-0%d.png", number));
    if (!onPanel || !isShown(onPanel)) return false;
    driver.tap(Driver::centreOf(onPanel));
    return !isShown(onPanel);
}

BathRun BatheBaby(Driver& driver, float returnWait) {
    BathRun run;
    if (!driver.findSprite("p4_watertub_obj-01.png")) {
        run.failure = "the bath is not running";
        return run;
    }
    run.soapFoamShown = SoapTheBaby(driver);
    driver.stepDone("bath: soaped");
    if (run.soapFoamShown <= 180) {
        run.failure = "the soap covered only " + std::to_string(run.soapFoamShown) + " foam marks";
        return run;
    }
    run.shampooFoamShown = ShampooTheHair(driver);
    driver.stepDone("bath: shampooed");
    if (run.shampooFoamShown <= 40) {
        run.failure = "the shampoo covered only " + std::to_string(run.shampooFoamShown) + " foam marks";
        return run;
    }
    TurnTheTap(driver);  // on; the foam washes off while the shower runs
    driver.stepDone("bath: showering");
    driver.advance(1.0f);
    TurnTheTap(driver);  // off; the drops show on the baby
    if (countOpaque(driver, "p4_partical_water.png") == 0) {
        run.failure = "no drops on the baby after the shower";
        return run;
    }
    run.dropsLeft = DryTheBaby(driver);
    driver.stepDone("bath: dried");
    if (run.dropsLeft != 0) {
        run.failure = std::to_string(run.dropsLeft) + " drops left after the towel";
        return run;
    }
    driver.advance(0.5f);  // the towel goes back to its rail
    run.drained = PullThePlug(driver);
    driver.stepDone("bath: drained");
    if (!run.drained) {
        run.failure = "the plug did not empty the tub";
        return run;
    }
    run.toyGiven = GiveToy(driver, 1);
    driver.stepDone("bath: toy given");
    if (!run.toyGiven) {
        run.failure = "the duck did not leave the toy panel";
        return run;
    }
    run.returnedToLevelScreen = driver.waitUntil([&] { return levelScreenShown(driver); }, returnWait);
    if (!run.returnedToLevelScreen) run.failure = "the level screen did not come back after the bath";
    return run;
}

}  // namespace autoplay
