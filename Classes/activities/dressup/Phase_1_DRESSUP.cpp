/*
 * Lets the player dress the baby: tap a category button to open its strip, drag a garment from the
 * strip onto the body, and progress is earned once all five categories have received one. Every
 * menu item reports to Menu_Action, which uses the item's tag to open a category or pick an entry.
 * Picking only arms a drag sprite; the touch handlers carry it and call putOn when it meets the
 * garment's place. The stages share picked_tag, the touch points and the drag sprite's opacity,
 * where 255 means a garment is being carried. init must build the baby before it reads the eye
 * positions or applies stored choices.
 */
#include "Phase_1_DRESSUP.h"

#include <cstdio>
#include <iterator>

#include "Activities.h"
#include "GlobalState.h"
#include "HintAnimation.h"
#include "Level_screen.h"
#include "MenuTouchDown.h"
#include "ParticleSetup.h"
#include "Progress.h"
#include "SettingPanal.h"
#include "actions/Actions.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "base/Random.h"
#include "demoClass.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"
#include "ui/Menu.h"
#include "ui/MenuItem.h"
#include "ui/ScrollView.h"

using namespace eng;
using namespace dressup;

// The share of the way from an eyeball's rest point towards the finger that the eyeball moves.
// init sets it again, so a changed value does not carry over into a new scene.
float Eye_Rotation_Ratio = 0.015f;

namespace {

// The category column: backgrounds and buttons share one centre line, 126 units apart.
constexpr float kColumnX = 70;
// About 569, a little above the middle (512) of the 1024-unit design height.
constexpr float kColumnY = 1024 / 1.8f;
constexpr float kPanelSpacing = 8;
// Spacing is the gap between neighbouring items, so if the height of either image changes, this or
// kPanelSpacing must change too, or the buttons drift off their backgrounds.
constexpr float kButtonSpacing = 37;
constexpr const char* kPanelImage = "Panal_Phase1.png";

// The strips' visible window: from the strip's corner to x 650, tall enough for the entries.
constexpr float kStripRight = 650;
constexpr float kStripHeight = 150;
constexpr float kStripMargin = 20;

constexpr float kBodyWidth = 405;
constexpr float kBodyHeight = 800;
constexpr Vec2 kBodyPosition{205, 120};
// Only y differs from kBodyPosition, so the body rises 3 design units on the in-breath.
constexpr Vec2 kBreathInPosition{205, 123};
constexpr float kFaceWidth = 385;
constexpr float kFaceHeight = 322;
// Measured inside the body container, so the face moves and breathes with the body.
constexpr Vec2 kFacePosition{12, 324};

// One offset per category, in design units, in the order of kCategories. The pants' offset is
// added to the top's position, not to the pants' own.
const Vec2 kBurstOffset[kCategoryCount] = {{200, 100}, {200, 150}, {200, 70}, {200, 100}, {200, 100}};

// Stretches with the screen on each axis separately; kx and ky are the picture's own factors on
// top of that, so 0.8 and 1.0 narrow it to 80% and keep its height.
void setStretched(Node* node, float kx, float ky) {
    node->setScaleX(POSX() * kx);
    node->setScaleY(POSY() * ky);
}

}  // namespace

Scene* Phase_1_DRESSUP::scene() { return eng::sceneWith<Phase_1_DRESSUP>(); }

Phase_1_DRESSUP* Phase_1_DRESSUP::create() { return eng::createInitialised<Phase_1_DRESSUP>(); }

// The pattern is a printf format that takes one int. A result longer than 63 characters is cut to
// fit the buffer.
std::string Phase_1_DRESSUP::imageFor(const char* pattern, int item) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, item);
    return name;
}

