/*
 * Runs a cereal-feeding scene as a chain of one-shot timers interrupted by drags. buildLayout
 * creates the sprites up front, with those for later steps parked off screen, transparent or at
 * scale 0. A timed step enables a DragItem, touchMovedTo notices when it reaches its target, and
 * the matching drop method disables it and schedules what follows. Progress therefore lives in the
 * enabled flags and pending timers, not in a step counter, and a step that fails to schedule its
 * successor stops the scene. Many delays are matched to the length of the moves they wait for, so
 * change them together.
 */
#include "Phase_3_Flake_View.h"

#include <cstdio>
#include <string>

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

// Slot 0 is a filler, so that index k matches both the image "Phase3_flake_k.png" and
// mixture_flake[k], which run from 1 to 8.
const Vec2 kFlakePoints[9] = {
    {0, 0}, {356, 344}, {371, 370}, {349, 356}, {410, 359}, {434, 355}, {474, 355}, {418, 380}, {407, 344},
};

// Where the carton, the packet and the nut bowl wait to be taken, and the point over the
// bowl their box must cover to pour.
constexpr Vec2 kItemRest{251, 318};
constexpr Vec2 kPourPoint{415, 390};

void playTap() { AudioEngine::instance().playEffect("tap button.mp3"); }

}  // namespace

Scene* Phase_3_Flake_View::scene() { return eng::sceneWith<Phase_3_Flake_View>(); }

Phase_3_Flake_View* Phase_3_Flake_View::create() { return eng::createInitialised<Phase_3_Flake_View>(); }

Vec2 Phase_3_Flake_View::FlakePoint(int k) {
    // Slot 0 and values outside the table give a default point instead of reading out of bounds; k
    // = 3 gives the design point (349, 356).
    if (k < 1 || k > 8) return {};
    return DesignPoint(kFlakePoints[k].x, kFlakePoints[k].y);
}

bool Phase_3_Flake_View::init() {
    if (!Layer::init()) return false;

    // Needed for keyBackClicked to be called.
    setKeypadEnabled(true);
    demoClass::ZELPromotion_ShowHomeScreenPopup(false);
    check_last_phase = 3;  // before the baby reads it
    buildLayout();

    // The carton slides in and waits at the shelf, pulsing, until the child takes it.
    milk_carton->runAction(Sequence::create({
        DelayTime::create(5.0f),
        MoveTo::create(1.0f, DesignPoint(120, 463)),
        DelayTime::create(1.0f),
        MoveTo::create(1.0f, DesignPoint(kItemRest.x, kItemRest.y)),
    }));
    // Runs beside the slide: this changes the scale and the slide changes the position, so they do
    // not disturb each other. Taking the carton stops both.
    milk_carton->runAction(PulseForever(0.95f, 1.0f));

    scheduleOnce("Start_Vocal", 1.0f, [this](float) { Start_Vocal(); });
    // The slide above lasts 5 + 1 + 1 + 1 = 8 s, so touches come on 0.1 s after the carton has
    // reached its resting place.
    scheduleOnce("touchEnabled", 8.1f, [this](float) { touchEnabled(); });
    // The baby turns sad if the child does nothing for this long. Touches that begin or move call
    // restartSadness, so an active child keeps putting it off.
    scheduleOnce(kLongTimeSad, 15.0f, [this](float) { Long_time_sad(); });
    return true;
}

