/*
 * Runs a find-the-toy scene from layout to exit. init builds the sprites, draws five different toy
 * numbers into the globals a1 to a5 and shows their pictures in the panel. A touch then goes
 * through onTouchesBegan to the hint button, to toyFound or to wrongTap. The scale of a tick
 * sprite doubles as the record of what has been found: zero means the slot is still open. The
 * sprites must exist before the draw is used, because target numbers index the sprite arrays
 * directly. Finding the last toy stores the progress and starts a timer that leaves for the level
 * screen.
 */
#include "P2_Hidden_Obj.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "BabyReactions.h"
#include "Activities.h"
#include "GlobalState.h"
#include "Level_screen.h"
#include "ParticleSetup.h"
#include "Progress.h"
#include "SettingPanal.h"
#include "actions/Actions.h"
#include "audio/AudioEngine.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Random.h"
#include "demoClass.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"

using namespace eng;

// Zero until drawTargets fills them. Entry 0 of the sprite arrays is null, so target(k) may index
// them only after the draw.
int a1 = 0, a2 = 0, a3 = 0, a4 = 0, a5 = 0;
int var1 = 1;

namespace {

// Where each toy lies in the room ([0] unused).
const Vec2 kToyPoints[P2_Hidden_Obj::kToys + 1] = {
    {0, 0},
    {211, 334}, {359, 598}, {711, 474}, {593, 369}, {708, 296},  //  1- 5
    {250, 456}, {372, 460}, {471, 515}, {532, 769}, {588, 253},  //  6-10
    {305, 266}, {700, 400}, {741, 644}, {64, 343},  {93, 262},   // 11-15
    {422, 894}, {470, 746}, {598, 904}, {516, 918}, {720, 761},  // 16-20
    {547, 487}, {495, 408}, {608, 757}, {108, 442}, {79, 626},   // 21-25
    {634, 575}, {465, 260}, {331, 350}, {208, 671}, {213, 561},  // 26-30
};

// The room's furniture, drawn over the toys that hide under it.
struct FurnitureRow {
    const char* image;
    Vec2 point;
    bool stretched;  // stretched scale 1, else uniform scale 1
};
// buildLayout hands these rows to floor_mate, pillow, table and chair by position and holds them
// in an array of four, so neither the order nor the number of rows can change here alone.
const FurnitureRow kFurniture[] = {
    {"p2_Floor-mate.png", {126, 420}, true},
    {"p2_Pillow.png", {490, 335}, true},
    {"p2_Table.png", {615, 606}, true},
    {"p2_Chair.png", {85, 582}, false},
};

// toyFound picks with a literal % 5 and wrongTap with a literal % 3; change those together with
// the lists.
const char* const kPraise[5] = {"smart .mp3", "intelligent .mp3", "great .mp3", "excelent .mp3", "awesome .mp3"};
const char* const kScolding[3] = {"no that's incorrect .mp3", "no that's wrong .mp3", "try again .mp3"};

using eng::numbered;

/// Voices silence the other effects first, so two never talk over each other.
void speak(const char* file) {
    AudioEngine& audio = AudioEngine::instance();
    audio.stopAllEffects();
    audio.playEffect(file);
}

/// Grows to `peak` in 0.3 s and settles back to full size in 0.2 s.
FiniteTimeAction* pop(float peak) {
    const float u = UniformScale();
    // Both steps are absolute scales, so a tick starting at 0 passes 1.3u and ends at u, and
    // popping a sprite again never makes it grow for good.
    return Sequence::create({ScaleTo::create(0.3f, u * peak), ScaleTo::create(0.2f, u)});
}

}  // namespace

Scene* P2_Hidden_Obj::scene() { return eng::sceneWith<P2_Hidden_Obj>(); }

P2_Hidden_Obj* P2_Hidden_Obj::create() { return eng::createInitialised<P2_Hidden_Obj>(); }

int P2_Hidden_Obj::target(int k) {
    switch (k) {
        case 1: return a1;
        case 2: return a2;
        case 3: return a3;
        case 4: return a4;
        case 5: return a5;
        default: return 0;
    }
}

// Slots are 110 design units apart: k = 1 gives x = 100 and k = 5 gives x = 540, all at height
// 150.
Vec2 P2_Hidden_Obj::SlotPoint(int k) { return DesignPoint(100.0f + 110.0f * static_cast<float>(k - 1), 150.0f); }

Vec2 P2_Hidden_Obj::ToyPoint(int i) {
    // An index outside the table gets a default point instead of a read past the array.
    if (i < 1 || i > kToys) return {};
    return DesignPoint(kToyPoints[i].x, kToyPoints[i].y);
}

