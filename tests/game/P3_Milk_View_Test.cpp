// The milk bottle, played through touches and time: powder, water, lid, shake, feeding and
// wipe, touches off while something pours, items that follow only a finger on them, the
// pokes and the idle sadness gated by the dirty mouth, and the hand-over.
#include <gtest/gtest.h>

#include <string>

#include "Character.h"
#include "GlobalState.h"
#include "HintAnimation.h"
#include "Level_screen.h"
#include "P3_Milk_View.h"
#include "ParticleSetup.h"
#include "Phase_3_Flake_View.h"
#include "SettingPanal.h"
#include "audio/RecordingAudio.h"
#include "platform/RecordingHost.h"
#include "scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "storage/UserDefault.h"
#include "support/GameHarness.h"
#include "ui/MenuItem.h"

using eng::Vec2;
using test::GameHarness;

namespace {

// These points are where the finger ends up, not where the item rests: a glass let go at (552,
// 490) settles at (445, 530) to pour.
constexpr Vec2 kBottleTop{552, 490};
constexpr Vec2 kLidNearBottle{612, 430};
constexpr Vec2 kAtTheMouth{413, 372};
constexpr Vec2 kTissueOnMouth{390, 478};
constexpr Vec2 kOnTheBaby{300, 760};

// The limit is inclusive, and half a unit absorbs the float rounding left by moves that end on a
// computed position.
bool near(Vec2 a, Vec2 b, float tolerance = 0.5f) { return (a - b).length() <= tolerance; }

/// The scene with the steps a child takes, paced the way the scene asks for them.
struct MilkBottle {
    GameHarness game;
    // Null until build() sets it. It points at the layer of the running scene, so after a scene
    // change ask the harness for the running layer instead of reading through it.
    P3_Milk_View* view = nullptr;

    // The p3_select entries are globals that outlive a test, so the three used here are written
    // each time, and before the scene is created. The ASSERT at the end leaves only this helper;
    // the calling test carries on after a failure.
    void build(bool cerealDone = false, bool fruitDone = false) {
        p3_select[1] = 1;
        p3_select[2] = cerealDone;
        p3_select[3] = fruitDone;
        game.runScene(P3_Milk_View::scene());
        view = game.runningLayer<P3_Milk_View>();
        ASSERT_NE(view, nullptr);
    }
    Vec2 centre(const eng::Node* node) const { return GameHarness::centreOf(node); }
    std::string babyPlays() const { return view->baby->baby_skeleton->getCurrentAnimationName(0); }
    // The file name must match exactly, including the blank that several recordings have before
    // ".mp3".
    int played(const std::string& file) const { return game.audio().timesPlayed(file); }

