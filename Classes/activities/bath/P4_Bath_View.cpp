/*
 * Runs a bath activity as a state machine: bath_step names the tool in use, touch-began picks it,
 * touch-moved applies it and touch-ended puts it back. Soap and shampoo turn foam sprites on the
 * baby's skeleton opaque, the shower fades them, and turning it off shows water drops for the
 * towel to clear. Sprite opacity therefore doubles as the record of progress. Flags such as
 * sampoo_take, shower_on and shop_comp bar tools that would clash. The activity completes once the
 * tub is drained and a toy has been given, in either order.
 */
#include "P4_Bath_View.h"

#include <cstdio>
#include <string>

#include "BabyReactions.h"
#include "Character.h"
#include "Activities.h"
#include "GlobalState.h"
#include "HintAnimation.h"
#include "Level_screen.h"
#include "P4_Bath_View_Tables.h"
#include "ParticleSetup.h"
#include "Progress.h"
#include "SceneKit.h"
#include "SettingPanal.h"
#include "actions/Actions.h"
#include "audio/AudioEngine.h"
#include "demoClass.h"
#include "base/Format.h"
#include "particles/ParticleSystem.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"
#include "skeleton/SkeletonAnimation.h"

using namespace eng;

namespace {

// Pulses, foam pops and the like repeat this often (for good, as far as a child can tell).
constexpr unsigned kPulseRepeats = 100000;
// The hints run until something hides them.
constexpr int kHintForever = 2147483647;
// The soap step ends beyond this many opaque soap foam sprites, the shampoo step beyond 40.
constexpr int kSoapNeeded = 180;
constexpr int kShampooNeeded = 40;

using eng::numbered;

/// A foam sprite swelling for a moment as it appears.
FiniteTimeAction* foamPop() { return Sequence::create({ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 1.0f)}); }

/// Bobbing on the water: up 10 in 1 s, down again in 1 s, for ever.
Action* bob() {
    return RepeatForever::create(
        Sequence::create({MoveBy::create(1.0f, DesignPoint(0, 10)), MoveBy::create(1.0f, DesignPoint(0, -10))}));
}

/// A sprite hung on the baby's skeleton, transparent until a tool paints it.
Sprite* hangOnBaby(Node* skeleton, const char* image, Vec2 point) {
    // The skeleton is the parent, so the point is in its coordinates and the sprite moves with the
    // baby.
    Sprite* sprite = AddSpriteAt(skeleton, image, point, 3);
    sprite->setOpacity(0);
    return sprite;
}

}  // namespace

Scene* P4_Bath_View::scene() { return eng::sceneWith<P4_Bath_View>(); }

P4_Bath_View* P4_Bath_View::create() { return eng::createInitialised<P4_Bath_View>(); }

// Foam is numbered from 1, so index 0 or one past kSoapFoam gives a default Vec2 instead of
// reading the table. The value is not scaled, because it is a position within the skeleton and not
// on the screen.
Vec2 P4_Bath_View::SoapFoamPoint(int i) { return (i >= 1 && i <= kSoapFoam) ? bath::kSoapFoam[i] : Vec2(); }

Vec2 P4_Bath_View::ShampooFoamPoint(int i) {
    // A number that ShampooPlaced rejects gets the default point too. buildLayout still hangs a
    // sprite for it, so loops from 1 to kShampooFoam meet no gaps.
    return (i >= 1 && i <= kShampooFoam && bath::ShampooPlaced(i)) ? bath::kShampooFoam[i] : Vec2();
}

Vec2 P4_Bath_View::WaterDropPoint(int i) { return (i >= 1 && i <= kWaterDrops) ? bath::kWaterDrops[i] : Vec2(); }

Vec2 P4_Bath_View::ToyWaterPoint(int i) {
    // Toys are children of the layer, so unlike the foam their table values go through
    // DesignPoint.
    return (i >= 1 && i <= kToys) ? DesignPoint(bath::kToyWater[i].x, bath::kToyWater[i].y) : Vec2();
}

Vec2 P4_Bath_View::ToyDryPoint(int i) {
    return (i >= 1 && i <= kToys) ? DesignPoint(bath::kToyDry[i].x, bath::kToyDry[i].y) : Vec2();
}

