// The cereal bowl, played through touches and time: the intro with touches off, each
// item's drag and drop, the two bites, the wipe, the pokes, the idle sadness and the
// hand-over to the next variant or the completion signal.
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

// Where a finger takes each item to for its drop (the item hangs from it by its anchor).
constexpr Vec2 kOverBowl{470, 300};
constexpr Vec2 kNutsOverBowl{470, 330};
constexpr Vec2 kSpoonOnNuts{500, 420};
constexpr Vec2 kSpoonToMouth{560, 560};
constexpr Vec2 kTissueOnMouth{405, 487};
// A spot on the baby's head that no item covers.
constexpr Vec2 kOnTheBaby{300, 760};

/// The scene with the steps a child takes, paced the way the scene asks for them.
struct CerealBowl {
    GameHarness game;
    // Not owned: it points at the layer of the running scene, and build() sets it. Once a test has
    // left the scene, it asks runningLayer() what is on screen and no longer reads view.
    Phase_3_Flake_View* view = nullptr;

    /// The cereal bowl as the level screen starts it: its own flag set, the others as given.
    void build(bool milkDone = false, bool fruitDone = false) {
        // p3_select is global and outlives a test, so all three flags are written before scene()
        // runs. Otherwise a flag left by an earlier test could change which variant follows this
        // one.
        p3_select[1] = milkDone;
        p3_select[2] = 1;
        p3_select[3] = fruitDone;
        game.runScene(Phase_3_Flake_View::scene());
        view = game.runningLayer<Phase_3_Flake_View>();
        // ASSERT_NE compiles only in a function that returns void, so the layer is handed over
        // through the field and not as a return value.
        ASSERT_NE(view, nullptr);
    }
    Vec2 centre(const eng::Node* node) const { return GameHarness::centreOf(node); }
    std::string babyPlays() const { return view->baby->baby_skeleton->getCurrentAnimationName(0); }
    int played(const std::string& file) const { return game.audio().timesPlayed(file); }

    // Each step waits for its item the way the scene paces it, then drags it.
    void pourMilk() {
        // Counted from the start of the scene. The voice asks for the milk between 8.05 and 8.15
        // s, and a drag at 8.0 s is still ignored, so 8.2 s is just late enough.
        game.advance(8.2f);
        game.drag(centre(view->milk_carton), kOverBowl);
    }
    void pourCereal() {
        // Counted from the milk drop. The packet is already in place after 5.5 s but cannot be
        // taken yet, so its arrival is not the moment to wait for.
        game.advance(9.5f);
        game.drag(centre(view->cereal_packet), kOverBowl);
    }
    void addNuts() {
        game.advance(7.5f);
        game.drag(centre(view->nut_bowl), kNutsOverBowl);
    }
    void dropSpoon() {
        game.advance(5.0f);
        game.drag(centre(view->spoon_sprite), kSpoonOnNuts);
    }
    // Needs a scene where nothing has been poured yet, and leaves the stirring spoon ready for
    // bite(). The order is fixed, because an item can be taken only after its voice has asked for
    // it.
    void reachFeeding() {
        pourMilk();
        pourCereal();
        addNuts();
        dropSpoon();
        // The voice that asks for feeding has played by 6.4 s after the spoon drop (0.3 + 4.0 +
        // 2.1 in the stirring test), so 6.5 s is just past it.
        game.advance(6.5f);  // stirring
    }
    // The spoon's centre is read anew on each call, so the second bite starts from wherever the
    // first one left the spoon.
    void bite() { game.drag(centre(view->stirring_spoon), kSpoonToMouth); }
    void feedTwice() {
        bite();
        game.advance(1.5f);
        bite();
        game.advance(1.5f);
    }
    void wipe() {
        // With the 1.5 s that ends feedTwice(), this makes 4.5 s since the second bite. The tissue
        // can be taken by about 3.6 s.
        game.advance(3.0f);
        game.drag(centre(view->tissue_sprite), kTissueOnMouth);
    }
    // Scale stands for visibility here: 0 while the button is hidden, close to 1 once it has been
    // shown.
    float nextButtonScale() const { return view->next_button->getScaleX(); }
    bool panelUnfolded() const { return view->setting_panal->menu_button->getScaleY() > 0.5f; }
};