bool P2_Hidden_Obj::init() {
    if (!Layer::init()) return false;

    demoClass::ZELPromotion_ShowHomeScreenPopup(false);
    setKeypadEnabled(true);
    buildLayout();
    setting_panal = SettingPanal::create();
    if (setting_panal) addChild(setting_panal, 100000);

    setTouchEnabled(true);
    // Has to come after buildLayout, since the loop below dereferences the panel pictures and
    // ticks, and before any use of target(k).
    drawTargets();
    for (int k = 1; k <= kTargets; ++k) {
        Sprite* picture = panel_toy[target(k)];
        picture->setPosition(SlotPoint(k));
        // The other panel pictures keep scale 0 from buildLayout and so stay unseen.
        SetUniformScale(picture, 1.0f);
        tick[k]->setPosition(SlotPoint(k));
    }

    log("a1=%d, a2=%d, a3=%d, a4=%d,a5=%d", a1, a2, a3, a4, a5);
    particle_setup = ParticleSetup::create();
    if (particle_setup) addChild(particle_setup, 10000);

    speak("let's find out the hidden objects.mp3");
    // Goes through speak, so it cuts off whatever effect is still playing after 3 s, including
    // praise for a toy found early.
    scheduleOnce("Start_Sound", 3.0f, [this](float) { Start_Sound(); });
    return true;
}

void P2_Hidden_Obj::buildLayout() {
    background = Sprite::create("p2_Background.png");
    background->setPosition(DesignPoint(384, 512));
    SetStretchedScale(background, 1.0f);
    addChild(background, 0);

    Sprite* furniture[4] = {};
    for (size_t n = 0; n < std::size(kFurniture); ++n) {
        const FurnitureRow& row = kFurniture[n];
        furniture[n] = Sprite::create(row.image);
        furniture[n]->setPosition(DesignPoint(row.point.x, row.point.y));
        if (row.stretched) {
            SetStretchedScale(furniture[n], 1.0f);
        } else {
            SetUniformScale(furniture[n], 1.0f);
        }
        addChild(furniture[n], 1);
    }
    floor_mate = furniture[0];
    pillow = furniture[1];
    table = furniture[2];
    chair = furniture[3];

    question_panel = Sprite::create("P2_Panal.png");
    question_panel->setPosition(DesignPoint(340, 152));
    question_panel->setScaleX(POSX() * 0.9f);
    question_panel->setScaleY(POSY() * 1.0f);
    addChild(question_panel, 1);

    question_button = Sprite::create("question.png");
    question_button->setPosition(DesignPoint(710, 150));
    SetUniformScale(question_button, 1.0f);
    addChild(question_button, 10);

    // Toys 1, 2 and 4 lie under the furniture.
    for (int i = 1; i <= kToys; ++i) {
        toy[i] = Sprite::create(numbered("p2_Toy-%d.png", i));
        toy[i]->setPosition(ToyPoint(i));
        SetUniformScale(toy[i], 1.0f);
        addChild(toy[i], (i == 1 || i == 2 || i == 4) ? 0 : 1);
    }
    for (int i = 1; i <= kToys; ++i) {
        panel_toy[i] = Sprite::create(numbered("p2_panal_Toy-%d.png", i));
        panel_toy[i]->setScale(0.0f);
        addChild(panel_toy[i], 5);
    }
    for (int k = 1; k <= kTargets; ++k) {
        tick[k] = Sprite::create("p2_Tick.png");
        // Scale 0 is more than hiding: tickShown reads it as "not found yet".
        tick[k]->setScale(0.0f);
        addChild(tick[k], 10);
    }
}

// Draws by rejection: a number that is already taken leaves `drawn` unchanged and the loop tries
// again. After 7 and 12, another 7 is dropped and the third slot waits for a new number. It can
// finish because there are more toys than slots.
void P2_Hidden_Obj::drawTargets() {
    int* slots[kTargets] = {&a1, &a2, &a3, &a4, &a5};
    int drawn = 0;
    while (drawn < kTargets) {
        // Remainder 0 becomes toy 1 and 29 becomes toy 30, so the unused entry 0 is never drawn.
        const int candidate = static_cast<int>(random32() % kToys) + 1;
        bool taken = false;
        // Compares with the slots filled in this draw only; numbers left from an earlier visit in
        // the later slots do not count.
        for (int j = 0; j < drawn; ++j) taken = taken || *slots[j] == candidate;
        if (!taken) *slots[drawn++] = candidate;
    }
}

void P2_Hidden_Obj::Start_Sound() {
    speak("there  are fw hidden objects can you find out those .mp3");
}

// Ends the touch lock that questionTapped sets.
void P2_Hidden_Obj::touchEnable() { setTouchEnabled(true); }

