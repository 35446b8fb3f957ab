#include "Phase6_sleep_view.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "BabyReactions.h"
#include "Character.h"
#include "GlobalState.h"
#include "HintAnimation.h"
#include "Level_screen.h"
#include "MenuTouchDown.h"
#include "ParticleSetup.h"
#include "SceneKit.h"
#include "SettingPanal.h"
#include "actions/Actions.h"
#include "audio/AudioEngine.h"
#include "base/Format.h"
#include "base/Log.h"
#include "demoClass.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/MenuItem.h"
#include "ui/ScrollView.h"

using namespace eng;

namespace {

// Where sprites not in use wait, far off the screen (their boxes are still tested there).
constexpr Vec2 kParked{10000, 151565};

// The soother sits in the baby's mouth here; the ring marks the mouth a little to the right.
constexpr Vec2 kSootherPoint{418, 377};
constexpr Vec2 kMouthRing{428, 377};

// The strip: ten items in a touch-down menu inside a scroll view along the bottom.
constexpr Vec2 kStripCorner{40, 120};
constexpr float kStripOffsetY = -440;
constexpr float kStripWidth = 688;
constexpr float kStripHeight = 260;
constexpr float kStripMargin = 20;
constexpr float kItemSpacing = 50;
constexpr Vec2 kMenuStart{-1650, 569};
constexpr Vec2 kMenuOpen{650, 569};

// The babies stand at the same place; the skeleton is halved inside the Character so the
// mouth meets the soother point (the Character itself would scale about its own corner).
constexpr Vec2 kBabyPoint{30, 150};
constexpr float kSkeletonScale = 0.5f;

constexpr Vec2 kSwitchPoint{208, 733};
constexpr Vec2 kSwitchDown{208, 713};
constexpr Vec2 kBedPoint{384, 512};
constexpr Vec2 kBedRocked{394, 512};
constexpr Vec2 kSheetPoint{380, 400};
constexpr Vec2 kSheetRocked{390, 400};

// A finger has to travel this far before a drag counts.
constexpr float kDragThreshold = 30;
// Rocking: the finger moves this far sideways from where it landed on the cradle.
constexpr float kRockDistance = 100;
// Toys are picked up and carried only above these heights (the strip lies below).
constexpr float kToyPickHeight = 350;
constexpr float kToyCarryHeight = 300;

// An opacity just below full marks the bed and the sheet while an item is offered.
constexpr uint8_t kOffered = 250;

constexpr int kSwingTag = 6001;

std::string itemImage(int tag) { return eng::numbered("P6_obj-%d.png", tag); }

/// One swing of a hanging toy: 5 degrees, 355 degrees, upright, a second each.
FiniteTimeAction* swing() {
    return Sequence::create({RotateTo::create(1.0f, 5.0f), RotateTo::create(1.0f, 355.0f), RotateTo::create(1.0f, 0.0f)});
}

/// The sheet shown frame by frame, a tenth of a second each.
Animate* sheetFrames(std::vector<std::string> frames) { return Animate::create(frames, 0.1f); }

/// Three back-and-forth moves between `away` and `home`, half a second each.
FiniteTimeAction* rockBetween(Vec2 away, Vec2 home) {
    std::vector<FiniteTimeAction*> moves;
    for (int i = 0; i < 3; ++i) {
        moves.push_back(MoveTo::create(0.5f, DesignPoint(away.x, away.y)));
        moves.push_back(MoveTo::create(0.5f, DesignPoint(home.x, home.y)));
    }
    return Sequence::create(moves);
}

}  // namespace

Scene* Phase6_sleep_view::scene() { return eng::sceneWith<Phase6_sleep_view>(); }

Phase6_sleep_view* Phase6_sleep_view::create() { return eng::createInitialised<Phase6_sleep_view>(); }

bool Phase6_sleep_view::isToyItem(int tag) {
    for (int toy : kToyItems)
        if (toy == tag) return true;
    return false;
}