// The steps live in CerealBowl and not in the fixture, so a plain TEST can also build a fresh bowl
// for each pass of a loop.
struct CerealBowlTest : ::testing::Test, CerealBowl {};

TEST_F(CerealBowlTest, BuildSetsTheTableTheBabyAndTheCartonEntersPulsing) {
    // A value other than 3 has to be there first, or a 3 left by an earlier test would satisfy the
    // check below even if the scene wrote nothing.
    check_last_phase = 6;  // a visit to the sleep before
    build();
    EXPECT_EQ(check_last_phase, 3);
    EXPECT_TRUE(game.logged("check_last_phase======3")) << "set before the baby is made";
    EXPECT_EQ(babyPlays(), "Ideal") << "no crying start";
    EXPECT_EQ(game.host().callsTo("mainScreenFalse").size(), 1u);
    EXPECT_NEAR(view->baby->baby_skeleton->getScaleX(), 0.8f, 1e-5f);
    // The flakes are numbered from 1. The first bite takes 1 to 4 and the second takes 5 to 8.
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(view->mixture_flake[k]->getPosition(), Phase_3_Flake_View::FlakePoint(k)) << k;
        EXPECT_EQ(view->mixture_flake[k]->getOpacity(), 0) << k;
    }
    EXPECT_EQ(view->next_button->getScaleX(), 0.0f);
    EXPECT_EQ(view->setting_panal->getZOrder(), 1000000000);

    game.advance(1.05f);
    EXPECT_EQ(played("the baby is hungry can you feed him.mp3"), 1);
    game.advance(7.0f);  // 8.05 s: the carton has arrived
    EXPECT_NEAR(view->milk_carton->getPositionX(), 251, 0.01f);
    EXPECT_NEAR(view->milk_carton->getPositionY(), 318, 0.01f);
    EXPECT_LT(view->milk_carton->getScaleX(), 1.0f + 1e-4f);
    // This check at 8.05 s and the next at 8.15 s pin the start of the voice to a window of 0.1 s.
    EXPECT_EQ(played("let's pour milk in the bowl .mp3"), 0);
    game.advance(0.1f);
    EXPECT_EQ(played("let's pour milk in the bowl .mp3"), 1);
    EXPECT_TRUE(game.audio().stoppedAllEffectsBeforeEachPlay("let's pour milk in the bowl .mp3"));
    EXPECT_EQ(view->hint->ring_sprite->getOpacity(), 255) << "the ring marks the bowl";
}

TEST_F(CerealBowlTest, TouchesBeforeTheIntroEndsDoNothing) {
    build();
    game.advance(8.0f);  // the carton is at its resting point, but touches are still off
    game.drag(centre(view->milk_carton), kOverBowl);
    // The tap sound plays as soon as an item is picked up, even if the drop then misses, so no
    // sound means the drag never began.
    EXPECT_EQ(played("tap button.mp3"), 0);
    EXPECT_EQ(view->milk_carton->getRotation(), 0.0f);
    EXPECT_TRUE(view->milk_packet.enabled);
    EXPECT_EQ(view->poke_count, 0);
}

TEST_F(CerealBowlTest, AMissedDropSendsTheCartonBackAndASecondDragPours) {
    build();
    game.advance(8.2f);
    game.drag(centre(view->milk_carton), {650, 600});
    EXPECT_EQ(played("tap button.mp3"), 1);
    EXPECT_NEAR(view->milk_carton->getPositionX(), 251, 0.01f);
    EXPECT_NEAR(view->milk_carton->getPositionY(), 318, 0.01f);
    EXPECT_EQ(view->milk_carton->getOpacity(), 255);
    EXPECT_EQ(view->milk_carton->getRotation(), 0.0f);

    game.drag(centre(view->milk_carton), kOverBowl);
    EXPECT_FALSE(view->milk_packet.enabled);
    // 250 marks a carton that has poured; after the missed drop it was back at 255. The x of 292
    // below likewise differs from the resting 251.
    EXPECT_EQ(view->milk_carton->getOpacity(), 250);
    EXPECT_EQ(view->milk_carton->imageName(), "Phase3_flake_Milk-packet-2.png");
    EXPECT_NEAR(view->milk_carton->getPositionX(), 292, 0.01f) << "a drop is not sent back on release";
    EXPECT_EQ(babyPlays(), "Happy_EB");
    game.advance(1.05f);
    EXPECT_EQ(played("Milk pour.mp3"), 1);
    EXPECT_EQ(view->milk_stream->getOpacity(), 255);
    game.advance(1.0f);
    EXPECT_EQ(view->milk_in_bowl->getOpacity(), 255);
}