bool Phase_1_DRESSUP::init() {
    if (!Layer::init()) return false;

    check_last_phase = 1;
    setKeypadEnabled(true);
    demoClass::ZELPromotion_ShowHomeScreenPopup(false);
    Eye_Rotation_Ratio = 0.015f;

    particle = ParticleSetup::create();
    addChild(particle, 10);
    setting_panel = SettingPanal::create();
    // The very high z keeps the settings panel drawn over the baby, the strips and the hint.
    addChild(setting_panel, 100000);

    // The background, the strips and the body all use z 0, so the order of these calls decides
    // what is drawn on top. The baby comes after the strips, which lets a carried garment pass in
    // front of them.
    buildRoom();
    buildCategoryColumn();
    buildStrips();
    buildBaby();
    startBlinking();

    scheduleOnce("soundInit", 1.5f, [this](float) { soundInit(); });
    scheduleOnce("DressUpHintSound", 3.0f, [this](float) { DressUpHintSound(); });

    // Read once the eyeballs have been placed; looking around is measured from these points, and
    // the eyes return to them on release.
    left_eye_rest = left_eyeball->getPosition();
    right_eye_rest = right_eyeball->getPosition();
    Character_Breathing();

    applyStoredChoices();

    hint = HintAnimation::create();
    addChild(hint, 10);
    // The two design points lie on the bottom strip, centred at (392, 152), and on the baby above
    // it: the way a garment is dragged.
    hint->OneWayHintAnimation(0.1f, 347 * POSX(), 153 * POSY(), 388 * POSX(), 341 * POSY(), 2147483647, 1);
    hint->setVisible(true);
    return true;
}

// --- building --------------------------------------------------------------------------

void Phase_1_DRESSUP::buildRoom() {
    background = Sprite::create("Background_phase1.png");
    background->setPosition(DesignPoint(384, 512));
    SetStretchedScale(background, 1.0f);
    addChild(background, 0);

    for (const Prop& prop : kProps) {
        Sprite* sprite = Sprite::create(prop.image);
        sprite->setPosition(DesignPoint(prop.position.x, prop.position.y));
        SetStretchedScale(sprite, 1.0f);
        sprite->setVisible(prop.visible);
        addChild(sprite, prop.z);
    }
}

void Phase_1_DRESSUP::buildCategoryColumn() {
    auto action = [this](MenuItem* item) { Menu_Action(item); };

    std::vector<MenuItem*> panels;
    for (int c = 0; c < kCategoryCount; ++c) panels.push_back(MenuItemImage::create(kPanelImage, action));
    category_panel_menu = Menu::createWithArray(panels);
    category_panel_menu->alignItemsVertically(kPanelSpacing);
    category_panel_menu->setPosition(DesignPoint(kColumnX, kColumnY));
    addChild(category_panel_menu, 10);

    std::vector<MenuItem*> buttons;
    for (const CategoryRow& row : kCategories) {
        MenuItemImage* button = MenuItemImage::create(row.button, action);
        // openCategory receives this tag minus the first button's tag, so button tags must be
        // consecutive and in category order.
        button->setTag(row.buttonTag);
        buttons.push_back(button);
    }
    category_menu = Menu::createWithArray(buttons);
    category_menu->alignItemsVertically(kButtonSpacing);
    category_menu->setPosition(DesignPoint(kColumnX, kColumnY));
    addChild(category_menu, 10);
}

// Each category gets a "none" entry followed by its garments, in a touch-down menu inside its own
// scroll view. The menus start at their parked x, and only the diapers slide in here.
void Phase_1_DRESSUP::buildStrips() {
    bottom_strip = Sprite::create("P5_Bottom_Panal.png");
    bottom_strip->setPosition(DesignPoint(392, 152));
    setStretched(bottom_strip, 0.8f, 1.0f);
    addChild(bottom_strip, 2);

    auto action = [this](MenuItem* item) { Menu_Action(item); };
    for (int c = 0; c < kCategoryCount; ++c) {
        const CategoryRow& row = kCategories[c];
        std::vector<MenuItem*> entries;
        MenuItemImage* none = MenuItemImage::create("none.png", action);
        none->setTag(row.noneTag);
        SetUniformScale(none, kNoneScale);
        entries.push_back(none);
        for (int n = 0; n < kItemsPerStrip; ++n) {
            MenuItemImage* item = MenuItemImage::create(imageFor(row.toolImage, n), action);
            item->setTag(row.firstItemTag + n);
            SetUniformScale(item, kItemScale);
            entries.push_back(item);
        }
        // Index 0 is the "none" entry, so garment n is at n + 1.
        for (size_t i = 0; i < entries.size(); ++i) tool_entry[c][i] = entries[i];

        MenuTouchDown* menu = MenuTouchDown::createWithArray(entries);
        menu->alignItemsHorizontally(kEntrySpacing);
        menu->setPosition(DesignPoint(row.parkedX, kToolMenuY));
        tool_menu[c] = menu;

        // The content reaches from the strip's corner to a little past the last entry when
        // the menu is open, so the strip scrolls every entry through the window.
        float rowWidth = -kEntrySpacing;
        // The width starts one gap below zero because the loop adds a gap per entry, one more than
        // there are between them. Three entries 100 wide with a gap of 10 give -10 + 3 * 110 =
        // 320.
        for (MenuItem* e : entries) rowWidth += e->getContentSize().width * e->getScaleX() + kEntrySpacing;
        const float viewWidth = (kStripRight - row.stripPosition.x) * POSX();
        ScrollView* view = ScrollView::create(Size(viewWidth, kStripHeight * POSY()));
        // The row is centred on openX, so openX plus half the width is its right end: openX 400,
        // width 700 and margin 20 give 770.
        view->setContentSize(Size((row.openX + rowWidth / 2 + kStripMargin) * POSX(), kStripHeight * POSY()));
        // The entries hang a little below the strip's corner; clipping would cut them off
        // where the shelf is open, so the shelf's posts frame them instead.
        view->setClippingToBounds(false);
        view->setPosition(DesignPoint(row.stripPosition.x, row.stripPosition.y));
        view->addChild(menu);
        view->setContentOffset(Vec2(0, kStripOffsetY * POSY()));
        view->setVisible(c == kDiaper);
        // Below bottom_strip, which has z 2, so the shelf picture covers the edges of the entries.
        addChild(view, 0);
        strip[c] = view;
    }

    // Opened without openCategory, so prompt_played stays false and the first tap on the diaper
    // button still speaks its prompt.
    category_open[kDiaper] = true;
    tool_menu[kDiaper]->runAction(MoveTo::create(1.0f, DesignPoint(kCategories[kDiaper].openX, kToolMenuY)));
}

