/*
 * Plays the milk-bottle feeding as a chain of drags: powder packet, water glass, lid, shake,
 * feeding, tissue. onTouchesMoved notices an item reaching its target and calls a drop function,
 * which starts actions or timers whose last callback opens the next step. Steps that must run
 * undisturbed switch touch off and rely on setTouch to switch it on again, so a chain that loses
 * that callback leaves the scene without input. lid_stage, shake_stage and mouth_dirty keep later
 * gestures from working too early. The tissue step ends by asking FeedingHandOver whether the
 * whole activity is complete.
 */
#include "P3_Milk_View.h"

#include "Character.h"
#include "FeedingHandOver.h"
#include "GlobalState.h"
#include "HintAnimation.h"
#include "Level_screen.h"
#include "ParticleSetup.h"
#include "SceneKit.h"
#include "SettingPanal.h"
#include "actions/Actions.h"
#include "audio/AudioEngine.h"
#include "demoClass.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"
#include "skeleton/SkeletonAnimation.h"

using namespace eng;

namespace {

constexpr Vec2 kShelfPoint{254, 403};  // where the packet and the glass wait
constexpr Vec2 kAway{1500, 614};       // where used items leave to

void burst(ParticleSetup* particle) {
    if (particle) particle->ResetParticle(false, DesignPoint(540, 465), 1.5f);
}

}  // namespace

Scene* P3_Milk_View::scene() { return eng::sceneWith<P3_Milk_View>(); }

P3_Milk_View* P3_Milk_View::create() { return eng::createInitialised<P3_Milk_View>(); }

bool P3_Milk_View::init() {
    if (!Layer::init()) return false;

    // This scene leaves `check_last_phase` as it finds it.
    setKeypadEnabled(true);
    demoClass::ZELPromotion_ShowHomeScreenPopup(false);
    setTouchEnabled(true);
    buildLayout();

    // The packet reaches the shelf after 4.0 + 0.8 = 4.8 s. The voice asking for powder comes at
    // 1.0 + 4.8 = 5.8 s, so the packet is already in place when it is named.
    packet->runAction(Sequence::create({
        DelayTime::create(4.0f),
        MoveTo::create(0.8f, DesignPoint(kShelfPoint.x, kShelfPoint.y)),
        CallFunc::create([this] { setTouch(); }),
    }));
    if (path_hint) {
        path_hint->OneWayHintAnimation(5.0f, kShelfPoint.x * POSX(), kShelfPoint.y * POSY(), 552 * POSX(),
                                       490 * POSY(), 3, 1);
    }
    scheduleOnce("StartVocal", 1.0f, [this](float) { StartVocal(); });
    scheduleOnce(kLongTimeSad, 15.0f, [this](float) { Long_time_sad(); });
    return true;
}

