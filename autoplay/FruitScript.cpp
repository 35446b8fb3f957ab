#include "FruitScript.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "base/Format.h"
#include "scene/Sprite.h"

namespace autoplay {
namespace {

// The strip's buttons fire only between these x (with a finger's margin inside them).
constexpr float kBandLeft = 111 + 20;
constexpr float kBandRight = 653 - 20;
// Where a finger lets the fruit go: the fruit, held above the finger, then covers the plate.
constexpr eng::Vec2 kOverPlate{409, 310};
// Where a finger holds a piece so that the piece, held above it, reaches the mouth; and
// where the tissue meets the mouth.
constexpr eng::Vec2 kPieceToMouth{405, 482};
constexpr eng::Vec2 kTissueToMouth{380, 482};

const char* const kFeedPattern[kFruitKinds] = {
    "Fruit_Apple_cut_0%d.png", "Banana-_cut_small_piece.png", "Fruit_Lemon_cut_0%d.png",
    "Fruit_Orange_cut_0%d.png", "Fruit_Pear_cut_0%d.png", "Fruit_Pineple_cut_0%d.png",
};

bool fail(std::string& failure, const std::string& why) {
    failure = why;
    return false;
}

using eng::numbered;

/// The on-screen sprite showing `image` (the strip buttons are the only fruit images on
/// screen outside the pop-up), or none.
eng::Sprite* shown(const Driver& driver, const std::string& image) {
    for (eng::Sprite* sprite : driver.findSprites(image))
        if (Driver::isOnScreen(sprite) && sprite->getScaleX() > 0.0f) return sprite;
    return nullptr;
}

/// How tall the node is drawn relative to its image (0 while folded or scaled away).
float shownHeightFactor(const eng::Node* node) {
    const eng::AffineTransform t = node->nodeToWorldTransform();
    return eng::Vec2(t.c, t.d).length();
}

/// Waits until `node` has stopped moving (its centre the same over a frame).
bool waitAtRest(Driver& driver, const std::function<eng::Sprite*()>& find, float timeout) {
    std::optional<eng::Vec2> last;
    return driver.waitUntil(
        [&] {
            eng::Sprite* sprite = find();
            if (!sprite) {
                last.reset();
                return false;
            }
            const eng::Vec2 now = Driver::centreOf(sprite);
            const bool still = last && now.distance(*last) < 0.01f;
            last = now;
            return still;
        },
        timeout);
}

/// Feed pieces of `fruit` lying on the plate, right to left.
std::vector<eng::Sprite*> piecesOnPlate(const Driver& driver, int fruit) {
    std::vector<eng::Sprite*> out;
    for (int i = 0; i < 4; ++i) {
        const std::string image = FruitFeedImage(fruit, i);
        for (eng::Sprite* sprite : driver.findSprites(image)) {
            if (!Driver::isOnScreen(sprite)) continue;
            const eng::Vec2 c = Driver::centreOf(sprite);
            if (c.y > 250 && c.y < 420 && std::find(out.begin(), out.end(), sprite) == out.end()) out.push_back(sprite);
        }
    }
    std::sort(out.begin(), out.end(),
              [](const eng::Sprite* a, const eng::Sprite* b) { return Driver::centreOf(a).x > Driver::centreOf(b).x; });
    return out;
}

/// The strip's button for `fruit`, also while it is scrolled out of the window.
eng::Sprite* stripButton(const Driver& driver, int fruit) {
    for (eng::Sprite* sprite : driver.findSprites(FruitStripImage(fruit))) {
        const eng::Vec2 c = Driver::centreOf(sprite);
        if (sprite->isVisibleInTree() && sprite->getOpacity() > 0 && c.y > 100 && c.y < 300) return sprite;
    }
    return nullptr;
}

bool popupOpen(const Driver& driver) { return shown(driver, "POPUP_Background.png") != nullptr; }

}  // namespace

std::string FruitStripImage(int fruit) { return numbered("Panel_Fruit_%d.png", fruit + 1); }

std::string FruitFeedImage(int fruit, int piece) {
    if (fruit < 0 || fruit >= kFruitKinds) return {};
    return numbered(kFeedPattern[fruit], piece);
}

bool FruitButtonPoint(Driver& driver, int fruit, eng::Vec2& point) {
    auto button = [&] { return stripButton(driver, fruit); };
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (!waitAtRest(driver, button, 3.0f)) return false;
        const eng::Vec2 c = Driver::centreOf(button());
        if (c.x > kBandLeft && c.x < kBandRight) {
            point = c;
            return true;
        }
        // Slide the strip with a finger laid in a gap between two buttons, so none fires.
        std::vector<float> xs;
        for (int n = 0; n < kFruitKinds; ++n)
            if (const eng::Sprite* other = stripButton(driver, n)) xs.push_back(Driver::centreOf(other).x);
        std::sort(xs.begin(), xs.end());
        std::optional<float> gap;
        const bool toLeft = c.x >= kBandRight;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            const float mid = (xs[i] + xs[i + 1]) / 2;
            if (mid < 150 || mid > 650) continue;
            if (!gap || (toLeft ? mid > *gap : mid < *gap)) gap = mid;
        }
        if (!gap) return false;
        const float shift = std::clamp(380.0f - c.x, -400.0f, 400.0f);
        driver.drag({*gap, c.y}, {*gap + shift, c.y}, 1.0f);
        driver.advance(0.5f);
    }
    return false;
}