// Garments, face and drag sprites all hang on one transparent container, so moving or scaling it
// takes everything along. Inside it garments are at z 3, the face at 5 and the drag sprites at 30,
// above both.
void Phase_1_DRESSUP::buildBaby() {
    body_container = LayerColor::create(Color4B{0, 0, 0, 0}, kBodyWidth * POSX(), kBodyHeight * POSY());
    body_container->setPosition(DesignPoint(kBodyPosition.x, kBodyPosition.y));
    addChild(body_container, 0);

    face_container = LayerColor::create(Color4B{0, 0, 0, 0}, kFaceWidth * POSX(), kFaceHeight * POSY());
    face_container->setAnchorPoint({0.5f, 0.0f});
    face_container->setPosition(DesignPoint(kFacePosition.x, kFacePosition.y));

    for (const Part& part : kBodyParts) {
        Sprite* sprite = Sprite::create(part.image);
        sprite->setPosition(DesignPoint(part.position.x, part.position.y));
        SetStretchedScale(sprite, 1.0f);
        body_container->addChild(sprite, part.z);
    }
    body_container->addChild(face_container, 5);

    Sprite* face[std::size(kFaceParts)] = {};
    for (size_t i = 0; i < std::size(kFaceParts); ++i) {
        face[i] = Sprite::create(kFaceParts[i].image);
        face[i]->setPosition(DesignPoint(kFaceParts[i].position.x, kFaceParts[i].position.y));
        SetStretchedScale(face[i], 1.0f);
        face_container->addChild(face[i], kFaceParts[i].z);
    }
    // These indexes must follow the order of kFaceParts; a row moved there would make the wrong
    // part blink or turn.
    left_eyeball = face[kLeftEyeball];
    right_eyeball = face[kRightEyeball];
    left_lid = face[kLeftLid];
    right_lid = face[kRightLid];

    for (int c = 0; c < kCategoryCount; ++c) {
        const CategoryRow& row = kCategories[c];
        // A hidden garment still needs an image and a place, because its bounding box is the drop
        // target before anything is worn.
        worn[c] = Sprite::create(imageFor(row.wornImage, 0));
        worn[c]->setPosition(DesignPoint(row.wornPosition.x, row.wornPosition.y));
        setStretched(worn[c], row.wornScaleX, row.wornScaleY);
        worn[c]->setVisible(false);
        body_container->addChild(worn[c], 3);
    }
    for (int c = 0; c < kCategoryCount; ++c) {
        const CategoryRow& row = kCategories[c];
        drag_sprite[c] = Sprite::create(imageFor(row.dragStartImage, kDragStartItem));
        SetUniformScale(drag_sprite[c], row.dragScale);
        drag_sprite[c]->setPosition(DesignPoint(kParkedX, kParkedY));
        // Transparent means not carried. The starting image is only a placeholder until pickEntry
        // sets the chosen one.
        drag_sprite[c]->setOpacity(0);
        body_container->addChild(drag_sprite[c], 30);
    }
}

