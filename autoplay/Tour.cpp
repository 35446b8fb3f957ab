/*
 * Drives one pass through the game, with the level screen as the point each scene starts from and
 * comes back to. playTour reaches it, opens and closes the language pop-up, then sends the bath,
 * the feeding and the rest through its visit lambda, which starts a tile, plays the scene and
 * returns. A script that fails is only noted and the tour goes on; a scene that does not start or
 * cannot be left ends it, since the next tile needs the level screen.
 */
#include "Tour.h"

#include <functional>

#include "Activities.h"
#include "BathScript.h"
#include "FeedingScript.h"
#include "FruitScript.h"
#include "GlobalState.h"
#include "Level_screen.h"
#include "p3_Fruit_View.h"
#include "scene/Sprite.h"

namespace autoplay {
namespace {

constexpr float kLevelScreenWakes = 4.0f;

/// Back to the level screen: the back key, else the panel's menu button.
bool backToLevelScreen(Driver& driver, std::string& failure) {
    // An activity that has already returned by itself gets no back key here. The menu button is
    // tried only once two seconds pass without the level screen.
    if (driver.runningLayer<Level_screen>() == nullptr) {
        driver.backKey();
        if (!driver.waitUntil([&] { return driver.runningLayer<Level_screen>() != nullptr; }, 2.0f) &&
            !leaveThroughPanelMenu(driver, failure))
            return false;
    }
    driver.advance(kLevelScreenWakes);
    driver.stepDone("level screen");
    return true;
}

}  // namespace

PlayResult playTour(Driver& driver) {
    PlayResult result;
    auto note = [&](const std::string& where, const std::string& why) {
        // The first message stays, so later failures cannot hide where the trouble began.
        if (result.failure.empty()) result.failure = where + ": " + why;
    };
    std::string failure;
    if (!reachLevelScreen(driver, failure)) {
        result.ok = false;
        result.failure = "front screens: " + failure;
        return result;
    }
    // The language pop-up, opened from the level screen and closed with the back key.
    if (eng::Sprite* globe = driver.findSprite("home_multy.png")) {
        driver.tap(Driver::centreOf(globe));
        driver.advance(2.0f);
        driver.stepDone("language pop-up");
        driver.backKey();
        driver.advance(1.0f);
    } else {
        note("language pop-up", "no language button on the level screen");
    }
    if (!driver.runningLayer<Level_screen>()) {
        result.ok = false;
        note("language pop-up", "closing it left the level screen");
        return result;
    }

    auto visit = [&](int level, const std::function<std::string()>& play) {
        const Activity* activity = FindActivity(level);
        const std::string name = activity ? activity->title : "activity " + std::to_string(level);
        // All visits share this string, so an old message must not be reported under a new name.
        failure.clear();
        if (!startActivity(driver, level, failure)) {
            note(name, failure);
            return false;
        }
        ++result.activitiesPlayed;
        driver.advance(1.0f);
        if (const std::string why = play(); !why.empty()) note(name, why);
        failure.clear();
        if (!backToLevelScreen(driver, failure)) {
            note(name, failure);
            result.ok = false;
            return false;
        }
        return true;
    };

    if (!visit(kBath, [&] { return BatheBaby(driver).failure; })) return result;

    bool shown[3] = {false, false, false};
    // The variant is picked by the level screen and may repeat, so the visits are capped at 12.
    // Milk, milk, cereal, fruit takes four, each adding one to activitiesPlayed.
    for (int tries = 0; tries < 12 && !(shown[0] && shown[1] && shown[2]); ++tries) {
        const bool ok = visit(kFeeding, [&]() -> std::string {
            // The level screen marks the variant it picked: [1] milk, [2] cereal, [3] fruit.
            for (int v = 1; v <= 3; ++v)
                if (p3_select[v]) shown[v - 1] = true;
            // The variant is marked before it is played, so one whose script fails still counts as
            // shown.
            std::string why;
            bool played = true;
            if (p3_select[1]) played = PlayMilkVariant(driver, why);
            else if (p3_select[2]) played = PlayCerealVariant(driver, why);
            else played = PlayFruitVariant(driver, why);
            driver.advance(1.0f);
            return played ? std::string() : why;
        });
        if (!ok) return result;
    }
    if (!(shown[0] && shown[1] && shown[2])) note(FindActivity(kFeeding)->title, "not every variant came up");

    // Then every other activity of the table, in the order of its tile.
    for (const Activity& activity : Activities()) {
        if (activity.number == kBath || activity.number == kFeeding) continue;
        if (!visit(activity.number, [&] { return playActivity(driver, activity.number).failure; })) return result;
    }
    return result;
}

}  // namespace autoplay