TEST_F(CerealBowlTest, EachItemPoursInTurnAndTheSpoonStirs) {
    build();
    pourMilk();
    pourCereal();
    EXPECT_EQ(view->cereal_packet->getRotation(), 45.0f);
    game.advance(0.6f);
    EXPECT_EQ(played("corn flake pour.mp3"), 1);
    EXPECT_EQ(view->bowl_flakes->getOpacity(), 255);
    addNuts();
    game.advance(0.6f);
    EXPECT_EQ(played("DROP.mp3"), 1);
    EXPECT_EQ(view->nut1->getOpacity(), 255);
    dropSpoon();
    // The dragged spoon is moved off to the side, and a second sprite, stirring_spoon, takes over
    // for the stirring and the feeding.
    EXPECT_GT(view->spoon_sprite->getPositionX(), 1000) << "the spoon goes out of sight";
    game.advance(0.3f);
    EXPECT_EQ(played("stir in bowl.mp3"), 1);
    EXPECT_EQ(view->stirring_spoon->getOpacity(), 255);
    game.advance(4.0f);
    EXPECT_EQ(played("stir it well .mp3"), 1);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(view->mixture_flake[k]->getOpacity(), 255) << k;
    EXPECT_EQ(view->milk_in_bowl->getOpacity(), 0);
    game.advance(2.1f);
    EXPECT_EQ(played("now feed the baby .mp3"), 1);
}

TEST_F(CerealBowlTest, AnItemNotYetAskedForCannotBeTaken) {
    build();
    pourMilk();
    game.advance(5.5f);  // the cereal packet has arrived, but no voice has asked for it
    game.drag(centre(view->cereal_packet), kOverBowl);
    EXPECT_EQ(view->cereal_packet->getRotation(), 0.0f);
    EXPECT_EQ(view->flake_stream->getOpacity(), 0);
}

TEST_F(CerealBowlTest, TwoBitesAndNoThirdThenTheTissue) {
    build();
    reachFeeding();
    bite();
    EXPECT_EQ(played("eating.mp3"), 1);
    game.advance(1.05f);
    EXPECT_EQ(played("yummy.mp3"), 1);
    EXPECT_EQ(babyPlays(), "Eat");
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(view->mixture_flake[k]->getOpacity(), 0) << k;
    EXPECT_EQ(view->mixture_flake[5]->getOpacity(), 255);

    bite();
    EXPECT_EQ(played("eating.mp3"), 2);
    game.advance(1.05f);
    EXPECT_TRUE(view->mouth_dirty);
    EXPECT_EQ(babyPlays(), "Ideal_Mouth_Dirt");
    EXPECT_FALSE(view->mixture_spoon.enabled);
    // The tolerance accepts 0.89 to 1.11, so a scale still in motion passes while a hidden tissue
    // at 0 fails.
    EXPECT_NEAR(view->tissue_sprite->getScaleX(), 1.0f, 0.11f) << "the tissue shows";
    for (int k = 5; k <= 8; ++k) EXPECT_EQ(view->mixture_flake[k]->getOpacity(), 0) << k;

    // The spoon leaves; a third try finds nothing to take.
    game.drag({523, 409}, kSpoonToMouth);
    game.drag(centre(view->stirring_spoon), kSpoonToMouth);
    EXPECT_EQ(played("eating.mp3"), 2);
    game.advance(2.5f);
    EXPECT_EQ(played("wipe his mouth .mp3"), 1);
    EXPECT_TRUE(view->tissue.enabled);
}