void Phase_3_Flake_View::buildLayout() {
    background = PlaceRow(this, {"Phase3_Background.png", {384, 512}, RowScale::Stretched, 0});
    chair = PlaceRow(this, {"Phase3_Chair.png", {372, 183}, RowScale::Stretched, 1});

    baby = AddBaby(this, {5, 128}, 2, 0.8f);

    shelf = PlaceRow(this, {"Phase3_Self.png", {376, 323}, RowScale::Stretched, 3});
    bowl = PlaceRow(this, {"Phase3_Flake_Bowl.png", {409, 340}, RowScale::Stretched, 3});
    bowl_front = PlaceRow(this, {"Phase3_flake_Bowl_front-_part.png", {410, 338}, RowScale::Stretched, 3});

    milk_carton = PlaceRow(this, {"Phase3_flake_Milk-packet-1.png", {-125, 463}, RowScale::Stretched, 3});
    // With the anchor at the bottom right corner, the carton's position is its right edge and it
    // extends to the left. The cereal packet and the nut bowl use the same anchor, so the three
    // can share one rest point and one slide-in path.
    milk_carton->setAnchorPoint({1, 0});
    milk_stream = PlaceRow(this, {"Phase3_flake_Milk-fall-3.png", {360, 445}, RowScale::Stretched, 3});
    milk_stream->setAnchorPoint({0, 1});
    milk_stream->setOpacity(0);
    milk_in_bowl = Sprite::create("Phase3_flake_Milk-1.png");
    milk_in_bowl->setPosition(107, 90);
    milk_in_bowl->setOpacity(0);
    bowl->addChild(milk_in_bowl, 3);

    hint = HintAnimation::create();
    // The ring is a child of the bowl, so the positions given to RoundHint are in the bowl's own
    // space. The hint may be null, and the calls on it in this file are guarded for that.
    if (hint) bowl->addChild(hint, 3);

    cereal_packet = Sprite::create("Phase3_flake_Packet.png");
    SetStretchedScale(cereal_packet, 1.0f);
    cereal_packet->setAnchorPoint({1, 0});
    cereal_packet->setPosition(DesignPoint(-125, 463));  // out of sight until it enters
    addChild(cereal_packet, 3);
    packet_top = Sprite::create("Phase3_flake_Packet_Up.png");
    packet_top->setPosition(83, 93);
    cereal_packet->addChild(packet_top, 5);
    packet_flakes = Sprite::create("Phase3_flake_Corns.png");
    packet_flakes->setPosition(86, 170);
    packet_flakes->setScale(0.5f);
    cereal_packet->addChild(packet_flakes, 4);

    // The corn image is used three times: here as the falling stream, in bowl_flakes as the heap
    // in the bowl, and in packet_flakes inside the packet. Pouring is shown by switching their
    // opacities, not by moving one sprite.
    flake_stream = PlaceRow(this, {"Phase3_flake_Corns.png", {384, 427}, RowScale::Stretched, 4});
    SetStretchedScale(flake_stream, 0.5f);
    flake_stream->setRotation(45);
    flake_stream->setOpacity(0);
    bowl_flakes = PlaceRow(this, {"Phase3_flake_Corns.png", {409, 371}, RowScale::Stretched, 4});
    SetStretchedScale(bowl_flakes, 0.5f);
    bowl_flakes->setOpacity(0);

    nut_bowl = Sprite::create("Phase3_flake_Bowl_nuts.png");
    SetStretchedScale(nut_bowl, 1.0f);
    nut_bowl->setAnchorPoint({1, 0});
    nut_bowl->setPosition(DesignPoint(-125, 463));
    addChild(nut_bowl, 5);
    nut_bowl_front = Sprite::create("Phase3_flake_Bowl_nuts-frnt-Part.png");
    nut_bowl_front->setPosition(81, 61);
    nut_bowl->addChild(nut_bowl_front, 10);
    nut_bowl_nuts = Sprite::create("Phase3_flake_nuts-in-bowl.png");
    nut_bowl_nuts->setPosition(79, 68);
    nut_bowl->addChild(nut_bowl_nuts, 6);

    nut1 = PlaceRow(this, {"Phase3_flake_Nut-1.png", {370, 379}, RowScale::Stretched, 3});
    nut1->setOpacity(0);
    nut2 = PlaceRow(this, {"Phase3_flake_Nut-2.png", {350, 367}, RowScale::Stretched, 5});
    nut2->setOpacity(0);
    falling_nuts = PlaceRow(this, {"Phase3_flake_nuts-ani01.png", {410, 367}, RowScale::Stretched, 5});
    falling_nuts->setOpacity(0);

    spoon_sprite = PlaceRow(this, {"Phase3_flake_Spoon.png", {1694, 538}, RowScale::Stretched, 5});
    // A second sprite with the same image as spoon_sprite. The first is dragged to the bowl and
    // then moved off screen; this one stirs and feeds the baby.
    stirring_spoon = PlaceRow(this, {"Phase3_flake_Spoon.png", {513, 404}, RowScale::Stretched, 5});
    stirring_spoon->setOpacity(0);

    for (int k = 1; k <= 8; ++k) {
        // The longest name, with one digit, is 18 characters plus the terminator, so 32 bytes are
        // enough.
        char name[32];
        std::snprintf(name, sizeof name, "Phase3_flake_%d.png", k);
        mixture_flake[k] = PlaceRow(this, {name, kFlakePoints[k], RowScale::Stretched, 6});
        mixture_flake[k]->setOpacity(0);
    }
    spoon_flake = Sprite::create("Phase3_flake_1.png");
    spoon_flake->setPosition(41, 32);
    spoon_flake->setScale(0.0f);
    stirring_spoon->addChild(spoon_flake, 6);

    // Never shown. moveLoadedSpoon moves it along with the spoon and uses its box to test for the
    // mouth.
    mouth_marker = PlaceRow(this, {"setting_next.png", {0, 0}, RowScale::Stretched, 5});
    SetStretchedScale(mouth_marker, 0.2f);
    mouth_marker->setVisible(false);

    tissue_sprite = PlaceRow(this, {"Phase3_flake_Tissue-1.png", {682, 585}, RowScale::Stretched, 1008});
    tissue_sprite->setScale(0.0f);
    next_button = PlaceRow(this, {"setting_next.png", {700, 880}, RowScale::Stretched, 100000008});
    next_button->setScale(0.0f);

    particle = ParticleSetup::create();
    if (particle) addChild(particle, 1000);
    setting_panal = SettingPanal::create();
    // The z orders rise from particles to tissue to next button to settings panel, so the panel
    // stays above everything else placed here.
    if (setting_panal) addChild(setting_panal, 1000000000);

    const Vec2 rest = DesignPoint(kItemRest.x, kItemRest.y);
    // The values are the sprite, its rest point, enabled and held. The carton may start enabled
    // because the layer takes no touches until touchEnabled runs; the other items wait for their
    // own step.
    milk_packet = {milk_carton, rest, true, false};
    popcorn_packet = {cereal_packet, rest, false, false};
    nuts_bowl = {nut_bowl, rest, false, false};
    spoon = {spoon_sprite, DesignPoint(737, 447), false, false};
    mixture_spoon = {stirring_spoon, DesignPoint(523, 409), false, false};
    tissue = {tissue_sprite, DesignPoint(649, 515), false, false};
}

