#include "FeedingScript.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "FruitScript.h"
#include "P3_Milk_View.h"
#include "Phase_3_Flake_View.h"
#include "p3_Fruit_View.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

namespace autoplay {
namespace {

using eng::Sprite;
using eng::Vec2;

constexpr int kAttempts = 8;

bool fail(std::string& failure, const std::string& why) {
    failure = why;
    return false;
}

/// How tall the node is drawn relative to its image (0 while shrunk away).
float shownHeightFactor(const eng::Node* node) {
    const eng::AffineTransform t = node->nodeToWorldTransform();
    return Vec2(t.c, t.d).length();
}

/// The first sprite showing `image` that a child can see: on screen and not shrunk away.
Sprite* shown(const Driver& driver, const std::string& image) {
    for (Sprite* sprite : driver.findSprites(image))
        if (Driver::isOnScreen(sprite) && shownHeightFactor(sprite) > 0.05f) return sprite;
    return nullptr;
}

bool near(Vec2 a, Vec2 b, float tolerance = 2.0f) { return (a - b).length() <= tolerance; }

/// Waits until `find` gives a sprite that has kept its place for 0.2 s (it has arrived;
/// a pulse may still change its size).
Sprite* waitArrived(Driver& driver, const std::function<Sprite*()>& find, float timeout) {
    Sprite* last = nullptr;
    Vec2 lastPlace;
    int stillFrames = 0;
    const long frames = std::lround(timeout / Driver::kFrame);
    for (long i = 0; i <= frames; ++i) {
        Sprite* sprite = find();
        if (sprite && sprite == last && near(sprite->getPosition(), lastPlace, 0.01f)) {
            if (++stillFrames >= 12) return sprite;
        } else {
            stillFrames = 0;
        }
        last = sprite;
        if (sprite) lastPlace = sprite->getPosition();
        driver.frame();
    }
    return nullptr;
}

/// One drag of a feeding step: wait for the item, drag it to `to`, look whether it took,
/// and try again a little later when it did not.
struct DragStep {
    DragStep(std::string name, std::function<Sprite*()> finder) : what(std::move(name)), find(std::move(finder)) {}

    std::string what;
    std::function<Sprite*()> find;
    /// Besides the item having arrived, what must be on screen before the first drag.
    std::function<bool()> ready = [] { return true; };
    /// How long after arriving the item is first taken (the prompt that asks for it).
    float settle = 0.3f;
    Vec2 to;
    float seconds = 0.8f;
    /// Whether the drag took (`item` is the sprite dragged); looked at for `doneWait` s.
    std::function<bool(Sprite* item)> done;
    float doneWait = 0.6f;
    /// A step picture taken while the finger still holds the item at `to` (empty: none).
    std::string pictureBeforeLift;
};

/// Down at `from`, a move every frame along a straight line, a picture at the end when
/// named, and up at `to`.
void dragWithPicture(Driver& driver, Vec2 from, Vec2 to, float seconds, const std::string& picture) {
    driver.touchDown(from);
    driver.frame();
    const long steps = std::max(1L, std::lround(seconds / Driver::kFrame));
    for (long i = 1; i <= steps; ++i) {
        driver.touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        driver.frame();
    }
    if (!picture.empty()) driver.stepDone(picture);
    driver.touchUp(to);
    driver.frame();
}

bool dragStep(Driver& driver, const DragStep& step, std::string& failure) {
    if (!driver.waitUntil(step.ready, 25.0f)) return fail(failure, step.what + ": never became ready");
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Sprite* item = waitArrived(driver, step.find, 25.0f);
        if (!item) return fail(failure, step.what + ": the item never arrived");
        driver.advance(attempt == 0 ? step.settle : 0.5f);
        dragWithPicture(driver, Driver::centreOf(item), step.to, step.seconds, step.pictureBeforeLift);
        if (driver.waitUntil([&] { return step.done(item); }, step.doneWait)) return true;
    }
    return fail(failure, step.what + ": did not take after " + std::to_string(kAttempts) + " drags");
}

bool handedOver(const Driver& driver) { return FeedingNextButtonShown(driver) || FeedingPanelUnfolded(driver); }

bool waitHandOver(Driver& driver, const std::string& variant, std::string& failure) {
    if (!driver.waitUntil([&] { return handedOver(driver); }, 4.0f))
        return fail(failure, variant + ": neither the next button nor the panel came after the wipe");
    driver.advance(1.2f);  // the next button grows in over 1 s
    driver.stepDone(variant + ": finished");
    return true;
}

}  // namespace

bool FeedingNextButtonShown(const Driver& driver) {
    for (Sprite* sprite : driver.findSprites("setting_next.png"))
        if (Driver::isOnScreen(sprite) && sprite->boundingBox().size.width > 1.0f) return true;
    return false;
}