TEST_F(CerealBowlTest, AnEmptySpoonStaysEmptyUntilTakenAgain) {
    build();
    reachFeeding();
    const Vec2 from = centre(view->stirring_spoon);
    // The touch is driven by hand because drag() also lifts the finger, and this test needs the
    // spoon held after the bite.
    game.touchDown(from);
    game.frame();
    for (int i = 1; i <= 30; ++i) {
        // The cast matters: in whole numbers i / 30 would be 0 until the last step. At i = 30 the
        // factor is 1, so the finger ends exactly on kSpoonToMouth.
        game.touchMove(from + (kSpoonToMouth - from) * (static_cast<float>(i) / 30.0f));
        game.frame();
    }
    // An assert, because the checks below mean something only if the first bite took place.
    ASSERT_EQ(played("eating.mp3"), 1);
    // Still held: the finger goes on moving about the mouth.
    for (int i = 0; i < 90; ++i) {
        // i % 7 shifts the finger by 0 to 6 units, so it keeps moving without leaving the mouth.
        game.touchMove(kSpoonToMouth + Vec2(static_cast<float>(i % 7), 0));
        game.frame();
    }
    EXPECT_EQ(view->spoon_flake->getScaleX(), 0.0f) << "the bite emptied the spoon";
    EXPECT_EQ(played("eating.mp3"), 1) << "an empty spoon does not feed";
    game.touchUp(kSpoonToMouth);
    game.frame();

    // Taking it again loads it.
    game.touchDown(centre(view->stirring_spoon));
    game.frame();
    EXPECT_NEAR(view->spoon_flake->getScaleX(), 1.0f, 1e-5f);
    game.touchUp(centre(view->stirring_spoon));
}

TEST_F(CerealBowlTest, TheWipeCleansTheMouthAndShowsTheNextButtonAtOnce) {
    build();
    reachFeeding();
    feedTwice();
    EXPECT_EQ(nextButtonScale(), 0.0f);
    wipe();
    EXPECT_EQ(played("tissue paper.mp3"), 1);
    EXPECT_FALSE(view->mouth_dirty);
    EXPECT_EQ(babyPlays(), "Ideal_EB") << "the dirty mouth is gone";
    game.advance(2.25f);  // the hand-over runs with the celebration, not 7 s later
    EXPECT_GT(nextButtonScale(), 0.0f);
    EXPECT_EQ(babyPlays(), "Clap");
    game.advance(1.0f);
    // The two sounds are added up because a burst may play either one. Three local bursts and the
    // full one make 4, hence more than 3.
    EXPECT_GT(played("paraticle2.mp3") + played("paraticle3.mp3"), 3) << "three local bursts and the full one";
    EXPECT_NEAR(nextButtonScale(), 1.0f, 0.11f);
    EXPECT_FALSE(panelUnfolded());
    EXPECT_TRUE(view->particle->isVisible());
    game.advance(6.0f);
    EXPECT_FALSE(view->particle->isVisible()) << "the celebration is put away 7 s later";
}

TEST_F(CerealBowlTest, TheNextButtonLeadsToTheFirstVariantNotDone) {
    build();
    reachFeeding();
    feedTwice();
    wipe();
    game.advance(3.5f);
    // Picking up the items played the same tap sound, so the record is emptied to make the count
    // of 1 below belong to the button alone.
    game.audio().clearCalls();
    game.tap(centre(view->next_button));
    EXPECT_EQ(played("tap button.mp3"), 1);
    // Still here after 2.9 s and gone after 3.1 s: the change of scene comes about 3 s after the
    // tap.
    game.advance(2.9f);
    EXPECT_NE(game.runningLayer<Phase_3_Flake_View>(), nullptr);
    game.advance(0.2f);
    EXPECT_NE(game.runningLayer<P3_Milk_View>(), nullptr);
    // build() had set this flag to 0, so the 1 was written on the way to the milk scene.
    EXPECT_EQ(p3_select[1], 1);
}

TEST_F(CerealBowlTest, TheNextButtonHasNoAreaBeforeTheWipe) {
    build();
    game.advance(8.2f);
    // A scale of 0 shrinks the bounding box to nothing, so no touch can fall inside it.
    EXPECT_EQ(view->next_button->boundingBox().size.width, 0.0f);
    game.tap({700, 880});  // exactly on its point
    // Longer than the 3.1 s an accepted tap needs to change the scene, so still being here shows
    // the tap was not taken.
    game.advance(3.5f);
    EXPECT_NE(game.runningLayer<Phase_3_Flake_View>(), nullptr);
    EXPECT_EQ(played("tap button.mp3"), 0);
}