// The order matters: the baby must exist before buildLayout hangs sprites on its skeleton, and
// buildLayout must run before startPulses animates what it made. The settings panel, particle and
// hint layers may be null, so later code tests them before use.
bool P4_Bath_View::init() {
    if (!Layer::init()) return false;

    setKeypadEnabled(true);
    demoClass::ZELPromotion_ShowHomeScreenPopup(false);

    // These start at 1, not 0: sound_call speaks the soap prompt while soap_prompt_count is 1, and
    // drag_sound_open at 1 means a drag sound may play.
    poke_count = soap_prompt_count = reaction_count = drag_sound_open = 1;
    sampoo_take = shower_on = water_out = shop_comp = sampoo_comp = toy_use = tool_done = false;
    foam_fade = 255;
    bath_step = NothingHeld;

    baby = AddBaby(this, {0, 250}, 4, 0.6f);
    setting_panal = SettingPanal::create();
    if (setting_panal) addChild(setting_panal, 100000);
    particle = ParticleSetup::create();
    if (particle) addChild(particle, 10000);
    hint = HintAnimation::create();
    if (hint) addChild(hint, 10000);

    setTouchEnabled(true);
    buildLayout();
    startPulses();
    startSoapHint();

    Speak("the baby wants to bath can you help him.mp3");
    scheduleOnce("sound_call", 3.0f, [this](float) { sound_call(); });
    RestartSadness(this, [this] { Long_time_sad(); });
    return true;
}

void P4_Bath_View::buildLayout() {
    background = PlaceRow(this, bath::kBackground);
    tub_back = PlaceRow(this, bath::kTubBack);
    water_back = PlaceRow(this, bath::kWaterBack);
    // Anchored at the bottom edge, so the swelling below moves the water's surface and leaves its
    // base where it is.
    water_back->setAnchorPoint({0.5f, 0.0f});
    water_back->runAction(RepeatForever::create(Sequence::create({
        ScaleTo::create(2.0f, POSX() * 1.0f, POSY() * 1.05f),
        ScaleTo::create(2.0f, POSX() * 1.05f, POSY() * 0.95f),
    })));
    tub_front = PlaceRow(this, bath::kTubFront);
    water_front = PlaceRow(this, bath::kWaterFront);
    tap_knob = PlaceRow(this, bath::kTapKnob);
    plug = PlaceRow(this, bath::kPlug);
    towel_panel = PlaceRow(this, bath::kTowelPanel);
    // For this panel 150 means locked and 255 means ready. touchOnTowelPanel tests for exactly
    // 255, so a change to these values must be made there too.
    towel_panel->setOpacity(150);
    towel = PlaceRow(this, bath::kTowel);
    towel->setScaleY(0.0f);
    soap = PlaceRow(this, bath::kSoap);
    shelf_bottle = PlaceRow(this, bath::kShelfBottle);
    SetUniformScale(shelf_bottle, 0.7f);
    hand_bottle = PlaceRow(this, bath::kHandBottle);
    // Zero scale hides the bottle until touchOnShelfBottle swaps the shelf bottle for it.
    hand_bottle->setScale(0.0f);

    Node* skeleton = baby->baby_skeleton;
    shampoo_glob = Sprite::create("p4_sampoo_ani_01.png");
    shampoo_glob->setPosition(bath::kGlobPoint);
    // Although invisible, the glob already marks the target on the baby: carryBottle tests the
    // bottle against its bounding box.
    shampoo_glob->setVisible(false);
    skeleton->addChild(shampoo_glob, 3);

    toy_panel = PlaceRow(this, bath::kToyPanel);
    shower_head = PlaceRow(this, bath::kShowerHead);
    shower_head->setAnchorPoint({0.5f, 0.7f});

    for (int i = 1; i <= kToys; ++i) {
        toy[i] = Sprite::create(numbered("p4_toy-0%d.png", i));
        toy[i]->setPosition(DesignPoint(bath::kToyStart[i].x, bath::kToyStart[i].y));
        // Each toy has two sprites, one in the panel and one for the tub. The tub one stays at
        // zero scale until touchOnToys hides its partner.
        toy[i]->setScale(0.0f);
        addChild(toy[i], 12);
        panel_toy[i] = Sprite::create(numbered("p4_panel_toy-0%d.png", i));
        panel_toy[i]->setPosition(DesignPoint(bath::kPanelToy[i].x, bath::kPanelToy[i].y));
        SetUniformScale(panel_toy[i], 1.0f);
        addChild(panel_toy[i], 11);
        ripple[i] = Sprite::create("p4_ani-ripple01.png");
        ripple[i]->setPosition(bath::kRipple[i]);
        SetUniformScale(ripple[i], 1.0f);
        // A child of the toy, so it bobs and scales with it.
        toy[i]->addChild(ripple[i], 11);
    }
    for (int i = 1; i <= kBubbles; ++i) {
        bubble[i] = Sprite::create("p4_water_bubble_obj-01.png");
        bubble[i]->setPosition(DesignPoint(bath::kBubbles[i].x, bath::kBubbles[i].y));
        SetUniformScale(bubble[i], 1.0f);
        addChild(bubble[i], 3);
        bubble[i]->runAction(bob());
    }
    for (int i = 1; i <= kWaterDrops; ++i) water_drop[i] = hangOnBaby(skeleton, "p4_partical_water.png", WaterDropPoint(i));
    for (int i = 1; i <= kShampooFoam; ++i)
        shampoo_foam[i] = hangOnBaby(skeleton, "p4_partical_sampoo.png", ShampooFoamPoint(i));
    for (int i = 1; i <= kSoapFoam; ++i) soap_foam[i] = hangOnBaby(skeleton, "p4_partical_shop.png", SoapFoamPoint(i));
}