// --- shared moves --------------------------------------------------------------------------

void Phase_3_Flake_View::enter(Sprite* item) {
    item->setPosition(DesignPoint(-125, 463));
    item->runAction(PulseForever(0.95f, 1.0f));
    // Takes 2 + 1 + 1 + 1 = 5 s. Callers enable the item after 6 s, so it has come to rest before
    // it can be taken.
    item->runAction(Sequence::create({
        DelayTime::create(2.0f),
        MoveTo::create(1.0f, DesignPoint(120, 463)),
        DelayTime::create(1.0f),
        MoveTo::create(1.0f, DesignPoint(kItemRest.x, kItemRest.y)),
    }));
}

void Phase_3_Flake_View::leave(Sprite* item) {
    // Takes 1 + 0.1 + 0.5 + 0.5 + 0.5 = 2.6 s. The first second keeps the item tilted over the
    // bowl, then it is set upright before it moves away. Check the delays of the following steps
    // when changing this.
    item->runAction(Sequence::create({
        DelayTime::create(1.0f),
        RotateTo::create(0.1f, 0.0f),
        MoveTo::create(0.5f, DesignPoint(662, 501)),
        DelayTime::create(0.5f),
        MoveTo::create(0.5f, DesignPoint(1500, 567)),
    }));
}

void Phase_3_Flake_View::ringOverBowl() {
    if (hint) hint->RoundHint(Vec2(108 * POSX(), 116 * POSY()), 0.0f);
}

