/*
 * Leads the player through four care steps on a sick baby: wipe the nose, cream the sores, brush
 * the teeth, change the diaper. care_tool names the tool that a drag moves, while the opacity of a
 * tool sprite says whether it can be picked up. Finishing one step unlocks the next: show_noseDirt
 * frees the ointment, releaseOintment the brush and releaseBrush the diaper strip. The touch
 * handlers keep the finger both in layer and in skeleton coordinates, because the sores and the
 * diaper are children of the skeleton and are hit-tested there. Each step records its result in a
 * flag, and completion gives the reward once all four are set.
 */
#include "P5_CleanUp_view.h"

#include <cstdio>
#include <string>

#include "BabyReactions.h"
#include "Character.h"
#include "Activities.h"
#include "GlobalState.h"
#include "HintAnimation.h"
#include "Level_screen.h"
#include "MenuTouchDown.h"
#include "ParticleSetup.h"
#include "Progress.h"
#include "SceneKit.h"
#include "SettingPanal.h"
#include "TouchCounter.h"
#include "actions/Actions.h"
#include "audio/AudioEngine.h"
#include "demoClass.h"
#include "base/Format.h"
#include "particles/ParticleSystem.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/MenuItem.h"
#include "ui/ScrollView.h"

using eng::Rect;
using eng::Size;
using eng::Sprite;
using eng::Vec2;

namespace {

// Where the pimples (1-4) and the cuts (5, 6) are on the baby, in skeleton units.
const Vec2 kTreatmentPoints[P5_CleanUp_view::kTreatments + 1] = {
    {0, 0}, {28, 716}, {173, 466}, {-118, 430}, {-47, 237}, {110, 292}, {-166, 305},
};
constexpr Vec2 kNosePoint{10, 490};
constexpr Vec2 kMouthPoint{10, 453};
constexpr Vec2 kDiaperPoint{3, 139};

// Layer positions in design units, unlike the skeleton units above. The release methods send the
// tools back to these same points.
constexpr Vec2 kOintmentHome{89, 579};
constexpr Vec2 kBrushHome{100, 457};
constexpr Vec2 kTissueBoxPoint{91, 709};

// Opacity is the tools' state: usable, in hand, greyed out.
constexpr uint8_t kUsable = 255;
// One step below kUsable: the eye sees no difference, but the exact comparisons in takeTools,
// applyCreams and releaseOintment do. Fading a tool would therefore change its state.
constexpr uint8_t kInHand = 254;
constexpr uint8_t kGreyed = 150;
// Marks the strip item just put on; the next move that does not carry it, or the end of the touch,
// sets it back to kUsable.
constexpr uint8_t kUsedThisDrag = 250;

// The baby's body, where a tap counts as a poke (design units, bounds excluded).
constexpr float kBodyLeft = 200, kBodyRight = 570, kBodyBottom = 260, kBodyTop = 800;

// A tool is held 50 units above the finger so the finger does not hide it.
constexpr float kHoldAbove = 50;
// A diaper leaves the strip only once the finger has gone up by more than this.
constexpr float kDiaperDragThreshold = 30;

// Sprites not in use wait far off-screen.
constexpr Vec2 kParked{10000, 151565};
constexpr Vec2 kTissueParked{10000, 10000};

// The length 7 is passed by hand to SpeakRandom in putDiaperOn and has to follow this list.
constexpr const char* kDiaperPraise[7] = {"awesome .mp3",     "beautiful .mp3", "nice color .mp3", "nice choice .mp3",
                                          "it's lovely .mp3", "wow .mp3",       "very good .mp3"};

// The middle of the window, where the rewards burst.
Vec2 windowCentre() {
    // Real window units, so offsets added to the result must be scaled with POSX() or POSY() by
    // the caller.
    const Size win = eng::Director::getInstance()->getWinSize();
    return {win.width / 2, win.height / 2};
}

using eng::numbered;

/// A tool that comes into play grows, shakes and settles.
eng::FiniteTimeAction* wiggle() {
    // The doubling is relative, but the last step is an absolute scale, so the tool ends at its
    // normal size however often this runs. It takes 0.6 s in all.
    return eng::Sequence::create({
        eng::ScaleBy::create(0.1f, 2.0f),
        eng::RotateTo::create(0.1f, 5.0f),
        eng::RotateTo::create(0.1f, 0.0f),
        eng::RotateTo::create(0.1f, 5.0f),
        eng::RotateTo::create(0.1f, 0.0f),
        eng::ScaleTo::create(0.1f, UniformScale()),
    });
}

}  // namespace