void P4_Bath_View::startPulses() {
    soap->runAction(PulseTimes(kPulseRepeats, 1.1f, 1.0f));
    shelf_bottle->runAction(PulseTimes(kPulseRepeats, 0.8f, 0.7f, 0.1f));
    tap_knob->runAction(PulseTimes(kPulseRepeats, 1.1f, 1.0f, 0.1f));
}

void P4_Bath_View::startSoapHint() {
    if (hint) hint->OneWayHintAnimation(1.0f, 130 * POSX(), 548 * POSY(), 400 * POSX(), 600 * POSY(), kHintForever, 1);
}

// Blocks input while an animation or delayed call runs. touchEnable lifts the block after the
// given seconds, so the pause must last longer than whatever it protects.
void P4_Bath_View::touchPause(float seconds) {
    setTouchEnabled(false);
    if (setting_panal) setting_panal->SettingPenalShow();
    scheduleOnce("touchEnable", seconds, [this](float) { touchEnable(); });
}

void P4_Bath_View::praise() { PraiseReaction(reaction_count, baby); }

// Counts entries 1 to count and skips slot 0. Only full opacity counts, so foam the shower has
// dimmed to 225 must be rubbed again.
int P4_Bath_View::opaqueCount(Sprite* const* sprites, int count) const {
    int opaque = 0;
    for (int i = 1; i <= count; ++i)
        if (sprites[i]->getOpacity() == 255) ++opaque;
    return opaque;
}

// --- touch began -----------------------------------------------------------------------------

void P4_Bath_View::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    // Only the first touch is followed. It is kept in two spaces: the layer's for tools and
    // buttons, the skeleton's for foam, drops and the shampoo glob.
    m_touchPoint = convertTouchToNodeSpace(touches.front());
    if (hint) hint->HideHint();
    m_skeletonPoint = baby->baby_skeleton->convertTouchToNodeSpace(touches.front());
    RestartSadness(this, [this] { Long_time_sad(); });

    const Vec2 p = m_touchPoint;
    // A poke does not use up the touch, so the same tap can also pick up a tool below.
    if (p.x > 200 * POSX() && p.x < 570 * POSX() && p.y > 260 * POSY() && p.y < 800 * POSY()) {
        if (PokeBaby(poke_count, baby)) baby->ScheduleReScheduleExpression(5.0f);
    }

    // Relies on the order of the step values: those after Dried can no longer pick up a tool,
    // while the plug and toys are tested at any step.
    if (bath_step <= Dried) {
        plug->stopAllActions();
        // The first tool under the finger whose guard holds takes the touch.
        if (!touchOnSoap() && !touchOnShelfBottle() && !touchOnSprayBottle() && !touchOnGlob()) touchOnKnob();
        touchOnTowelPanel();
    }
    touchOnPlug();
    touchOnToys();
}