bool DropFruitOnPlate(Driver& driver, int fruit, std::string& failure) {
    eng::Vec2 start;
    if (!FruitButtonPoint(driver, fruit, start))
        return fail(failure, "fruit " + std::to_string(fruit) + " cannot be reached in the strip");
    // Up out of the strip first, then across to the plate.
    const eng::Vec2 lifted{start.x, 340};
    driver.touchDown(start);
    driver.frame();
    for (int i = 1; i <= 15; ++i) {
        driver.touchMove(start + (lifted - start) * (static_cast<float>(i) / 15.0f));
        driver.frame();
    }
    for (int i = 1; i <= 20; ++i) {
        driver.touchMove(lifted + (kOverPlate - lifted) * (static_cast<float>(i) / 20.0f));
        driver.frame();
    }
    driver.touchUp(kOverPlate);
    driver.frame();
    if (!popupOpen(driver)) return fail(failure, "dropping fruit " + std::to_string(fruit) + " did not open the pop-up");
    driver.stepDone("fruit: on the plate");
    return true;
}

bool CutStroke(const Driver& driver, eng::Vec2& from, eng::Vec2& to) {
    for (eng::Sprite* line : driver.findSprites("Fruit_line.png")) {
        if (!Driver::isOnScreen(line)) continue;
        const eng::Vec2 c = Driver::centreOf(line);
        const float height = line->getContentSize().height * shownHeightFactor(line);
        const float top = c.y + height / 2;
        const float bottom = c.y - height / 2;
        if (bottom < 0 || top > 1024) continue;  // not in the picture
        from = {c.x, top - 10};
        to = {c.x, bottom - 10};
        return true;
    }
    return false;
}

bool CutFruit(Driver& driver, int fruit, std::string& failure) {
    static const char* const kCutNames[3] = {"halved", "left half cut", "quartered"};
    for (int cut = 0; cut < 3; ++cut) {
        eng::Vec2 from, to;
        if (!CutStroke(driver, from, to)) return fail(failure, "no guide line for cut " + std::to_string(cut + 1));
        driver.drag(from, to, 0.8f);
        driver.advance(0.3f);
        eng::Vec2 nextFrom, nextTo;
        const bool lineMoved = !CutStroke(driver, nextFrom, nextTo) || nextFrom.distance(from) > 1.0f;
        if (!lineMoved) return fail(failure, "the stroke down line " + std::to_string(cut + 1) + " did not cut");
        driver.stepDone(std::string("fruit: ") + kCutNames[cut]);
    }
    if (!driver.waitUntil([&] { return piecesOnPlate(driver, fruit).size() == 4 && !popupOpen(driver); }, 2.0f))
        return fail(failure, "the pieces of fruit " + std::to_string(fruit) + " did not come to the plate");
    driver.stepDone("fruit: pieces on the plate");
    return true;
}

bool FeedPieces(Driver& driver, int fruit, std::string& failure) {
    for (int bite = 1; bite <= 4; ++bite) {
        const std::vector<eng::Sprite*> pieces = piecesOnPlate(driver, fruit);
        if (pieces.size() != static_cast<size_t>(5 - bite))
            return fail(failure, "bite " + std::to_string(bite) + ": " + std::to_string(pieces.size()) + " pieces on the plate");
        driver.drag(Driver::centreOf(pieces.front()), kPieceToMouth, 0.6f);
        driver.stepDone("fruit: bite " + std::to_string(bite));
        driver.advance(bite == 1 ? 0.4f : 1.0f);
    }
    if (!piecesOnPlate(driver, fruit).empty()) return fail(failure, "a piece stayed on the plate after four bites");
    return true;
}

bool NextButtonShown(const Driver& driver) {
    const eng::Sprite* next = driver.findSprite("setting_next.png");
    return next && next->isVisibleInTree() && next->getScaleX() > 0.5f;
}

bool PanelUnfolded(const Driver& driver) {
    const eng::Sprite* menu = driver.findSprite("setting_menu.png");
    return menu && menu->isVisibleInTree() && shownHeightFactor(menu) > 0.5f;
}

bool WipeMouth(Driver& driver, std::string& failure) {
    // After a wipe the tissue keeps the last picture of its wiping, so a later one comes crumpled.
    auto tissue = [&] {
        for (const char* image : {"Phase3_flake_Tissue-1.png", "Phase3_flake_Tissue-2.png", "Phase3_flake_Tissue-3.png"})
            if (eng::Sprite* sprite = shown(driver, image)) return sprite;
        return static_cast<eng::Sprite*>(nullptr);
    };
    if (!waitAtRest(driver, tissue, 4.0f)) return fail(failure, "the tissue did not come");
    driver.drag(Driver::centreOf(tissue()), kTissueToMouth, 0.6f);
    driver.stepDone("fruit: mouth wiped");
    if (!driver.waitUntil([&] { return NextButtonShown(driver) || PanelUnfolded(driver); }, 4.0f))
        return fail(failure, "after the wipe neither the next button nor the panel showed");
    driver.advance(0.6f);  // the panel's flip, or the button's first pulse
    driver.stepDone("fruit: finished");
    return true;
}

bool PlayFruit(Driver& driver, int fruit, std::string& failure) {
    return DropFruitOnPlate(driver, fruit, failure) && CutFruit(driver, fruit, failure) &&
           FeedPieces(driver, fruit, failure) && WipeMouth(driver, failure);
}

bool PlayFruitVariant(Driver& driver, std::string& failure) {
    if (!driver.findSprite("Panel_Plate.png") || !driver.findSprite("POPUP_Background.png"))
        return fail(failure, "the fruit scene is not running");
    driver.stepDone("fruit: start");
    return PlayFruit(driver, 0, failure);
}

}  // namespace autoplay