void Phase_1_DRESSUP::startBlinking() {
    const std::vector<std::string> left(std::begin(kLeftBlink), std::end(kLeftBlink));
    const std::vector<std::string> right(std::begin(kRightBlink), std::end(kRightBlink));
    // Both lids wait the same 5 s and use the same frame time, so they blink together as long as
    // both lists have the same number of frames.
    left_lid->runAction(RepeatForever::create(Sequence::create({DelayTime::create(5.0f), Animate::create(left, 0.1f)})));
    right_lid->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(5.0f), Animate::create(right, 0.1f)})));
}

// Restores only the pictures, and the fit of the pants; the garments stay hidden. A restored
// diaper, for example, appears when a top is put on.
void Phase_1_DRESSUP::applyStoredChoices() {
    const int stored[kCategoryCount] = {DiperCheck, TopCheck, PantCheck, ShockCheck, ShoesCheck};
    for (int c = 0; c < kCategoryCount; ++c) {
        const int n = stored[c];
        // A value outside the strip leaves garment 0's picture, set in buildBaby, in place.
        if (n < 0 || n >= kItemsPerStrip) continue;
        worn[c]->setTexture(imageFor(kCategories[c].wornImage, n));
        if (c == kPants) {
            worn[c]->setPosition(DesignPoint(kPantsFit[n].position.x, kPantsFit[n].position.y));
            setStretched(worn[c], kPantsFit[n].scaleX, kPantsFit[n].scaleY);
        }
    }
}

// --- timers ----------------------------------------------------------------------------

void Phase_1_DRESSUP::soundInit() {
    playPrompt("baby wants to dress up can you help to dress the baby.mp3");
    // The "none" entry and the first nine diapers spin once to catch the eye.
    for (int i = 0; i < 10; ++i) tool_entry[kDiaper][i]->runAction(RotateBy::create(0.5f, 360.0f));
}

// Plays no sound: it turns on this layer's touches, 1.5 s after the opening prompt starts.
void Phase_1_DRESSUP::DressUpHintSound() { setTouchEnabled(true); }

// Ends the 2 s pause that praise starts.
void Phase_1_DRESSUP::resetvocal() { praise_lock = false; }

void Phase_1_DRESSUP::hide() { hint->setVisible(false); }

// Stops every effect first so that voices do not overlap. Any sound meant to be heard along with a
// voice must therefore be started after this call.
void Phase_1_DRESSUP::playPrompt(const char* voice) {
    AudioEngine& audio = AudioEngine::instance();
    audio.stopAllEffects();
    audio.playEffect(voice);
}

void Phase_1_DRESSUP::diperVocalhelp() { playPrompt(kCategories[kDiaper].promptVoice); }
void Phase_1_DRESSUP::topVocalhelp() { playPrompt(kCategories[kTop].promptVoice); }
void Phase_1_DRESSUP::pantVocalhelp() { playPrompt(kCategories[kPants].promptVoice); }
void Phase_1_DRESSUP::shockVocalhelp() { playPrompt(kCategories[kSocks].promptVoice); }
void Phase_1_DRESSUP::shoeVocalhelp() { playPrompt(kCategories[kShoes].promptVoice); }

void Phase_1_DRESSUP::Character_Breathing() {
    // Without this, a second call would leave two breathing loops pulling at the same container.
    body_container->stopAllActions();
    const float u = UniformScale();
    body_container->runAction(RepeatForever::create(Sequence::create({
        Spawn::create({MoveTo::create(2.0f, DesignPoint(kBreathInPosition.x, kBreathInPosition.y)),
                       ScaleTo::create(2.0f, u * 1.01f)}),
        Spawn::create({MoveTo::create(3.0f, DesignPoint(kBodyPosition.x, kBodyPosition.y)), ScaleTo::create(3.0f, u)}),
    })));
}

// --- buttons and strip entries ---------------------------------------------------------