// Builds every step's props up front; those for later steps wait off-screen, at opacity 0 or at
// scale 0. The bottle's lid and milk are its children, placed in its own space, so they travel
// with it when it is shaken and fed.
void P3_Milk_View::buildLayout() {
    background = PlaceRow(this, {"Phase3_Background.png", {384, 512}, RowScale::Stretched, 0});
    chair = PlaceRow(this, {"Phase3_Chair.png", {372, 183}, RowScale::Stretched, 1});

    baby = AddBaby(this, {5, 128}, 1, 0.8f);

    shelf = PlaceRow(this, {"Phase3_Self.png", {376, 323}, RowScale::Stretched, 1});
    bottle = PlaceRow(this, {"Phase3_Bottle.png", {547, 402}, RowScale::Uniform, 3});
    bottle_lid = Sprite::create("Phase3_Top.png");
    bottle_lid->setPosition(55, 175);
    bottle_lid->setOpacity(0);
    bottle->addChild(bottle_lid, 1);
    bottle_milk = Sprite::create("Phase3_Milk.png");
    bottle_milk->setPosition(50, 55);
    bottle_milk->setOpacity(0);
    bottle->addChild(bottle_milk, 1);
    loose_lid = PlaceRow(this, {"Phase3_Top.png", {645, 389}, RowScale::Uniform, 1});

    packet = PlaceRow(this, {"Phase3_Milk_Powder-packet.png", {-500, 614}, RowScale::Uniform, 1});
    // Invisible until something pours, but its bounding box is in use from the start: it is the
    // drop target for the packet, the glass and later the lid. Moving or resizing this sprite
    // moves those targets too.
    stream = PlaceRow(this, {"Phase3_Powder-fall.png", {552, 490}, RowScale::Uniform, 1});
    stream->setOpacity(0);
    bottle_powder = PlaceRow(this, {"Phase3_powder.png", {547, 350}, RowScale::Uniform, 1});
    bottle_powder->setOpacity(0);
    glass_sprite = PlaceRow(this, {"Phase3_Empty-Glass.png", {-500, 614}, RowScale::Uniform, 1});
    glass_water = Sprite::create("Phase3_Water_inglass.png");
    glass_water->setPosition(45, 50);
    glass_sprite->addChild(glass_water, 1);

    tissue_sprite = Sprite::create("Phase3_Tissue-1_inlastview.png");
    tissue_sprite->setPosition(DesignPoint(694, 538));
    tissue_sprite->setOpacity(0);
    addChild(tissue_sprite, 2);
    next_button = PlaceRow(this, {"setting_next.png", {700, 880}, RowScale::Uniform, 100000008});
    next_button->setScale(0.0f);

    // Each of these helpers may be null, and every later use tests for that, so the scene plays on
    // without the one that failed.
    ring_hint = HintAnimation::create();
    if (ring_hint) addChild(ring_hint, 10);
    path_hint = HintAnimation::create();
    if (path_hint) addChild(path_hint, 10);
    particle = ParticleSetup::create();
    if (particle) addChild(particle, 10);
    setting_panal = SettingPanal::create();
    if (setting_panal) addChild(setting_panal, 10);

    // Packet and glass are registered with the shelf point, not with their off-screen start at x =
    // -500, because they are slid to the shelf before the child can use them.
    const Vec2 shelfPoint = DesignPoint(kShelfPoint.x, kShelfPoint.y);
    powder_packet.drag = {packet, shelfPoint, true, false};
    glass.drag = {glass_sprite, shelfPoint, true, false};
    lid.drag = {loose_lid, DesignPoint(645, 389), true, false};
    tissue.drag = {tissue_sprite, DesignPoint(694, 538), true, false};
}

void P3_Milk_View::restartSadness() {
    RestartSadness(this, [this] { Long_time_sad(); });
}

// --- the step sequence ---------------------------------------------------------------------

void P3_Milk_View::StartVocal() {
    Speak("baby seems to be hungry can you feed him milk .mp3");
    scheduleOnce("milkVocal", 4.8f, [this](float) { milkVocal(); });
}

void P3_Milk_View::milkVocal() { Speak("add some powder in the bottle .mp3"); }

// Last callback of the slide-in and slide-out actions; it reopens the input that the running step
// had closed.
void P3_Milk_View::setTouch() { setTouchEnabled(true); }

// Clearing both flags first matters: onTouchesMoved then stops testing the packet, so the drop
// cannot fire twice, and onTouchesEnded skips it when the finger lifts, so it stays over the
// bottle for the pouring tilt.
void P3_Milk_View::dropPacket() {
    powder_packet.active = false;
    powder_packet.drag.held = false;
    setTouchEnabled(false);
    if (setting_panal) setting_panal->SettingPenalShow();
    packet->setPosition(DesignPoint(410, 530));
    if (ring_hint) ring_hint->HideRoundHint();
    baby->HappyExpression();
    baby->ScheduleReScheduleExpression(2.5f);
    packet->runAction(Sequence::create({RotateBy::create(0.5f, 50.0f), CallFunc::create([this] { ShowPowder(); })}));
}

void P3_Milk_View::ShowPowder() {
    burst(particle);
    stream->setOpacity(255);
    Speak("Milk pour powder.mp3");
    // The powder falls for these 2 s; touch stays off from dropPacket until the packet has left.
    scheduleOnce("bottlePowder", 2.0f, [this](float) { bottlePowder(); });
}