bool Phase6_sleep_view::init() {
    if (!Layer::init()) return false;

    demoClass::ZELPromotion_ShowHomeScreenPopup(false);
    setKeypadEnabled(true);
    check_phase6_touch = 1;
    check_last_phase = 6;

    buildRoom();
    buildBabies();
    buildHangingToys();
    buildStrip();
    buildToys();

    Speak("the baby seems slepy .mp3");
    scheduleOnce("CryBaby", 2.0f, [this](float) { CryBaby(); });
    return true;
}

void Phase6_sleep_view::onEnter() {
    Layer::onEnter();
    entered = true;
}

void Phase6_sleep_view::onExit() {
    Layer::onExit();
    looping_sounds.stopAll();
    // Babies built after the sleep (main screen, feeding, bath, care) take the idle start.
    check_last_phase = 0;
}

Phase6_sleep_view::~Phase6_sleep_view() {
    // A sleep built and dropped before it ever ran (another scene asked for in the same
    // frame) still gives the crying start back.
    if (!entered) check_last_phase = 0;
}

// --- building --------------------------------------------------------------------------

void Phase6_sleep_view::buildRoom() {
    background = Sprite::create("P6_bg.png");
    background->setPosition(DesignPoint(384, 512));
    SetStretchedScale(background, 1.0f);
    addChild(background, 0);

    setting_panal = SettingPanal::create();
    if (setting_panal) addChild(setting_panal, 1000);

    bed = Sprite::create("P6_bed.png");
    bed->setPosition(DesignPoint(kBedPoint.x, kBedPoint.y));
    addChild(bed, 1);

    mouth_soother = Sprite::create(itemImage(1));
    mouth_soother->setPosition(DesignPoint(kSootherPoint.x, kSootherPoint.y));
    SetUniformScale(mouth_soother, 1.3f);
    mouth_soother->setOpacity(0);
    addChild(mouth_soother, 50);

    hint = HintAnimation::create();
    if (hint) addChild(hint, 50);
    particle = ParticleSetup::create();
    if (particle) addChild(particle, 5000);
}

void Phase6_sleep_view::buildBabies() {
    calm_baby = AddBaby(this, kBabyPoint, 3, kSkeletonScale);
    calm_baby->setVisible(false);
    calm_baby->unschedule(Character::kCryTimer);
    crying_baby = AddBaby(this, kBabyPoint, 3, kSkeletonScale);

    curtain = Sprite::create("P6_curtain.png");
    curtain->setPosition(DesignPoint(385, 520));
    addChild(curtain, 2);

    bed_sheet = Sprite::create("P6_ani-01.png");
    bed_sheet->setPosition(DesignPoint(kSheetPoint.x, kSheetPoint.y));
    bed_sheet->setTag(1);
    addChild(bed_sheet, 2);

    light_switch = Sprite::create("P6_switch.png");
    light_switch->setAnchorPoint({0.02f, 0.05f});
    light_switch->setPosition(DesignPoint(kSwitchPoint.x, kSwitchPoint.y));
    addChild(light_switch, 6);
}

void Phase6_sleep_view::buildHangingToys() {
    hanging_toy[1] = Sprite::create("P6_obj01.png");
    hanging_toy[1]->setPosition(DesignPoint(108, 1002));
    addChild(hanging_toy[1], 2);
    hanging_toy[1]->runAction(RepeatForever::create(Sequence::create({swing(), DelayTime::create(2.0f)})));

    hanging_toy[2] = Sprite::create("P6_obj02.png");
    hanging_toy[2]->setPosition(DesignPoint(650, 1002));
    addChild(hanging_toy[2], 2);
    hanging_toy[2]->runAction(RepeatForever::create(Sequence::create({DelayTime::create(2.0f), swing()})));
}

