// The dress-up, played through touches and time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "GlobalState.h"
#include "HintAnimation.h"
#include "Level_screen.h"
#include "ParticleSetup.h"
#include "Phase_1_DRESSUP.h"
#include "Playthrough.h"
#include "SettingPanal.h"
#include "audio/RecordingAudio.h"
#include "particles/ParticleSystem.h"
#include "platform/RecordingHost.h"
#include "scene/Sprite.h"
#include "storage/UserDefault.h"
#include "DressUpScript.h"
#include "support/GameHarness.h"
#include "ui/MenuItem.h"
#include "ui/ScrollView.h"

using eng::Vec2;
using test::GameHarness;

namespace {

// These values index every array kept per category, in the scene (strip, worn, drag_sprite,
// tool_entry) as well as in the tables below, so their order must stay the same everywhere.
enum { kDiaper, kTop, kPants, kSocks, kShoes };

// What may be said after a diaper goes on. The names are compared as whole strings, so the blanks
// before ".mp3" matter.
const std::set<std::string> kDiaperPraise = {"awesome .mp3",       "beautiful .mp3", "fantastic .mp3", "hmhm good .mp3",
                                             "hmmm suitable .mp3", "wow .mp3",       "very good .mp3"};
// The seven above and four more, for counting praise whatever the category.
const std::set<std::string> kAllPraise = {"awesome .mp3",     "beautiful .mp3",          "fantastic .mp3",
                                          "hmhm good .mp3",   "hmmm suitable .mp3",      "wow .mp3",
                                          "very good .mp3",   "nice color .mp3",         "it's nice t- shirt .mp3",
                                          "it's lovely .mp3", "nice choice .mp3"};
// One prompt per category, in the order of the enum.
const char* const kPrompts[5] = {"let's change the diaper .mp3", "choose the t-shirt for the baby .mp3",
                                 "pick matching pants with t-shirt for the baby .mp3",
                                 "now select a nice pair of sock for the baby .mp3",
                                 "now choose the nice pair of shoes for the baby .mp3"};
// Where item 0 of each strip sits once the strip is open.
const float kFirstItemX[5] = {329.5f, 274.25f, 350.0f, 339.45f, 340.0f};
const char* const kSparkles[5] = {"sparkle for diaper.mp3", "sparkle for t-shirt.mp3", "sparkle for pant.mp3",
                                  "sparkle for socks.mp3", "sparkle for shoes.mp3"};

// Counts plays, not distinct names: a file heard twice counts twice.
int countIn(const std::vector<std::string>& files, const std::set<std::string>& names) {
    int n = 0;
    for (const std::string& f : files) n += names.count(f) ? 1 : 0;
    return n;
}

// The tolerance is a distance, and a point exactly that far away still passes.
bool near(Vec2 a, Vec2 b, float tolerance = 1.0f) { return a.distance(b) <= tolerance; }

// Plays the dress-up by touch. What a pick does depends on the gesture before it, so the order of
// the helpers matters: wake() or swipeUp() has to come before the first dress() or open() that
// should work.
struct DressUpTest : ::testing::Test {
    GameHarness game;
    Phase_1_DRESSUP* dressUp = nullptr;