void P3_Milk_View::bottlePowder() {
    bottle_powder->setOpacity(255);
    stream->setOpacity(0);
    setTouchEnabled(false);
    // Turning by -50 undoes the tilt from dropPacket. Touch returns after 0.1 + 2.0 = 2.1 s, when
    // the glass, which needs 2.0 s, already stands on the shelf.
    packet->runAction(Sequence::create({
        RotateBy::create(0.1f, -50.0f),
        MoveTo::create(2.0f, DesignPoint(kAway.x, kAway.y)),
        CallFunc::create([this] { setTouch(); }),
    }));
    glass_sprite->runAction(MoveTo::create(2.0f, DesignPoint(kShelfPoint.x, kShelfPoint.y)));
    Speak("now pour some water to the bottle .mp3");
}

void P3_Milk_View::dropGlass() {
    glass.active = false;
    glass.drag.held = false;
    setTouchEnabled(false);
    if (setting_panal) setting_panal->SettingPenalShow();
    glass_sprite->setPosition(DesignPoint(445, 530));
    burst(particle);
    baby->ClapExpression();
    baby->ScheduleReScheduleExpression(2.5f);
    glass_sprite->runAction(
        Sequence::create({RotateBy::create(0.5f, 65.0f), CallFunc::create([this] { waterflow(); })}));
}

// Reuses the powder's stream sprite for the water: new frames, a slightly lower place and z 2. The
// lid is later tested against the sprite where this step leaves it.
void P3_Milk_View::waterflow() {
    setTouchEnabled(false);
    Speak("water pour.mp3");
    stream->setOpacity(255);
    stream->runAction(Animate::create(
        {"Phase3_water-animation-1.png", "Phase3_Water-animation-2.png", "Phase3_Water-animation-3.png"}, 0.05f));
    stream->setPosition(DesignPoint(545, 460));
    reorderChild(stream, 2);
    // One frame held for 2 s and then hidden, so the glass is empty just as the moveglass timer
    // fires.
    glass_water->runAction(Sequence::create({Animate::create({"Phase3_Water_2.png"}, 2.0f), Hide::create()}));
    burst(particle);
    // Powder and water become milk by swapping two sprites: the milk inside the bottle appears and
    // the loose powder disappears.
    bottle_milk->setOpacity(255);
    bottle_powder->setOpacity(0);
    scheduleOnce("moveglass", 2.0f, [this](float) { moveglass(); });
}

void P3_Milk_View::moveglass() {
    stream->setOpacity(0);
    const float u = UniformScale();
    // Draws the eye to the lid for 5 x 0.4 = 2 s. Each round ends at the uniform scale, so the lid
    // keeps its proper size afterwards.
    loose_lid->runAction(
        Repeat::create(Sequence::create({ScaleTo::create(0.2f, u * 1.2f), ScaleTo::create(0.2f, u)}), 5));
    glass_sprite->setTexture("Phase3_Empty-Glass.png");
    glass_sprite->runAction(Sequence::create({
        RotateTo::create(0.1f, 0.0f),
        MoveTo::create(2.0f, DesignPoint(kAway.x, kAway.y)),
        CallFunc::create([this] { setTouch(); }),
    }));
    // Set before the glass has gone, but touch is still off for 2.1 s, so the lid can be dragged
    // only after that. The spoken prompt at 1.9 s comes just ahead of it.
    lid_stage = LidToClose;
    scheduleOnce("closeLid", 1.9f, [this](float) { closeLid(); });
}

void P3_Milk_View::closeLid() { Speak("close the lid .mp3"); }

// Swaps the dragged lid for the one attached to the bottle, which then moves along with it.
// Advancing both stages ends the lid test and lets the next move over the bottle start the shake.
void P3_Milk_View::dropLid() {
    lid.active = false;
    lid.drag.held = false;
    burst(particle);
    lid_stage = LidClosed;
    shake_stage = ShakeReady;
    AudioEngine::instance().playEffect("bottle close tap.mp3");
    loose_lid->setOpacity(0);
    bottle_lid->setOpacity(255);
    baby->HappyExpression();
    baby->ScheduleReScheduleExpression(2.5f);
    setTouchEnabled(true);
    if (setting_panal) setting_panal->SettingPenalShow();
}