void Phase_3_Flake_View::ringHigh() {
    // Higher than ringOverBowl. It is used for the two steps whose target is the mouth: feeding
    // and wiping.
    if (hint) hint->RoundHint(Vec2(108, 210), 0.0f);
}

void Phase_3_Flake_View::restartSadness() {
    RestartSadness(this, [this] { Long_time_sad(); });
}

// --- the step sequence ---------------------------------------------------------------------

void Phase_3_Flake_View::Start_Vocal() { Speak("the baby is hungry can you feed him.mp3"); }

void Phase_3_Flake_View::touchEnabled() {
    Speak("let's pour milk in the bowl .mp3");
    ringOverBowl();
    // Touches stay on from here to the end of the scene. What the child may take is then
    // controlled by the enabled flag of each item.
    setTouchEnabled(true);
}

void Phase_3_Flake_View::dropMilk() {
    milk_packet.enabled = false;
    milk_packet.held = false;
    milk_carton->setPosition(DesignPoint(292, 339));
    // The opacity doubles as the mark that pouring has begun: the first drop lowers it from 255 to
    // 250, which is hardly visible, so another call stops here and cannot start a second chain of
    // timers. dropCereal and dropNuts use the same mark.
    if (milk_carton->getOpacity() != 255) return;
    milk_carton->setOpacity(250);
    if (hint) hint->HideRoundHint();
    milk_carton->setTexture("Phase3_flake_Milk-packet-2.png");
    milk_carton->runAction(RotateTo::create(0.1f, 45.0f));
    baby->HappyExpression();
    baby->ScheduleReScheduleExpression(2.0f);
    scheduleOnce("milk_drop", 1.0f, [this](float) { milk_drop(); });
}

void Phase_3_Flake_View::milk_drop() {
    milk_stream->setOpacity(255);
    milk_stream->runAction(Animate::create({"Phase3_flake_Milk-fall-3.png", "Phase3_flake_Milk-fall-2.png",
                                            "Phase3_flake_Milk-Fall-1.png", "Phase3_flake_Milk-fall-4.png"},
                                           0.5f));
    Speak("Milk pour.mp3");
    scheduleOnce("milk_over", 1.0f, [this](float) { milk_over(); });
}

void Phase_3_Flake_View::milk_over() {
    milk_in_bowl->setOpacity(255);
    milk_in_bowl->runAction(
        Animate::create({"Phase3_flake_Milk-1.png", "Phase3_flake_Milk-2.png", "Phase3_flake_Milk-3.png"}, 0.3f));
    milk_carton->setTexture("Phase3_flake_Milk-packet-1.png");
    leave(milk_carton);
    if (particle) particle->ResetParticle(false, DesignPoint(413, 365), 1.5f);
    // The carton needs 2.6 s to leave. The packet starts to move 1 s + the 2 s wait in enter = 3 s
    // from now, when the carton has gone.
    scheduleOnce("fill_Popcorn", 1.0f, [this](float) { fill_Popcorn(); });
}

void Phase_3_Flake_View::fill_Popcorn() {
    enter(cereal_packet);
    scheduleOnce("popcorn_touch", 6.0f, [this](float) { popcorn_touch(); });
}

void Phase_3_Flake_View::popcorn_touch() {
    Speak("now add some conflakes in  it .mp3");
    popcorn_packet.enabled = true;
}

void Phase_3_Flake_View::dropCereal() {
    popcorn_packet.enabled = false;
    popcorn_packet.held = false;
    cereal_packet->setPosition(DesignPoint(247, 311));
    if (cereal_packet->getOpacity() != 255) return;
    cereal_packet->setOpacity(250);
    if (hint) hint->HideRoundHint();
    cereal_packet->setRotation(45);
    // The stream stays visible until popcorn_Over, 0.5 + 0.2 = 0.7 s from now. In between,
    // popcorn_FilledAnimation fills the bowl and empties the packet.
    flake_stream->setOpacity(255);
    baby->ClapExpression();
    baby->ScheduleReScheduleExpression(2.0f);
    scheduleOnce("popcorn_FilledAnimation", 0.5f, [this](float) { popcorn_FilledAnimation(); });
}

