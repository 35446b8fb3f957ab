/*
 * Builds the scene's sprites once and then plays it by moving, showing and hiding them. A strip
 * button stores its tag, dragFruit carries that fruit to the plate, and dropFruit opens the
 * cutting pop-up. Once the fruit is cut, its flag in feeding lets pickPiece, movePiece and bite
 * work on the pieces, counting up to the dirty mouth; moveTissue and wipe then end the round.
 * Began, moved and ended touches share this state through members, and voices and hand-overs
 * follow on named one-shot timers.
 */
#include "p3_Fruit_View.h"

#include <iterator>

#include "BabyReactions.h"
#include "CCBeganMenu.h"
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
#include "base/Random.h"
#include "demoClass.h"
#include "p3_Fruit_Tables.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/MenuItem.h"
#include "ui/ScrollView.h"

using namespace eng;

namespace fruit {

const char* StripImage(int tag) {
    static const char* const kStrip[p3_Fruit_View::kFruitCount] = {
        "Panel_Fruit_1.png", "Panel_Fruit_2.png", "Panel_Fruit_3.png",
        "Panel_Fruit_4.png", "Panel_Fruit_5.png", "Panel_Fruit_6.png",
    };
    // A tag outside 0 to 5 falls back to the first image, so -1 or 6 gives Panel_Fruit_1.png
    // instead of reading past the table.
    return (tag >= 0 && tag < p3_Fruit_View::kFruitCount) ? kStrip[tag] : kStrip[0];
}

void ApplyScale(Node* node, const Scale& s) {
    // Each axis chooses its own factor: a row can stretch with the screen in one direction and
    // keep the uniform scale in the other.
    node->setScaleX(s.kx * (s.xUniform ? UniformScale() : POSX()));
    node->setScaleY(s.ky * (s.yUniform ? UniformScale() : POSY()));
}

}  // namespace fruit

namespace {

// Sprites not in use wait far off-screen rather than being removed.
constexpr Vec2 kParkedFar{10000, 151565};
// Feed pieces start here and come back here after being bitten.
constexpr Vec2 kParked{1500, 1200};
constexpr Vec2 kTissueAway{1050, 515};
constexpr Vec2 kTissueWaits{649, 515};

const Vec2 kPlatePoints[p3_Fruit_View::kPieces] = {{355, 341}, {400, 341}, {430, 341}, {470, 341}};

// The strip: the menu slides in inside a scrolling window that starts right of the shelf's
// left post and ends before its right one; the content reaches a little past the last fruit.
constexpr Vec2 kStripPosition{100, 120};
// Lifts the tall content down into the low window: the menu's 505 minus 440 puts the fruit row at
// 65 in a window 150 high. With the window at 120 that is 185 on the screen, close to the backing
// panel's 182.
constexpr float kStripOffsetY = -440;
constexpr Vec2 kMenuStart{-100, 505};
constexpr Vec2 kMenuOpen{450, 505};
constexpr float kItemSpacing = 50;
constexpr float kStripViewWidth = 600;
constexpr float kStripViewHeight = 150;
constexpr float kStripMargin = 40;

// Drags lift what the finger holds this far above it, so the finger does not hide it.
constexpr float kLift = 70;
// The same point as plate_target, so the ring marks the spot that the drop test uses.
constexpr Vec2 kRingPoint{409, 380};
constexpr Vec2 kMouthPoint{405, 552};
constexpr Vec2 kWipePoint{380, 482};
constexpr Vec2 kTissueWiped{397, 460};

// The spaces before ".mp3" are part of the file names.
const char* const kPraise[4] = {"good taste.mp3", "delicious .mp3", "tasty .mp3", "yummy .mp3"};

}  // namespace

Scene* p3_Fruit_View::scene() { return eng::sceneWith<p3_Fruit_View>(); }

p3_Fruit_View* p3_Fruit_View::create() { return eng::createInitialised<p3_Fruit_View>(); }

Vec2 p3_Fruit_View::PlatePoint(int piece) {
    if (piece < 0 || piece >= kPieces) return {};
    return DesignPoint(kPlatePoints[piece].x, kPlatePoints[piece].y);
}

bool p3_Fruit_View::init() {
    if (!Layer::init()) return false;

    demoClass::ZELPromotion_ShowHomeScreenPopup(false);
    setKeypadEnabled(true);

    buildLayout();
    buildStrip();
    buildPopup();

    baby = AddBaby(this, {5, 128}, 2, 0.8f);

    scheduleOnce("startVocal", 0.5f, [this](float) { startVocal(); });
    RestartSadness(this, [this] { Long_time_sad(); });
    // Comes after the builders because the touch handlers use the pop-up, the tissue and the hints
    // without null checks.
    setTouchEnabled(true);
    return true;
}