eng::Scene* P5_CleanUp_view::scene() { return eng::sceneWith<P5_CleanUp_view>(); }

P5_CleanUp_view* P5_CleanUp_view::create() { return eng::createInitialised<P5_CleanUp_view>(); }

bool P5_CleanUp_view::init() {
    if (!Layer::init()) return false;

    demoClass::ZELPromotion_ShowHomeScreenPopup(false);
    sound_brush = false;
    // The panel, hint and particles are created before the build methods because buildRoom adds
    // setting_panel to the layer.
    setting_panel = SettingPanal::create();
    hint = HintAnimation::create();
    particle = ParticleSetup::create();
    setKeypadEnabled(true);
    SadExpreessCall = false;
    addChild(hint, 10);
    addChild(particle, 10);
    // buildBaby places the sores and creams from this array, so it must be filled first.
    for (int k = 1; k <= kTreatments; ++k) treatment_point[k] = kTreatmentPoints[k];
    setTouchEnabled(true);

    buildRoom();
    buildDiaperStrip();
    buildBaby();

    // The sprites are built hidden and revealed by timers: the dirty diaper at 0.5 s, the nose
    // dirt with the opening voice at 1 s, the pimples and cuts at 1.5 s.
    scheduleOnce("showDelay", 1.0f, [this](float) { showDelay(); });
    // Points from the tissue box towards the baby; takeTools hides it when the box is first used.
    hint->OneWayHintAnimation(2.0f, kTissueBoxPoint.x * POSX(), kTissueBoxPoint.y * POSY(), 395 * POSX(), 600 * POSY(),
                              200, 1);
    scheduleOnce("showpimple", 1.5f, [this](float) { showpimple(); });
    scheduleOnce("dirtydiper", 0.5f, [this](float) { dirtydiper(); });
    // The strip stays locked until releaseBrush opens it, so the diaper comes last.
    diaper_menu->setTouchEnabled(false);
    diaper_menu->setOpacity(kGreyed);
    diaper_strip->setTouchEnabled(false);
    restartSadness();
    return true;
}

// --- building ------------------------------------------------------------------------------

void P5_CleanUp_view::buildRoom() {
    background = AddSpriteAt(this, "P5_Background.png", DesignPoint(384, 512), 0);
    SetStretchedScale(background, 1.0f);
    addChild(setting_panel, 1000);
    struct Prop {
        const char* image;
        Vec2 at;
        int z;
    };
    const Prop props[] = {{"P5_Doll.png", {614, 864}, 1},
                          {"P5_Crocodial.png", {577, 337}, 1},
                          {"P5_Ball.png", {184, 308}, 1},
                          {"P5_Panal.png", {95, 592}, 1}};
    for (const Prop& prop : props) SetUniformScale(AddSpriteAt(this, prop.image, DesignPoint(prop.at.x, prop.at.y), prop.z), 1.0f);

    tissue_box = AddSpriteAt(this, "P5_Tissue.png", DesignPoint(kTissueBoxPoint.x, kTissueBoxPoint.y), 2);
    SetUniformScale(tissue_box, 1.0f);
    ointment = AddSpriteAt(this, "P5_Paste-1.png", DesignPoint(kOintmentHome.x, kOintmentHome.y), 2);
    SetUniformScale(ointment, 1.0f);
    // Ointment and brush start greyed and the tissue box does not, which makes wiping the nose the
    // first step that can be taken.
    ointment->setOpacity(kGreyed);
    brush = AddSpriteAt(this, "P5_Brush.png", DesignPoint(kBrushHome.x, kBrushHome.y), 2);
    SetUniformScale(brush, 1.0f);
    brush->setOpacity(kGreyed);

    bottom_panel = AddSpriteAt(this, "P5_Bottom_Panal.png", DesignPoint(392, 182), 1);
    bottom_panel->setScaleX(0.8f * POSX());
    bottom_panel->setScaleY(POSY());
}