void Phase_1_DRESSUP::Menu_Action(MenuItem* item) {
    // The strip's menus fire on touch-down, before this layer's own handler has seen the
    // touch, so the points judged here are those the last gesture left behind.
    if (!(touch_point.x > kActionMinX * POSX() && touch_point.x < kActionMaxX * POSX())) return;
    const int tag = item->getTag();
    log("Tag=%d", tag);
    if (tag >= kCategories[kDiaper].buttonTag && tag <= kCategories[kShoes].buttonTag) {
        openCategory(tag - kCategories[kDiaper].buttonTag);
        return;
    }
    for (int c = 0; c < kCategoryCount; ++c) {
        const CategoryRow& row = kCategories[c];
        // The range runs from the "none" entry to the last garment, so noneTag must not be above
        // firstItemTag, and the ranges of different categories must not overlap.
        if (tag >= row.noneTag && tag < row.firstItemTag + kItemsPerStrip) {
            pickEntry(c, tag);
            return;
        }
    }
}

void Phase_1_DRESSUP::openCategory(int c) {
    const CategoryRow& row = kCategories[c];
    // The prompt is spoken once per category, on the first tap of its button, even when that
    // category is already open.
    if (!prompt_played[c]) {
        AudioEngine::instance().playEffect("tap button.mp3");
        prompt_played[c] = true;
        // The half second lets the tap sound be heard before playPrompt stops all effects.
        scheduleOnce(row.promptTimer, 0.5f, [this, c](float) {
            switch (c) {
                case kDiaper: diperVocalhelp(); break;
                case kTop: topVocalhelp(); break;
                case kPants: pantVocalhelp(); break;
                case kSocks: shockVocalhelp(); break;
                default: shoeVocalhelp(); break;
            }
        });
    }
    // A tap on the open category must not start its slide again.
    if (category_open[c]) return;

    for (int k = 0; k < kCategoryCount; ++k) category_open[k] = (k == c);
    hint->setVisible(true);
    scheduleOnce("hide", 2.0f, [this](float) { hide(); });
    for (int k = 0; k < kCategoryCount; ++k) {
        strip[k]->setVisible(k == c);
        strip[k]->setTouchEnabled(k == c);
        // A slide still running would otherwise carry a strip back into view after it has been
        // parked.
        tool_menu[k]->stopAllActions();
        if (k == c) {
            tool_menu[k]->runAction(MoveTo::create(1.0f, DesignPoint(kCategories[k].openX, kToolMenuY)));
        } else {
            tool_menu[k]->setPosition(DesignPoint(kCategories[k].parkedX, kToolMenuY));
        }
    }
}

void Phase_1_DRESSUP::pickEntry(int c, int tag) {
    // onTouchesBegan makes both points equal, so they differ in y only after a move or release at
    // another height. Until then nothing is picked.
    if (touch_point.y == touch_began_point.y) return;
    const CategoryRow& row = kCategories[c];
    log("I=%d Tag=%d", tag - row.noneTag, tag);
    AudioEngine::instance().playEffect("diaper put tap.mp3");
    if (tag != row.noneTag) {
        // Kept after the finger lifts; the drag sprite's opacity, not this tag, tells whether a
        // drag is live.
        picked_tag = tag;
        drag_sprite[c]->setTexture(imageFor(row.dragImage, tag - row.firstItemTag));
        drag_sprite[c]->setOpacity(255);
        return;
    }
    // The "none" entry takes the garment off but leaves its mark in applied, so a category already
    // filled still counts.
    switch (c) {
        case kDiaper: worn[kDiaper]->setVisible(false); break;
        case kTop: worn[kTop]->setVisible(false); break;
        case kPants:
            // Cleared so that the next diaper put on is shown at once.
            pants_on = false;
            worn[kPants]->setVisible(false);
            worn[kDiaper]->setVisible(true);
            break;
        case kSocks: worn[kSocks]->setVisible(false); break;
        default:
            worn[kShoes]->setVisible(false);
            worn[kSocks]->setVisible(true);
            break;
    }
}

// Gives -1 for buttons and "none" entries, which cannot be dragged.
int Phase_1_DRESSUP::categoryOfItem(int tag) {
    for (int c = 0; c < kCategoryCount; ++c) {
        const int first = kCategories[c].firstItemTag;
        if (tag >= first && tag < first + kItemsPerStrip) return c;
    }
    return -1;
}

// --- touches ---------------------------------------------------------------------------

void Phase_1_DRESSUP::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    touch_point = convertTouchToNodeSpace(touches.front());
    touch_began_point = touch_point;
    finger_point = face_container->convertTouchToNodeSpace(touches.front());
}