// The Completlevel value before the last variant ends and the one expected afterwards. A stored 2
// rises to 3; a 4 is not lowered, and 0 and 1 stay as they are.
struct Finish {
    int stored;
    int expected;
};

TEST(CerealBowlLastVariant, UnfoldsThePanelAndMovesOnlyTwoToThree) {
    for (const Finish f : {Finish{2, 3}, Finish{4, 4}, Finish{0, 0}, Finish{1, 1}}) {
        SCOPED_TRACE("stored " + std::to_string(f.stored));
        CerealBowl t;
        t.game.store().setIntegerForKey("Completlevel", f.stored);
        // With the other two variants already done, this bowl is the last one, so the panel
        // unfolds where the next button would have come.
        t.build(true, true);
        t.reachFeeding();
        t.feedTwice();
        t.wipe();
        // The drop falls within the drag; the hand-over runs 2.2 s after it.
        t.game.advance(1.6f);
        EXPECT_EQ(t.game.store().getIntegerForKey("Completlevel"), f.stored) << "not before dirt_Remove";
        // 1.6 + 0.7 = 2.3 s, just past the hand-over at 2.2 s.
        t.game.advance(0.7f);
        EXPECT_EQ(t.game.store().getIntegerForKey("Completlevel"), f.expected);
        t.game.advance(1.5f);
        EXPECT_TRUE(t.panelUnfolded());
        EXPECT_EQ(t.nextButtonScale(), 0.0f) << "no next button after the last variant";
    }
}

TEST_F(CerealBowlTest, EveryFourthPokeOnTheBabyMakesItAngryButNotWhileTheMouthIsDirty) {
    build();
    game.advance(8.2f);
    for (int poke = 1; poke <= 8; ++poke) {
        game.tap(kOnTheBaby);
        // Comparing the two truth values checks both sides: angry at pokes 4 and 8, and not angry
        // at the other six.
        EXPECT_EQ(babyPlays() == "angry Speak", poke % 4 == 0) << "poke " << poke;
        // Without this wait the anger of poke 4 could still be playing at poke 5 and fail the
        // check.
        game.advance(3.2f);  // the anger is over
    }
    // Outside the area nothing counts: x 656 is already out, y 167 too.
    game.tap({656, 500});
    game.tap({300, 167});
    EXPECT_EQ(view->poke_count, 8);

    // While the mouth is dirty the baby does not mind.
    view->poke_count = 0;
    game.advance(1.0f);
    reachFeeding();
    feedTwice();
    const int before = view->poke_count;
    // Four pokes are enough from any starting count, since one of four consecutive numbers is a
    // multiple of 4.
    for (int i = 0; i < 4; ++i) game.tap(kOnTheBaby);
    EXPECT_EQ(view->poke_count, before);
    EXPECT_NE(babyPlays(), "angry Speak");
}

TEST_F(CerealBowlTest, FifteenSecondsWithoutATouchMakeTheBabySad) {
    build();
    game.advance(14.9f);
    EXPECT_NE(babyPlays(), "Ideal_DressUp_Sad_EB");
    game.advance(0.2f);
    EXPECT_EQ(babyPlays(), "Ideal_DressUp_Sad_EB");

    // Every touch starts the 15 s again.
    game.advance(3.5f);
    // This point lies to the right of the poke area, so the touch restarts the wait without being
    // a poke on the baby.
    game.tap({700, 300});
    // 14.8 s after the tap the baby is still content; 0.3 s more makes 15.1 s and it is sad.
    game.advance(14.8f);
    EXPECT_NE(babyPlays(), "Ideal_DressUp_Sad_EB");
    game.advance(0.3f);
    EXPECT_EQ(babyPlays(), "Ideal_DressUp_Sad_EB");
}

TEST_F(CerealBowlTest, TheBackKeyReturnsToTheLevelScreen) {
    build();
    game.advance(2.0f);
    game.backKey();
    // One frame has to run after the key so that the new scene is in place before it is looked up.
    game.frame();
    EXPECT_NE(game.runningLayer<Level_screen>(), nullptr);
}

}  // namespace