int P2_Hidden_Obj::targetSlotOf(int toyNumber) const {
    for (int k = 1; k <= kTargets; ++k)
        if (target(k) == toyNumber) return k;
    return 0;
}

bool P2_Hidden_Obj::tickShown(int k) const { return tick[k]->getScaleX() != 0.0f; }

void P2_Hidden_Obj::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    m_touchPoint = convertTouchToNodeSpace(touches.front());
    const Vec2 p = m_touchPoint;

    if (question_button->boundingBox().containsPoint(p)) questionTapped();

    // Worked out before the loop because toys overlap and the loop goes by number. If unwanted toy
    // 3 and wanted toy 8 are both under the finger, 3 is met first and must not count as a
    // mistake.
    bool onWantedToy = false;
    for (int k = 1; k <= kTargets; ++k) onWantedToy = onWantedToy || toy[target(k)]->boundingBox().containsPoint(p);

    for (int i = 1; i <= kToys; ++i) {
        if (!toy[i]->boundingBox().containsPoint(p)) continue;
        if (const int k = targetSlotOf(i)) {
            toyFound(i, k);
            // One tap fills at most one slot: the wanted toy with the lowest number wins.
            return;
        }
        // Each other toy under the finger counts on its own.
        if (!onWantedToy) wrongTap();
    }
}

void P2_Hidden_Obj::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (!touches.empty()) m_touchPoint = convertTouchToNodeSpace(touches.front());
}

void P2_Hidden_Obj::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (!touches.empty()) m_touchPoint = convertTouchToNodeSpace(touches.front());
}

void P2_Hidden_Obj::questionTapped() {
    // The 0.8 s lock outlasts the 0.5 s pop, so a second hint cannot start on top of the first.
    setTouchEnabled(false);
    scheduleOnce("touchEnable", 0.8f, [this](float) { touchEnable(); });
    AudioEngine::instance().playEffect("Other button.mp3");
    question_button->runAction(pop(1.2f));
    for (int k = 1; k <= kTargets; ++k) {
        // The hint goes to the lowest slot without a tick; with all five ticked only the button
        // itself pops.
        if (tickShown(k)) continue;
        toy[target(k)]->runAction(pop(1.2f));
        return;
    }
}

void P2_Hidden_Obj::toyFound(int i, int k) {
    // The praise cuts the toy's squeak off at once.
    AudioEngine::instance().playEffect("toy touch.mp3");
    speak(kPraise[random32() % 5]);

    toy[i]->setZOrder(100);
    if (particle_setup) particle_setup->ResetParticle(false, toy[i]->getPosition(), 0.0f);
    const float u = UniformScale();
    // The steps add up to 3 s. For the last toy the scene changes after 2 s, while it is still
    // sliding.
    toy[i]->runAction(Sequence::create({
        ScaleTo::create(0.3f, u * 1.2f),
        ScaleTo::create(0.2f, u * 1.0f),
        EaseBackInOut::create(MoveBy::create(2.0f, DesignPoint(1000, 0))),
        ScaleTo::create(0.5f, 0.0f),
    }));
    tick[k]->runAction(pop(1.3f));

    // Slot k is left out of the check because its pop has only just been started and its scale can
    // still read 0.
    for (int other = 1; other <= kTargets; ++other)
        if (other != k && !tickShown(other)) return;
    // The room is finished now: the raise is stored at once, so leaving during the 2 s of
    // celebration (back key, the panel's menu button) keeps it.
    EarnProgress(kHiddenObjects);
    scheduleOnce("full_particale", 2.0f, [this](float) { full_particale(); });
    if (setting_panal) setting_panal->Open_Setting_Penal();
}

void P2_Hidden_Obj::wrongTap() {
    AudioEngine::instance().playEffect("wrong touch.mp3");
    // Counted before the test and starting from 1, so the first wrong tap gives 2 and stays quiet,
    // the second gives 3 and scolds, and the next scoldings come at the fifth and eighth. The
    // scolding also cuts the buzz short, as speak stops all effects.
    ++var1;
    if (var1 % 3 != 0) return;
    speak(kScolding[random32() % 3]);
}

void P2_Hidden_Obj::full_particale() {
    // No further tap may reach the toys once the change of scene is under way.
    setTouchEnabled(false);
    question_button->setScale(0.0f);
    Director::getInstance()->replaceScene(Level_screen::scene());
}

void P2_Hidden_Obj::keyBackClicked() {
    // Stops a voice from talking on into the level screen.
    AudioEngine::instance().stopAllEffects();
    Director::getInstance()->replaceScene(Level_screen::scene());
}