void P5_CleanUp_view::buildDiaperStrip() {
    std::vector<eng::MenuItem*> items;
    for (int i = 1; i <= kDiapers; ++i) {
        const std::string image = numbered("P5_Niker-%d.png", i);
        eng::MenuItemImage* item =
            eng::MenuItemImage::create(image, image, [this](eng::MenuItem* tapped) { Touch_MainButtons(tapped); });
        SetStretchedScale(item, 1.0f);
        // The tag is the image number and the array index at once; Touch_MainButtons finds the
        // tapped diaper by it.
        item->setTag(i);
        diaper_item[i] = item;
        items.push_back(item);
    }
    diaper_menu = MenuTouchDown::createWithArray(items);
    // Sizes are taken from the first item, so the strip needs at least one diaper and assumes they
    // are all alike.
    const Size first = items.front()->getContentSize();
    const float w = first.width * items.front()->getScaleX();
    const float h = first.height * items.front()->getScaleY();
    const Size menuSize((w + 120) * 2, 1.5f * h);
    diaper_menu->setContentSize(menuSize);
    diaper_menu->alignItemsHorizontally(50 * POSX());
    // Starts far to the left, waits 2 s and slides in for 2 s, all while its touches are switched
    // off.
    diaper_menu->setPosition(DesignPoint(-1950, 505));
    diaper_menu->runAction(eng::Sequence::create(
        {eng::DelayTime::create(2.0f), eng::MoveTo::create(2.0f, DesignPoint(1050, 505))}));

    diaper_strip = eng::ScrollView::create(Size(520 * POSX(), menuSize.height));
    diaper_strip->addChild(diaper_menu, 4);
    diaper_strip->setContentOffset(Vec2(0, -440 * POSY()), false);
    diaper_strip->setPosition(DesignPoint(120, 120));
    // Wide enough to scroll past the whole row: with w = 100 the menu width is (100 + 120) * 2 =
    // 440, and the content becomes 440 + 70 + 890 = 1400.
    diaper_strip->setContentSize(Size(menuSize.width + 70 + 8.9f * w, menuSize.height));
    addChild(diaper_strip, 3);
}

void P5_CleanUp_view::buildBaby() {
    baby = AddBaby(this, {-8, 362}, 3, 0.6f);
    baby->DressUp();
    eng::SkeletonAnimation* skeleton = baby->baby_skeleton;

    // Children of the skeleton share its coordinates, which is why hits on them are tested with
    // skeleton_point and not touch_point.
    nose_dirt = AddSpriteAt(skeleton, "P5_Nose-dirt.png", kNosePoint, 3);
    nose_dirt->setVisible(false);

    // Cuts follow the pimples in the numbering of treatments: cut c is treatment kPimples + c, so
    // cut 1 is number 5. The creams and rings use that index too.
    cut[1] = AddSpriteAt(skeleton, "P5_Cut.png", treatment_point[5], 3);
    SetUniformScale(cut[1], 1.0f);
    cut[2] = AddSpriteAt(skeleton, "P5_Cut.png", treatment_point[6], 3);
    SetUniformScale(cut[2], 0.7f);
    cut[2]->setRotation(-50.0f);
    for (int c = 1; c <= 2; ++c) cut[c]->setVisible(false);

    for (int k = 1; k <= kPimples; ++k) {
        pimple[k] = AddSpriteAt(skeleton, "P5_Pimple.png", treatment_point[k], 3);
        pimple[k]->setVisible(false);
    }
    for (int k = 1; k <= kTreatments; ++k) {
        cream[k] = AddSpriteAt(skeleton, "P5_cream.png", treatment_point[k], 3);
        SetUniformScale(cream[k], 1.5f);
        // Cream opacity is the record of treatment: 0 is untreated, kUsable is covered.
        // applyCreams relies on it to count a spot once.
        cream[k]->setOpacity(0);
        ring_hint[k] = HintAnimation::create();
        skeleton->addChild(ring_hint[k], 1000);
    }

    brush_foam = eng::ParticleSystem::create("brush_bubble.plist");
    brush_foam->setPosition(kMouthPoint);
    SetUniformScale(brush_foam, 3.0f);
    // Although hidden, its bounding box serves brushTeeth as the mouth to aim for.
    brush_foam->setVisible(false);
    skeleton->addChild(brush_foam, 2);

    // This sprite stays for the whole scene: putDiaperOn swaps its texture for the chosen diaper
    // instead of adding a new node.
    dirty_diaper = AddSpriteAt(skeleton, "Dirty-diper.png", kDiaperPoint, 5);
    dirty_diaper->setScaleX(1.7f * POSX());
    dirty_diaper->setScaleY(1.55f * POSY());
    dirty_diaper->setVisible(false);

    // A child of the layer, so it is moved with touch_point; the carried diaper below hangs on the
    // skeleton and is moved with skeleton_point.
    tissue_paper = AddSpriteAt(this, "P5_TissuePaper.png", kTissueParked, 10);
    SetUniformScale(tissue_paper, 1.0f);

    carried_diaper = AddSpriteAt(skeleton, "P5_Niker-1.png", Vec2(0, 0), 3);
    SetUniformScale(carried_diaper, 2.1f);
    // Opacity 0 means nothing is being carried; Touch_MainButtons raises it to kUsable when a
    // diaper is picked.
    carried_diaper->setOpacity(0);
}

