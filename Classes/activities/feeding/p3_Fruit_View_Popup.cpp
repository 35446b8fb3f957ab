// The fruit scene's cutting pop-up: a dimmed board over the scene where the dropped fruit
// is cut with three downward strokes. Each stroke is recognised by four invisible
// checkpoints stacked along its line, entered in order from the top; the first cut halves
// the fruit, the second and third cut the left and the right half. Then the pop-up closes
// by itself and the four pieces lie on the plate. The close button leaves at any time and
// keeps how far each cut had come.

#include "p3_Fruit_View.h"

#include <algorithm>
#include <utility>

#include "HintAnimation.h"
#include "ParticleSetup.h"
#include "SettingPanal.h"
#include "actions/Actions.h"
#include "audio/AudioEngine.h"
#include "GlobalState.h"
#include "p3_Fruit_Tables.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "ui/MenuItem.h"
#include "ui/ScrollView.h"

using namespace eng;

namespace {

constexpr Vec2 kParked{1500, 1200};
constexpr Vec2 kClosedFar{1234565, 1245864};
constexpr Vec2 kCloseButtonOpen{47, 981};

const float kCheckpointX[p3_Fruit_View::kCuts] = {397, 236, 615};
const float kCheckpointY[p3_Fruit_View::kSteps] = {753, 590, 428, 288};
const Vec2 kLinePoints[p3_Fruit_View::kCuts] = {{389, 515}, {236, 550}, {617, 550}};
const Vec2 kHalfPoints[2] = {{232, 574}, {606, 574}};
const Vec2 kQuarterPoints[p3_Fruit_View::kPieces] = {{129, 571}, {290, 571}, {480, 571}, {630, 571}};
const Vec2 kBurstPoints[p3_Fruit_View::kCuts] = {{405, 482}, {238, 519}, {619, 536}};

// The hand sweeps down the middle of the fruit until the finger first lifts.
constexpr Vec2 kHintFrom{392, 754};
constexpr Vec2 kHintTo{392, 290};

using Step = void (p3_Fruit_View::*)();
struct StepRow {
    const char* name;
    Step step;
};
const StepRow kFinishSteps[p3_Fruit_View::kFruitCount] = {
    {"RemoveLayer", &p3_Fruit_View::RemoveLayer},
    {"RemoveBananaLayer", &p3_Fruit_View::RemoveBananaLayer},
    {"RemoveLemonLayer", &p3_Fruit_View::RemoveLemonLayer},
    {"RemoveOrangeLayer", &p3_Fruit_View::RemoveOrangeLayer},
    {"RemovePearLayer", &p3_Fruit_View::RemovePearLayer},
    {"RemovePinepleLayer", &p3_Fruit_View::RemovePinepleLayer},
};
const StepRow kCloseSteps[p3_Fruit_View::kFruitCount] = {
    {"close_Apple_Popup", &p3_Fruit_View::close_Apple_Popup},
    {"close_Banana_Popup", &p3_Fruit_View::close_Banana_Popup},
    {"close_lemon_Popup", &p3_Fruit_View::close_lemon_Popup},
    {"close_orange_Popup", &p3_Fruit_View::close_orange_Popup},
    {"close_pear_Popup", &p3_Fruit_View::close_pear_Popup},
    {"close_pineple_Popup", &p3_Fruit_View::close_pineple_Popup},
};

/// Where along the segment from `a` to `b` (0 at `a`, 1 at `b`) it first lies inside `box`,
/// not before `from`; false when the rest of the segment misses the box.
bool segmentEnters(const Rect& box, Vec2 a, Vec2 b, float from, float& at) {
    float lo = from;
    float hi = 1.0f;
    const float d[2] = {b.x - a.x, b.y - a.y};
    const float start[2] = {a.x, a.y};
    const float min[2] = {box.minX(), box.minY()};
    const float max[2] = {box.maxX(), box.maxY()};
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0.0f) {
            if (start[axis] < min[axis] || start[axis] > max[axis]) return false;
            continue;
        }
        float t0 = (min[axis] - start[axis]) / d[axis];
        float t1 = (max[axis] - start[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
        if (lo > hi) return false;
    }
    at = lo;
    return true;
}

void park(Node* node) { node->setPosition(DesignPoint(kParked.x, kParked.y)); }
void put(Node* node, Vec2 design) { node->setPosition(DesignPoint(design.x, design.y)); }

}  // namespace

Vec2 p3_Fruit_View::CheckpointPoint(int cut, int step) {
    if (cut < 0 || cut >= kCuts || step < 0 || step >= kSteps) return {};
    return DesignPoint(kCheckpointX[cut], kCheckpointY[step]);
}