    // Lets no time pass, so tests of the intro can count from zero.
    void build() {
        game.runScene(Phase_1_DRESSUP::scene());
        dressUp = game.runningLayer<Phase_1_DRESSUP>();
        ASSERT_NE(dressUp, nullptr);
    }
    /// A gesture over the room that ends higher than it began: the next strip entry reacts.
    void swipeUp(Vec2 from = {384, 600}, Vec2 to = {384, 700}) {
        game.drag(from, to, 0.2f);
        game.advance(0.2f);
    }
    /// Past the intro (dragging works from 3 s), with one swipe the scene has seen.
    void wake() {
        game.advance(3.2f);
        // The swipe ends at x 384 and higher than it began, which satisfies both rules by which
        // the next pick is judged.
        swipeUp();
    }
    // Finds the entry where it is now. If it cannot be found the test fails and the default point
    // is used.
    Vec2 entry(int category, int item) {
        Vec2 p;
        EXPECT_TRUE(autoplay::DressUpEntryPoint(game, category, item, p)) << category << " " << item;
        return p;
    }
    /// The open strip's "none" entry.
    Vec2 noneEntry() {
        Vec2 p;
        EXPECT_TRUE(autoplay::DressUpEntryPoint(game, openCategory(), autoplay::kNoneEntry, p));
        return p;
    }
    // Gives -1 when no strip is open; noneEntry() then has no valid category to look in.
    int openCategory() const {
        for (int c = 0; c < 5; ++c)
            if (dressUp->category_open[c]) return c;
        return -1;
    }
    Vec2 baby() {
        Vec2 p;
        EXPECT_TRUE(autoplay::DressUpDropPoint(game, p));
        return p;
    }
    void open(int category) {
        // Tapped by the button's image, so the helper does not depend on where the column stands.
        game.tap(GameHarness::centreOf(game.findSprite(autoplay::DressUpButtonImage(category))));
        // Covers the strip's slide of about a second and the spoken prompt that comes after half a
        // second.
        game.advance(1.2f);
    }
    void dress(int category, int item) {
        // The drag goes from the shelf up to the baby, so it also leaves behind the upward gesture
        // that the next pick needs.
        game.drag(entry(category, item), baby(), 0.5f);
        game.advance(0.3f);
    }
    // Asks for one particular item, while shown() asks if the category's sprite can be seen,
    // whichever item it holds.
    bool worn(int category, int item) const { return autoplay::DressUpIsWorn(game, category, item); }
    bool shown(int category) const { return GameHarness::isOnScreen(dressUp->worn[category]); }
    int played(const std::string& file) const { return game.audio().timesPlayed(file); }
    // Looks at the parents too, since the button goes out of sight when the whole panel is hidden.
    bool gearShown() const { return dressUp->setting_panel->setting_button->isVisibleInTree(); }
    float menuButtonHeight() const { return dressUp->setting_panel->menu_button->getScaleY(); }
};

// --- building and the intro ------------------------------------------------------------------

TEST_F(DressUpTest, BuildsTheNurseryAndTheBabyFromItsParts) {
    build();
    EXPECT_EQ(check_last_phase, 1);
    EXPECT_EQ(game.host().callsTo("mainScreenFalse").size(), 1u);
    EXPECT_FALSE(game.logged("image not found")) << "every image the scene shows is content";
    // Wider than the check above: it catches a "not found" line of any kind.
    for (const std::string& line : game.logLines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;

    // The parts meet where the drawing puts them: body container at (205, 120), face at (12, 324) in it.
    const std::pair<const char*, Vec2> parts[] = {{"body.png", {395, 388}},     {"face.png", {395, 568}},
                                                  {"hair1.png", {393, 697}},    {"L_eye_boll.png", {329, 564}},
                                                  {"R_eyeboll.png", {457, 564}}, {"Lips_happy.png", {396, 493}},
                                                  {"leg_L.png", {318, 334}},    {"hand_R.png", {474, 440}}};
    for (const auto& [image, at] : parts) {
        eng::Sprite* part = game.findSprite(image);
        ASSERT_NE(part, nullptr) << image;
        EXPECT_TRUE(near(GameHarness::centreOf(part), at)) << image;
        EXPECT_TRUE(GameHarness::isOnScreen(part)) << image;
    }
    for (int c = 0; c < 5; ++c) EXPECT_FALSE(shown(c)) << "nothing is worn at first: " << c;

    // The category column, diaper on top, 126 apart; only the diaper's strip is there.
    EXPECT_TRUE(near(GameHarness::centreOf(game.findSprite("Diper_Phase1.png")), {70, 820.9f}));
    // Four steps below the diaper's button: 820.9 - 4 * 126 = 316.9.
    EXPECT_TRUE(near(GameHarness::centreOf(game.findSprite("Shoe_Phase1.png")), {70, 316.9f}));
    EXPECT_FALSE(game.findSprite("Top_Tool_Phase1_00.png")->isVisibleInTree());
    eng::Sprite* diaper0 = game.findSprite("Diper_Tool_Phase1_00.png");
    // At the start the strip stands left of the screen; a second later its first diaper is at x
    // 329.5.
    EXPECT_LT(GameHarness::centreOf(diaper0).x, 0.0f) << "the diaper strip slides in";
    game.advance(1.0f);
    EXPECT_TRUE(near(GameHarness::centreOf(diaper0), {329.5f, 155}));
    EXPECT_TRUE(near(GameHarness::centreOf(game.findSprite("none.png")), {175, 155}));
    EXPECT_TRUE(GameHarness::isOnScreen(game.findSprite("Indication_Hand.png"))) << "the hint slides to the baby";
}

TEST_F(DressUpTest, IntroVoiceAndSpinAtOneAndAHalfSecondsAndDraggingOnlyFromThree) {
    build();
    // Checks on either side of 1.5 s: silent at 1.4 s, spoken once at 1.6 s.
    game.advance(1.4f);
    EXPECT_EQ(played("baby wants to dress up can you help to dress the baby.mp3"), 0);
    game.advance(0.2f);
    EXPECT_EQ(played("baby wants to dress up can you help to dress the baby.mp3"), 1);
    EXPECT_TRUE(game.audio().stoppedAllEffectsBeforeEachPlay("baby wants to dress up can you help to dress the baby.mp3"));
    game.advance(0.6f);
    // "none" and items 0-8 spin once; item 9 does not.
    EXPECT_FLOAT_EQ(dressUp->tool_entry[kDiaper][0]->getRotation(), 360.0f);
    EXPECT_FLOAT_EQ(dressUp->tool_entry[kDiaper][9]->getRotation(), 360.0f);
    EXPECT_FLOAT_EQ(dressUp->tool_entry[kDiaper][10]->getRotation(), 0.0f);

    // At 2.3 s the scene does not see this swipe yet, so the drag at 3.2 s is still the first it sees.
    swipeUp();
    // 2.2 s, plus 0.4 s for the swipe, plus 0.6 s gives 3.2 s, when dragging works.
    game.advance(0.6f);
    dress(kDiaper, 0);
    EXPECT_FALSE(worn(kDiaper, 0));
    // The same drag again succeeds, because the failed one was recorded and ended higher than it
    // began.
    dress(kDiaper, 0);
    EXPECT_TRUE(worn(kDiaper, 0));
}

// The strip's menus fire on touch-down, before the scene has recorded the new touch, so the
// x band and the "finger moved" rule look at the gesture before. Kept as the game's own
// behaviour: judged on the touch that picks, the y rule would refuse every pick (a touch
// that just landed has not moved) and the x band every category button (the column lies at
// x 8-132). The price is a first drag that does nothing, and a pick right after a plain tap.
TEST_F(DressUpTest, StripEntriesJudgeTheGestureBeforeThePickingTouch) {
    build();
    game.advance(3.2f);
    dress(kDiaper, 1);  // the recorded points are still (0, 0)
    EXPECT_FALSE(worn(kDiaper, 1));
    EXPECT_EQ(played("diaper put tap.mp3"), 0);
    // The log is empty as well, so the entry was refused at once and not merely dropped later.
    EXPECT_FALSE(game.logged("Tag="));
    dress(kDiaper, 1);  // the failed drag ended higher than it began
    EXPECT_TRUE(worn(kDiaper, 1));
    EXPECT_TRUE(game.logged("Tag=12"));
    // I=2 agrees with the entry's index: item 1 comes after the "none" entry and item 0.
    EXPECT_TRUE(game.logged("I=2 Tag=12"));

    game.tap({384, 650});  // a plain tap: it ends where it began
    dress(kDiaper, 0);
    EXPECT_FALSE(worn(kDiaper, 0));
    dress(kDiaper, 0);
    EXPECT_TRUE(worn(kDiaper, 0));
}

TEST_F(DressUpTest, CategoryButtonsIgnoredAfterAGestureEndingNearTheEdge) {
    build();
    game.advance(1.0f);
    open(kTop);  // nothing recorded yet: x is 0
    EXPECT_EQ(played("tap button.mp3"), 0);
    game.advance(2.0f);
    // Ends upwards but at x 90, outside the band on the left. The swipe to x 670 does the same on
    // the right, and the one ending at 384 lets the button work.
    swipeUp({384, 600}, {90, 700});
    open(kTop);
    EXPECT_EQ(played("tap button.mp3"), 0);
    EXPECT_FALSE(dressUp->strip[kTop]->isVisible());
    swipeUp({384, 600}, {670, 700});
    open(kTop);
    EXPECT_EQ(played("tap button.mp3"), 0);
    swipeUp();
    open(kTop);
    EXPECT_EQ(played("tap button.mp3"), 1);
    EXPECT_TRUE(dressUp->strip[kTop]->isVisible());
    EXPECT_FALSE(dressUp->strip[kDiaper]->isVisible());
}

// --- categories ------------------------------------------------------------------------------

TEST_F(DressUpTest, FirstOpeningOfEachCategoryAsksForItOnce) {
    build();
    wake();
    // The diaper's strip is open from the start, yet the first press of its button still counts as
    // its first opening.
    for (int c : {kDiaper, kTop, kPants, kSocks, kShoes}) {
        SCOPED_TRACE(c);
        game.audio().clearCalls();
        // The buttons are pressed one after another with no swipe between, so a press must not
        // become the gesture by which the next is judged: the column's x of 70 would be refused.
        game.tap(GameHarness::centreOf(game.findSprite(autoplay::DressUpButtonImage(c))));
        EXPECT_EQ(game.audio().effectsPlayed(), std::vector<std::string>{"tap button.mp3"});
        // The prompt comes between 0.4 and 0.55 s after the press, so it does not cover the sound
        // of the button.
        game.advance(0.4f);
        EXPECT_EQ(played(kPrompts[c]), 0);
        game.advance(0.15f);
        EXPECT_EQ(played(kPrompts[c]), 1);
        EXPECT_TRUE(game.audio().stoppedAllEffectsBeforeEachPlay(kPrompts[c]));
        game.advance(0.6f);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(dressUp->strip[k]->isVisible(), k == c) << k;
        // Its strip has slid in: item 0 right of the "none" entry.
        EXPECT_TRUE(near(GameHarness::centreOf(game.findSprite(autoplay::DressUpToolImage(c, 0))), {kFirstItemX[c], 155}));
    }
    // Opening any of them again says nothing and changes nothing.
    game.audio().clearCalls();
    // The shoes are left out because theirs is the strip still open from the loop above.
    for (int c : {kDiaper, kTop, kPants, kSocks}) {
        game.tap(GameHarness::centreOf(game.findSprite(autoplay::DressUpButtonImage(c))));
        game.advance(1.2f);
    }
    // Counts calls of every kind, so not even a stop may reach the audio. The strips still change:
    // the socks are open at the end.
    EXPECT_EQ(game.audio().calls().size(), 0u);
    EXPECT_TRUE(dressUp->strip[kSocks]->isVisible());
}

TEST_F(DressUpTest, OpeningACategorySlidesItsStripInAndShowsTheHintForTwoSeconds) {
    build();
    wake();
    // Puts the first hint away, so the hand seen below can only come from opening the pants.
    dress(kDiaper, 0);
    eng::Node* hand = game.findSprite("Indication_Hand.png");
    EXPECT_FALSE(hand->isVisibleInTree()) << "dragging a diaper puts the hint away";
    game.tap(GameHarness::centreOf(game.findSprite("Pants_Phase1.png")));
    EXPECT_TRUE(hand->isVisibleInTree());
    eng::Sprite* pants0 = game.findSprite("Pant_Tool_Phase1_00.png");
    game.advance(0.5f);
    EXPECT_LT(GameHarness::centreOf(pants0).x, 0.0f) << "halfway from x -11050";
    game.advance(0.6f);
    EXPECT_TRUE(near(GameHarness::centreOf(pants0), {350, 155}));
    // 0.5 + 0.6 + 0.8 = 1.9 s since the press, with the hint still there; 0.2 s later, at 2.1 s,
    // it is gone.
    game.advance(0.8f);
    EXPECT_TRUE(hand->isVisibleInTree());
    game.advance(0.2f);
    EXPECT_FALSE(hand->isVisibleInTree());
    // The diaper's menu went back to its parked place at once.
    EXPECT_LT(GameHarness::centreOf(game.findSprite("Diper_Tool_Phase1_00.png")).x, -1000.0f);
}

// --- picking, dragging, putting on -----------------------------------------------------------

TEST_F(DressUpTest, DraggingADiaperOntoTheBabyPutsItOn) {
    build();
    wake();
    // Both points are taken before the touch, since the touch itself starts to move things.
    const Vec2 from = entry(kDiaper, 1);
    const Vec2 to = baby();
    game.audio().clearCalls();
    game.touchDown(from);
    EXPECT_EQ(game.audio().effectsPlayed(), std::vector<std::string>{"diaper put tap.mp3"}) << "picked on touch-down";
    eng::Sprite* inHand = dressUp->drag_sprite[kDiaper];
    EXPECT_EQ(inHand->imageName(), "diper _phase1_01.png");
    EXPECT_EQ(inHand->getOpacity(), 255);
    game.frame();

    // Height decides when the item leaves the shelf: at y 240 it stays, at y 262 it follows the
    // finger.
    game.touchMove({from.x, 240});  // still over the shelf: nothing follows yet
    game.frame();
    EXPECT_FALSE(GameHarness::isOnScreen(inHand));
    EXPECT_TRUE(gearShown());

    game.touchMove({180, 262});  // out of the shelf, left of the diaper
    game.frame();
    // The tolerance is wider here, as the picture need not sit exactly under the finger.
    EXPECT_TRUE(near(GameHarness::centreOf(inHand), {180, 262}, 6.0f)) << "the diaper is in the finger";
    EXPECT_FALSE(gearShown()) << "the panel hides while dragging";
    EXPECT_FALSE(shown(kDiaper));

    game.touchMove(to);
    // Checked before any frame passes: the move itself puts the diaper on, without waiting for the
    // finger to lift.
    EXPECT_TRUE(worn(kDiaper, 1));
    EXPECT_EQ(inHand->getOpacity(), 0);
    const std::vector<std::string> heard = game.audio().effectsPlayed();
    // The pick, the praise and the sparkle, in that order. Which praise is random, so it is looked
    // up in the set.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(kDiaperPraise.count(heard[1]), 1u) << heard[1];
    EXPECT_TRUE(game.audio().stoppedAllEffectsBeforeEachPlay(heard[1]));
    EXPECT_EQ(heard[2], "sparkle for diaper.mp3");
    // The praise stops all effects before it plays. A sparkle started before that stop would be
    // cut off at once.
    EXPECT_GT(game.audio().lastIndexOf(eng::AudioOp::PlayEffect, "sparkle for diaper.mp3"),
              game.audio().lastIndexOf(eng::AudioOp::StopAllEffects))
        << "the sparkle sounds together with the praise";
    // The burst is asked for with the move but appears on the next frame.
    game.frame();
    ASSERT_EQ(dressUp->particle->getChildrenCount(), 1u);
    EXPECT_TRUE(near(dressUp->particle->getChildren().front()->getPosition(), {390, 323})) << "burst near the diaper";
    EXPECT_EQ(played("paraticle2.mp3"), 1);

    game.touchUp(to);
    game.frame();
    EXPECT_TRUE(gearShown());
    EXPECT_FALSE(GameHarness::isOnScreen(inHand));
    EXPECT_TRUE(worn(kDiaper, 1));
    // One garment is not enough to store progress.
    EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 0);
}

TEST_F(DressUpTest, OnlyAnUpwardDragOutOfTheShelfTakesTheItem) {
    build();
    wake();
    struct Case {
        Vec2 end;
        bool takes;
    };
    // Left off the shelf but level, below the shelf, up but still over it, and up over the baby.
    const Case cases[] = {{{4, 170}, false}, {{330, 30}, false}, {{360, 250}, false}, {{400, 360}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.end.x << "," << c.end.y);
        swipeUp();  // so that each pick is taken, whatever the case before left behind
        const Vec2 from = entry(kDiaper, 0);
        game.touchDown(from);
        for (int i = 1; i <= 30; ++i) {
            game.frame();
            // Thirty small moves, so that the path crosses the shelf's edge as a real finger would
            // and not in one jump.
            game.touchMove(from + (c.end - from) * (i / 30.0f));
        }
        // An item that was not taken stays off the screen to the right, at x 768 or beyond.
        EXPECT_EQ(GameHarness::centreOf(dressUp->drag_sprite[kDiaper]).x < 768.0f, c.takes) << "follows the finger";
        EXPECT_EQ(gearShown(), !c.takes);
        EXPECT_EQ(shown(kDiaper), c.takes);
        game.touchUp(c.end);
        game.advance(0.5f);
    }
    // All four picks sound on touch-down, but only the last drag ends in a sparkle.
    EXPECT_EQ(played("diaper put tap.mp3"), 4) << "every one was picked";
    EXPECT_EQ(played("sparkle for diaper.mp3"), 1);
}

TEST_F(DressUpTest, AGarmentGoesOnOnlyOncePerDrag) {
    build();
    wake();
    const Vec2 from = entry(kDiaper, 0);
    game.touchDown(from);
    game.frame();
    // One touch that reaches the baby, leaves it and comes back. The item is used up on the first
    // visit, so the later ones add no second sparkle.
    for (Vec2 p : {Vec2(from.x, 300), baby(), Vec2(700, 900), baby(), Vec2(400, 350)}) {
        game.touchMove(p);
        game.frame();
    }
    game.touchUp({400, 350});
    game.advance(0.1f);
    EXPECT_EQ(played("sparkle for diaper.mp3"), 1);
    EXPECT_TRUE(worn(kDiaper, 0));
}

TEST_F(DressUpTest, EachCategoryPutsItsItemOnWithItsSparkle) {
    build();
    wake();
    // Items 1 and 0 take turns, so a category that ignored the chosen item and used item 0 would
    // be noticed.
    const int items[5] = {1, 0, 1, 0, 1};
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(c);
        // The diaper's strip is open already, and its button is not needed.
        if (c != kDiaper) open(c);
        dress(c, items[c]);
        EXPECT_TRUE(worn(c, items[c]));
        EXPECT_EQ(played(kSparkles[c]), 1);
        game.advance(2.0f);  // the praise lock opens again
    }
    // One praise per garment, because each wait above lasts beyond the 2 s in which a further
    // praise is silent.
    EXPECT_EQ(countIn(game.audio().effectsPlayed(), kAllPraise), 5);
    EXPECT_FALSE(shown(kSocks)) << "the shoes hide the socks";
    EXPECT_FALSE(shown(kDiaper)) << "the pants cover the diaper";
    EXPECT_TRUE(shown(kTop));
}