// --- timers --------------------------------------------------------------------------------

void P5_CleanUp_view::showDelay() {
    eng::AudioEngine::instance().playEffect("the baby is sick can you help him.mp3");
    nose_dirt->setVisible(true);
}

void P5_CleanUp_view::dirtydiper() {
    dirty_diaper->setVisible(true);
    baby->DressUp();
    baby->SadExpression();
}

void P5_CleanUp_view::showpimple() {
    for (int k = 1; k <= kPimples; ++k) pimple[k]->setVisible(true);
    for (int c = 1; c <= 2; ++c) cut[c]->setVisible(true);
}

void P5_CleanUp_view::Long_time_sad() {
    baby->SadExpression();
    // From here on the start of a touch also calls the baby's ReScheduleExpression; init clears
    // the flag.
    SadExpreessCall = true;
}

// Lets brushTeeth play its sound again; see the 1.5 s timer there.
void P5_CleanUp_view::sound_finish() { sound_brush = false; }

void P5_CleanUp_view::wipeMucus() { eng::AudioEngine::instance().playEffect("tissue paper.mp3"); }

void P5_CleanUp_view::restartSadness() {
    RestartSadness(this, [this] { Long_time_sad(); });
}

void P5_CleanUp_view::show_noseDirt() {
    setTouchEnabled(true);
    // Runs as the last step of the paper's own action. Setting the pointer to null matters, since
    // takeTools, wipeNose and onTouchesEnded test it before touching the paper.
    if (tissue_paper) {
        tissue_paper->removeFromParent();
        tissue_paper = nullptr;
    }
    ointment->setOpacity(kUsable);
    // Greyed, the box no longer passes the test in takeTools, so wiping cannot be chosen again.
    tissue_box->setOpacity(kGreyed);
    // The finger may still be down; clearing the tool makes the ointment wait for a touch of its
    // own.
    care_tool = kNoTool;
    ointment->runAction(wiggle());
    Speak("apply the ointment .mp3");
    particle->ResetParticle(false, Vec2(windowCentre().x, 620 * POSY()), 0.0f);
}

void P5_CleanUp_view::fadeoutengury() {
    // The creams leave in 1 s and the pimples in 2 s, so the skin is seen healing after the cream
    // has gone. Opacity no longer matters as a record here, because the tube is greyed by now and
    // applyCreams cannot run.
    for (int k = 1; k <= kPimples; ++k) pimple[k]->runAction(eng::FadeOut::create(2.0f));
    for (int k = 1; k <= kPimples; ++k) cream[k]->runAction(eng::FadeOut::create(1.0f));
    for (int c = 1; c <= 2; ++c) {
        cut[c]->runAction(eng::FadeOut::create(1.0f));
        cream[kPimples + c]->runAction(eng::FadeOut::create(1.0f));
    }
    PraiseReaction(reaction_count, baby);
    baby->ScheduleReScheduleExpression(5.0f);
    particle->ResetParticle(false, windowCentre(), 2.0f);
}

void P5_CleanUp_view::brushvocal() {
    setTouchEnabled(true);
    brush->runAction(wiggle());
    eng::AudioEngine::instance().playEffect("it's a brushing time .mp3");
}