void Phase6_sleep_view::buildStrip() {
    bottom_strip = Sprite::create("P5_Bottom_Panal.png");
    bottom_strip->setPosition(DesignPoint(398, 246));
    addChild(bottom_strip, 2);

    auto action = [this](MenuItem* item) { Touch_MainButtons(item); };
    std::vector<MenuItem*> items;
    for (int t = 1; t <= kStripItems; ++t) {
        MenuItemImage* item = MenuItemImage::create(itemImage(t), action);
        item->setTag(t);
        SetStretchedScale(item, 1.0f);
        strip_item[t] = item;
        items.push_back(item);
    }
    item_menu = MenuTouchDown::createWithArray(items);
    item_menu->alignItemsHorizontally(kItemSpacing);
    item_menu->setPosition(DesignPoint(kMenuStart.x, kMenuStart.y));
    item_menu->runAction(Sequence::create(
        {DelayTime::create(2.5f), MoveTo::create(2.5f, DesignPoint(kMenuOpen.x, kMenuOpen.y))}));

    // The content reaches a little past the last item once the row has arrived, so the
    // strip scrolls every item into the window.
    float rowWidth = -kItemSpacing;
    for (MenuItem* item : items) rowWidth += item->getContentSize().width * item->getScaleX() + kItemSpacing;
    item_strip = ScrollView::create(Size(kStripWidth * POSX(), kStripHeight * POSY()));
    item_strip->setContentSize(Size(kMenuOpen.x * POSX() + rowWidth / 2 + kStripMargin * POSX(), kStripHeight * POSY()));
    // The first item reaches a little left of the strip's corner; clipping would cut it.
    item_strip->setClippingToBounds(false);
    item_strip->setPosition(DesignPoint(kStripCorner.x, kStripCorner.y));
    item_strip->addChild(item_menu);
    item_strip->setContentOffset(Vec2(0, kStripOffsetY * POSY()));
    addChild(item_strip, 2);

    light_off = Sprite::create("P6_light-off.png");
    light_off->setPosition(DesignPoint(384, 512));
    SetStretchedScale(light_off, 1.0f);
    light_off->setOpacity(0);
    addChild(light_off, 101);
}

void Phase6_sleep_view::buildToys() {
    for (int t : kToyItems) {
        toy_sprite[t] = Sprite::create(itemImage(t));
        toy_sprite[t]->setPosition(kParked);
        SetUniformScale(toy_sprite[t], 1.5f);
        addChild(toy_sprite[t], t == 1 ? 52 : 50);
    }
}

// --- opening voices ----------------------------------------------------------------------

void Phase6_sleep_view::CryBaby() {
    Speak("aww little baby is crying .mp3");
    scheduleOnce("sootherhint", 2.5f, [this](float) { sootherhint(); });
}

void Phase6_sleep_view::sootherhint() {
    Speak("a soother for the baby .mp3");
    scheduleOnce("crysound", 1.0f, [this](float) { crysound(); });
}

void Phase6_sleep_view::crysound() {
    looping_sounds.play("kid cry.mp3");
    setTouchEnabled(true);
}

void Phase6_sleep_view::touchEnable() { setTouchEnabled(true); }

void Phase6_sleep_view::disableTouchFor(float seconds) {
    setTouchEnabled(false);
    scheduleOnce("touchEnable", seconds, [this](float) { touchEnable(); });
}

// --- the strip -----------------------------------------------------------------------------

void Phase6_sleep_view::Touch_MainButtons(MenuItem* item) {
    if (!item) return;
    const int t = item->getTag();
    bed_sheet->setOpacity(kOffered);
    bed->setOpacity(kOffered);
    log("Tag=%d", t);
    selected_item = t;
    pick_active = true;
    AudioEngine::instance().playEffect("put tap button.mp3");

    if (isToyItem(t)) {
        toy_sprite[t]->setPosition(kParked);
    } else if (isSootherItem(t)) {
        soother_sprite = Sprite::create(itemImage(t));
        soother_sprite->setPosition(kParked);
        addChild(soother_sprite, t == 2 ? 52 : 50);
        if (hint) hint->RoundHint(DesignPoint(kMouthRing.x, kMouthRing.y), 0.0f);
    }
}