void Phase_3_Flake_View::popcorn_FilledAnimation() {
    Speak("corn flake pour.mp3");
    bowl_flakes->setOpacity(255);
    packet_flakes->setOpacity(0);
    scheduleOnce("popcorn_Over", 0.2f, [this](float) { popcorn_Over(); });
}

void Phase_3_Flake_View::popcorn_Over() {
    flake_stream->setOpacity(0);
    leave(cereal_packet);
    if (particle) particle->ResetParticle(false, DesignPoint(413, 365), 1.5f);
    scheduleOnce("nuts_Bowl_Come", 0.2f, [this](float) { nuts_Bowl_Come(); });
}

void Phase_3_Flake_View::nuts_Bowl_Come() {
    enter(nut_bowl);
    scheduleOnce("nuts_enabled", 6.0f, [this](float) { nuts_enabled(); });
}

void Phase_3_Flake_View::nuts_enabled() {
    Speak("add some nuts .mp3");
    nuts_bowl.enabled = true;
}

void Phase_3_Flake_View::dropNuts() {
    nuts_bowl.enabled = false;
    nuts_bowl.held = false;
    nut_bowl->setPosition(DesignPoint(313, 330));
    if (nut_bowl->getOpacity() != 255) return;
    nut_bowl->setOpacity(250);
    if (hint) hint->HideRoundHint();
    nut_bowl->setRotation(45);
    baby->HappyExpression();
    baby->ScheduleReScheduleExpression(1.0f);
    scheduleOnce("nuts_Bowl_Animation", 0.5f, [this](float) { nuts_Bowl_Animation(); });
}

void Phase_3_Flake_View::nuts_Bowl_Animation() {
    Speak("DROP.mp3");
    nut1->setOpacity(255);
    nut2->setOpacity(255);
    falling_nuts->setOpacity(255);
    falling_nuts->runAction(Animate::create(
        {"Phase3_flake_nuts-ani01.png", "Phase3_flake_nuts-ani02.png", "Phase3_flake_nuts-ani03.png"}, 0.3f));
    if (particle) particle->ResetParticle(false, DesignPoint(413, 365), 1.5f);
    nut_bowl_nuts->setOpacity(0);
    leave(nut_bowl);
    // Just longer than the 2.6 s that leave takes, so the nut bowl is off screen when the spoon
    // comes in from the right.
    scheduleOnce("spoon_Come", 2.7f, [this](float) { spoon_Come(); });
}

void Phase_3_Flake_View::spoon_Come() {
    spoon_sprite->runAction(MoveTo::create(0.5f, DesignPoint(694, 538)));
    // Scales to absolute values, so the layout factors must be included or the spoon would lose
    // its stretched size.
    spoon_sprite->runAction(RepeatForever::create(Sequence::create({
        ScaleTo::create(0.5f, 1.1f * POSX(), 1.1f * POSY()),
        ScaleTo::create(0.5f, POSX(), POSY()),
    })));
    // The slide takes 0.5 s, so it is over when the spoon can be taken. This matters because
    // taking the spoon does not stop its actions, unlike the carton, the packet and the nut bowl.
    scheduleOnce("spoonFlagEnabeld", 1.2f, [this](float) { spoonFlagEnabeld(); });
}

void Phase_3_Flake_View::spoonFlagEnabeld() { spoon.enabled = true; }

void Phase_3_Flake_View::dropSpoon() {
    spoon.enabled = false;
    spoon.held = false;
    if (hint) hint->HideRoundHint();
    // Takes the dragged spoon out of view; Mixture then shows the stirring one in its place.
    spoon_sprite->setPosition(DesignPoint(1500, 1200));
    baby->ClapExpression();
    baby->ScheduleReScheduleExpression(2.0f);
    scheduleOnce("Mixture", 0.2f, [this](float) { Mixture(); });
}