void Phase_1_DRESSUP::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    touch_point = convertTouchToNodeSpace(touches.front());
    // In the body container's space, where the drag sprites and garments live, so it can serve as
    // their position directly.
    finger_point = body_container->convertTouchToNodeSpace(touches.front());
    fun_eyeRotateStart();

    // While the finger is over the shelf the gesture may still be a scroll, so no drag starts
    // there.
    if (bottom_strip->boundingBox().containsPoint(touch_point)) return;
    const int c = categoryOfItem(picked_tag);
    if (c < 0) return;
    const float threshold = kDragThreshold * POSY();
    // The rise has to pass the threshold, so a mostly sideways move stays a scroll. With a
    // threshold of 30, going 40 across and 20 up covers about 45 but rises only 20, and does not
    // count.
    if (!(touch_point.y - touch_began_point.y > threshold && touch_point.distance(touch_began_point) > threshold)) return;

    // Stops the strip from scrolling under the drag; the release turns it on again.
    strip[c]->setTouchEnabled(false);
    if (c == kDiaper) hint->setVisible(false);
    drag_sprite[c]->setPosition(finger_point);
    setting_panel->SettingPenalHide();

    // The finger is the rectangle's lower left corner. At scale 1, a finger at (200, 300) with
    // dropWidth 100 covers x 200 to 300 and y 300 to 350.
    const Rect drop(finger_point.x, finger_point.y, kCategories[c].dropWidth * POSX(), 50 * POSY());
    // putOn sets the opacity to 0, so a garment goes on once per pick; without this test each
    // further move over the body would put it on again.
    if (drop.intersectsRect(worn[c]->boundingBox()) && drag_sprite[c]->getOpacity() == 255)
        putOn(c, picked_tag - kCategories[c].firstItemTag);
}

void Phase_1_DRESSUP::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    touch_point = convertTouchToNodeSpace(touches.front());
    setting_panel->SettingPenalShow();
    fun_eyeRotateStop();
    // Clears all the drag sprites, so a garment released away from the baby is simply dropped.
    for (Sprite* sprite : drag_sprite) {
        sprite->setOpacity(0);
        sprite->setPosition(DesignPoint(kParkedX, kParkedY));
    }
    for (ScrollView* view : strip) view->setTouchEnabled(true);
}

void Phase_1_DRESSUP::keyBackClicked() {
    // Keeps a voice from running on into the level screen.
    AudioEngine::instance().stopAllEffects();
    Director::getInstance()->replaceScene(Level_screen::scene());
}

// --- putting clothes on ----------------------------------------------------------------

void Phase_1_DRESSUP::putOn(int c, int n) {
    const CategoryRow& row = kCategories[c];
    AudioEngine& audio = AudioEngine::instance();
    // Also replaces StepCounted, so a category dressed again counts towards a new full set.
    applied[c] = StepDone;
    switch (c) {
        case kDiaper:
            worn[kDiaper]->setTexture(imageFor(row.wornImage, n));
            drag_sprite[c]->setOpacity(0);
            // The praise may stop all effects, so it has to come before the sparkle sound or it
            // would cut that off.
            dipersound();
            audio.playEffect(row.sparkle);
            burstAt(worn[kDiaper], kBurstOffset[kDiaper]);
            checkComplete();
            // Pants on top hide the diaper underneath.
            if (!pants_on) worn[kDiaper]->setVisible(true);
            break;
        case kTop:
            strip[kTop]->setTouchEnabled(true);
            worn[kTop]->setVisible(true);
            worn[kDiaper]->setVisible(true);
            worn[kTop]->setTexture(imageFor(row.wornImage, n));
            drag_sprite[c]->setOpacity(0);
            topsound();
            audio.playEffect(row.sparkle);
            burstAt(worn[kTop], kBurstOffset[kTop]);
            checkComplete();
            break;
        case kPants:
            pants_on = true;
            // The pants' sparkle shows over the top, where the waistband meets it.
            burstAt(worn[kTop], kBurstOffset[kPants]);
            // Together with pants_on, this keeps the diaper hidden when another one is chosen
            // under the pants.
            worn[kDiaper]->setVisible(false);
            strip[kPants]->setTouchEnabled(true);
            worn[kPants]->setVisible(true);
            worn[kPants]->setTexture(imageFor(row.wornImage, n));
            // Each pair of pants has its own place and scale, so these must change along with the
            // picture.
            worn[kPants]->setPosition(DesignPoint(kPantsFit[n].position.x, kPantsFit[n].position.y));
            setStretched(worn[kPants], kPantsFit[n].scaleX, kPantsFit[n].scaleY);
            drag_sprite[c]->setOpacity(0);
            pantsound();
            audio.playEffect(row.sparkle);
            checkComplete();
            break;
        case kSocks:
            strip[kSocks]->setTouchEnabled(true);
            worn[kSocks]->setVisible(true);
            worn[kSocks]->setTexture(imageFor(row.wornImage, n));
            drag_sprite[c]->setOpacity(0);
            shockssound();
            audio.playEffect(row.sparkle);
            burstAt(worn[kSocks], kBurstOffset[kSocks]);
            checkComplete();
            break;
        default:
            strip[kShoes]->setTouchEnabled(true);
            worn[kShoes]->setVisible(true);
            // The shoes take the place of the socks; the shoes' "none" entry shows the socks
            // again.
            worn[kSocks]->setVisible(false);
            worn[kShoes]->setTexture(imageFor(row.wornImage, n));
            drag_sprite[c]->setOpacity(0);
            shoesound();
            audio.playEffect(row.sparkle);
            burstAt(worn[kShoes], kBurstOffset[kShoes]);
            checkComplete();
            break;
    }
}