TEST_F(DressUpTest, ATopOnABareBabyBringsTheFirstDiaperWithIt) {
    build();
    wake();
    open(kTop);
    dress(kTop, 1);
    EXPECT_TRUE(worn(kTop, 1));
    EXPECT_TRUE(worn(kDiaper, 0)) << "the top shows the diaper sprite as it stands";
    // The diaper came along with the top and was not put on by a drag, so it has no sparkle of its
    // own.
    EXPECT_EQ(played("sparkle for diaper.mp3"), 0);
}

TEST_F(DressUpTest, PantsCoverTheDiaperUntilTheirNoneEntry) {
    build();
    wake();
    dress(kDiaper, 0);
    open(kPants);
    dress(kPants, 1);
    EXPECT_TRUE(worn(kPants, 1));
    EXPECT_FALSE(shown(kDiaper));
    open(kDiaper);
    dress(kDiaper, 1);
    EXPECT_EQ(played("sparkle for diaper.mp3"), 2);
    // Looks at the image directly, because the sprite is hidden and cannot be checked on the
    // screen.
    EXPECT_EQ(dressUp->worn[kDiaper]->imageName(), "diper _phase1_01.png") << "the new diaper is on";
    EXPECT_FALSE(shown(kDiaper)) << "under the pants";
    open(kPants);
    // No swipe is needed first: the drag that put the diaper on ended higher than it began and is
    // still the last gesture.
    game.tap(noneEntry());
    EXPECT_FALSE(shown(kPants));
    // The diaper that appears is item 1, changed while it was covered, not the one worn before the
    // pants.
    EXPECT_TRUE(worn(kDiaper, 1));
}