void p3_Fruit_View::buildPopup() {
    popup = LayerColor::create(Color4B{0, 0, 0, 0});
    put(popup, kParked);
    addChild(popup, 80);

    const Size win = Director::getInstance()->getWinSize();
    popup_backdrop = Sprite::create("POPUP_Background.png");
    popup_backdrop->setPosition(Vec2(win.width / 2, win.height / 2));
    SetStretchedScale(popup_backdrop, 1.0f);
    popup->addChild(popup_backdrop, 5);

    whole_fruit = Sprite::create();
    park(whole_fruit);
    SetStretchedScale(whole_fruit, 1.0f);
    popup->addChild(whole_fruit, 15);

    path_hint = HintAnimation::create();
    popup->addChild(path_hint, 15);

    for (int n = 0; n < kFruitCount; ++n) {
        close_button[n] = Sprite::create("Popup_close-btn.png");
        park(close_button[n]);
        SetUniformScale(close_button[n], 1.0f);
        popup->addChild(close_button[n], 8);
    }

    for (int n = 0; n < kFruitCount; ++n) {
        const fruit::FruitRow& row = fruit::kFruits[n];
        const bool apple = n == kApple;
        for (int c = 0; c < kCuts; ++c) {
            // Unused lines wait out of sight with the other parts (at the pop-up's origin a
            // stray half line would stand in its corner); lines 2 and 3 lie above the fruit parts.
            cut_line[n][c] = Sprite::create("Fruit_line.png");
            park(cut_line[n][c]);
            SetUniformScale(cut_line[n][c], 1.0f);
            popup->addChild(cut_line[n][c], c == 0 ? (apple ? 20 : 15) : (apple ? 25 : 125));
            for (int s = 0; s < kSteps; ++s) {
                Sprite* mark = Sprite::create("Panel_Fruit_1.png");
                park(mark);
                SetUniformScale(mark, 0.5f);
                mark->setVisible(false);
                popup->addChild(mark, 5);
                checkpoint[n][c][s] = mark;
            }
        }
        for (int h = 0; h < 2; ++h) {
            half[n][h] = Sprite::create(row.halves[h]);
            park(half[n][h]);
            fruit::ApplyScale(half[n][h], row.halfScale);
            popup->addChild(half[n][h], 15);
        }
        for (int i = 0; i < kPieces; ++i) {
            quarter[n][i] = Sprite::create(row.quarters[i]);
            park(quarter[n][i]);
            fruit::ApplyScale(quarter[n][i], row.quarterScale);
            popup->addChild(quarter[n][i], apple ? 5 : 20);
        }
    }
}

// --- opening ------------------------------------------------------------------------------

void p3_Fruit_View::openPopup(int fruit) {
    if (fruit < 0 || fruit >= kFruitCount) return;
    popup->setPosition(Vec2(0, 0));
    put(close_button[fruit], kCloseButtonOpen);

    path_hint->OneWayHintAnimation(0.0f, kHintFrom.x * POSX(), kHintFrom.y * POSY(), kHintTo.x * POSX(),
                                   kHintTo.y * POSY(), 2147483647, 2);

    const fruit::FruitRow& row = fruit::kFruits[fruit];
    whole_fruit->setTexture(row.whole);
    const Size win = Director::getInstance()->getWinSize();
    whole_fruit->setPosition(Vec2(win.width / 2, win.height / 2));
    if (row.setsWholeScale) SetUniformScale(whole_fruit, row.wholeUniform);

    put(cut_line[fruit][0], kLinePoints[0]);
    for (int s = 0; s < kSteps; ++s) checkpoint[fruit][0][s]->setPosition(CheckpointPoint(0, s));
}

// --- touches ------------------------------------------------------------------------------

void p3_Fruit_View::popupTouchBegan(Vec2 p, Vec2 q) {
    // Close buttons are met by the touch in the scene's space: after the pop-up has gone
    // the last opened button still answers where it stood.
    for (int n = 0; n < kFruitCount; ++n) {
        if (!close_button[n]->boundingBox().containsPoint(p)) continue;
        AudioEngine::instance().playEffect("next tap.mp3");
        const float u = UniformScale();
        close_button[n]->runAction(Sequence::create({ScaleTo::create(0.5f, u * 0.9f), ScaleTo::create(0.5f, u)}));
        const StepRow& row = kCloseSteps[n];
        scheduleOnce(row.name, 1.0f, [this, step = row.step](float) { (this->*step)(); });
    }
    for (int n = 0; n < kFruitCount; ++n) {
        if (!checkpoint[n][0][0]->boundingBox().containsPoint(q)) continue;
        cut_step[n][0][0] = true;
        AudioEngine::instance().playEffect("cut.mp3");
        break;
    }
}