bool FeedingPanelUnfolded(const Driver& driver) {
    const Sprite* menu = driver.findSprite("setting_menu.png");
    return menu && menu->isVisibleInTree() && shownHeightFactor(menu) > 0.5f;
}

bool PlayMilkVariant(Driver& driver, std::string& failure) {
    if (!driver.runningLayer<P3_Milk_View>()) return fail(failure, "the milk bottle is not running");
    driver.stepDone("milk: start");
    auto find = [&](const char* image) { return [&driver, image] { return shown(driver, image); }; };
    const Vec2 bottleTop{552, 490};

    DragStep powder{"milk: the powder packet", find("Phase3_Milk_Powder-packet.png")};
    powder.to = bottleTop;
    powder.done = [](Sprite* s) { return std::fabs(s->getRotation()) > 10.0f; };
    if (!dragStep(driver, powder, failure)) return false;
    driver.advance(1.5f);
    driver.stepDone("milk: powder pouring");

    DragStep water{"milk: the glass of water", find("Phase3_Empty-Glass.png")};
    water.ready = [&] { return !shown(driver, "Phase3_Milk_Powder-packet.png"); };
    water.to = bottleTop;
    water.seconds = 1.0f;  // the glass follows only a finger that stays on it
    water.done = [](Sprite* s) { return std::fabs(s->getRotation()) > 10.0f; };
    if (!dragStep(driver, water, failure)) return false;
    driver.advance(0.8f);
    driver.stepDone("milk: water pouring");

    DragStep lid{"milk: the lid", find("Phase3_Top.png")};
    lid.ready = [&] { return !shown(driver, "Phase3_Empty-Glass.png"); };
    lid.settle = 1.6f;  // touches come back when the glass has gone all the way
    lid.to = {612, 430};  // it closes as soon as it nears the bottle; the finger stays off the bottle
    lid.done = [](Sprite* s) { return s->getOpacity() == 0; };
    if (!dragStep(driver, lid, failure)) return false;
    driver.advance(0.5f);
    driver.stepDone("milk: lid closed");

    // One move on the bottle shakes it; the same drag then carries it to the baby's mouth.
    DragStep feed{"milk: the bottle to the mouth", find("Phase3_Bottle.png")};
    feed.to = {413, 372};
    feed.seconds = 1.5f;
    feed.done = [](Sprite* s) { return near(Driver::centreOf(s), Vec2(408, 345), 3.0f); };
    feed.pictureBeforeLift = "milk: bottle at the mouth";
    if (!dragStep(driver, feed, failure)) return false;
    driver.advance(2.3f);
    driver.stepDone("milk: the baby drinks");

    DragStep wipe{"milk: the tissue", find("Phase3_Tissue-1_inlastview.png")};
    wipe.ready = [&] { return !shown(driver, "Phase3_Bottle.png"); };
    wipe.settle = 1.0f;  // touches come back when the bottle has gone all the way
    wipe.to = {390, 478};
    wipe.done = [](Sprite* s) { return Driver::centreOf(s).x < 500; };
    wipe.pictureBeforeLift = "milk: wiping";
    if (!dragStep(driver, wipe, failure)) return false;
    driver.advance(1.0f);
    driver.stepDone("milk: mouth wiped");
    return waitHandOver(driver, "milk", failure);
}