// --- touches -------------------------------------------------------------------------------

void Phase6_sleep_view::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    const Vec2 p = convertTouchToNodeSpace(touches.front());
    touch_point = p;
    touch_began_point = p;
    previous_touch_point = p;
    touch_on_switch = light_switch->boundingBox().containsPoint(p);
    touch_on_bed = bed->boundingBox().containsPoint(p);
    touch_on_soother = mouth_soother->boundingBox().containsPoint(bed->convertToNodeSpace(p));

    if (isSootherItem(selected_item) && hint) hint->RoundHint(DesignPoint(kMouthRing.x, kMouthRing.y), 0.0f);

    for (int k = 1; k <= 2; ++k)
        if (hanging_toy[k]->boundingBox().containsPoint(p) && !hanging_toy_busy[k]) tapHangingToy(k);

    if (p.y > kToyPickHeight * POSY()) {
        for (int t : kToyItems) {
            if (!toy_sprite[t]->boundingBox().containsPoint(p)) continue;
            dragged_toy = t;
            break;
        }
    }

    if (bed_sheet->boundingBox().containsPoint(p) && !touch_on_soother && selected_item == 0 && dragged_toy == 0)
        tapSheet();
}

void Phase6_sleep_view::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    const Vec2 p = convertTouchToNodeSpace(touches.front());
    const Vec2 q = convertToNodeSpace(touches.front()->previousLocation());
    followTouch(p);

    if (dragged_toy == 0 && touch_on_bed && std::abs(p.x - touch_began_point.x) > kRockDistance * POSX() &&
        bed->getOpacity() == 255)
        rockCradle();
    if (touch_on_soother && p.distance(q) > kDragThreshold) pullSootherOut();
    if (touch_on_switch) flipSwitch();
    if (isSootherItem(selected_item) && touch_began_point.distance(q) > kDragThreshold) dragSoother(p);
    dragToy(p);
}

void Phase6_sleep_view::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    const Vec2 p = convertTouchToNodeSpace(touches.front());
    followTouch(p);

    dragged_toy = 0;
    if (hint) hint->HideRoundHint();
    if (touch_on_soother && crying_baby->isVisible()) {
        mouth_soother->setOpacity(0);
        mouth_soother->setPosition(DesignPoint(kSootherPoint.x, kSootherPoint.y));
    }
    if (isSootherItem(selected_item)) releaseSoother();
    touch_on_switch = false;
    if (isToyItem(selected_item)) releaseToy(p);
}

void Phase6_sleep_view::followTouch(Vec2 p) {
    // A finger lifts where its last move ended (and a move can repeat the last point), so
    // the way it was going is read from the last point it left, not from its previous event.
    if (p == touch_point) return;
    previous_touch_point = touch_point;
    touch_point = p;
}

// --- the tasks -----------------------------------------------------------------------------

void Phase6_sleep_view::tapHangingToy(int k) {
    hanging_toy_busy[k] = true;
    taskDone(k == 1 ? kHangingToy1 : kHangingToy2);
    AudioEngine::instance().playEffect("tap button.mp3");
    scheduleOnce("toymove", 0.2f, [this](float) { toymove(); });
}

void Phase6_sleep_view::toymove() {
    for (int k = 1; k <= 2; ++k) {
        if (!hanging_toy_busy[k]) continue;
        AudioEngine::instance().playEffect("wind chimes tap.mp3");
        // A toy still swinging from an earlier tap swings again from where it is; the busy
        // flag clears when the new swing ends.
        hanging_toy[k]->stopActionByTag(kSwingTag);
        Action* tapped = hanging_toy[k]->runAction(
            Sequence::create({swing(), CallFunc::create([this, k] { changeToyvalue(k); })}));
        tapped->setTag(kSwingTag);
    }
}

