#include "Playthrough.h"

#include "BathScript.h"
#include "CareScript.h"
#include "DressUpScript.h"
#include "FeedingScript.h"
#include "HiddenObjectsScript.h"
#include "Level_screen.h"
#include "Main_Screen.h"
#include "SleepScript.h"
#include "SplashScreen.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

namespace autoplay {
namespace {

// The main screen takes touches 3.5 s after it is built; the level screen when its last
// tile starts moving (3.6 s) and the tiles settle 0.3 s later.
constexpr float kMainScreenWakes = 3.6f;
constexpr float kLevelScreenWakes = 4.0f;

/// How tall the node is drawn relative to its image (0 while folded away).
float shownHeightFactor(const eng::Node* node) {
    const eng::AffineTransform t = node->nodeToWorldTransform();
    return eng::Vec2(t.c, t.d).length();
}

bool fail(std::string& failure, const std::string& why) {
    failure = why;
    return false;
}

}  // namespace

bool reachLevelScreen(Driver& driver, std::string& failure) {
    if (!driver.waitUntil([&] { return driver.runningLayer<Main_Screen>() || driver.runningLayer<Level_screen>(); }, 5.0f))
        return fail(failure, "the main screen never came after the splash");
    if (!driver.runningLayer<Level_screen>()) {
        driver.stepDone("main screen");
        driver.advance(kMainScreenWakes);
        driver.stepDone("main screen awake");
        eng::Sprite* play = driver.findSprite("home_play.png");
        if (!play) return fail(failure, "no play button on the main screen");
        driver.tap(Driver::centreOf(play));
        if (!driver.waitUntil([&] { return driver.runningLayer<Level_screen>() != nullptr; }, 2.0f))
            return fail(failure, "the play button did not open the level screen");
    }
    driver.advance(kLevelScreenWakes);
    driver.stepDone("level screen");
    return true;
}

bool startActivity(Driver& driver, int level, std::string& failure) {
    Level_screen* screen = driver.runningLayer<Level_screen>();
    if (!screen) return fail(failure, "not on the level screen");
    const char* tiles[] = {nullptr, "1_lvl.png", "2_lvl.png", "3_lvl.png", "4_lvl.png", "5_lvl.png", "6_lvl.png"};
    eng::Sprite* tile = driver.findSprite(tiles[level]);
    if (!tile) return fail(failure, std::string("no tile ") + tiles[level]);
    driver.tap(Driver::centreOf(tile));
    if (!driver.waitUntil([&] { return driver.runningLayer<Level_screen>() == nullptr; }, 2.0f))
        return fail(failure, std::string("tile ") + tiles[level] + " did not start its activity");
    driver.frame();
    driver.stepDone("activity " + std::to_string(level) + " start");
    return true;
}

bool leaveThroughPanelMenu(Driver& driver, std::string& failure) {
    eng::Sprite* menu = driver.findSprite("setting_menu.png");
    if (!menu) return fail(failure, "no panel menu button");
    // A finished activity unfolds the panel by itself; otherwise the gear opens it.
    if (shownHeightFactor(menu) < 0.5f) {
        eng::Sprite* gear = driver.findSprite("setting_setting.png");
        if (!gear) return fail(failure, "no panel gear button");
        driver.tap(Driver::centreOf(gear));
    }
    driver.advance(1.2f);  // the panel's buttons take touches 1.0 s after unfolding
    driver.tap(Driver::centreOf(menu));
    if (!driver.waitUntil([&] { return driver.runningLayer<Level_screen>() != nullptr; }, 2.0f))
        return fail(failure, "the panel's menu button did not lead to the level screen");
    driver.advance(kLevelScreenWakes);
    driver.stepDone("level screen");
    return true;
}

PlayResult playEverything(Driver& driver) {
    PlayResult result;
    auto stop = [&](const std::string& where) {
        result.ok = false;
        if (result.failure.empty()) result.failure = where;
        else result.failure = where + ": " + result.failure;
        return result;
    };
    if (!reachLevelScreen(driver, result.failure)) return stop("front screens");

    // Dress-up, then back through the panel's menu button.
    if (!startActivity(driver, 1, result.failure)) return stop("dress-up");
    const DressUpRun dressed = DressUpBaby(driver);
    if (!dressed.failure.empty()) {
        result.failure = dressed.failure;
        return stop("dress-up");
    }
    driver.stepDone("dress-up finished");
    ++result.activitiesPlayed;
    if (!leaveThroughPanelMenu(driver, result.failure)) return stop("dress-up");

    // Hidden objects: the room returns to the level screen by itself.
    if (!startActivity(driver, 2, result.failure)) return stop("hidden objects");
    const HiddenObjectsRun found = PlayHiddenObjects(driver);
    if (!found.failure.empty()) {
        result.failure = found.failure;
        return stop("hidden objects");
    }
    if (!found.returnedToLevelScreen) return stop("hidden objects: the room did not return by itself");
    ++result.activitiesPlayed;
    driver.advance(kLevelScreenWakes);
    driver.stepDone("level screen");

    // Feeding: the three variants one after another (the draw picks the first), then back
    // through the panel's menu button, which the last variant unfolds.
    if (!startActivity(driver, 3, result.failure)) return stop("feeding");
    const FeedingRun fed = PlayFeeding(driver);
    result.feedingVariantsPlayed = static_cast<int>(fed.variantsPlayed.size());
    if (!fed.completed) {
        result.failure = fed.failure;
        return stop("feeding");
    }
    driver.stepDone("feeding finished");
    ++result.activitiesPlayed;
    if (!leaveThroughPanelMenu(driver, result.failure)) return stop("feeding");

    // The bath: the room returns to the level screen by itself.
    if (!startActivity(driver, 4, result.failure)) return stop("bath");
    driver.advance(1.0f);
    const BathRun bathed = BatheBaby(driver);
    if (!bathed.failure.empty()) {
        result.failure = bathed.failure;
        return stop("bath");
    }
    if (!bathed.returnedToLevelScreen) return stop("bath: the room did not return by itself");
    ++result.activitiesPlayed;
    driver.advance(kLevelScreenWakes);
    driver.stepDone("level screen");

    // Sick-baby care, then back through the panel's menu button.
    if (!startActivity(driver, 5, result.failure)) return stop("sick-baby care");
    const CareRun treated = TreatBaby(driver);
    if (!treated.failure.empty()) {
        result.failure = treated.failure;
        return stop("sick-baby care");
    }
    driver.stepDone("sick-baby care finished");
    ++result.activitiesPlayed;
    if (!leaveThroughPanelMenu(driver, result.failure)) return stop("sick-baby care");

    // Sleep: the panel unfolds after the seventh task; back through its menu button.
    if (!startActivity(driver, 6, result.failure)) return stop("sleep");
    const SleepRun slept = PutBabyToSleep(driver);
    if (!slept.failure.empty()) {
        result.failure = slept.failure;
        return stop("sleep");
    }
    driver.stepDone("sleep finished");
    ++result.activitiesPlayed;
    if (!leaveThroughPanelMenu(driver, result.failure)) return stop("sleep");
    return result;
}

}  // namespace autoplay