bool P4_Bath_View::touchOnSoap() {
    // Soap stays put once its step is complete, while the bottle is out or while the shower runs.
    // shower_start clears shop_comp, so the baby can be soaped again after a rinse.
    if (!soap->boundingBox().containsPoint(m_touchPoint) || shop_comp || sampoo_take || shower_on) return false;
    AudioEngine::instance().playEffect("tap button.mp3");
    if (hint) hint->HideHint();
    soap->stopAllActions();
    soap->setZOrder(10);
    bath_step = SoapHeld;
    return true;
}

bool P4_Bath_View::touchOnShelfBottle() {
    if (!shelf_bottle->boundingBox().containsPoint(m_touchPoint) || sampoo_comp || shower_on) return false;
    // Set while the bottle is out; it blocks the soap and the shower knob until the bottle is
    // released or sprayed.
    sampoo_take = true;
    AudioEngine::instance().playEffect("tap button.mp3");
    if (hint) hint->HideHint();
    bath_step = BottleHeld;
    SetUniformScale(hand_bottle, 1.0f);
    shelf_bottle->stopAllActions();
    shelf_bottle->setScale(0.0f);
    return true;
}

bool P4_Bath_View::touchOnSprayBottle() {
    // Works only after carryBottle has parked the bottle over the head, so spraying needs a
    // second, separate tap.
    if (!hand_bottle->boundingBox().containsPoint(m_touchPoint) || bath_step != BottleOnHead) return false;
    hand_bottle->stopAllActions();
    AudioEngine::instance().playEffect("shampoo spray.mp3");
    hand_bottle->runAction(Animate::create({"p4_sampoo_obj-03.png", "p4_sampoo_obj-02.png"}, 0.5f));
    bath_step = ShampooSprayed;
    sampoo_comp = true;
    shampoo_glob->setVisible(true);
    shampoo_glob->setOpacity(255);
    shampoo_glob->runAction(Animate::create(
        {"p4_sampoo_ani_01.png", "p4_sampoo_ani_02.png", "p4_sampoo_ani_03.png", "p4_sampoo_ani_04.png"}, 0.12f));
    // The bottle is finished with, so the knob can be used again. Soap can be too, unless
    // shop_comp is set.
    sampoo_take = false;
    if (hint) hint->TwoWayHintAnimation(1.0f, 420 * POSX(), 750 * POSY(), 500 * POSX(), 750 * POSY(), kHintForever, 1);
    towel_panel->stopAllActions();
    towel_panel->setOpacity(150);
    return true;
}

bool P4_Bath_View::touchOnGlob() {
    // Tested with the skeleton point because the glob is the skeleton's child. Visibility is
    // checked as well, since the box exists while the glob is hidden.
    if (!shampoo_glob->boundingBox().containsPoint(m_skeletonPoint) || !shampoo_glob->isVisible() || bath_step != ShampooSprayed)
        return false;
    bath_step = RubbingShampoo;
    return true;
}

bool P4_Bath_View::touchOnKnob() {
    if (!tap_knob->boundingBox().containsPoint(m_touchPoint) || sampoo_take) return false;
    // Touches stay off for 1.5 s while shower_start runs at 0.5 s. This keeps the knob from being
    // turned again before the change takes effect, and the towel from being taken before the water
    // drops show. Without drops wipeWithTowel would count the baby as dry at once.
    touchPause(1.5f);
    if (!shower_on) {
        tap_knob->runAction(RotateBy::create(1.5f, 360.0f));
        shower_on = true;
        scheduleOnce("shower_start", 0.5f, [this](float) { shower_start(); });
        towel_panel->stopAllActions();
        towel_panel->setOpacity(150);
    } else {
        tap_knob->stopAllActions();
        tap_knob->runAction(RotateBy::create(1.5f, -360.0f));
        bath_step = NothingHeld;
        shower_on = false;
        towel_panel->setOpacity(255);
        // The same callback serves both directions: shower_start reads shower_on when it fires, so
        // the flag must be set before then.
        scheduleOnce("shower_start", 0.5f, [this](float) { shower_start(); });
    }
    return true;
}