TEST_F(DressUpTest, ShoesCoverTheSocksUntilTheirNoneEntry) {
    build();
    wake();
    open(kSocks);
    dress(kSocks, 1);
    EXPECT_TRUE(worn(kSocks, 1));
    open(kShoes);
    dress(kShoes, 0);
    EXPECT_TRUE(worn(kShoes, 0));
    EXPECT_FALSE(shown(kSocks));
    // Follows straight on the shoes' drag, which ended upwards, so this tap is accepted.
    game.tap(noneEntry());
    EXPECT_FALSE(shown(kShoes));
    EXPECT_TRUE(worn(kSocks, 1));
}

TEST_F(DressUpTest, NoneEntriesTakeTheDiaperTopAndSocksOff) {
    build();
    wake();
    dress(kDiaper, 0);
    open(kTop);
    dress(kTop, 0);
    open(kSocks);
    dress(kSocks, 0);
    for (int c : {kSocks, kTop, kDiaper}) {
        SCOPED_TRACE(c);
        // The socks' strip is still open from the last dressing.
        if (c != kSocks) open(c);
        swipeUp();  // a tap on "none" reacts only after a gesture that moved up or down
        ASSERT_TRUE(shown(c));
        // A tap ends where it began, so it would make the next "none" entry refuse; hence the
        // swipe in each round.
        game.tap(noneEntry());
        EXPECT_FALSE(shown(c));
    }
}

