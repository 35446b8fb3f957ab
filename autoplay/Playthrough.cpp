#include "Playthrough.h"

#include "Activities.h"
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
    const Activity* activity = FindActivity(level);
    if (!activity) return fail(failure, "no activity " + std::to_string(level));
    eng::Sprite* tile = driver.findSprite(activity->tileImage);
    if (!tile) return fail(failure, std::string("no tile ") + activity->tileImage);
    driver.tap(Driver::centreOf(tile));
    if (!driver.waitUntil([&] { return driver.runningLayer<Level_screen>() == nullptr; }, 2.0f))
        return fail(failure, std::string("tile ") + activity->tileImage + " did not start its activity");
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

ActivityRun playActivity(Driver& driver, int number) {
    ActivityRun run;
    switch (number) {
        case kDressUp: run.failure = DressUpBaby(driver).failure; break;
        case kHiddenObjects: {
            const HiddenObjectsRun found = PlayHiddenObjects(driver);
            run = {found.failure, true, found.returnedToLevelScreen};
            break;
        }
        case kFeeding: {
            // The three variants one after another (the draw picks the first); the last
            // unfolds the panel.
            const FeedingRun fed = PlayFeeding(driver);
            run.feedingVariantsPlayed = static_cast<int>(fed.variantsPlayed.size());
            if (!fed.completed) run.failure = fed.failure.empty() ? "the last variant did not finish it" : fed.failure;
            break;
        }
        case kBath: {
            driver.advance(1.0f);
            const BathRun bathed = BatheBaby(driver);
            run = {bathed.failure, true, bathed.returnedToLevelScreen};
            break;
        }
        case kSickBabyCare: run.failure = TreatBaby(driver).failure; break;
        // The panel unfolds after the seventh task.
        case kSleep: run.failure = PutBabyToSleep(driver).failure; break;
        default: run.failure = "the bot has no script for it"; break;
    }
    return run;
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

    // Every activity in the order of its tile, each left the way a child leaves it: the
    // hidden objects and the bath return to the level screen by themselves, the others
    // through the panel's menu button that finishing unfolds.
    for (const Activity& activity : Activities()) {
        const std::string title = activity.title;
        if (!startActivity(driver, activity.number, result.failure)) return stop(title);
        const ActivityRun run = playActivity(driver, activity.number);
        if (activity.number == kFeeding) result.feedingVariantsPlayed = run.feedingVariantsPlayed;
        if (!run.failure.empty()) {
            result.failure = run.failure;
            return stop(title);
        }
        if (run.returnsByItself) {
            if (!run.returned) return stop(title + ": the room did not return by itself");
            ++result.activitiesPlayed;
            driver.advance(kLevelScreenWakes);
            driver.stepDone("level screen");
        } else {
            driver.stepDone(title + " finished");
            ++result.activitiesPlayed;
            if (!leaveThroughPanelMenu(driver, result.failure)) return stop(title);
        }
    }
    return result;
}

}  // namespace autoplay