void P4_Bath_View::touchOnTowelPanel() {
    // Opacity 255 is the ready mark set when the shower is turned off. Drying the baby sets 150,
    // which stops the towel being taken again.
    if (!towel_panel->boundingBox().containsPoint(m_touchPoint) || towel_panel->getOpacity() != 255) return;
    soap->stopAllActions();
    shelf_bottle->stopAllActions();
    AudioEngine::instance().playEffect("tap button.mp3");
    bath_step = TowelHeld;
    towel_panel->stopAllActions();
    towel_panel->setScale(0.0f);
    towel->setZOrder(10000);
    SetUniformScale(towel, 1.0f);
}

void P4_Bath_View::touchOnPlug() {
    // Needs a dry baby, and water_out makes draining a one-time event.
    if (!plug->boundingBox().containsPoint(m_touchPoint) || bath_step != Dried || water_out) return;
    AudioEngine& audio = AudioEngine::instance();
    // Must come before the two sounds below, or it would silence them as well.
    audio.stopAllEffects();
    audio.playEffect("tap button.mp3");
    audio.playEffect("water Draining.mp3");
    plug->stopAllActions();
    plug->runAction(RotateBy::create(1.5f, 360.0f));
    water_back->stopAllActions();
    water_back->runAction(MoveTo::create(3.0f, DesignPoint(378, -750)));
    water_front->runAction(MoveTo::create(2.0f, DesignPoint(378, -50)));
    water_out = true;
    for (int i = 1; i <= kBubbles; ++i) bubble[i]->runAction(MoveTo::create(2.0f, DesignPoint(378, -50)));
    // Tells touchOnToys that the next toy handed over ends the activity. If a toy is already in
    // the water, toy_use is set and the plug itself ends it.
    tool_done = true;
    praise();
    // The step names its sounds in order: the toys prompt goes over the draining water.
    if (toy_use) complete(true);
    else audio.playEffect("give some toys to play .mp3");
    for (int i = 1; i <= kToys; ++i) {
        toy[i]->stopAllActions();
        toy[i]->runAction(MoveBy::create(1.5f, DesignPoint(0, -20)));
        ripple[i]->setVisible(false);
    }
}

void P4_Bath_View::touchOnToys() {
    for (int i = 1; i <= kToys; ++i) {
        // toy_given keeps a toy from being handed over twice, since its hidden panel sprite still
        // has a bounding box.
        if (!panel_toy[i]->boundingBox().containsPoint(m_touchPoint) || toy_given[i] != 0) continue;
        baby->ClapExpression();
        if (tool_done) complete(false);
        AudioEngine::instance().playEffect("tap button.mp3");
        if (drag_sound_open == 1) {
            drag_sound_open = 0;
            Speak("thees are baby's favorite toys .mp3");
        }
        panel_toy[i]->setScale(0.0f);
        toy_given[i] = 1;
        SetUniformScale(toy[i], 1.0f);
        // With the tub drained the toy rests at its dry point. Otherwise it floats and bobs, and
        // toy_use records that the toy condition is met.
        if (water_out) {
            toy[i]->setPosition(ToyDryPoint(i));
        } else {
            toy_use = true;
            toy[i]->setPosition(ToyWaterPoint(i));
            toy[i]->runAction(bob());
        }
    }
}

// --- touch moved -----------------------------------------------------------------------------

void P4_Bath_View::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    m_touchPoint = convertTouchToNodeSpace(touches.front());
    m_skeletonPoint = baby->baby_skeleton->convertTouchToNodeSpace(touches.front());
    RestartSadness(this, [this] { Long_time_sad(); });
    // Steps without a case, such as SoapDone or BottleOnHead, ignore dragging, so a finished tool
    // stops following the finger.
    switch (bath_step) {
        case SoapHeld: rubSoap(); break;
        case BottleHeld: carryBottle(); break;
        case RubbingShampoo: rubShampoo(); break;
        case TowelHeld: wipeWithTowel(); break;
        default: break;
    }
}