void P3_Milk_View::shakeBottle() {
    if (setting_panal) setting_panal->SettingPenalHide();
    Speak("bottle shake.mp3");
    Speak("shake it well .mp3");
    const float u = UniformScale();
    bottle->runAction(Sequence::create({
        JumpBy::create(0.5f, Vec2(0, 0), 10, 5),
        ScaleTo::create(0.5f, u * 1.5f),
        ScaleTo::create(0.5f, u),
        ScaleTo::create(0.5f, u * 1.1f),
        ScaleTo::create(0.5f, u),
        ScaleTo::create(0.5f, u * 1.1f),
        ScaleTo::create(0.5f, u),
    }));
    // Advanced as soon as the animation starts, so further moves over the bottle do not start the
    // shake again.
    shake_stage = Shaken;
}

void P3_Milk_View::DrinkMilk() {
    baby->EatExpression();
    // The milk goes down in the bottle while the baby drinks, then the bottle is empty.
    bottle_milk->runAction(Sequence::create({
        Animate::create({"Phase3_Milk_1.png", "Phase3_Milk_2.png", "Phase3_Milk_3.png", "Phase3_Milk_4.png",
                         "Phase3_Milk_5.png"},
                        0.2f),
        FadeTo::create(0.0f, 0),
    }));
    Speak("yummy .mp3");
    // Full opacity is also the condition onTouchesMoved checks before the tissue may be dragged.
    tissue_sprite->setOpacity(255);
    tissue_sprite->runAction(PulseForever(0.9f, 1.0f, 1.0f));
    // Stops the touch handlers from restarting the sadness timer that is cancelled here;
    // dropTissue clears the flag and schedules the timer again.
    mouth_dirty = true;
    CancelSadness(this);
    baby->Mouth_Dirt();
    bottle->runAction(Sequence::create({
        DelayTime::create(1.0f),
        RotateTo::create(0.5f, 0.0f),
        MoveTo::create(1.0f, DesignPoint(kAway.x, kAway.y)),
        CallFunc::create([this] { setTouch(); }),
    }));
}

// Wipes the mouth and closes the variant. The tissue wiggles for 2 x 0.3 s, rests for 0.5 s and
// drops below the screen.
void P3_Milk_View::dropTissue() {
    tissue.active = false;
    tissue_sprite->setPosition(DesignPoint(397, 465));
    tissue.drag.held = false;
    if (setting_panal) setting_panal->SettingPenalShow();
    FiniteTimeAction* wiggle =
        Sequence::create({RotateTo::create(0.1f, -10), RotateTo::create(0.1f, 10), RotateTo::create(0.1f, 0)});
    tissue_sprite->runAction(Sequence::create({
        Repeat::create(wiggle, 2),
        DelayTime::create(0.5f),
        MoveTo::create(1.0f, DesignPoint(413, -510)),
    }));
    if (particle) particle->ResetParticle(true, DesignPoint(384, 512), 0.2f);
    mouth_dirty = false;
    scheduleOnce(kLongTimeSad, 15.0f, [this](float) { Long_time_sad(); });
    scheduleOnce("particle_Done", 7.0f, [this](float) { particle_Done(); });
    baby->ClapExpression();
    baby->ScheduleReScheduleExpression(2.5f);

    // When all three variants are marked, the panel takes over and the next button stays at scale
    // 0. Otherwise the button is scaled up here and leads to the next variant.
    if (FeedingHandOver::FinishVariant(setting_panal)) return;
    SetUniformScale(next_button, 1.0f);
    next_button->runAction(PulseForever(0.95f, 1.0f, 0.5f));
}

void P3_Milk_View::particle_Done() {
    if (particle) particle->setVisible(false);
}

void P3_Milk_View::change_View_Milk() { FeedingHandOver::ShowNextVariant(); }

void P3_Milk_View::Long_time_sad() { baby->SadExpression(); }

// --- touches -------------------------------------------------------------------------------