void Phase_1_DRESSUP::burstAt(Sprite* sprite, Vec2 offset) {
    // The burst node sits at the scene's origin and takes the sprite's body-space position
    // as it is; the offset brings the sparkle near the garment.
    const Vec2 p = sprite->getPosition();
    // Only the offset is scaled, since the sprite's position is already in screen units. With POSX
    // and POSY at 2, a sprite at (300, 400) and an offset of (200, 70) give (700, 540).
    particle->ResetParticle(false, Vec2(p.x + offset.x * POSX(), p.y + offset.y * POSY()), 0.0f);
}

void Phase_1_DRESSUP::checkComplete() {
    for (StepMark mark : applied)
        if (mark != StepDone) return;
    // Keeps the next garment from earning progress again; all five categories must be dressed anew
    // first.
    for (StepMark& mark : applied) mark = StepCounted;
    // The finger is still down and the drag has hidden the panel, so it is shown again before it
    // is opened.
    setting_panel->SettingPenalShow();
    EarnProgress(kDressUp);
    setting_panel->Open_Setting_Penal();
}

// --- praise ----------------------------------------------------------------------------

void Phase_1_DRESSUP::praise(const char* const voices[7]) {
    // Garments put on within 2 s of the last praise get none, which lets the running voice finish.
    if (praise_lock) return;
    praise_lock = true;
    scheduleOnce("resetvocal", 2.0f, [this](float) { resetvocal(); });
    // Gives 0 to 6, so each voice list must hold seven entries.
    const uint32_t index = random32() % 7;
    playPrompt(voices[index]);
}

void Phase_1_DRESSUP::dipersound() { praise(kPraiseDiaper); }
void Phase_1_DRESSUP::topsound() { praise(kPraiseTop); }
// Pants, socks and shoes share one list of voices.
void Phase_1_DRESSUP::pantsound() { praise(kPraiseOther); }
void Phase_1_DRESSUP::shockssound() { praise(kPraiseOther); }
void Phase_1_DRESSUP::shoesound() { praise(kPraiseOther); }

// --- eyes ------------------------------------------------------------------------------

void Phase_1_DRESSUP::fun_eyeRotateStart() {
    const float k = Eye_Rotation_Ratio;
    // Measured from the rest point, not the current position, so repeated moves do not add up.
    // With a ratio of 0.015, rest (100, 200) and finger (300, 400) give (103, 203).
    left_eyeball->setPosition(left_eye_rest + (finger_point - left_eye_rest) * k);
    right_eyeball->setPosition(right_eye_rest + (finger_point - right_eye_rest) * k);
}

void Phase_1_DRESSUP::fun_eyeRotateStop() {
    // Drops a return still running from an earlier release, so that two moves do not act on one
    // eyeball.
    left_eyeball->stopAllActions();
    right_eyeball->stopAllActions();
    left_eyeball->runAction(MoveTo::create(0.2f, left_eye_rest));
    right_eyeball->runAction(MoveTo::create(0.2f, right_eye_rest));
}