void P4_Bath_View::rubSoap() {
    soap->setPosition(m_touchPoint + DesignPoint(0, 50));
    if (setting_panal) setting_panal->SettingPenalHide();
    soap->setZOrder(5000);

    // The rubbing area lies above the finger, where the soap is drawn. For a skeleton point of
    // (100, 100) it spans x 75 to 125 and y 125 to 175.
    const Rect under(m_skeletonPoint.x - 25, m_skeletonPoint.y + 25, 50, 50);
    for (int i = 1; i <= kSoapFoam; ++i) {
        if (!soap_foam[i]->boundingBox().intersectsRect(under)) continue;
        scheduleOnce("sound_call", 0.1f, [this](float) { sound_call(); });
        soap_foam[i]->setOpacity(255);
        soap_foam[i]->runAction(foamPop());
        // Fresh foam restarts the fade, so the next shower dims from full opacity instead of
        // continuing at the last value.
        foam_fade = 255;
    }
    // The test is strict, so the 181st opaque sprite finishes the step.
    if (opaqueCount(soap_foam, kSoapFoam) <= kSoapNeeded) return;
    // The step changes from SoapHeld just below, so onTouchesEnded will not send the soap home; it
    // has to be done here.
    soap->runAction(MoveTo::create(0.3f, DesignPoint(130, 548)));
    bath_step = SoapDone;
    touchPause(0.3f);
    Speak("it's shampoo time .mp3");
    if (particle) particle->ResetParticle(false, DesignPoint(387, 600), 0.1f);
    praise();
    shop_comp = true;
}

void P4_Bath_View::carryBottle() {
    hand_bottle->setPosition(m_touchPoint + DesignPoint(0, 100));
    if (setting_panal) setting_panal->SettingPenalHide();
    hand_bottle->setZOrder(5000);

    // The area is 150 wide, centred on the finger, and reaches 200 up from it, so the bottle snaps
    // into place when it is merely near the head.
    const Rect under(m_skeletonPoint.x - 75, m_skeletonPoint.y, 150, 200);
    if (!shampoo_glob->boundingBox().intersectsRect(under)) return;
    if (hint) hint->HideHint();
    hand_bottle->runAction(Sequence::create({MoveTo::create(0.1f, DesignPoint(472, 730)), PulseTimes(kPulseRepeats, 1.1f, 1.0f)}));
    // Ends the drag. The short block lets the bottle reach its place before touchOnSprayBottle can
    // accept a tap.
    setTouchEnabled(false);
    bath_step = BottleOnHead;
    scheduleOnce("touchEnable", 0.5f, [this](float) { touchEnable(); });
}

void P4_Bath_View::rubShampoo() {
    const Rect under(m_skeletonPoint.x - 25, m_skeletonPoint.y - 25, 50, 50);
    for (int i = 1; i <= kShampooFoam; ++i) {
        if (!shampoo_foam[i]->boundingBox().intersectsRect(under)) continue;
        if (setting_panal) setting_panal->SettingPenalHide();
        shampoo_foam[i]->setOpacity(255);
        shampoo_foam[i]->runAction(foamPop());
        foam_fade = 255;
        // The glob shrinks from sight as it is spread: each foam sprite touched divides its
        // opacity by 1.5, so 255 goes to 170, then 113, then 75. The inner cast drops the
        // fraction.
        shampoo_glob->setOpacity(static_cast<uint8_t>(static_cast<int>(shampoo_glob->getOpacity() / 1.5)));
        scheduleOnce("sound_call", 0.1f, [this](float) { sound_call(); });
    }
    // As with the soap the test is strict, so 41 opaque sprites are needed.
    if (opaqueCount(shampoo_foam, kShampooFoam) <= kShampooNeeded) return;
    touchPause(0.3f);
    soap->stopAllActions();
    soap->runAction(MoveTo::create(0.3f, DesignPoint(130, 548)));
    bath_step = ShampooDone;
    if (particle) particle->ResetParticle(false, DesignPoint(400, 775), 0.1f);
    baby->ClapExpression();
    Speak("wash the baby .mp3");
}