void Phase_3_Flake_View::Mixture() {
    Speak("stir in bowl.mp3");
    SetUniformScale(spoon_flake, 1.0f);
    stirring_spoon->setOpacity(255);
    FiniteTimeAction* round = Sequence::create({
        MoveTo::create(1.0f, DesignPoint(513, 404)),
        MoveTo::create(1.0f, DesignPoint(425, 393)),
        MoveTo::create(1.0f, DesignPoint(463, 417)),
    });
    // Two rounds of 3 s make 6 s of stirring. The contents are swapped at 4 s, during the second
    // round, so the change seems to come from the stirring.
    stirring_spoon->runAction(Repeat::create(round, 2));
    scheduleOnce("mixture_opacity", 4.0f, [this](float) { mixture_opacity(); });
}

void Phase_3_Flake_View::mixture_opacity() {
    Speak("stir it well .mp3");
    // The separate ingredients give way to eight flake pieces, which are removed in two halves as
    // the baby eats. Hiding falling_nuts here does no harm to the spoon's drop test, since that
    // step is over.
    for (Sprite* s : {nut1, nut2, nut_bowl_nuts, milk_in_bowl, bowl_flakes, flake_stream, falling_nuts}) s->setOpacity(0);
    for (int k = 1; k <= 8; ++k) mixture_flake[k]->setOpacity(255);
    mixture_spoon.enabled = true;
    ringHigh();
    scheduleOnce("eat_Vocal", 2.0f, [this](float) { eat_Vocal(); });
}

void Phase_3_Flake_View::eat_Vocal() { Speak("now feed the baby .mp3"); }

void Phase_3_Flake_View::moveLoadedSpoon(Vec2 p) {
    // Only a loaded spoon shows its flake: after a bite it looks empty until it is taken again.
    if (spoon_loaded) SetUniformScale(spoon_flake, 1.0f);
    // Puts the finger near the right end of the spoon, so that the spoon reaches out to the left,
    // towards the mouth.
    stirring_spoon->setAnchorPoint({1.0f, 0.8f});
    stirring_spoon->setPosition(p);
    // The marker stands for the tip of the spoon. With layout factors of 1, a finger at (553, 549)
    // puts it at (403, 479), the corner of the mouth box.
    mouth_marker->setPosition(p - Vec2(150, 70));

    const Rect mouth(403 * POSX(), 479 * POSY(), 15, 15);
    if (!spoon_loaded || !mouth_marker->boundingBox().intersectsRect(mouth)) return;
    spoon_flake->runAction(ScaleTo::create(1.0f, 0.0f));
    // Allows one bite per take: while the spoon stays at the mouth, further moves stop at the
    // check above. A new touch on the spoon loads it again.
    spoon_loaded = false;
    ++bite_count;
    AudioEngine::instance().playEffect("eating.mp3");
    if (bite_count == 1) {
        scheduleOnce("dirt_come", 1.0f, [this](float) { dirt_come(); });
    } else if (bite_count == 2) {
        // Two bites finish the meal, so the count is cleared for a fresh start.
        bite_count = 0;
        scheduleOnce("second_Eat", 1.0f, [this](float) { second_Eat(); });
    }
}

void Phase_3_Flake_View::dirt_come() {
    // The first bite removes pieces 1 to 4 and the second, in second_Eat, removes 5 to 8.
    for (int k = 1; k <= 4; ++k) mixture_flake[k]->setOpacity(0);
    baby->EatExpression();
    if (hint) hint->HideRoundHint();
    Speak("yummy.mp3");
    scheduleOnce("hintWithSound", 3.0f, [this](float) { hintWithSound(); });
}

void Phase_3_Flake_View::hintWithSound() {
    baby->Mouth_Dirt();
    // While this is set, touches on the baby do not count as pokes. dropTissue clears it.
    mouth_dirty = true;
}

void Phase_3_Flake_View::second_Eat() {
    mouth_dirty = true;
    baby->Mouth_Dirt();
    mixture_spoon.enabled = false;
    // The tissue is shown now but cannot be taken until tissue_Come, 0.5 + 2 = 2.5 s later, when
    // the spoon has left.
    SetUniformScale(tissue_sprite, 1.0f);
    tissue_sprite->runAction(PulseForever(0.9f, 1.0f));
    for (int k = 5; k <= 8; ++k) mixture_flake[k]->setOpacity(0);
    // Cleared by hand, because onTouchesEnded skips a spoon that is no longer enabled and the
    // finger is probably still down after the bite.
    mixture_spoon.held = false;
    scheduleOnce("mouth_Eat_Dirt", 0.5f, [this](float) { mouth_Eat_Dirt(); });
}