void P5_CleanUp_view::completion(bool fromBrush) {
    // Called after several steps and on carrying moves, so it has to do nothing until the last of
    // the four flags is set, whatever step that is.
    if (!(nose_done == StepDone && cream_done == StepDone && brush_done == StepDone && diaper_done == StepDone)) return;
    // Makes the reward happen once. Putting on another diaper sets diaper_done to StepDone again,
    // but nose_done stays at StepCounted because wipeNose acts only on StepOpen, so the test above
    // keeps failing.
    nose_done = cream_done = brush_done = diaper_done = StepCounted;
    // NOTE: the clap right after cancels this restart of the idle expressions, as the
    // baby's expressions do; the baby then stays in its idle loop.
    baby->ScheduleReScheduleExpression(5.0f);
    baby->ClapExpression();
    if (fromBrush) {
        diaper_menu->setTouchEnabled(true);
        diaper_menu->setOpacity(kUsable);
    }
    setting_panel->SettingPenalShow();
    EarnProgress(kSickBabyCare);
    setting_panel->Open_Setting_Penal();
}

// --- the diaper strip ------------------------------------------------------------------------

void P5_CleanUp_view::Touch_MainButtons(eng::MenuItem* item) {
    // The strip fires as the finger lands, before this layer's own handler has stored the new
    // touch: the points compared are those the previous gesture left behind.
    const bool endedHigher = touch_point.y > touch_began_point.y;
    for (int i = 1; i <= kDiapers; ++i) {
        // With endedHigher true, the tapped diaper is picked and the others are disabled, so one
        // at a time can be carried. With it false, the tapped one is disabled as well.
        // onTouchesEnded enables them all again.
        if (item->getTag() == i && endedHigher) {
            selected_diaper = i;
            carried_diaper->setTexture(numbered("P5_Niker-%d.png", i));
            // Tells carryDiaper and onTouchesEnded that a diaper is in hand and not yet put on.
            carried_diaper->setOpacity(kUsable);
            Speak("diaper put tap.mp3");
        } else {
            diaper_item[i]->setEnabled(false);
        }
    }
}

// --- touches -------------------------------------------------------------------------------

void P5_CleanUp_view::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    if (touches.empty()) return;
    touch_point = convertTouchToNodeSpace(touches.front());
    // Fixed for the whole gesture: carryDiaper measures its drag from here. skeleton_point is not
    // refreshed until the finger moves or lifts.
    touch_began_point = touch_point;
    restartSadness();
    if (SadExpreessCall) baby->ReScheduleExpression();
    pokeBaby();
    takeTools();
}

void P5_CleanUp_view::pokeBaby() {
    const Vec2 p = touch_point;
    const bool onBody = p.x > kBodyLeft * POSX() && p.x < kBodyRight * POSX() && p.y > kBodyBottom * POSY() &&
                        p.y < kBodyTop * POSY();
    // ::Touch is a global value handed to PokeBaby, not the eng::Touch type of the handlers.
    if (!onBody || !PokeBaby(::Touch, baby)) return;
    Character* angry = baby;
    // Scheduled on the baby itself and holding the Character pointer instead of this view; 5 s
    // after the poke the baby looks sad again.
    baby->scheduleOnce("SadExpression", 5.0f, [angry](float) { angry->SadExpression(); });
}