void P4_Bath_View::wipeWithTowel() {
    towel->setPosition(m_touchPoint + DesignPoint(0, 100));

    // A wider area than the soap's, 100 by 150, so the towel clears several drops in one stroke.
    const Rect under(m_skeletonPoint.x - 50, m_skeletonPoint.y + 25, 100, 150);
    for (int i = 1; i <= kWaterDrops; ++i) {
        if (!water_drop[i]->boundingBox().intersectsRect(under)) continue;
        water_drop[i]->setOpacity(0);
        scheduleOnce("sound_call", 0.1f, [this](float) { sound_call(); });
        // The first drop wiped also clears whatever foam the shower left, so a short rinse does
        // not leave the baby foamy after drying.
        for (int n = 1; n <= kSoapFoam; ++n) soap_foam[n]->setOpacity(0);
        for (int n = 1; n <= kShampooFoam; ++n) shampoo_foam[n]->setOpacity(0);
    }
    int wiped = 0;
    for (int i = 1; i <= kWaterDrops; ++i)
        if (water_drop[i]->getOpacity() == 0) ++wiped;
    // Drops are shown together when the shower stops, and the step ends only when each one is back
    // at zero.
    if (wiped != kWaterDrops) return;

    bath_step = Dried;
    towel_panel->setOpacity(150);
    praise();
    // The towel goes home here because the step is now Dried and the TowelHeld case in
    // onTouchesEnded will not run.
    towel->runAction(Sequence::create(
        {DelayTime::create(0.5f), MoveTo::create(0.3f, DesignPoint(79, 754)), ScaleTo::create(0.0f, 0.0f)}));
    const float u = UniformScale();
    towel_panel->runAction(
        Sequence::create({DelayTime::create(0.5f), ScaleTo::create(0.5f, u * 1.1f), ScaleTo::create(0.5f, u * 1.0f)}));
    touchPause(0.1f);
    plug->runAction(PulseTimes(kPulseRepeats, 1.1f, 1.0f, 0.5f));
    Speak("now empty the bath tub .mp3");
    if (particle) particle->ResetParticle(false, DesignPoint(400, 605), 0.1f);
}

// --- touch ended -----------------------------------------------------------------------------

void P4_Bath_View::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    m_touchPoint = convertTouchToNodeSpace(touches.front());
    if (setting_panal) setting_panal->SettingPenalShow();
    const float u = UniformScale();
    switch (bath_step) {
        case SoapHeld:
            soap->setZOrder(5);
            soap->runAction(MoveTo::create(0.3f, DesignPoint(130, 548)));
            if (!sampoo_comp) startSoapHint();
            bath_step = NothingHeld;
            break;
        case BottleHeld:
            // The bottle takes 0.3 s to reach the shelf and then vanishes, just as the shelf
            // bottle's own 0.3 s delay ends and it grows back to its 0.7 layout scale.
            hand_bottle->runAction(Sequence::create({MoveTo::create(0.3f, DesignPoint(90, 960)), ScaleTo::create(0.0f, 0.0f)}));
            shelf_bottle->runAction(Sequence::create({DelayTime::create(0.3f), ScaleTo::create(0.5f, u * 0.7f)}));
            sampoo_take = false;
            break;
        case ShampooSprayed:
            // Here the bottle first waits 0.5 s over the head, so the shelf bottle's delay is 0.5
            // + 0.3 = 0.8 s.
            hand_bottle->runAction(Sequence::create(
                {DelayTime::create(0.5f), MoveTo::create(0.3f, DesignPoint(90, 960)), ScaleTo::create(0.0f, 0.0f)}));
            shelf_bottle->runAction(Sequence::create({DelayTime::create(0.8f), ScaleTo::create(0.5f, u * 0.7f)}));
            break;
        case TowelHeld:
            // The panel's opacity is still 255, so an unfinished wipe can be resumed by taking the
            // towel again.
            bath_step = TowelPutBack;
            towel->runAction(Sequence::create(
                {DelayTime::create(0.5f), MoveTo::create(0.3f, DesignPoint(79, 754)), ScaleTo::create(0.0f, 0.0f)}));
            towel_panel->runAction(PulseTimes(kPulseRepeats, 1.1f, 1.0f, 0.5f));
            break;
        default: break;
    }
}

// --- completion and timers -------------------------------------------------------------------

void P4_Bath_View::complete(bool fromPlug) {
    setTouchEnabled(false);
    if (fromPlug && setting_panal) setting_panal->SettingPenalShow();
    EarnProgress(kBath);
    bath_step = Done;
    scheduleOnce("Navigation", 2.0f, [this](float) { Navigation(); });
}

// Called by a timer after the opening line and again by each rubbing step. The soap prompt is
// spoken on the first call only, because the counter then moves past 1.
void P4_Bath_View::sound_call() {
    if (soap_prompt_count == 1) {
        Speak("apply some soap.mp3");
        ++soap_prompt_count;
    }
    if (bath_step == NothingHeld || drag_sound_open != 1) return;
    const char* drag = nullptr;
    switch (bath_step) {
        case SoapHeld: drag = "Soap drag.mp3"; break;
        case RubbingShampoo: drag = "shampoo rub.mp3"; break;
        case TowelHeld: drag = "towel drag.mp3"; break;
        default: return;
    }
    AudioEngine::instance().playEffect(drag);
    // Closes the gate for 1.9 s, so the many calls made during one drag do not pile up overlapping
    // sounds.
    drag_sound_open = 0;
    scheduleOnce("sound_Off", 1.9f, [this](float) { sound_Off(); });
}