void P3_Milk_View::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    touch_point = convertTouchToNodeSpace(touches.front());
    const Vec2 p = touch_point;

    // While the mouth is dirty the baby neither counts pokes nor grows sad.
    if (!mouth_dirty) {
        restartSadness();
        // The left edge counts and the right one does not: x = 186 is a poke, x = 656 is not. Both
        // limits of y are excluded.
        if (p.x >= 186 && p.x < 656 && p.y > 167 && p.y < 838) PokeBaby(poke_count, baby);
    }
    if (powder_packet.drag.grab(p)) {
        powder_packet.active = true;
        if (ring_hint) ring_hint->RoundHint(DesignPoint(533, 463), 0.0f);
        if (path_hint) path_hint->HideHint();
    }
    if (glass.drag.grab(p)) glass.active = true;
    if (bottle->boundingBox().containsPoint(p)) AudioEngine::instance().playEffect("bottle tap.mp3");
    // The lid can be grabbed at any stage, but onTouchesMoved moves it only once lid_stage is
    // LidToClose.
    if (lid.drag.grab(p)) lid.active = true;
    // While the lid is awaited, a touch anywhere shows the ring at the bottle, not just a touch on
    // the lid.
    if (lid_stage == LidToClose && ring_hint) ring_hint->RoundHint(DesignPoint(530, 500), 0.0f);
    if (tissue.drag.grab(p)) tissue.active = true;
    if (HitShown(next_button, p)) scheduleOnce("change_View_Milk", 2.0f, [this](float) { change_View_Milk(); });
}

void P3_Milk_View::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    touch_point = convertTouchToNodeSpace(touches.front());
    const Vec2 p = touch_point;
    if (!mouth_dirty) restartSadness();

    // Moves an item only while it is held, and folds the panel out of the way during the drag;
    // onTouchesEnded brings it back.
    auto follow = [&](Item& item) {
        if (!item.drag.held) return;
        item.drag.follow(p);
        if (setting_panal) setting_panal->SettingPenalHide();
    };

    if (powder_packet.active) {
        follow(powder_packet);
        if (packet->boundingBox().intersectsRect(stream->boundingBox())) dropPacket();
    }
    // The glass and the bottle follow only a finger that stays on them.
    if (glass_sprite->boundingBox().containsPoint(p)) {
        follow(glass);
        if (glass_sprite->boundingBox().intersectsRect(stream->boundingBox())) dropGlass();
    }
    if (lid_stage == LidToClose && lid.active) {
        follow(lid);
        if (ring_hint) ring_hint->HideRoundHint();
        if (loose_lid->boundingBox().intersectsRect(stream->boundingBox())) dropLid();
    }
    if (shake_stage == ShakeReady && bottle->boundingBox().containsPoint(p)) shakeBottle();
    if (shake_stage == Shaken && bottle->boundingBox().containsPoint(p)) {
        bottle->setPosition(p);
        if (setting_panal) setting_panal->SettingPenalHide();
        // A small box at the baby's mouth. On contact the bottle snaps into place and input closes
        // for 2 s until DrinkMilk, then for its 2.5 s. The stage remains Shaken; the bottle is out
        // of play afterwards because it has left the screen.
        if (bottle->boundingBox().intersectsRect(Rect(408 * POSX(), 370 * POSY(), 10, 10))) {
            bottle->setPosition(DesignPoint(408, 345));
            setTouchEnabled(false);
            if (setting_panal) setting_panal->SettingPenalShow();
            scheduleOnce("DrinkMilk", 2.0f, [this](float) { DrinkMilk(); });
        }
    }
    // The tissue lies in its place at opacity 0 from the start and could be grabbed there, so the
    // opacity test holds it still until DrinkMilk reveals it.
    if (tissue.active && tissue_sprite->getOpacity() == 255) {
        follow(tissue);
        if (tissue_sprite->boundingBox().intersectsRect(Rect(385 * POSX(), 473 * POSY(), 10, 10))) dropTissue();
    }
}

void P3_Milk_View::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (!touches.empty()) touch_point = convertTouchToNodeSpace(touches.front());
    if (setting_panal) setting_panal->SettingPenalShow();
    // Items already dropped are no longer active and keep their place. The active flag itself is
    // not cleared here, only in each item's drop function.
    for (Item* item : {&powder_packet, &glass, &tissue, &lid})
        if (item->active) item->drag.release();
}

void P3_Milk_View::keyBackClicked() {
    // The audio engine is shared between scenes, so effects still playing are cut before the level
    // screen takes over.
    AudioEngine::instance().stopAllEffects();
    Director::getInstance()->replaceScene(Level_screen::scene());
}