void P5_CleanUp_view::takeTools() {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    // The test for exactly kUsable is what enforces the order of the steps: a greyed tool can be
    // touched but not taken.
    if (tissue_box->boundingBox().containsPoint(touch_point) && tissue_box->getOpacity() == kUsable) {
        hint->HideHint();
        care_tool = kTissue;
        if (tissue_paper) {
            tissue_paper->setPosition(touch_point.x, touch_point.y + kHoldAbove * POSY());
            // Undoes the shrinking to zero that onTouchesEnded applies when the finger lifts.
            SetUniformScale(tissue_paper, 1.0f);
        }
        audio.stopAllEffects();
        audio.playEffect("tap button.mp3");
        audio.playEffect("now wipe the baby .mp3");
    }
    if (ointment->boundingBox().containsPoint(touch_point) && ointment->getOpacity() == kUsable) {
        care_tool = kOintment;
        // A tube let go away from itself keeps this state. The next touch then skips this block,
        // but care_tool still says kOintment, so moving the finger carries the tube on.
        ointment->setOpacity(kInHand);
        ointment->setTexture("P5_Paste-2.png");
        audio.playEffect("tap button.mp3");
        for (int k = 1; k <= kPimples; ++k) {
            pimple[k]->setVisible(true);
            ring_hint[k]->RoundHint(pimple[k]->getPosition(), 0.1f);
        }
        for (int c = 1; c <= 2; ++c) ring_hint[kPimples + c]->RoundHint(cut[c]->getPosition(), 0.2f);
        for (int c = 1; c <= 2; ++c) cut[c]->setVisible(true);
    }
    if (brush->boundingBox().containsPoint(touch_point) && brush->getOpacity() == kUsable) {
        // Unlike the tube, the brush keeps kUsable while held, and onTouchesMoved and
        // onTouchesEnded test for that value.
        care_tool = kBrush;
        brush->setZOrder(5000);
        audio.playEffect("tap button.mp3");
    }
}

void P5_CleanUp_view::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    if (touches.empty()) return;
    touch_point = convertTouchToNodeSpace(touches.front());
    // The same finger in the baby's coordinates; it must be fresh before the hit tests of the
    // tools below.
    skeleton_point = baby->baby_skeleton->convertTouchToNodeSpace(touches.front());
    restartSadness();
    // Over the bottom panel nothing is dragged, so a tool or diaper starts to follow once the
    // finger has left it.
    if (bottom_panel->boundingBox().containsPoint(touch_point)) return;

    if (care_tool == kTissue) wipeNose();
    if (care_tool == kOintment && ointment->getOpacity() == kInHand) applyCreams();
    if (care_tool == kBrush && brush->getOpacity() == kUsable) brushTeeth();
    // Runs with whatever tool is in use, because it also restores the opacity of the strip items;
    // it carries only with kDiaper.
    carryDiaper();
}

void P5_CleanUp_view::wipeNose() {
    if (tissue_paper) tissue_paper->setPosition(touch_point.x, touch_point.y + kHoldAbove * POSY());
    setting_panel->SettingPenalHide();
    // The paper wipes once: further moves over the fading drip must not start the wiping
    // again (each would end in show_noseDirt, repeating its voice and burst).
    if (nose_done != StepOpen || !tissue_paper) return;
    // Reaches up from the finger to where the paper is drawn. A finger at (0, 380) gives a box
    // from (0, 480) to (50, 530), which takes in the nose point (10, 490).
    const Rect paper(skeleton_point.x, skeleton_point.y + 100, 50, 50);
    if (!nose_dirt->boundingBox().intersectsRect(paper)) return;
    nose_dirt->runAction(eng::FadeOut::create(1.0f));
    // Four strokes of 0.3 s, so show_noseDirt comes after 1.2 s, when the 1 s fade of the dirt is
    // over.
    tissue_paper->runAction(eng::Sequence::create({
        eng::MoveBy::create(0.3f, Vec2(10, 1)),
        eng::MoveBy::create(0.3f, Vec2(-10, 1)),
        eng::MoveBy::create(0.3f, Vec2(10, 1)),
        eng::MoveBy::create(0.3f, Vec2(-10, 1)),
        eng::CallFunc::create([this] { show_noseDirt(); }),
    }));
    scheduleOnce("wipeMucus", 0.5f, [this](float) { wipeMucus(); });
    // Set as the wiping starts, not when it ends, so moves during those 1.2 s stop at the check
    // above.
    nose_done = StepDone;
    completion();
}