bool PlayCerealVariant(Driver& driver, std::string& failure) {
    if (!driver.runningLayer<Phase_3_Flake_View>()) return fail(failure, "the cereal bowl is not running");
    driver.stepDone("cereal: start");
    auto find = [&](const char* image) { return [&driver, image] { return shown(driver, image); }; };
    auto tilted = [](Sprite* s) { return std::fabs(s->getRotation()) > 10.0f; };
    // A pouring item's box must cover a point over the bowl; it hangs from the finger by
    // its bottom-right corner.
    const Vec2 overBowl{470, 300};

    DragStep milk{"cereal: the milk carton", find("Phase3_flake_Milk-packet-1.png")};
    milk.ready = [&] { return shown(driver, "Indication2.png") != nullptr; };  // the ring marks the bowl
    milk.to = overBowl;
    milk.done = tilted;
    if (!dragStep(driver, milk, failure)) return false;
    driver.advance(2.0f);
    driver.stepDone("cereal: milk pouring");

    DragStep cereal{"cereal: the cereal packet", find("Phase3_flake_Packet.png")};
    cereal.settle = 1.2f;
    cereal.to = overBowl;
    cereal.done = tilted;
    if (!dragStep(driver, cereal, failure)) return false;
    driver.advance(0.6f);
    driver.stepDone("cereal: flakes in the bowl");

    DragStep nuts{"cereal: the nut bowl", find("Phase3_flake_Bowl_nuts.png")};
    nuts.settle = 1.2f;
    nuts.to = {470, 330};
    nuts.done = tilted;
    if (!dragStep(driver, nuts, failure)) return false;
    driver.advance(1.0f);
    driver.stepDone("cereal: nuts in the bowl");

    // The spoon hangs from the finger by its top-right corner; it only has to touch the nuts.
    DragStep spoon{"cereal: the spoon", find("Phase3_flake_Spoon.png")};
    spoon.ready = [&] { return !shown(driver, "Phase3_flake_Bowl_nuts.png"); };
    spoon.settle = 1.0f;
    spoon.to = {500, 420};
    spoon.done = [](Sprite* s) { return s->getPositionX() > 1000; };
    if (!dragStep(driver, spoon, failure)) return false;
    driver.advance(1.5f);
    driver.stepDone("cereal: stirring");

    // Two spoonfuls: the spoon hangs from the finger by its right end, so its bowl reaches
    // the mouth with the finger about 150 to the right of it and 70 above; each bite is a
    // fresh take of the spoon.
    const Vec2 feedPoint{560, 560};
    DragStep bite1{"cereal: the first spoonful", find("Phase3_flake_Spoon.png")};
    bite1.ready = [&] { return shown(driver, "Phase3_flake_8.png") != nullptr; };
    bite1.to = feedPoint;
    bite1.done = [&](Sprite*) { return shown(driver, "Phase3_flake_2.png") == nullptr; };
    bite1.doneWait = 1.6f;
    bite1.pictureBeforeLift = "cereal: spoon at the mouth";
    if (!dragStep(driver, bite1, failure)) return false;
    driver.advance(1.0f);
    driver.stepDone("cereal: the baby eats");

    DragStep bite2{"cereal: the second spoonful", find("Phase3_flake_Spoon.png")};
    bite2.to = feedPoint;
    bite2.done = [&](Sprite*) { return shown(driver, "Phase3_flake_6.png") == nullptr; };
    bite2.doneWait = 1.6f;
    if (!dragStep(driver, bite2, failure)) return false;
    driver.advance(1.0f);
    driver.stepDone("cereal: dirty mouth");

    DragStep wipe{"cereal: the tissue", find("Phase3_flake_Tissue-1.png")};
    wipe.ready = [&] { return !shown(driver, "Phase3_flake_Spoon.png"); };
    wipe.settle = 2.5f;  // it shows before it can be taken, until the prompt asks for it
    wipe.to = {405, 487};
    wipe.pictureBeforeLift = "cereal: tissue at the mouth";
    wipe.done = [](Sprite* s) { return Driver::centreOf(s).x < 500; };
    if (!dragStep(driver, wipe, failure)) return false;
    driver.advance(1.0f);
    driver.stepDone("cereal: wiping");
    if (!driver.waitUntil([&] { return handedOver(driver); }, 3.0f))
        return fail(failure, "cereal: neither the next button nor the panel came after the wipe");
    driver.stepDone("cereal: clean mouth");
    return waitHandOver(driver, "cereal", failure);
}

FeedingRun PlayFeeding(Driver& driver) {
    FeedingRun run;
    // Each variant runs once per play, so the next one is always of another class.
    for (int round = 0; round < 3; ++round) {
        bool played = false;
        std::string name;
        if (driver.runningLayer<P3_Milk_View>()) {
            name = "milk";
            played = PlayMilkVariant(driver, run.failure);
        } else if (driver.runningLayer<Phase_3_Flake_View>()) {
            name = "cereal";
            played = PlayCerealVariant(driver, run.failure);
        } else if (driver.runningLayer<p3_Fruit_View>()) {
            name = "fruit";
            played = PlayFruitVariant(driver, run.failure);
        } else {
            run.failure = "no feeding variant is running";
            return run;
        }
        if (!played) return run;
        run.variantsPlayed.push_back(name);
        if (FeedingPanelUnfolded(driver)) {
            run.completed = true;
            return run;
        }
        Sprite* next = nullptr;
        for (Sprite* sprite : driver.findSprites("setting_next.png"))
            if (Driver::isOnScreen(sprite) && sprite->boundingBox().size.width > 1.0f) next = sprite;
        if (!next) {
            run.failure = name + ": no next button to tap";
            return run;
        }
        driver.tap(Driver::centreOf(next));
        // The hand-over replaces the scene a few seconds later (2 s or 3 s, by variant).
        const void* played_layer = driver.runningLayer<eng::Layer>();
        if (!driver.waitUntil([&] { return driver.runningLayer<eng::Layer>() != played_layer; }, 4.0f)) {
            run.failure = name + ": the next button did not lead to the next variant";
            return run;
        }
        driver.frame();
    }
    run.failure = "more than three feeding variants";
    return run;
}

}  // namespace autoplay