void P4_Bath_View::sound_Off() { drag_sound_open = 1; }

// Stops the looping shower sound when the layer leaves the stage, whichever way the player left.
void P4_Bath_View::onExit() {
    Layer::onExit();
    looping_sounds.stopAll();
}

void P4_Bath_View::shower_start() {
    // Turning the shower on reopens soap and shampoo for another round, adds the two sprays and
    // starts the fade timer.
    if (shower_on) {
        looping_sounds.play("2 shower.mp3");
        shop_comp = false;
        sampoo_comp = false;
        shampoo_glob->setVisible(false);
        const struct {
            ParticleSystem** slot;
            float rotation;
            Vec2 point;
        } sprays[] = {{&shower_left, 45.0f, {635, 825}}, {&shower_right, -45.0f, {96, 617}}};
        for (const auto& spray : sprays) {
            ParticleSystem* system = ParticleSystem::create("shower.plist");
            // A spray that fails to load leaves its slot as it was, so the other one still
            // appears.
            if (!system) continue;
            SetStretchedScale(system, 1.0f);
            system->setVisible(true);
            system->setRotation(spray.rotation);
            system->setPosition(DesignPoint(spray.point.x, spray.point.y));
            addChild(system, 10000);
            *spray.slot = system;
        }
        // Any earlier timer is removed first, so the fade runs at one rate.
        unschedule("prti_hide");
        schedule("prti_hide", 0.2f, [this](float) { prti_hide(); });
        return;
    }
    unschedule("prti_hide");
    for (ParticleSystem** slot : {&shower_left, &shower_right}) {
        // The slot is cleared after removal so that no pointer to a removed spray is kept.
        if (*slot) (*slot)->removeFromParent();
        *slot = nullptr;
    }
    if (particle) particle->ResetParticle(false, DesignPoint(387, 600), 0.1f);
    // Replaces the NothingHeld that touchOnKnob set half a second earlier.
    bath_step = TowelReady;
    towel_panel->runAction(PulseTimes(kPulseRepeats, 1.1f, 1.0f));
    Speak("now wipe the baby .mp3");
    // Makes the drops visible for wipeWithTowel, which counts them back down to zero.
    for (int i = 1; i <= kWaterDrops; ++i) water_drop[i]->setOpacity(255);
}

void P4_Bath_View::prti_hide() {
    // One step each 0.2 s: 255, 225, 195 and so on down to 15, then 0. The ninth tick clears the
    // foam, about 1.8 s after the shower starts.
    if (foam_fade > 19) foam_fade -= 30;
    else foam_fade = 0;
    // From 255 the fade never lands on 20 to 29, the values that would step below zero;
    // should it, the foam simply vanishes.
    const uint8_t shown = static_cast<uint8_t>(foam_fade < 0 ? 0 : foam_fade);
    // Sprites at zero are skipped, so foam that was never painted does not appear during the fade.
    for (int i = 1; i <= kShampooFoam; ++i)
        if (shampoo_foam[i]->getOpacity() != 0) shampoo_foam[i]->setOpacity(shown);
    for (int i = 1; i <= kSoapFoam; ++i)
        if (soap_foam[i]->getOpacity() != 0) soap_foam[i]->setOpacity(shown);
}

void P4_Bath_View::touchEnable() { setTouchEnabled(true); }

void P4_Bath_View::Long_time_sad() { baby->SadExpression(); }

// Runs two seconds after complete, by which time progress has been saved, and returns to the level
// screen.
void P4_Bath_View::Navigation() {
    AudioEngine::instance().stopAllEffects();
    Director::getInstance()->replaceScene(Level_screen::scene());
}

// Leaves at once without calling EarnProgress, so quitting early does not count as finishing the
// bath.
void P4_Bath_View::keyBackClicked() {
    AudioEngine::instance().stopAllEffects();
    Director::getInstance()->replaceScene(Level_screen::scene());
}