void P5_CleanUp_view::applyCreams() {
    ointment->setPosition(touch_point.x, touch_point.y + kHoldAbove * POSY());
    ointment->setZOrder(50);
    setting_panel->SettingPenalHide();
    eng::AudioEngine& audio = eng::AudioEngine::instance();

    // The tube's nozzle sits above the finger: pimples are met 100 units higher than cuts.
    const Rect onPimple(skeleton_point.x, skeleton_point.y + 100, 95, 100);
    for (int k = 1; k <= kPimples; ++k) {
        // A finger at (130, 340) gives a box from (130, 440) to (225, 540), which meets pimple 2
        // at (173, 466). A spot already covered is skipped, so cream_count reaches kTreatments
        // exactly when all spots have cream.
        if (!pimple[k]->boundingBox().intersectsRect(onPimple) || cream[k]->getOpacity() == kUsable) continue;
        cream[k]->setOpacity(kUsable);
        ring_hint[k]->HideRoundHint();
        ring_hint[k]->setVisible(false);
        ++cream_count;
        // The reminder belongs to this loop: if the third spot treated is a cut, it is not spoken.
        if (cream_count == 3) audio.playEffect("apply it properly .mp3");
        audio.playEffect("cream.mp3");
    }
    // Level with the finger this time: from (100, 250) the box runs to (195, 350) and meets cut 1
    // at (110, 292).
    const Rect onCut(skeleton_point.x, skeleton_point.y, 95, 100);
    for (int c = 1; c <= 2; ++c) {
        const int k = kPimples + c;
        if (!cut[c]->boundingBox().intersectsRect(onCut) || cream[k]->getOpacity() == kUsable) continue;
        cream[k]->setOpacity(kUsable);
        ring_hint[k]->HideRoundHint();
        ring_hint[k]->setVisible(false);
        ++cream_count;
        audio.playEffect("cream.mp3");
    }
}

void P5_CleanUp_view::brushTeeth() {
    brush->setTexture("P5_BrushWithoutShadow.png");
    brush->setPosition(touch_point.x, touch_point.y + kHoldAbove * POSY());
    setting_panel->SettingPenalHide();
    const Rect head(skeleton_point.x, skeleton_point.y + 100, 50, 45);
    if (!brush_foam->boundingBox().intersectsRect(head)) return;
    brush_foam->setVisible(true);
    // One pass over the mouth is enough and is not taken back when the brush moves off; the step
    // is acted on in releaseBrush, when the finger lifts.
    brush_done = StepDone;
    // Moves arrive many times a second, so the flag keeps the sound to one start per 1.5 s.
    if (!sound_brush) {
        eng::AudioEngine::instance().playEffect("teeth brush.mp3");
        sound_brush = true;
        scheduleOnce("sound_finish", 1.5f, [this](float) { sound_finish(); });
    }
}

bool P5_CleanUp_view::overDirtyDiaper() const {
    // Tests a 50 by 50 box starting at the finger, so skeleton_point has to be refreshed first. It
    // still works after a change, because the new diaper is the same sprite.
    return dirty_diaper->boundingBox().intersectsRect(Rect(skeleton_point.x, skeleton_point.y, 50, 50));
}

void P5_CleanUp_view::carryDiaper() {
    const float threshold = kDiaperDragThreshold * POSY();
    // The finger must be above its start and more than 30 units away. With POSY() at 1, a move of
    // (10, 25) is about 26.9 long and leaves the strip free to scroll, while (10, 30) is about
    // 31.6 and lifts the diaper. care_tool becomes kDiaper in releaseBrush.
    const bool carrying = touch_point.y > touch_began_point.y && touch_point.distance(touch_began_point) > threshold &&
                          care_tool == kDiaper;
    for (int i = 1; i <= kDiapers; ++i) {
        if (i != selected_diaper || !carrying) {
            diaper_item[i]->setOpacity(kUsable);
            continue;
        }
        carried_diaper->setPosition(skeleton_point);
        carried_diaper->setZOrder(1215752192);
        setting_panel->SettingPenalHide();
        // putDiaperOn sets the opacity to 0, so dragging on over the baby does not put the same
        // diaper on again.
        if (overDirtyDiaper() && carried_diaper->getOpacity() == kUsable) putDiaperOn(i);
        // Reached on each carrying move; completion ignores the repeats.
        completion();
    }
}

void P5_CleanUp_view::putDiaperOn(int i) {
    diaper_done = StepDone;
    diaper_menu->setOpacity(kUsable);
    particle->ResetParticle(false, Vec2(windowCentre().x, windowCentre().y - 90 * POSY()), 0.0f);
    // The dirty diaper turns into the chosen one, and a later choice can replace it in the same
    // way.
    dirty_diaper->setTexture(numbered("Diper_%d.png", i));
    dirty_diaper->setVisible(true);
    // Ends the carrying: this zero is what the test in carryDiaper looks at.
    carried_diaper->setOpacity(0);
    baby->DressUp();
    diaper_item[i]->setOpacity(kUsedThisDrag);
    SpeakRandom(kDiaperPraise, 7);
}