    // The packet is in place 4.85 s after the build, so 5 s is just enough before it can be picked
    // up.
    void addPowder() {
        game.advance(5.0f);
        game.drag(centre(view->packet), kBottleTop);
    }
    // The wait covers the powder pouring and the glass coming in, about 4.7 s. The drag takes a
    // full second because the glass ignores a finger that jumps off it.
    void addWater() {
        game.advance(5.0f);
        game.drag(centre(view->glass_sprite), kBottleTop, 1.0f);
    }
    // The lid can be closed 4.5 s after the water at the latest, so 4.8 s leaves a small margin.
    void closeLid() {
        game.advance(4.8f);
        game.drag(centre(view->loose_lid), kLidNearBottle);
    }
    // One slow drag does two jobs: its first move shakes the bottle and the rest carries it to the
    // mouth.
    void feed() {
        game.advance(0.5f);
        game.drag(centre(view->bottle), kAtTheMouth, 1.5f);
    }
    // Feeding keeps touches off while the baby drinks; 5 s later they are on again and the tissue
    // can be dragged.
    void wipe() {
        game.advance(5.0f);
        game.drag(centre(view->tissue_sprite), kTissueOnMouth);
    }
    // The order is fixed, since each step unlocks the next. It returns as soon as the bottle is at
    // the mouth, before the mouth turns dirty, so a caller that does not use wipe() must wait by
    // itself.
    void reachWipe() {
        addPowder();
        addWater();
        closeLid();
        feed();
    }
    // Folding is read from the menu button's vertical scale; the halfway mark gives a clear answer
    // even when the scale is not exactly 0 or 1.
    bool panelUnfolded() const { return view->setting_panal->menu_button->getScaleY() > 0.5f; }
};

// Inheriting the helper lets tests call its steps directly, while the last-variant test creates a
// separate MilkBottle for each case.
struct MilkBottleTest : ::testing::Test, MilkBottle {};

TEST_F(MilkBottleTest, BuildLeavesTheLastPhaseAloneAndThePacketEnters) {
    // A value set before the build shows up any reset by the scene, both in the global and in the
    // log line.
    check_last_phase = 6;
    build();
    EXPECT_EQ(check_last_phase, 6) << "this scene does not change it";
    EXPECT_TRUE(game.logged("check_last_phase======6"));
    EXPECT_EQ(game.host().callsTo("mainScreenFalse").size(), 1u);
    EXPECT_TRUE(view->isTouchEnabled()) << "touches on from the start";
    EXPECT_EQ(view->next_button->getScaleX(), 0.0f);

    // The waits add up: the voice is checked at 1.05 s, the packet at 4.85 s and the powder prompt
    // at 5.85 s.
    game.advance(1.05f);
    EXPECT_EQ(played("baby seems to be hungry can you feed him milk .mp3"), 1);
    game.advance(3.8f);
    EXPECT_TRUE(near(view->packet->getPosition(), {254, 403}));
    game.advance(1.0f);
    EXPECT_EQ(played("add some powder in the bottle .mp3"), 1);
    EXPECT_GT(view->path_hint->hand_sprite->getOpacity(), 0) << "the hand shows the way";
}

TEST_F(MilkBottleTest, APacketDroppedBesideTheBottleGoesBack) {
    build();
    game.advance(5.0f);
    // The release point is about 370 units from the bottle top, well away from any pour.
    game.drag(centre(view->packet), {250, 700});
    EXPECT_TRUE(near(view->packet->getPosition(), {254, 403}));
    EXPECT_EQ(view->stream->getOpacity(), 0);
    EXPECT_EQ(view->ring_hint->ring_sprite->getOpacity(), 255) << "the ring shows where it goes";
    EXPECT_EQ(view->path_hint->hand_sprite->getOpacity(), 0);
}

TEST_F(MilkBottleTest, ThePowderPoursWithTouchesOffThenTheGlassComes) {
    build();
    addPowder();
    EXPECT_FALSE(view->isTouchEnabled());
    // The packet takes its own pouring place instead of staying under the finger at (552, 490).
    EXPECT_TRUE(near(view->packet->getPosition(), {410, 530}));
    EXPECT_EQ(babyPlays(), "Happy_EB");
    game.advance(0.6f);
    EXPECT_EQ(view->stream->getOpacity(), 255);
    EXPECT_EQ(played("Milk pour powder.mp3"), 1);
    // A touch while it pours does nothing.
    game.tap(centre(view->bottle));
    EXPECT_EQ(played("bottle tap.mp3"), 0);
    game.advance(2.0f);
    EXPECT_EQ(view->bottle_powder->getOpacity(), 255);
    EXPECT_EQ(view->stream->getOpacity(), 0);
    EXPECT_EQ(played("now pour some water to the bottle .mp3"), 1);
    game.advance(2.1f);
    EXPECT_TRUE(view->isTouchEnabled()) << "back when the packet has gone";
    EXPECT_TRUE(near(view->glass_sprite->getPosition(), {254, 403}));
}

TEST_F(MilkBottleTest, TheGlassFollowsOnlyAFingerThatStaysOnIt) {
    build();
    addPowder();
    game.advance(5.0f);
    // A jump off the glass in one move: nothing moves, nothing pours.
    game.touchDown(centre(view->glass_sprite));
    game.frame();
    game.touchMove(kBottleTop);
    game.frame();
    EXPECT_TRUE(near(view->glass_sprite->getPosition(), {254, 403}));
    EXPECT_EQ(view->glass_sprite->getRotation(), 0.0f);
    game.touchUp(kBottleTop);
    game.frame();

    // The same two end points now work because the drag goes there in small steps that keep the
    // finger on the glass.
    game.drag(centre(view->glass_sprite), kBottleTop, 1.0f);
    EXPECT_TRUE(near(view->glass_sprite->getPosition(), {445, 530}));
    game.advance(0.6f);
    EXPECT_EQ(played("water pour.mp3"), 1);
    EXPECT_EQ(view->bottle_milk->getOpacity(), 255);
    // Adding water swaps one picture for another: the milk becomes opaque and the powder
    // disappears.
    EXPECT_EQ(view->bottle_powder->getOpacity(), 0);
    EXPECT_TRUE(near(view->stream->getPosition(), {545, 460}));
    EXPECT_EQ(view->stream->getZOrder(), 2);
}

TEST_F(MilkBottleTest, TheLidAndTheTissueWaitForTheirTurn) {
    // A child tries the lid and the tissue first: the lid does not close on an empty
    // bottle, and the tissue, not shown yet, does not move.
    build();
    game.advance(5.0f);
    const Vec2 tissueHome = view->tissue_sprite->getPosition();
    // The early tries must leave no trace: no change of stage, no closed lid, no sound.
    game.drag(centre(view->loose_lid), kLidNearBottle);
    EXPECT_EQ(view->lid_stage, P3_Milk_View::LidWaiting);
    EXPECT_EQ(view->bottle_lid->getOpacity(), 0);
    EXPECT_EQ(played("bottle close tap.mp3"), 0);
    game.drag(centre(view->tissue_sprite), kTissueOnMouth);
    EXPECT_EQ(view->tissue_sprite->getPosition(), tissueHome);

    // In its turn, after the powder and the water, the lid closes.
    addPowder();
    addWater();
    closeLid();
    EXPECT_EQ(view->lid_stage, P3_Milk_View::LidClosed);
    EXPECT_EQ(view->bottle_lid->getOpacity(), 255);
}

TEST_F(MilkBottleTest, TheLidThenOneMoveOnTheBottleShakesItAndTheSameDragCarriesIt) {
    build();
    addPowder();
    addWater();
    game.advance(4.5f);
    EXPECT_EQ(view->lid_stage, P3_Milk_View::LidToClose);
    EXPECT_EQ(played("close the lid .mp3"), 1);
    // Every touch now shows the ring at the bottle.
    game.tap({100, 100});
    EXPECT_EQ(view->ring_hint->ring_sprite->getOpacity(), 255);

    game.drag(centre(view->loose_lid), kLidNearBottle);
    EXPECT_EQ(view->lid_stage, P3_Milk_View::LidClosed);
    EXPECT_EQ(view->shake_stage, P3_Milk_View::ShakeReady);
    EXPECT_EQ(view->loose_lid->getOpacity(), 0);
    EXPECT_EQ(view->bottle_lid->getOpacity(), 255);
    EXPECT_EQ(played("bottle close tap.mp3"), 1);
    EXPECT_TRUE(near(view->bottle->getPosition(), {547, 402})) << "the finger stayed off the bottle";

    const Vec2 from = centre(view->bottle);
    game.touchDown(from);
    game.frame();
    EXPECT_EQ(played("bottle tap.mp3"), 1);
    // A move of about three units is enough to count as the shake; no back-and-forth is needed.
    game.touchMove(from + Vec2(-3, -1));
    game.frame();
    EXPECT_EQ(view->shake_stage, P3_Milk_View::Shaken);
    EXPECT_EQ(played("shake it well .mp3"), 1);
    EXPECT_TRUE(game.audio().stoppedAllEffectsBeforeEachPlay("shake it well .mp3"));
    EXPECT_LT(view->bottle->getPositionX(), 547.0f) << "the same move already carries the bottle";
    // Ninety equal steps, one per frame, keep the finger on the bottle all the way from its centre
    // to the mouth.
    for (int i = 1; i <= 90; ++i) {
        game.touchMove(from + (kAtTheMouth - from) * (static_cast<float>(i) / 90.0f));
        game.frame();
    }
    EXPECT_TRUE(near(view->bottle->getPosition(), {408, 345}));
    EXPECT_FALSE(view->isTouchEnabled());
    game.touchUp(kAtTheMouth);
    game.advance(2.05f);
    EXPECT_EQ(played("yummy .mp3"), 1);
    EXPECT_TRUE(view->mouth_dirty);
    EXPECT_EQ(babyPlays(), "Ideal_Mouth_Dirt");
    EXPECT_EQ(view->tissue_sprite->getOpacity(), 255);
    game.advance(1.2f);
    EXPECT_EQ(view->bottle_milk->getOpacity(), 0) << "the bottle is empty";
}

TEST_F(MilkBottleTest, WhileTheMouthIsDirtyPokesDoNotCountAndTheBabyDoesNotGrowSad) {
    build();
    game.advance(1.0f);
    // Only the fourth poke may anger the baby, so the first three are checked for not doing it.
    for (int poke = 1; poke <= 4; ++poke) {
        game.tap(kOnTheBaby);
        EXPECT_EQ(babyPlays() == "angry Speak", poke == 4) << "poke " << poke;
    }
    game.advance(3.2f);
    reachWipe();
    game.advance(5.0f);  // the baby has drunk and the bottle has gone: touches are on
    ASSERT_TRUE(view->mouth_dirty);
    ASSERT_TRUE(view->isTouchEnabled());
    // The count is compared with itself, so pokes made earlier do not matter. Eight drags would
    // pass a fourth poke twice if they counted.
    const int pokes = view->poke_count;
    for (int i = 0; i < 8; ++i) game.drag(kOnTheBaby, kOnTheBaby + Vec2(30, 0), 0.1f);
    EXPECT_EQ(view->poke_count, pokes);
    // No sadness is pending while the mouth is dirty, touched or not.
    game.advance(20.0f);
    EXPECT_NE(babyPlays(), "Ideal_DressUp_Sad_EB");
    EXPECT_NE(babyPlays(), "Ideal_DressUp_Sad");

    // The wipe arms it again.
    game.drag(centre(view->tissue_sprite), kTissueOnMouth);
    EXPECT_FALSE(view->mouth_dirty);
    // 14.8 s and then 0.4 s more bracket the fifteen seconds of quiet, counted afresh from the
    // wipe.
    game.advance(14.8f);
    EXPECT_NE(babyPlays(), "Ideal_DressUp_Sad_EB");
    game.advance(0.4f);
    EXPECT_EQ(babyPlays(), "Ideal_DressUp_Sad_EB");
}

TEST_F(MilkBottleTest, TheWipeShowsTheNextButtonAtOnceWhichLeadsToTheCereal) {
    build();
    reachWipe();
    game.advance(5.0f);
    ASSERT_TRUE(view->isTouchEnabled());
    EXPECT_EQ(view->next_button->boundingBox().size.width, 0.0f);
    // The button is hidden by a scale of 0, so its box has no width. The 2.5 s wait is longer than
    // the 2.1 s in which a real tap changes the scene.
    game.tap({700, 880});  // exactly on its point
    game.advance(2.5f);
    ASSERT_NE(game.runningLayer<P3_Milk_View>(), nullptr) << "a hidden next button never fires";

    wipe();
    EXPECT_NEAR(view->next_button->getScaleX(), 1.0f, 0.06f);
    EXPECT_FALSE(panelUnfolded());
    game.advance(0.3f);
    // The sum of both files is checked, so it does not matter which of the two a burst plays.
    EXPECT_EQ(played("paraticle2.mp3") + played("paraticle3.mp3"), 4) << "three local bursts and the full one";
    game.tap(centre(view->next_button));
    game.advance(1.9f);
    EXPECT_NE(game.runningLayer<P3_Milk_View>(), nullptr);
    game.advance(0.2f);
    EXPECT_NE(game.runningLayer<Phase_3_Flake_View>(), nullptr);
    // The build stored 0 here, so the 1 was set on the way to the cereal.
    EXPECT_EQ(p3_select[2], 1);
}

// Saved progress before the wipe, and what it must be afterwards.
struct Finish {
    int stored;
    int expected;
};

TEST(MilkBottleLastVariant, UnfoldsThePanelAndMovesOnlyTwoToThree) {
    // 2 rises to 3, while 4 is not lowered and 3 is not raised again.
    for (const Finish f : {Finish{2, 3}, Finish{4, 4}, Finish{3, 3}}) {
        SCOPED_TRACE("stored " + std::to_string(f.stored));
        MilkBottle t;
        t.game.store().setIntegerForKey("Completlevel", f.stored);
        t.build(true, true);
        t.reachWipe();
        // Feeding alone must not touch the progress; the change belongs to the wipe.
        EXPECT_EQ(t.game.store().getIntegerForKey("Completlevel"), f.stored);
        t.wipe();
        EXPECT_EQ(t.game.store().getIntegerForKey("Completlevel"), f.expected);
        t.game.advance(1.5f);
        // With cereal and fruit already done there is no next food, so the panel unfolds and the
        // next button stays at scale 0.
        EXPECT_TRUE(t.panelUnfolded());
        EXPECT_EQ(t.view->next_button->getScaleX(), 0.0f);
    }
}

TEST_F(MilkBottleTest, TheBackKeyReturnsToTheLevelScreen) {
    build();
    game.advance(2.0f);
    game.backKey();
    game.frame();
    EXPECT_NE(game.runningLayer<Level_screen>(), nullptr);
}

}  // namespace