void p3_Fruit_View::recogniseStrokes(Vec2 from, Vec2 q) {
    // A checkpoint counts when the finger's way from its last point to this one passes
    // through it, so a quick stroke whose points land between the checkpoints still cuts.
    // Along that way the checkpoints are still taken one after another from the top: a
    // later step needs its checkpoint no earlier on the way than the step before it.
    for (int n = 0; n < kFruitCount; ++n) {
        for (int c = 0; c < kCuts; ++c) {
            bool* step = cut_step[n][c];
            float along = 0.0f;
            auto crossed = [&](int s) {
                float at = 0.0f;
                if (!segmentEnters(checkpoint[n][c][s]->boundingBox(), from, q, along, at)) return false;
                along = at;
                return true;
            };
            // One step at a time, as many as the way passes through in order (at most one
            // per checkpoint: each step clears the flag it took).
            for (int taken = 0; taken < kSteps; ++taken) {
                if (step[0] && crossed(0)) {
                    step[0] = false;
                    step[1] = true;
                    setting_panal->SettingPenalHide();
                    if (c > 0 || n == kApple) AudioEngine::instance().playEffect("cut.mp3");
                } else if (step[1] && crossed(1)) {
                    step[1] = false;
                    step[2] = true;
                } else if (step[2] && crossed(2)) {
                    step[2] = false;
                    step[3] = true;
                } else if (step[3] && crossed(3)) {
                    step[3] = false;
                    cutDone(n, c);
                    break;
                } else {
                    break;
                }
            }
        }
    }
}

// --- the three cuts -----------------------------------------------------------------------

void p3_Fruit_View::cutDone(int n, int cut) {
    auto parkCut = [&](int c) {
        for (Sprite* mark : checkpoint[n][c]) park(mark);
    };
    auto placeCut = [&](int c) {
        for (int s = 0; s < kSteps; ++s) checkpoint[n][c][s]->setPosition(CheckpointPoint(c, s));
    };
    const Vec2 burst = DesignPoint(kBurstPoints[cut].x, kBurstPoints[cut].y);

    if (cut == 0) {
        cut_step[n][1][0] = true;
        put(half[n][0], kHalfPoints[0]);
        put(half[n][1], kHalfPoints[1]);
        parkCut(0);
        placeCut(1);
        placeCut(2);
        put(cut_line[n][1], kLinePoints[1]);
        park(cut_line[n][0]);
        park(whole_fruit);
        path_hint->HideHint();
        particle->ResetParticle(false, burst, 0.0f);
    } else if (cut == 1) {
        cut_step[n][2][0] = true;
        cut_step[n][0][0] = true;
        park(cut_line[n][1]);
        put(cut_line[n][2], kLinePoints[2]);
        park(half[n][0]);
        parkCut(0);
        parkCut(1);
        put(quarter[n][0], kQuarterPoints[0]);
        put(quarter[n][1], kQuarterPoints[1]);
        particle->ResetParticle(false, burst, 0.0f);
        park(whole_fruit);
    } else {
        cut_step[n][0][0] = true;
        cut_step[n][1][0] = true;
        park(half[n][1]);
        for (int c = 0; c < kCuts; ++c) parkCut(c);
        put(quarter[n][2], kQuarterPoints[2]);
        put(quarter[n][3], kQuarterPoints[3]);
        park(whole_fruit);
        park(cut_line[n][2]);
        particle->ResetParticle(false, burst, 0.0f);
        const StepRow& row = kFinishSteps[n];
        scheduleOnce(row.name, 0.5f, [this, step = row.step](float) { (this->*step)(); });
    }
}

// --- finishing and closing ----------------------------------------------------------------

void p3_Fruit_View::finishFruit(int n) {
    park(popup);
    for (int i = 0; i < kPieces; ++i) {
        feed_piece[n][i]->setPosition(PlatePoint(i));
        park(quarter[n][i]);
    }
    fruit_strip->setTouchEnabled(false);
    for (MenuItemImage* button : fruit_button) button->setEnabled(false);
    feeding[n] = true;
}

void p3_Fruit_View::RemoveLayer() { finishFruit(kApple); }
void p3_Fruit_View::RemoveBananaLayer() { finishFruit(kBanana); }
void p3_Fruit_View::RemoveLemonLayer() { finishFruit(kLemon); }
void p3_Fruit_View::RemoveOrangeLayer() { finishFruit(kOrange); }
void p3_Fruit_View::RemovePearLayer() { finishFruit(kPear); }
void p3_Fruit_View::RemovePinepleLayer() { finishFruit(kPineapple); }

void p3_Fruit_View::closeFruit(int n) {
    enableStrip(true);
    put(drag_fruit[n], kClosedFar);
    put(popup, kClosedFar);
    for (Sprite* line : cut_line[n]) park(line);
    park(whole_fruit);
    for (Sprite* h : half[n]) park(h);
    for (int c = 0; c < kCuts; ++c)
        for (Sprite* mark : checkpoint[n][c]) park(mark);
    for (Sprite* piece : quarter[n]) park(piece);
    if (n == kBanana) park(cut_line[kApple][0]);
}

void p3_Fruit_View::close_Apple_Popup() { closeFruit(kApple); }
void p3_Fruit_View::close_Banana_Popup() { closeFruit(kBanana); }
void p3_Fruit_View::close_lemon_Popup() { closeFruit(kLemon); }
void p3_Fruit_View::close_orange_Popup() { closeFruit(kOrange); }
void p3_Fruit_View::close_pear_Popup() { closeFruit(kPear); }
void p3_Fruit_View::close_pineple_Popup() { closeFruit(kPineapple); }