void P5_CleanUp_view::onTouchesEnded(const std::vector<eng::Touch*>& touches) {
    if (touches.empty()) return;
    touch_point = convertTouchToNodeSpace(touches.front());
    skeleton_point = baby->baby_skeleton->convertTouchToNodeSpace(touches.front());
    setting_panel->SettingPenalShow();
    for (int k = 1; k <= kTreatments; ++k) ring_hint[k]->HideRoundHint();
    for (int i = 1; i <= kDiapers; ++i) {
        // Undoes what the gesture did to the strip: the items disabled by Touch_MainButtons and
        // the mark left by putDiaperOn.
        diaper_item[i]->setOpacity(kUsable);
        diaper_item[i]->setEnabled(true);
    }

    // Shrunk, not removed: its running action may still have to reach show_noseDirt, which takes
    // it away.
    if (care_tool == kTissue && tissue_paper) tissue_paper->setScale(0.0f);
    releaseOintment();
    if (care_tool == kBrush && brush->getOpacity() == kUsable) releaseBrush();
    // A diaper dropped elsewhere is hidden and parked. One that was put on already has opacity 0,
    // so it is parked as well.
    if (!(overDirtyDiaper() && carried_diaper->getOpacity() == kUsable)) {
        carried_diaper->setOpacity(0);
        carried_diaper->setPosition(kParked);
    }
}

void P5_CleanUp_view::releaseOintment() {
    // Let go anywhere but on itself, the tube stays where it is and still in hand.
    if (!ointment->boundingBox().containsPoint(touch_point) || ointment->getOpacity() != kInHand) return;
    // With spots still open the tube goes home usable and can be taken again; the next lines grey
    // it only when all are covered.
    ointment->setOpacity(kUsable);
    if (cream_count == kTreatments) {
        ointment->setOpacity(kGreyed);
        brush->setOpacity(kUsable);
        cream_done = StepDone;
        care_tool = kNoTool;
        completion();
        // The sores begin to fade at 0.8 s and the call to brush follows at 1 s, so the praise
        // starts first.
        scheduleOnce("brushvocal", 1.0f, [this](float) { brushvocal(); });
        scheduleOnce("fadeoutengury", 0.8f, [this](float) { fadeoutengury(); });
    }
    ointment->setPosition(DesignPoint(kOintmentHome.x, kOintmentHome.y));
    ointment->setZOrder(2);
}

void P5_CleanUp_view::releaseBrush() {
    brush_foam->setVisible(false);
    diaper_menu->setTouchEnabled(true);
    diaper_menu->setOpacity(kUsable);
    // In the usual order the diaper is still open, so this does nothing and brush_done stays
    // StepDone for the block below. Were it the last step, completion would move the flag to
    // StepCounted and the block would be skipped.
    completion(true);
    if (brush_done == StepDone) {
        PraiseReaction(reaction_count, baby);
        baby->baby_skeleton->clearTrack(0);
        // The setup pose resets the skeleton's look, so DressUp has to come after it.
        baby->baby_skeleton->setToSetupPose();
        baby->DressUp();
        particle->ResetParticle(false, Vec2(windowCentre().x, 620 * POSY()), 0.0f);
        diaper_menu->setTouchEnabled(true);
        diaper_menu->setOpacity(kUsable);
        // init switched off the menu and the scroll view separately, so both must be switched on
        // for the strip to work.
        diaper_strip->setTouchEnabled(true);
        care_tool = kDiaper;
        brush->setOpacity(kGreyed);
        Speak("change the diaper .mp3");
        // A full turn brings each item back to its own angle while drawing the eye to the strip.
        for (int i = 1; i <= kDiapers; ++i) diaper_item[i]->runAction(eng::RotateBy::create(1.0f, 360.0f));
    }
    // Done in either case: if the foam was never reached, the brush goes home still usable for
    // another try.
    brush->setPosition(DesignPoint(kBrushHome.x, kBrushHome.y));
}

void P5_CleanUp_view::keyBackClicked() {
    // Leaving here earns nothing by itself; progress is stored in completion, so a finished baby
    // keeps it.
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::getInstance()->replaceScene(Level_screen::scene());
}