void Phase_3_Flake_View::mouth_Eat_Dirt() {
    if (hint) hint->HideRoundHint();
    stirring_spoon->runAction(Sequence::create({
        RotateTo::create(0.1f, 0.0f),
        MoveTo::create(0.2f, DesignPoint(662, 501)),
        DelayTime::create(0.2f),
        MoveTo::create(0.2f, DesignPoint(1500, 567)),
    }));
    scheduleOnce("tissue_Come", 2.0f, [this](float) { tissue_Come(); });
}

void Phase_3_Flake_View::tissue_Come() {
    SetUniformScale(tissue_sprite, 1.0f);
    tissue.enabled = true;
    Speak("wipe his mouth .mp3");
}

void Phase_3_Flake_View::dropTissue() {
    tissue.held = false;
    tissue.enabled = false;
    tissue_sprite->setPosition(DesignPoint(397, 484));
    if (hint) hint->HideRoundHint();
    AudioEngine::instance().playEffect("tissue paper.mp3");
    tissue_sprite->runAction(Animate::create(
        {"Phase3_flake_Tissue-1.png", "Phase3_flake_Tissue-2.png", "Phase3_flake_Tissue-3.png"}, 0.5f));
    baby->ReScheduleExpression();
    // Wipes for 2 s, drops out through the bottom in 1 s, and is then parked to the right of the
    // screen.
    tissue_sprite->runAction(Sequence::create({
        DelayTime::create(2.0f),
        MoveTo::create(1.0f, DesignPoint(380, -482)),
        Place::create(DesignPoint(1050, 515)),
    }));
    mouth_dirty = false;
    scheduleOnce("dirt_Remove", 2.2f, [this](float) { dirt_Remove(); });
}

void Phase_3_Flake_View::dirt_Remove() {
    if (hint) hint->HideRoundHint();
    if (particle) particle->ResetParticle(true, DesignPoint(384, 512), 0.2f);
    baby->ClapExpression();
    baby->ScheduleReScheduleExpression(5.0f);
    // Scheduled before the hand-over check, so the particles are hidden whether or not the next
    // button appears.
    scheduleOnce("flake_particle_Done", 7.0f, [this](float) { flake_particle_Done(); });

    // A true result means the hand-over has dealt with the ending, and the next button stays at
    // scale 0.
    if (FeedingHandOver::FinishVariant(setting_panal)) return;
    const float u = UniformScale();
    next_button->runAction(Sequence::create({
        ScaleTo::create(1.0f, u),
        CallFunc::create([this] { next_button->runAction(PulseForever(0.9f, 1.0f, 1.0f)); }),
    }));
}

void Phase_3_Flake_View::flake_particle_Done() {
    if (particle) particle->setVisible(false);
}

void Phase_3_Flake_View::change_View() { FeedingHandOver::ShowNextVariant(); }

void Phase_3_Flake_View::Long_time_sad() { baby->SadExpression(); }

// --- touches -------------------------------------------------------------------------------