void p3_Fruit_View::buildLayout() {
    background = PlaceRow(this, {"Phase3_Background.png", {384, 512}, RowScale::Unscaled, 0});
    SetStretchedScale(background, 1.0f);
    chair = PlaceRow(this, {"Phase3_Chair.png", {372, 183}, RowScale::Unscaled, 1});
    SetStretchedScale(chair, 1.0f);
    shelf = PlaceRow(this, {"Phase3_Self.png", {376, 323}, RowScale::Unscaled, 3});
    SetStretchedScale(shelf, 1.0f);
    plate = PlaceRow(this, {"Panel_Plate.png", {409, 340}, RowScale::Unscaled, 3});
    SetStretchedScale(plate, 1.0f);
    // An invisible copy of the plate at a tenth of its size, 40 above the plate's own position.
    // dragFruit tests against its small box, so a fruit must come near the middle of the plate;
    // brushing the rim is not enough.
    plate_target = PlaceRow(this, {"Panel_Plate.png", {409, 380}, RowScale::Unscaled, 15});
    SetStretchedScale(plate_target, 0.1f);
    plate_target->setVisible(false);
    strip_backing = PlaceRow(this, {"Phase3_Panal.png", {392, 182}, RowScale::Unscaled, 5});
    SetStretchedScale(strip_backing, 1.0f);

    for (int n = 0; n < kFruitCount; ++n) {
        drag_fruit[n] = PlaceRow(this, {fruit::StripImage(n), kParkedFar, RowScale::Unscaled, 15});
        SetUniformScale(drag_fruit[n], 1.0f);
        for (int i = 0; i < kPieces; ++i) {
            feed_piece[n][i] = PlaceRow(this, {fruit::kFruits[n].feed[i], kParked, RowScale::Unscaled, 15});
            fruit::ApplyScale(feed_piece[n][i], fruit::kFruits[n].feedScale);
        }
    }

    tissue = PlaceRow(this, {"Phase3_flake_Tissue-1.png", kTissueAway, RowScale::Unscaled, 8});
    SetUniformScale(tissue, 1.0f);
    next_button = PlaceRow(this, {"setting_next.png", {700, 880}, RowScale::Unscaled, 100000008});
    // Scale 0 keeps the button out of sight until panel_Open sets it to 1.
    SetUniformScale(next_button, 0.0f);

    ring_hint = HintAnimation::create();
    addChild(ring_hint, 15);
    particle = ParticleSetup::create();
    addChild(particle, 1005);
    setting_panal = SettingPanal::create();
    addChild(setting_panal, 1000000000);
}

void p3_Fruit_View::buildStrip() {
    auto action = [this](MenuItem* item) { menu_Action(item); };
    std::vector<MenuItem*> items;
    for (int n = 0; n < kFruitCount; ++n) {
        fruit_button[n] = MenuItemImage::create(fruit::StripImage(n), fruit::StripImage(n), action);
        // The tag is the index into every per-fruit array, so the button order must match the
        // Fruit enum.
        fruit_button[n]->setTag(n);
        SetStretchedScale(fruit_button[n], 1.0f);
        items.push_back(fruit_button[n]);
    }
    fruit_menu = CCBeganMenu::createWithArray(items);
    fruit_menu->alignItemsHorizontally(kItemSpacing * POSX());
    fruit_menu->setPosition(DesignPoint(kMenuStart.x, kMenuStart.y));
    fruit_menu->runAction(MoveTo::create(1.0f, DesignPoint(kMenuOpen.x, kMenuOpen.y)));

    // The content ends a margin past the last fruit when the menu has slid in, so the
    // strip scrolls the pear and the pineapple into the window (and into the firing band).
    float rowWidth = -kItemSpacing * POSX();
    // The sum starts one gap below zero because each button adds a gap: six buttons leave 6 - 1 =
    // 5 gaps, or 250 design units.
    for (MenuItem* item : items) rowWidth += item->getContentSize().width * item->getScaleX() + kItemSpacing * POSX();
    fruit_strip = ScrollView::create(Size(kStripViewWidth * POSX(), kStripViewHeight * POSY()));
    // The row is taken as centred on the menu's open position, so its right end lies half a row
    // past 450. At scale 1, a row 1000 wide gives 450 + 500 + 40 = 990.
    fruit_strip->setContentSize(Size(kMenuOpen.x * POSX() + rowWidth / 2 + kStripMargin * POSX(), kStripViewHeight * POSY()));
    fruit_strip->setPosition(DesignPoint(kStripPosition.x, kStripPosition.y));
    fruit_strip->addChild(fruit_menu, 10);
    fruit_strip->setContentOffset(Vec2(0, kStripOffsetY * POSY()));
    addChild(fruit_strip, 5);
}