TEST_F(DressUpTest, PantsSitOnTheBabyAsEachPairIsCut) {
    build();
    wake();
    open(kPants);
    // Place and scale for each pair, indexed by item, in the coordinates of the sprite's parent.
    const struct {
        Vec2 position;
        float sx, sy;
    } fit[10] = {{{189, 216}, 0.95f, 1.05f}, {{195, 206}, 1, 1},         {{185, 230}, 1, 1},
                 {{192, 212}, 0.95f, 0.95f}, {{192, 210}, 0.98f, 0.98f}, {{192, 210}, 0.95f, 1.05f},
                 {{192, 210}, 0.95f, 1.05f}, {{189, 216}, 0.95f, 0.95f}, {{189, 216}, 0.95f, 0.95f},
                 {{189, 216}, 0.95f, 0.95f}};
    for (int n = 0; n < 10; ++n) {
        SCOPED_TRACE(n);
        // Each pair goes on over the one before, so the fit has to be set in full each time. Item
        // 1 must bring the 0.95 by 1.05 of item 0 back to 1 by 1.
        dress(kPants, n);
        ASSERT_TRUE(worn(kPants, n));
        eng::Sprite* pants = dressUp->worn[kPants];
        EXPECT_TRUE(near(pants->getPosition(), fit[n].position, 0.01f));
        EXPECT_FLOAT_EQ(pants->getScaleX(), fit[n].sx);
        EXPECT_FLOAT_EQ(pants->getScaleY(), fit[n].sy);
    }
}