void Phase_3_Flake_View::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    const Touch* touch = touches.front();
    restartSadness();

    // Pokes count where the finger lands on the screen (fixed bounds, not layout-scaled).
    const Vec2 gl = touch->location();
    // The left edge counts and the others do not: x = 186 is a poke, while x = 656, y = 167 and y
    // = 838 are not. The check does not end the touch, so the same touch may also take an item
    // below.
    if (!mouth_dirty && gl.x >= 186 && gl.x < 656 && gl.y > 167 && gl.y < 838) PokeBaby(poke_count, baby);

    touch_point = convertTouchToNodeSpace(touch);
    const Vec2 p = touch_point;

    if (milk_packet.grab(p)) {
        // Ends the slide and the pulse, which would otherwise pull the carton away from the
        // finger.
        milk_carton->stopAllActions();
        playTap();
    }
    if (HitShown(next_button, p)) {
        playTap();
        scheduleOnce("change_View", 3.0f, [this](float) { change_View(); });
    }
    if (popcorn_packet.grab(p)) {
        cereal_packet->stopAllActions();
        playTap();
        // dropMilk hid the ring, so it is shown again for this pour; the nut bowl does the same
        // after dropCereal.
        ringOverBowl();
    }
    if (nuts_bowl.grab(p)) {
        nut_bowl->stopAllActions();
        playTap();
        ringOverBowl();
    }
    if (spoon.grab(p)) {
        spoon_sprite->setAnchorPoint({1, 1});
        playTap();
    }
    if (mixture_spoon.grab(p)) {
        // Reloads the spoon for the next bite, even if the last one was released without reaching
        // the mouth.
        spoon_loaded = true;
        SetUniformScale(spoon_flake, 1.0f);
        playTap();
    }
    if (tissue.grab(p)) {
        playTap();
        ringHigh();
    }
}

void Phase_3_Flake_View::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    restartSadness();
    touch_point = convertTouchToNodeSpace(touches.front());
    touchMovedTo(touch_point);
}

void Phase_3_Flake_View::touchMovedTo(Vec2 p) {
    // Moves an item only while a finger holds it, and hides the settings panel during the drag.
    // onTouchesEnded brings the panel back.
    auto follow = [&](DragItem& item) {
        if (!item.held) return;
        item.follow(p);
        if (setting_panal) setting_panal->SettingPenalHide();
    };
    const Vec2 pour = DesignPoint(kPourPoint.x, kPourPoint.y);
    // A rectangle of no size, so the test is whether the item's box reaches this one point.
    const Rect pourPoint(pour.x, pour.y, 0, 0);

    if (milk_packet.enabled) {
        follow(milk_packet);
        // Tested even when the carton is not held. At rest its right edge is at x = 251, well
        // short of the pour point at x = 415, so it cannot pour by itself.
        if (milk_carton->boundingBox().intersectsRect(pourPoint)) dropMilk();
    }
    if (popcorn_packet.enabled) {
        follow(popcorn_packet);
        if (cereal_packet->boundingBox().intersectsRect(pourPoint)) dropCereal();
    }
    if (nuts_bowl.enabled) {
        follow(nuts_bowl);
        if (nut_bowl->boundingBox().intersectsRect(pourPoint)) dropNuts();
    }
    if (spoon.enabled) {
        follow(spoon);
        if (spoon_sprite->boundingBox().intersectsRect(falling_nuts->boundingBox())) dropSpoon();
    }
    // Unlike the other items, the feeding spoon is not dropped on reaching its target. It stays in
    // use for both bites, and second_Eat takes it away.
    if (mixture_spoon.enabled && mixture_spoon.held) {
        if (setting_panal) setting_panal->SettingPenalHide();
        moveLoadedSpoon(p);
    }
    if (tissue.enabled) {
        follow(tissue);
        if (tissue_sprite->boundingBox().intersectsRect(Rect(401 * POSX(), 482 * POSY(), 10, 10))) dropTissue();
    }
}

void Phase_3_Flake_View::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (!touches.empty()) touch_point = convertTouchToNodeSpace(touches.front());
    if (setting_panal) setting_panal->SettingPenalShow();
    for (DragItem* item : {&milk_packet, &popcorn_packet, &nuts_bowl, &spoon, &tissue})
        if (item->enabled) item->release();
    if (mixture_spoon.enabled) {
        mixture_spoon.release();
        // Undoes the anchor set by moveLoadedSpoon, since the spoon's layout position was set with
        // the original one.
        stirring_spoon->setAnchorPoint({0.5f, 0.5f});
        spoon_flake->setScale(0.0f);
    }
}

void Phase_3_Flake_View::keyBackClicked() {
    // The audio engine is shared between scenes, so effects still playing would carry on into the
    // level screen.
    AudioEngine::instance().stopAllEffects();
    Director::getInstance()->replaceScene(Level_screen::scene());
}