void Phase6_sleep_view::changeToyvalue(int k) {
    if (k >= 1 && k <= 2) hanging_toy_busy[k] = false;
}

void Phase6_sleep_view::tapSheet() {
    // NOTE: the sheet's actions go on: a rocking sheet keeps rocking back to its place.
    disableTouchFor(1.0f);
    if (sheet_up) {
        AudioEngine::instance().playEffect("bed-sheet put.mp3");
        sheet_up = false;
        bed_sheet->runAction(sheetFrames({"P6_ani-03.png", "P6_ani-02.png", "P6_ani-01.png"}));
        return;
    }
    taskDone(kSheetPulled);
    AudioEngine::instance().playEffect("bed-sheet pull.mp3");
    AudioEngine::instance().playEffect("now rock the cradle .mp3");
    if (hint) {
        hint->TwoWayHintAnimation(1, 193 * POSX(), 428 * POSY(), 623 * POSX(), 428 * POSY(), 2, 1);
        hint->scheduleOnce("HideHint", 5.0f, [h = hint](float) { h->HideHint(); });
    }
    bed_sheet->runAction(sheetFrames({"P6_ani-01.png", "P6_ani-02.png", "P6_ani-03.png"}));
    sheet_up = true;
}

void Phase6_sleep_view::rockCradle() {
    disableTouchFor(1.0f);
    scheduleOnce("cridlesound", 1.5f, [this](float) { cridlesound(); });
    touch_on_bed = false;
    taskDone(kCradleRocked);
}

void Phase6_sleep_view::cridlesound() {
    bed->stopAllActions();
    bed_sheet->stopAllActions();
    bed->runAction(rockBetween(kBedRocked, kBedPoint));
    bed_sheet->runAction(rockBetween(kSheetRocked, kSheetPoint));
    AudioEngine::instance().playEffect("cradle swing sound.mp3");
}

void Phase6_sleep_view::pullSootherOut() {
    mouth_soother->setPosition(kParked);
    calm_baby->setVisible(false);
    crying_baby->setVisible(true);
    AudioEngine& audio = AudioEngine::instance();
    audio.stopAllEffects();
    looping_sounds.play("kid cry.mp3");
}

void Phase6_sleep_view::flipSwitch() {
    AudioEngine::instance().playEffect("light off.mp3");
    setTouchEnabled(false);
    light_switch->runAction(Sequence::create({MoveTo::create(0.5f, DesignPoint(kSwitchDown.x, kSwitchDown.y)),
                                              MoveTo::create(0.5f, DesignPoint(kSwitchPoint.x, kSwitchPoint.y))}));
    scheduleOnce("lightChange", 1.0f, [this](float) { lightChange(); });
    if (!light_flag) taskDone(kLightOff);
}

void Phase6_sleep_view::lightChange() {
    touch_on_switch = false;
    if (light_flag) {
        light_flag = false;
        setTouchEnabled(true);
        light_off->setOpacity(0);
        calm_baby->HappyExpression();
        if (task[kSootherGiven] == 0) {
            AudioEngine& audio = AudioEngine::instance();
            audio.stopAllEffects();
            looping_sounds.play("kid cry.mp3");
        }
        return;
    }
    light_flag = true;
    setTouchEnabled(true);
    light_off->setOpacity(255);
    calm_baby->SleepExpression();
}

void Phase6_sleep_view::dragSoother(Vec2 p) {
    if (hint) hint->RoundHint(DesignPoint(kSootherPoint.x, kSootherPoint.y), 0.0f);
    if (soother_sprite) soother_sprite->setPosition(p);
    const Vec2 inBed = bed->convertToNodeSpace(p);
    const Rect finger(inBed.x, inBed.y, 50 * POSX(), 50 * POSY());
    if (!finger.intersectsRect(mouth_soother->boundingBox())) return;
    if (!pick_active || bed_sheet->getOpacity() != kOffered || bed->getOpacity() != kOffered) return;
    sootherInMouth();
}

