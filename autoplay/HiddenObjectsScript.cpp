/*
 * Reads which toys are asked for by matching numbered image names on screen, then taps the room
 * sprite with the same number for each. The wanted list is taken once, before the first tap, while
 * each toy's position is looked up just before its own tap. Both lookups share one visibility
 * test, so a picture scaled down to nothing counts as absent. The first problem ends the run, with
 * its reason in the result.
 */
#include "HiddenObjectsScript.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/Format.h"
#include "scene/Sprite.h"

namespace autoplay {



namespace {

constexpr int kToys = 30;

using eng::numbered;

/// A sprite the player can see: on screen and not shrunk to nothing.
bool isShown(const eng::Sprite* sprite) {
    return Driver::isOnScreen(sprite) && sprite->getScaleX() > 0.0f && sprite->getScaleY() > 0.0f;
}

/// The level screen is recognised by its background.
bool levelScreenShown(const Driver& driver) {
    const eng::Sprite* background = driver.findSprite("bg_lvl.png");
    return background && Driver::isOnScreen(background);
}

}  // namespace

std::vector<int> WantedToysOnPanel(const Driver& driver) {
    std::vector<std::pair<float, int>> shown;  // (x on screen, toy number)
    // A number is added once per shown picture, so two pictures of one toy would give two entries
    // and two taps.
    for (int n = 1; n <= kToys; ++n)
        for (const eng::Sprite* picture : driver.findSprites(numbered("p2_panal_Toy-%d.png", n)))
            if (isShown(picture)) shown.emplace_back(Driver::centreOf(picture).x, n);
    // Pairs compare by x first, so toys 4, 9 and 12 at x 300, 100 and 200 come out as 9, 12, 4.
    std::sort(shown.begin(), shown.end());
    std::vector<int> wanted;
    for (const auto& entry : shown) wanted.push_back(entry.second);
    return wanted;
}

std::optional<eng::Vec2> ToyTapPoint(const Driver& driver, int number) {
    for (const eng::Sprite* toy : driver.findSprites(numbered("p2_Toy-%d.png", number)))
        if (isShown(toy)) return Driver::centreOf(toy);
    return std::nullopt;
}

HiddenObjectsRun PlayHiddenObjects(Driver& driver, float pause, float returnWait) {
    HiddenObjectsRun run;
    if (!driver.findSprite("P2_Panal.png")) {
        run.failure = "the hidden-objects room is not running";
        return run;
    }
    run.wanted = WantedToysOnPanel(driver);
    if (run.wanted.empty()) {
        run.failure = "the question panel shows no toy";
        return run;
    }
    int found = 0;
    for (int number : run.wanted) {
        const std::optional<eng::Vec2> point = ToyTapPoint(driver, number);
        if (!point) {
            run.failure = "toy " + std::to_string(number) + " is wanted but not in the room";
            return run;
        }
        driver.tap(*point);
        driver.advance(pause);
        driver.stepDone("hidden objects: " + std::to_string(++found) + " found");
    }
    run.returnedToLevelScreen = driver.waitUntil([&] { return levelScreenShown(driver); }, returnWait);
    if (!run.returnedToLevelScreen) run.failure = "the level screen did not come back after the last find";
    return run;
}

}  // namespace autoplay