TEST_F(DressUpTest, APraiseWithinTwoSecondsOfTheLastIsSilentButTheSparklePlays) {
    build();
    wake();
    dress(kDiaper, 0);
    // One call to dress() takes 0.8 s, so this diaper goes on about 0.8 s after the first.
    dress(kDiaper, 1);  // well within 2 s of the first
    EXPECT_TRUE(worn(kDiaper, 1));
    EXPECT_EQ(played("sparkle for diaper.mp3"), 2);
    EXPECT_EQ(countIn(game.audio().effectsPlayed(), kDiaperPraise), 1);
    game.advance(1.0f);
    // About 2.6 s after the praise that was heard, but only 1.8 s after the silent one. It is
    // praised, so the 2 s run from the last praise that played.
    dress(kDiaper, 0);
    EXPECT_EQ(countIn(game.audio().effectsPlayed(), kDiaperPraise), 2);
}

// --- completion and leaving ------------------------------------------------------------------

TEST_F(DressUpTest, AllFiveOnStoresTheFirstStepAndUnfoldsThePanel) {
    build();
    // Starts from the bare scene without wake(), so the script has to get past the intro and the
    // lost first drag itself.
    const autoplay::DressUpRun run = autoplay::DressUpBaby(game);
    ASSERT_EQ(run.failure, "");
    EXPECT_EQ(run.dressed, 5);
    EXPECT_EQ(run.drags[kDiaper], 2) << "the first drag of the visit never takes";
    // By the last category each drag follows an upward one, so a single try is enough.
    EXPECT_EQ(run.drags[kShoes], 1);
    EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 1);
    game.advance(0.5f);
    EXPECT_GT(menuButtonHeight(), 0.5f) << "the panel unfolds by itself";
    EXPECT_TRUE(gearShown());

    // Every sound the visit played is content.
    const std::filesystem::path resources = std::filesystem::path(BABY_SOURCE_DIR) / "Resources";
    // The recorder notes file names without needing the files, so a misspelt name would go
    // unnoticed without this check.
    for (const std::string& file : game.audio().effectsPlayed()) EXPECT_TRUE(std::filesystem::exists(resources / file)) << file;
    EXPECT_FALSE(game.logged("not found"));

    game.advance(0.5f);
    game.tap(GameHarness::centreOf(dressUp->setting_panel->menu_button));
    game.frame();
    EXPECT_NE(game.runningLayer<Level_screen>(), nullptr);
}