void Phase6_sleep_view::sootherInMouth() {
    calm_baby->setVisible(true);
    crying_baby->setVisible(false);
    bed->setOpacity(255);
    if (light_off->getOpacity() == 255) calm_baby->SleepExpression();
    else calm_baby->ReScheduleExpression();

    AudioEngine::instance().stopAllEffects();
    if (soother_sprite) mouth_soother->setTexture(soother_sprite->getTexture());
    mouth_soother->setOpacity(255);
    mouth_soother->setPosition(DesignPoint(kSootherPoint.x, kSootherPoint.y));
    if (selected_item == 7) {
        mouth_soother->setScaleX(UniformScale() * 1.5f);
    } else if (selected_item == 3) {
        SetUniformScale(mouth_soother, 1.5f);
    } else {
        SetUniformScale(mouth_soother, 1.3f);
    }

    const Vec2 ring = DesignPoint(kMouthRing.x, kMouthRing.y);
    if (!first_burst_done && particle) particle->ResetParticle(false, ring, 0.0f);
    first_burst_done = true;

    if (hint) hint->HideRoundHint();
    if (soother_sprite) soother_sprite->setPosition(kParked);
    // The flag is set before the check, so a sleep whose last task is the soother completes.
    if (task[kSootherGiven] == 0) {
        if (particle) particle->ResetParticle(false, ring, 0.0f);
        task[kSootherGiven] = 1;
    }
    checkCompletion();
    selected_item = 0;
}

void Phase6_sleep_view::dragToy(Vec2 p) {
    if (isToyItem(selected_item) && toy_sprite[selected_item]->getOpacity() == 255 && p.y > kToyCarryHeight * POSY()) {
        toy_sprite[selected_item]->setPosition(p);
        strip_item[selected_item]->setEnabled(false);
    }
    if (p.y <= kToyPickHeight * POSY()) return;
    for (int t : kToyItems) toy_sprite[t]->setZOrder(10);
    if (dragged_toy != 0) {
        toy_sprite[dragged_toy]->setPosition(p);
        toy_sprite[dragged_toy]->setZOrder(100);
    }
}

void Phase6_sleep_view::releaseSoother() {
    if (soother_sprite) {
        soother_sprite->setVisible(false);
        soother_sprite->setPosition(kParked);
    }
    pick_active = false;
    bed_sheet->setOpacity(255);
    bed->setOpacity(255);
    light_flag = false;
    selected_item = 0;
    if (first_soother == 1) {
        // The prompts during play go over the crying and the sheet's rustle, not instead of them.
        AudioEngine::instance().playEffect("give him some toys .mp3");
        first_soother = 2;
    }
}

void Phase6_sleep_view::releaseToy(Vec2 p) {
    const int t = selected_item;
    const bool counts = p.y > previous_touch_point.y && p.distance(touch_began_point) > kDragThreshold;
    if (counts) {
        taskDone(kToyGiven);
    } else {
        // A toy let go without the upward throw goes back to the strip, to be given again.
        toy_sprite[t]->setPosition(kParked);
        strip_item[t]->setEnabled(true);
    }
    pick_active = false;
    light_flag = false;
    toy_sprite[t]->setOpacity(255);
    bed_sheet->setOpacity(255);
    bed->setOpacity(255);
    selected_item = 0;
}

// --- completion ----------------------------------------------------------------------------

void Phase6_sleep_view::taskDone(Task t) {
    if (task[t] == 0) task[t] = 1;
    checkCompletion();
}

void Phase6_sleep_view::checkCompletion() {
    for (int flag : task)
        if (flag != 1) return;
    for (int& flag : task) flag = 2;
    if (setting_panal) setting_panal->Open_Setting_Penal();
}

void Phase6_sleep_view::keyBackClicked() {
    AudioEngine::instance().stopAllEffects();
    Director::getInstance()->replaceScene(Level_screen::scene());
}