void p3_Fruit_View::menu_Action(MenuItem* item) {
    if (!item) return;
    // This just records the choice; the fruit leaves the strip later, when dragFruit sees enough
    // movement.
    selected_fruit = item->getTag();
    AudioEngine::instance().playEffect("tap button.mp3");
}

// dropFruit switches the strip off; wipe or closing the pop-up switches it on again.
void p3_Fruit_View::enableStrip(bool on) {
    fruit_strip->setTouchEnabled(on);
    for (MenuItemImage* button : fruit_button) {
        button->setEnabled(on);
        button->setOpacity(on ? 255 : 150);
    }
}

// --- timer steps --------------------------------------------------------------------------

void p3_Fruit_View::startVocal() { Speak("the baby is hungry can you feed him some fruits .mp3"); }

void p3_Fruit_View::playSoundCheck() { Speak("slice the fruit.mp3"); }

void p3_Fruit_View::play_Popup_Sound() { AudioEngine::instance().playEffect("put tap button.mp3"); }

void p3_Fruit_View::random_Vocal() { SpeakRandom(kPraise, 4); }

void p3_Fruit_View::eattingVocal() {
    // Second link of a chain: mouthDirtied waits 0.5 s to get here, so the voice comes 0.5 + 1.5 =
    // 2 s after the fourth bite.
    scheduleOnce("wipe_Mouth_Sound", 1.5f, [this](float) { wipe_Mouth_Sound(); });
}

void p3_Fruit_View::wipe_Mouth_Sound() { Speak("wipe his mouth .mp3"); }

void p3_Fruit_View::Long_time_sad() {
    if (baby) baby->SadExpression();
}

void p3_Fruit_View::restartSadness() {
    // Began and moved touches call this while the mouth is clean. mouthDirtied cancels the timer,
    // and the first such event after a wipe starts it again.
    RestartSadness(this, [this] { Long_time_sad(); });
}

void p3_Fruit_View::panel_Open() {
    if (FeedingHandOver::FinishVariant(setting_panal)) return;
    // This runs after every wipe, so an earlier pulse may still be going. Stopping it keeps pulses
    // from piling up, and the scale is reset because the old pulse may have stopped midway.
    next_button->stopAllActions();
    SetUniformScale(next_button, 1.0f);
    next_button->runAction(PulseForever(0.9f, 1.0f));
}

void p3_Fruit_View::change_View_Milk() { FeedingHandOver::ShowNextVariant(); }

// --- touches ------------------------------------------------------------------------------

void p3_Fruit_View::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    const Vec2 p = convertTouchToNodeSpace(touches.front());
    const Vec2 q = popup->convertTouchToNodeSpace(touches.front());
    // selected_fruit is left as it is, since the strip's menu may have set it for this very touch.
    dragging = false;
    drag_start = p;
    if (!mouth_dirty) restartSadness();

    pokeTest(p);
    popupTouchBegan(p, q);
    pickPiece(p);
    if (tissue->boundingBox().containsPoint(p)) {
        tissue_held = true;
        AudioEngine::instance().playEffect("tap button.mp3");
    }
    if (HitShown(next_button, p))
        scheduleOnce("change_View_Milk", 2.0f, [this](float) { change_View_Milk(); });
}

void p3_Fruit_View::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    const Vec2 p = convertTouchToNodeSpace(touches.front());
    const Vec2 q = popup->convertTouchToNodeSpace(touches.front());
    // Both ends of the stroke are measured before dragFruit can open and move the pop-up, so they
    // belong to the same position of its space.
    const Vec2 from = popup->convertToNodeSpace(touches.front()->previousLocation());
    if (!mouth_dirty) restartSadness();

    dragFruit(p);
    recogniseStrokes(from, q);
    movePiece(p);
    // Tested right after movePiece, so the fourth bite is handled within the same event.
    // mouthDirtied sets the count back to 0, which keeps the next move from repeating it.
    if (bite_count == kPieces) mouthDirtied();
    moveTissue(p);
}