TEST(DressUpProgress, FinishingAgainLeavesLaterProgressAlone) {
    // Finishing would store 1. Starting from 1 and from 3 shows that it neither counts up nor
    // pulls later progress back, while the panel unfolds all the same.
    for (int stored : {1, 3}) {
        // A harness of its own for each value, so no progress or scene is carried over.
        GameHarness again;
        again.store().setIntegerForKey("Completlevel", stored);
        again.runScene(Phase_1_DRESSUP::scene());
        auto* scene = again.runningLayer<Phase_1_DRESSUP>();
        ASSERT_EQ(autoplay::DressUpBaby(again).failure, "");
        again.advance(0.5f);
        EXPECT_EQ(again.store().getIntegerForKey("Completlevel"), stored);
        EXPECT_GT(scene->setting_panel->menu_button->getScaleY(), 0.5f) << stored;
    }
}

TEST_F(DressUpTest, CompletionComesAgainOnlyWhenAllFiveAreOnAgain) {
    build();
    ASSERT_EQ(autoplay::DressUpBaby(game).failure, "");
    game.store().setIntegerForKey("Completlevel", 0);  // as if progress were lost: the check would store it again
    game.advance(2.0f);
    open(kDiaper);
    dress(kDiaper, 1);
    EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 0);
    // Diaper, top, pants and socks are now on a second time, which makes four of five; progress
    // stays at 0 until the shoes follow.
    for (int c : {kTop, kPants, kSocks}) {
        open(c);
        dress(c, 1);
    }
    EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 0);
    open(kShoes);
    dress(kShoes, 1);
    EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 1);
}

TEST_F(DressUpTest, BackKeyReturnsToTheLevelScreen) {
    build();
    game.advance(1.6f);
    game.backKey();
    EXPECT_TRUE(game.audio().lastIndexOf(eng::AudioOp::StopAllEffects).has_value());
    // The new scene is looked for one frame after the key.
    game.frame();
    EXPECT_NE(game.runningLayer<Level_screen>(), nullptr);
    EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 0);
}

// --- the baby's life -------------------------------------------------------------------------

TEST_F(DressUpTest, EyesFollowTheFingerAndGlideBack) {
    build();
    wake();
    eng::Sprite* left = game.findSprite("L_eye_boll.png");
    eng::Sprite* right = game.findSprite("R_eyeboll.png");
    // The rest places are read before the touch, as the eyes start to move with the finger.
    const Vec2 leftRest = left->getPosition();
    const Vec2 rightRest = right->getPosition();
    game.touchDown({700, 640});
    game.frame();
    game.touchMove({740, 700});
    // The eyes are placed inside the body container, so the finger has to be brought into its
    // coordinates before the two are compared.
    const Vec2 finger = dressUp->body_container->convertToNodeSpace({740, 700});
    // The eye goes 1.5 percent of the way to the finger. The left one rests near x 329, so a
    // finger at 740 is about 411 points away and moves it by about 6.
    EXPECT_TRUE(near(left->getPosition(), leftRest + (finger - leftRest) * 0.015f, 0.01f));
    EXPECT_TRUE(near(right->getPosition(), rightRest + (finger - rightRest) * 0.015f, 0.01f));
    EXPECT_GT(left->getPositionX(), leftRest.x + 5.0f) << "the eyes look up to the right";
    game.touchUp({740, 700});
    game.advance(0.1f);
    // After 0.1 s the eye is still on its way; after 0.25 s it must be back exactly, or it would
    // wander with each touch.
    EXPECT_FALSE(near(left->getPosition(), leftRest, 0.5f));
    game.advance(0.15f);
    EXPECT_TRUE(near(left->getPosition(), leftRest, 0.01f));
    EXPECT_TRUE(near(right->getPosition(), rightRest, 0.01f));
}

TEST_F(DressUpTest, BlinksEveryFiveSecondsAndBreathes) {
    build();
    eng::Sprite* left = dressUp->left_lid;
    eng::Sprite* right = dressUp->right_lid;
    game.advance(2.0f);
    // At 2 s the breath has lifted the body by 3 points and widened it by 1 percent; at 5 s it is
    // back at rest.
    EXPECT_TRUE(near(dressUp->body_container->getPosition(), {205, 123}, 0.1f));
    EXPECT_NEAR(dressUp->body_container->getScaleX(), 1.01f, 2e-4f);
    game.advance(3.0f);
    EXPECT_TRUE(near(dressUp->body_container->getPosition(), {205, 120}, 0.1f));
    EXPECT_NEAR(dressUp->body_container->getScaleX(), 1.0f, 2e-4f);
    // 5.0 s: the lids close and open in four frames, 0.1 s each.
    game.advance(0.15f);
    EXPECT_EQ(left->imageName(), "L_eye_ani_1.png");
    EXPECT_EQ(right->imageName(), "R_eye_ani_1.png");
    // Now at 5.25 s, in the second of the four frames; 0.2 s later the fourth is showing.
    game.advance(0.1f);
    EXPECT_EQ(left->imageName(), "L_eye_ani_2.png");
    game.advance(0.2f);
    EXPECT_EQ(left->imageName(), "L_eye_less.png");
    EXPECT_EQ(right->imageName(), "R_eye_less.png");
    // Reaches 10.65 s, which is 5.4 s after the same picture at 5.25 s: the pause of 5 s begins
    // when the blink of 0.4 s has ended.
    game.advance(5.2f);
    EXPECT_EQ(left->imageName(), "L_eye_ani_2.png") << "and again five seconds later";
}

TEST_F(DressUpTest, StoredChoicesDressTheWornSpritesWhenBuilt) {
    // Set before build(), because the scene picks the images for its worn sprites while it is
    // being built.
    DiperCheck = 3;
    PantCheck = 1;
    ShoesCheck = 9;
    build();
    EXPECT_EQ(dressUp->worn[kDiaper]->imageName(), "diper _phase1_03.png");
    EXPECT_EQ(dressUp->worn[kPants]->imageName(), "pants _phase1_01.png");
    // The stored pair also gets its own fit: (195, 206) is the place of item 1 in the table of the
    // pants test.
    EXPECT_TRUE(near(dressUp->worn[kPants]->getPosition(), {195, 206}, 0.01f));
    EXPECT_EQ(dressUp->worn[kShoes]->imageName(), "Shoes _phase1_09.png");
    // No choice was set for the top, so it has the image of item 0.
    EXPECT_EQ(dressUp->worn[kTop]->imageName(), "Top_phase1_00.png");
}

// --- the fully dressed picture ---------------------------------------------------------------

/// Passes the touches on and writes them down in the desktop runner's replay format.
class ReplayRecorder : public autoplay::Driver {
public:
    explicit ReplayRecorder(GameHarness& game) : m_game(game) {}
    void touchDown(Vec2 p, int finger) override {
        // Written before the touch is passed on, so the line carries the frame in which the touch
        // was made.
        add("down", p);
        m_game.touchDown(p, finger);
    }
    void touchMove(Vec2 p, int finger) override {
        add("move", p);
        m_game.touchMove(p, finger);
    }
    void touchUp(Vec2 p, int finger) override {
        add("up", p);
        m_game.touchUp(p, finger);
    }
    void backKey() override {
        text += std::to_string(m_game.frameCount()) + " back\n";
        m_game.backKey();
    }
    // Waiting writes no line; the gap shows in the frame number of the next touch.
    void advance(float seconds) override { m_game.advance(seconds); }
    // The replay so far, one line per event: the frame, the kind and, for touches, the point.
    std::string text;

private:
    // Three decimals keep the replayed touches close to the recorded ones. snprintf stops at the
    // buffer's size, so a long line could be cut but not overrun it.
    void add(const char* kind, Vec2 p) {
        char line[96];
        std::snprintf(line, sizeof line, "%llu %s %.3f %.3f\n", static_cast<unsigned long long>(m_game.frameCount()),
                      kind, p.x, p.y);
        text += line;
    }
    // Borrowed, so the harness must outlive the recorder.
    GameHarness& m_game;
};

// With BABY_DRESSUP_REPLAY=FILE this writes the touches that play from launch to a fully
// dressed baby; `baby_game --headless --seed 1 --replay FILE --screenshot shot.png` draws it.
TEST(DressUpPicture, ReplayFromLaunchToTheDressedBaby) {
    const char* out = std::getenv("BABY_DRESSUP_REPLAY");
    // Without the variable there is nowhere to write, so the test is skipped and not failed.
    if (!out) GTEST_SKIP() << "set BABY_DRESSUP_REPLAY to write the replay";
    // The seed has to match the --seed 1 of the command above, or random choices in the replay
    // could differ from those in the recording.
    GameHarness game(1);
    game.launchGame();
    // Created after the launch. The script then drives the game through it, so its touches are
    // recorded.
    ReplayRecorder recorder(game);
    std::string failure;
    ASSERT_TRUE(autoplay::reachLevelScreen(recorder, failure)) << failure;
    ASSERT_TRUE(autoplay::startActivity(recorder, 1, failure)) << failure;
    autoplay::DressUpOutfit outfit;
    // One item per category in the order of the enum: diaper 2, top 1, pants 1, socks 3, shoes 0.
    const int items[5] = {2, 1, 1, 3, 0};
    for (int c = 0; c < 5; ++c) outfit.item[c] = items[c];
    const autoplay::DressUpRun run = autoplay::DressUpBaby(recorder, outfit);
    ASSERT_EQ(run.failure, "");
    recorder.advance(1.5f);
    EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 1);
    std::ofstream file(out);
    // The heading names the frame from which the baby is dressed, so a screenshot can be timed
    // after it.
    file << "# launch to a fully dressed baby (--seed 1); dressed from frame " << game.frameCount() << "\n" << recorder.text;
    ASSERT_TRUE(file.good());
}

}  // namespace