void p3_Fruit_View::onTouchesEnded(const std::vector<Touch*>& touches) {
    setting_panal->SettingPenalShow();
    path_hint->HideHint();
    if (dragging) endFruitDrag();

    const int fruit = fedFruit();
    // A piece let go before the mouth returns to its place on the plate. After a bite
    // selected_piece is -1, so the eaten piece stays parked.
    if (fruit >= 0 && selected_piece >= 0) {
        feed_piece[fruit][selected_piece]->setPosition(PlatePoint(selected_piece));
        piece_held[fruit][selected_piece] = false;
    }
    if (tissue_held) {
        // An unfinished wipe sends the tissue back to its waiting point; wipe clears the flag
        // itself, so a used tissue is not pulled back.
        tissue_held = false;
        tissue->setPosition(DesignPoint(kTissueWaits.x, kTissueWaits.y));
    }
    (void)touches;
}

void p3_Fruit_View::keyBackClicked() {
    AudioEngine::instance().stopAllEffects();
    Director::getInstance()->replaceScene(Level_screen::scene());
}

void p3_Fruit_View::pokeTest(Vec2 p) {
    if (mouth_dirty) return;
    if (p.x >= 186 && p.x < 656 && p.y > 167 && p.y < 838) PokeBaby(poke_count, baby);
}

// --- choosing and dropping a fruit ---------------------------------------------------------

void p3_Fruit_View::dragFruit(Vec2 p) {
    if (selected_fruit < 0 || selected_fruit >= kFruitCount) return;
    // Two conditions tell a drag from a tap or a scroll: more than 50 from the start, and above
    // the strip, whose window ends at 120 + 150 = 270. At scale 1, a touch from (200, 185) to
    // (200, 270) has moved 85 but is still too low; at (200, 290) the drag begins.
    if (!dragging && p.distance(drag_start) > 50 && p.y > 280 * POSY()) {
        dragging = true;
        // The button gives way to the drag sprite, as if the fruit itself had left the strip;
        // endFruitDrag shows it again.
        fruit_button[selected_fruit]->setVisible(false);
    }
    if (!dragging) return;
    ring_hint->RoundHint(DesignPoint(kRingPoint.x, kRingPoint.y), 0.0f);
    Sprite* fruit = drag_fruit[selected_fruit];
    fruit->setPosition(p + Vec2(0, kLift * POSY()));
    setting_panal->SettingPenalHide();
    // The lifted sprite's box is tested, not the finger, and touching the target's box is enough.
    if (fruit->boundingBox().intersectsRect(plate_target->boundingBox())) dropFruit();
}

void p3_Fruit_View::dropFruit() {
    // The spoken instruction belongs to the first drop in this scene; the pop-up sound, half a
    // second earlier, plays for later fruits too.
    if (first_drop) {
        first_drop = false;
        scheduleOnce("playSoundCheck", 1.0f, [this](float) { playSoundCheck(); });
    }
    scheduleOnce("play_Popup_Sound", 0.5f, [this](float) { play_Popup_Sound(); });
    enableStrip(false);
    ring_hint->HideRoundHint();
    openPopup(selected_fruit);
}

void p3_Fruit_View::endFruitDrag() {
    ring_hint->HideRoundHint();
    if (selected_fruit >= 0 && selected_fruit < kFruitCount) {
        drag_fruit[selected_fruit]->setPosition(DesignPoint(kParkedFar.x, kParkedFar.y));
        fruit_button[selected_fruit]->setVisible(true);
    }
    dragging = false;
    // With -1 dragFruit returns at once, so another drag needs a strip button to fire first.
    selected_fruit = -1;
}

// --- feeding --------------------------------------------------------------------------------

int p3_Fruit_View::fedFruit() const {
    // With the banana (1) and the pear (4) both on the plate this returns 1; the pear's turn comes
    // when mouthDirtied clears the banana's flag.
    for (int n = 0; n < kFruitCount; ++n)
        if (feeding[n]) return n;
    return -1;
}

void p3_Fruit_View::pickPiece(Vec2 p) {
    const int fruit = fedFruit();
    if (fruit < 0) return;
    // The loop does not stop at the first hit, so the last match is selected: where the boxes of
    // pieces 1 and 2 (x 400 and 430) overlap, a touch there takes piece 2.
    for (int i = 0; i < kPieces; ++i) {
        if (!feed_piece[fruit][i]->boundingBox().containsPoint(p)) continue;
        piece_held[fruit][i] = true;
        selected_piece = i;
        // The banana's pieces are picked up silently.
        if (fruit != kBanana) AudioEngine::instance().playEffect("tap button.mp3");
    }
}

void p3_Fruit_View::movePiece(Vec2 p) {
    const int fruit = fedFruit();
    // After a bite nothing is selected while the finger stays down: -1 picks no piece.
    if (fruit < 0 || selected_piece < 0 || selected_piece >= kPieces) return;
    // Releasing a piece leaves its number in selected_piece, so this flag is what keeps a later
    // touch elsewhere from moving it.
    if (!piece_held[fruit][selected_piece]) return;
    Sprite* piece = feed_piece[fruit][selected_piece];
    piece->setPosition(p + Vec2(0, kLift * POSY()));
    setting_panal->SettingPenalHide();
    const Vec2 mouth = DesignPoint(kMouthPoint.x, kMouthPoint.y);
    // The piece rides 70 above the finger, so its position meets the mouth at y 552 when the
    // finger is at about 482.
    if (piece->boundingBox().containsPoint(mouth)) bite(fruit, selected_piece);
}

void p3_Fruit_View::bite(int fruit, int piece) {
    ++bite_count;
    // Bites 1 to 3 show eating; the fourth leaves the face to Mouth_Dirt, which follows in the
    // same touch event.
    if (bite_count <= 3 && baby) baby->EatExpression();
    AudioEngine::instance().playEffect("eating.mp3");
    feed_piece[fruit][piece]->setPosition(DesignPoint(kParked.x, kParked.y));
    // Letting go of the piece here stops movePiece and onTouchesEnded from bringing it back from
    // its parking place.
    selected_piece = -1;
    if (fruit == kApple) scheduleOnce("random_Vocal", 1.1f, [this](float) { random_Vocal(); });
}

void p3_Fruit_View::mouthDirtied() {
    // Read before the flag is cleared below, after which fedFruit would no longer find this fruit.
    const int fruit = fedFruit();
    CancelSadness(this);
    if (baby) baby->Mouth_Dirt();
    // While this is set, pokes are ignored and touches do not restart the sadness timer.
    mouth_dirty = true;
    // NOTE: the last pulse has been running since the previous fruit; one pulse is enough.
    tissue->stopAllActions();
    // One second of waiting and one of sliding bring the tissue in at 2 s, just when the wiping
    // voice is due.
    tissue->runAction(
        Sequence::create({DelayTime::create(1.0f), MoveTo::create(1.0f, DesignPoint(kTissueWaits.x, kTissueWaits.y))}));
    // Runs beside the slide as a separate action, because an endless pulse inside the sequence
    // would never let it finish.
    tissue->runAction(PulseForever(0.9f, 1.0f));
    // Only the fruit just eaten: another cut up meanwhile keeps its pieces to be fed.
    if (fruit >= 0) feeding[fruit] = false;
    bite_count = 0;
    scheduleOnce("eattingVocal", 0.5f, [this](float) { eattingVocal(); });
}

// --- wiping -----------------------------------------------------------------------------------

void p3_Fruit_View::moveTissue(Vec2 p) {
    if (!tissue_held) return;
    tissue->setPosition(p);
    setting_panal->SettingPenalHide();
    // The tissue is not lifted above the finger as the fruit is; its box only has to cover the
    // wipe point.
    if (tissue->boundingBox().containsPoint(DesignPoint(kWipePoint.x, kWipePoint.y))) wipe();
}

void p3_Fruit_View::wipe() {
    tissue->setPosition(DesignPoint(kTissueWiped.x, kTissueWiped.y));
    tissue_held = false;
    enableStrip(true);
    AudioEngine::instance().playEffect("tissue paper.mp3");
    mouth_dirty = false;
    if (baby) {
        baby->ClapExpression();
        baby->ScheduleReScheduleExpression(5.0f);
    }
    // The tissue drops below the screen to y -482 and is then placed at its starting point on the
    // right, out of view, ready to slide in for the next fruit.
    tissue->runAction(Sequence::create({
        Animate::create({"Phase3_flake_Tissue-1.png", "Phase3_flake_Tissue-2.png", "Phase3_flake_Tissue-3.png"}, 0.5f),
        DelayTime::create(2.0f),
        MoveTo::create(1.0f, DesignPoint(380, -482)),
        Place::create(DesignPoint(kTissueAway.x, kTissueAway.y)),
    }));
    scheduleOnce("panel_Open", 2.0f, [this](float) { panel_Open(); });
}
