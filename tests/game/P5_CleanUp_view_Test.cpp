// The sick-baby care, played through touches and time.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CareScript.h"
#include "Character.h"
#include "GlobalState.h"
#include "HintAnimation.h"
#include "Level_screen.h"
#include "MenuTouchDown.h"
#include "P5_CleanUp_view.h"
#include "ParticleSetup.h"
#include "SettingPanal.h"
#include "TouchCounter.h"
#include "audio/RecordingAudio.h"
#include "game/support/SceneShots.h"
#include "particles/ParticleSystem.h"
#include "platform/RecordingHost.h"
#include "scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "storage/UserDefault.h"
#include "support/GameHarness.h"
#include "ui/MenuItem.h"
#include "ui/ScrollView.h"

using eng::Vec2;
using test::GameHarness;

namespace {

const std::set<std::string> kDiaperPraise = {"awesome .mp3",     "beautiful .mp3", "nice color .mp3", "nice choice .mp3",
                                             "it's lovely .mp3", "wow .mp3",       "very good .mp3"};

// The shelf's tools where they rest.
constexpr Vec2 kTissueBox{91, 709};
constexpr Vec2 kOintmentHome{89, 579};
constexpr Vec2 kBrushHome{100, 457};
// Away from the baby's body, the tools and the strip.
constexpr Vec2 kAside{660, 600};

bool near(Vec2 a, Vec2 b, float tolerance = 1.0f) { return a.distance(b) <= tolerance; }

struct CareTest : ::testing::Test {
    GameHarness game;
    P5_CleanUp_view* care = nullptr;

    void build() {
        game.runScene(P5_CleanUp_view::scene());
        care = game.runningLayer<P5_CleanUp_view>();
        ASSERT_NE(care, nullptr);
    }
    /// Built and past the intro: the nose, the spots and the dirty diaper show.
    void start() {
        build();
        game.advance(2.0f);
    }
    int played(const std::string& file) const { return game.audio().timesPlayed(file); }
    std::string current() const { return care->baby->baby_skeleton->getCurrentAnimationName(0); }

    /// Down at `from`, a slide to `to`, a short rest there, and still down.
    void holdAt(Vec2 from, Vec2 to, float seconds = 0.4f) {
        game.touchDown(from);
        const int steps = 20;
        for (int i = 1; i <= steps; ++i) {
            game.advance(seconds / steps);
            game.touchMove(from + (to - from) * (static_cast<float>(i) / steps));
        }
    }
    Vec2 aimNose() {
        Vec2 p;
        EXPECT_TRUE(autoplay::CareNoseAim(game, p));
        return p;
    }
    Vec2 aimCream(int k) {
        Vec2 p;
        EXPECT_TRUE(autoplay::CareCreamAim(game, k, p)) << k;
        return p;
    }
    Vec2 aimMouth() {
        Vec2 p;
        EXPECT_TRUE(autoplay::CareMouthAim(game, p));
        return p;
    }
    Vec2 aimDiaper() {
        Vec2 p;
        EXPECT_TRUE(autoplay::CareDiaperDropAim(game, p));
        return p;
    }
    Vec2 stripDiaper(int n) {
        Vec2 p;
        EXPECT_TRUE(autoplay::CareStripDiaperPoint(game, n, p)) << n;
        return p;
    }

    void wipeNose() {
        holdAt(kTissueBox, aimNose());
        game.touchUp(aimNose());
        game.advance(1.5f);
    }
    /// The tube from the shelf over spots `from`..`to` and let go there.
    void creams(int from = 1, int to = 6) {
        game.touchDown(kOintmentHome);
        Vec2 at = kOintmentHome;
        for (int k = from; k <= to; ++k) {
            const Vec2 aim = aimCream(k);
            for (int i = 1; i <= 10; ++i) {
                game.frame();
                game.touchMove(at + (aim - at) * (i / 10.0f));
            }
            at = aim;
        }
        game.frame();
        game.touchUp(at);
        game.advance(1.2f);
    }
    void brushTeeth() {
        holdAt(kBrushHome, aimMouth());
        game.touchUp(aimMouth());
        game.advance(1.2f);
    }
    /// Nose, creams and teeth done: the diaper's turn.
    void readyForDiaper() {
        start();
        wipeNose();
        creams();
        brushTeeth();
    }
    void carryDiaper(int n) {
        holdAt(stripDiaper(n), aimDiaper(), 0.5f);
        game.touchUp(aimDiaper());
        game.advance(0.3f);
    }
};

// --- building and the intro -------------------------------------------------------------------

TEST_F(CareTest, BuildsTheRoomWithTheToolsInTurnAndTheStripClosed) {
    build();
    EXPECT_EQ(game.host().callsTo("mainScreenFalse").size(), 1u);
    for (const std::string& line : game.logLines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    EXPECT_FALSE(sound_brush);
    EXPECT_FALSE(SadExpreessCall);

    // The shelf: only the tissue box is usable; the ointment and the brush wait greyed out.
    EXPECT_TRUE(near(GameHarness::centreOf(care->tissue_box), kTissueBox));
    EXPECT_TRUE(near(GameHarness::centreOf(care->ointment), kOintmentHome));
    EXPECT_TRUE(near(GameHarness::centreOf(care->brush), kBrushHome));
    EXPECT_EQ(care->tissue_box->getOpacity(), 255);
    EXPECT_EQ(care->ointment->getOpacity(), 150);
    EXPECT_EQ(care->brush->getOpacity(), 150);
    for (const char* image : {"P5_Background.png", "P5_Doll.png", "P5_Crocodial.png", "P5_Ball.png", "P5_Panal.png",
                              "P5_Bottom_Panal.png"})
        EXPECT_TRUE(GameHarness::isOnScreen(game.findSprite(image))) << image;

    // The marks hang on the baby at their places; all wait unseen.
    const Vec2 origin{379, 372};  // the skeleton origin: baby at (-8, 362), skeleton at (387, 10) in it
    auto onBaby = [&](Vec2 skeleton) { return origin + skeleton * 0.6f; };
    EXPECT_TRUE(near(GameHarness::centreOf(care->nose_dirt), onBaby({10, 490})));
    EXPECT_TRUE(near(GameHarness::centreOf(care->dirty_diaper), onBaby({3, 139})));
    EXPECT_TRUE(near(GameHarness::centreOf(care->pimple[2]), onBaby({173, 466})));
    EXPECT_TRUE(near(GameHarness::centreOf(care->cut[2]), onBaby({-166, 305})));
    for (int k = 1; k <= 6; ++k) {
        EXPECT_TRUE(near(GameHarness::centreOf(care->cream[k]), onBaby(care->treatment_point[k]))) << k;
        EXPECT_EQ(care->cream[k]->getOpacity(), 0) << k;
    }
    EXPECT_FALSE(care->nose_dirt->isVisible());
    EXPECT_FALSE(care->dirty_diaper->isVisible());
    EXPECT_FALSE(care->brush_foam->isVisible());

    // The diaper strip: greyed, deaf, still off to the left.
    EXPECT_EQ(care->diaper_menu->getOpacity(), 150);
    EXPECT_FALSE(care->diaper_menu->isTouchEnabled());
    EXPECT_FALSE(care->diaper_strip->isTouchEnabled());
    EXPECT_LT(GameHarness::centreOf(care->diaper_item[1]).x, 0.0f);
}

TEST_F(CareTest, IntroShowsTheDirtyDiaperTheNoseTheSpotsAndTheStripInTurn) {
    build();
    game.advance(0.55f);
    EXPECT_TRUE(GameHarness::isOnScreen(care->dirty_diaper));
    EXPECT_EQ(current(), "Ideal_DressUp_Sad_EB") << "the sick baby looks sad";
    EXPECT_FALSE(care->nose_dirt->isVisible());
    game.advance(0.5f);
    EXPECT_TRUE(GameHarness::isOnScreen(care->nose_dirt));
    EXPECT_EQ(played("the baby is sick can you help him.mp3"), 1);
    EXPECT_FALSE(care->pimple[1]->isVisible());
    game.advance(0.5f);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(GameHarness::isOnScreen(care->pimple[k])) << k;
    for (int c = 1; c <= 2; ++c) EXPECT_TRUE(GameHarness::isOnScreen(care->cut[c])) << c;

    // The hand slides from the tissue box to the baby from 2 s; the strip arrives at 4 s.
    game.advance(1.0f);
    const Vec2 hand = GameHarness::centreOf(care->hint->hand_sprite);
    EXPECT_GT(hand.x, 91 + 50 + 10);
    EXPECT_LT(hand.x, 395 + 50);
    game.advance(1.6f);
    EXPECT_TRUE(near(GameHarness::centreOf(care->diaper_item[1]), {450, 185}));
    EXPECT_TRUE(near(GameHarness::centreOf(care->diaper_item[2]), {610, 185}));
}

// --- the nose --------------------------------------------------------------------------------

TEST_F(CareTest, TheTissueWipesOnlyWhenItsPaperReachesTheDrip) {
    start();
    game.touchDown(kTissueBox);
    game.frame();
    EXPECT_EQ(care->care_tool, P5_CleanUp_view::kTissue);
    EXPECT_EQ(care->hint->hand_sprite->getOpacity(), 0) << "the hand has shown the way";
    EXPECT_TRUE(game.audio().stoppedAllEffectsBeforeEachPlay("tap button.mp3"));
    EXPECT_EQ(played("now wipe the baby .mp3"), 1);
    EXPECT_TRUE(near(care->tissue_paper->getPosition(), kTissueBox + Vec2(0, 50)));

    // The paper's test square lies 100 units above the finger on the baby: a finger on the
    // nose itself holds the paper too high.
    const Vec2 nose = GameHarness::centreOf(care->nose_dirt);
    for (int i = 1; i <= 20; ++i) {
        game.frame();
        game.touchMove(kTissueBox + (nose - kTissueBox) * (i / 20.0f));
    }
    EXPECT_TRUE(near(care->tissue_paper->getPosition(), nose + Vec2(0, 50)));
    EXPECT_FALSE(care->setting_panel->setting_button->isVisibleInTree()) << "the panel hides while wiping";
    EXPECT_EQ(care->nose_done, 0);
    game.touchMove(aimNose());
    game.frame();
    EXPECT_EQ(care->nose_done, 1);
    game.advance(0.5f);
    EXPECT_EQ(played("tissue paper.mp3"), 1);
    game.touchUp(aimNose());
    game.advance(0.2f);
    EXPECT_EQ(care->tissue_paper->getScaleX(), 0.0f) << "let go, the paper is out of sight";

    game.advance(0.6f);  // 1.2 s of wiping to and fro
    EXPECT_EQ(care->tissue_paper, nullptr);
    EXPECT_TRUE(game.findSprites("P5_TissuePaper.png").empty());
    EXPECT_EQ(care->nose_dirt->getOpacity(), 0);
    EXPECT_EQ(care->tissue_box->getOpacity(), 150);
    EXPECT_EQ(care->ointment->getOpacity(), 255);
    EXPECT_EQ(care->care_tool, P5_CleanUp_view::kNoTool);
    EXPECT_TRUE(game.audio().stoppedAllEffectsBeforeEachPlay("apply the ointment .mp3"));
    EXPECT_EQ(played("paraticle2.mp3"), 1);
    ASSERT_FALSE(care->particle->getChildren().empty());
    EXPECT_TRUE(near(care->particle->getChildren().back()->getPosition(), {384, 620}));
}

// Moving on over the fading drip wipes no second time: one wiggle, one prompt, one burst.
TEST_F(CareTest, FurtherMovesOverTheFadingDripDoNotWipeAgain) {
    start();
    holdAt(kTissueBox, aimNose());
    const Vec2 aim = aimNose();
    for (int i = 0; i < 40; ++i) {
        game.frame();
        game.touchMove(aim + Vec2(static_cast<float>(i % 5), 0));
    }
    game.touchUp(aim + Vec2(4, 0));  // where the last move ended
    game.advance(2.0f);
    EXPECT_EQ(played("apply the ointment .mp3"), 1);
    EXPECT_EQ(played("tissue paper.mp3"), 1);
    EXPECT_EQ(played("paraticle2.mp3"), 1);
    EXPECT_EQ(care->ointment->getOpacity(), 255);
    EXPECT_EQ(care->ointment->getRotation(), 0.0f);
    EXPECT_FLOAT_EQ(care->ointment->getScaleX(), 1.0f) << "one wiggle, ended at its size";
}

// --- the creams ------------------------------------------------------------------------------

TEST_F(CareTest, TakingTheTubeOpensItAndRingsMarkTheSpots) {
    start();
    game.tap(kOintmentHome);
    EXPECT_EQ(care->care_tool, P5_CleanUp_view::kNoTool) << "greyed until the nose is clean";
    EXPECT_EQ(played("tap button.mp3"), 0);
    wipeNose();

    game.touchDown(kOintmentHome);
    game.advance(0.3f);
    EXPECT_EQ(care->care_tool, P5_CleanUp_view::kOintment);
    EXPECT_EQ(care->ointment->getOpacity(), 254);
    EXPECT_EQ(care->ointment->imageName(), "P5_Paste-2.png");
    for (int k = 1; k <= 6; ++k) {
        eng::Sprite* ring = care->ring_hint[k]->ring_sprite;
        EXPECT_TRUE(GameHarness::isOnScreen(ring)) << k;
        const Vec2 spot = k <= 4 ? GameHarness::centreOf(care->pimple[k]) : GameHarness::centreOf(care->cut[k - 4]);
        EXPECT_TRUE(near(GameHarness::centreOf(ring), spot)) << k;
    }
    game.touchUp(kOintmentHome);
    game.frame();
    EXPECT_EQ(care->ointment->getOpacity(), 255) << "let go on itself: back on the shelf, usable";
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(care->ring_hint[k]->ring_sprite->getOpacity(), 0) << k;
}

// The third cream speaks up only when it goes on a pimple.
TEST(CareCreams, TheThirdCreamOnAPimpleAsksToApplyItProperly) {
    struct Case {
        const char* order;
        std::vector<int> spots;
        int properly;
    };
    // The left cheek's pimple and the left arm's cut lie close: aimed at one, the tube puts
    // cream on both, so these orders leave them out.
    const Case cases[] = {{"pimples first", {1, 2, 4}, 1}, {"a cut first", {5, 4, 1}, 1}, {"a cut third", {1, 2, 5}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        GameHarness fresh;
        fresh.runScene(P5_CleanUp_view::scene());
        P5_CleanUp_view* scene = fresh.runningLayer<P5_CleanUp_view>();
        fresh.advance(2.0f);
        Vec2 aim;
        ASSERT_TRUE(autoplay::CareNoseAim(fresh, aim));
        fresh.drag(kTissueBox, aim, 0.4f);
        fresh.advance(1.5f);
        fresh.touchDown(kOintmentHome);
        int creams = 0;
        for (int k : c.spots) {
            ASSERT_TRUE(autoplay::CareCreamAim(fresh, k, aim));
            // Straight from the tube's place up to each spot's aim passes no other spot.
            fresh.frame();
            fresh.touchMove(aim);
            fresh.frame();
            ++creams;
            EXPECT_EQ(scene->cream_count, creams) << k;
            EXPECT_EQ(scene->cream[k]->getOpacity(), 255) << k;
            EXPECT_FALSE(scene->ring_hint[k]->isVisible()) << k;
        }
        EXPECT_EQ(fresh.audio().timesPlayed("apply it properly .mp3"), c.properly);
        EXPECT_EQ(fresh.audio().timesPlayed("cream.mp3"), 3);
        fresh.touchUp(aim);
    }
}

// Let go away from its place, the tube stays where it was and still in hand.
TEST_F(CareTest, TheTubeLetGoAwayFromItselfStaysInHand) {
    start();
    wipeNose();
    holdAt(kOintmentHome, {400, 330});
    const Vec2 left = care->ointment->getPosition();
    EXPECT_TRUE(near(left, {400, 380}));
    EXPECT_EQ(care->ointment->getZOrder(), 50);
    // Down into the bottom shelf, where nothing follows the finger, and let go there.
    game.touchMove({400, 150});
    game.frame();
    game.touchUp({400, 150});
    game.frame();
    EXPECT_TRUE(near(care->ointment->getPosition(), left));
    EXPECT_EQ(care->ointment->getOpacity(), 254);
    EXPECT_EQ(care->care_tool, P5_CleanUp_view::kOintment);

    // The next drag, anywhere, picks it up at the finger.
    holdAt(kAside, {640, 650});
    EXPECT_TRUE(near(care->ointment->getPosition(), {640, 700}));
    game.touchUp({640, 650});
    game.frame();
    EXPECT_EQ(care->ointment->getOpacity(), 255) << "let go under the finger: on itself";
    EXPECT_TRUE(near(care->ointment->getPosition(), kOintmentHome));
    EXPECT_EQ(care->ointment->getZOrder(), 2);
}

TEST_F(CareTest, SixCreamsLetGoOnTheTubeHealTheSpotsAndCallTheBrush) {
    start();
    wipeNose();
    game.touchDown(kOintmentHome);
    Vec2 at = kOintmentHome;
    for (int k = 1; k <= 6; ++k) {
        const Vec2 aim = aimCream(k);
        for (int i = 1; i <= 10; ++i) {
            game.frame();
            game.touchMove(at + (aim - at) * (i / 10.0f));
        }
        at = aim;
    }
    EXPECT_EQ(care->cream_count, 6);
    // Each cream lies on its own sore spot.
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(near(GameHarness::centreOf(care->cream[k]), GameHarness::centreOf(care->pimple[k])));
    for (int c = 1; c <= 2; ++c) EXPECT_TRUE(near(GameHarness::centreOf(care->cream[4 + c]), GameHarness::centreOf(care->cut[c])));
    game.touchUp(at);
    game.frame();
    EXPECT_EQ(care->cream_done, 1);
    EXPECT_EQ(care->care_tool, P5_CleanUp_view::kNoTool);
    EXPECT_EQ(care->ointment->getOpacity(), 150);
    EXPECT_EQ(care->brush->getOpacity(), 255);
    EXPECT_TRUE(near(care->ointment->getPosition(), kOintmentHome));

    game.advance(0.8f);  // the spots heal: a happy face, the first praise
    EXPECT_EQ(care->reaction_count, 1);
    EXPECT_EQ(current(), "Happy_EB");
    EXPECT_EQ(played("it's a brushing time .mp3"), 0);
    game.advance(0.25f);
    EXPECT_EQ(played("it's a brushing time .mp3"), 1);
    game.advance(1.0f);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(care->cream[k]->getOpacity(), 0) << k;
    EXPECT_EQ(care->cut[1]->getOpacity(), 0);
    EXPECT_GT(care->pimple[1]->getOpacity(), 0) << "the pimples take 2 s to fade";
    EXPECT_EQ(played("paraticle2.mp3"), 1) << "the burst in the middle waits 2 s";
    game.advance(1.0f);
    EXPECT_EQ(care->pimple[1]->getOpacity(), 0);
    EXPECT_EQ(played("paraticle2.mp3"), 2);
}

// --- the teeth -------------------------------------------------------------------------------

TEST_F(CareTest, TheBrushFoamsAtTheMouthWithItsSoundAtMostEveryOneAndAHalfSeconds) {
    start();
    wipeNose();
    creams();
    const Vec2 mouth = aimMouth();
    holdAt(kBrushHome, mouth + Vec2(0, -60));
    EXPECT_EQ(care->brush->imageName(), "P5_BrushWithoutShadow.png");
    EXPECT_TRUE(near(care->brush->getPosition(), mouth + Vec2(0, -10)));
    EXPECT_FALSE(care->brush_foam->isVisible()) << "the head is still below the mouth";
    game.touchMove(mouth);
    game.frame();
    EXPECT_TRUE(care->brush_foam->isVisible());
    EXPECT_EQ(care->brush_done, 1);
    EXPECT_EQ(played("teeth brush.mp3"), 1);
    // Off the mouth and back within 1.5 s: no second sound; after it, one more.
    for (float t = 0; t < 1.2f; t += 0.2f) {
        game.touchMove(mouth + Vec2(0, -60));
        game.advance(0.1f);
        game.touchMove(mouth);
        game.advance(0.1f);
    }
    EXPECT_EQ(played("teeth brush.mp3"), 1);
    game.advance(0.4f);
    game.touchMove(mouth + Vec2(3, 0));
    game.frame();
    EXPECT_EQ(played("teeth brush.mp3"), 2);
    game.touchUp(mouth + Vec2(3, 0));
    game.frame();

    EXPECT_FALSE(care->brush_foam->isVisible());
    EXPECT_TRUE(near(care->brush->getPosition(), kBrushHome));
    EXPECT_EQ(care->brush->getOpacity(), 150);
    EXPECT_EQ(care->care_tool, P5_CleanUp_view::kDiaper);
    EXPECT_EQ(care->reaction_count, 2) << "the second praise: a clap";
    EXPECT_EQ(played("clap sound.mp3"), 1);
    EXPECT_EQ(current(), "Ideal_DressUp2") << "then the baby shows off";
    EXPECT_TRUE(game.audio().stoppedAllEffectsBeforeEachPlay("change the diaper .mp3"));
    EXPECT_EQ(care->diaper_menu->getOpacity(), 255);
    EXPECT_TRUE(care->diaper_menu->isTouchEnabled());
    EXPECT_TRUE(care->diaper_strip->isTouchEnabled());
    game.advance(1.0f);
    for (int i = 1; i <= 10; ++i) EXPECT_FLOAT_EQ(care->diaper_item[i]->getRotation(), 360.0f) << i;
}

// Let go before the foam showed, the brush opens the strip's menu but no diaper can be
// carried: brushing is not done.
TEST_F(CareTest, TheBrushLetGoBeforeItsFoamOpensTheStripButCarriesNoDiaper) {
    start();
    wipeNose();
    creams();
    game.advance(2.0f);  // the strip has arrived
    game.drag(kBrushHome, aimMouth() + Vec2(0, -80), 0.4f);
    game.frame();
    EXPECT_EQ(care->brush_done, 0);
    EXPECT_EQ(care->care_tool, P5_CleanUp_view::kBrush);
    EXPECT_TRUE(near(care->brush->getPosition(), kBrushHome));
    EXPECT_EQ(care->brush->getOpacity(), 255);
    EXPECT_TRUE(care->diaper_menu->isTouchEnabled());
    EXPECT_EQ(care->diaper_menu->getOpacity(), 255);
    EXPECT_FALSE(care->diaper_strip->isTouchEnabled());
    EXPECT_EQ(played("change the diaper .mp3"), 0);

    // The drag ended higher than it began, so the strip takes the pick...
    holdAt(stripDiaper(1), aimDiaper(), 0.5f);
    EXPECT_EQ(care->selected_diaper, 1);
    EXPECT_EQ(played("diaper put tap.mp3"), 1);
    EXPECT_EQ(care->carried_diaper->getOpacity(), 255);
    EXPECT_EQ(care->diaper_done, 0) << "...but the diaper stays where it was";
    game.touchUp({660, 900});
    game.frame();
    EXPECT_EQ(care->carried_diaper->getOpacity(), 0);
    EXPECT_EQ(care->dirty_diaper->imageName(), "Dirty-diper.png");
}

// --- the diaper ------------------------------------------------------------------------------

// The strip fires as the finger lands, before the scene stores the new touch, so it judges the
// gesture before: a pick counts only when that one ended higher than it began. Kept as the
// game's own behaviour, as in the dress-up (there the rule is "ended elsewhere"): after a
// plain tap the next pick is refused, and every diaper stays disabled until that touch ends.
TEST_F(CareTest, ThePickJudgesTheGestureBefore) {
    readyForDiaper();  // the brushing ended higher than it began
    game.tap(kAside);  // ...but this tap ends where it began
    game.touchDown(stripDiaper(2));
    game.frame();
    EXPECT_EQ(care->selected_diaper, 0);
    EXPECT_EQ(played("diaper put tap.mp3"), 0);
    for (int i = 1; i <= 10; ++i) EXPECT_FALSE(care->diaper_item[i]->isEnabled()) << i;
    game.touchMove(stripDiaper(2) + Vec2(0, 100));
    game.frame();
    game.touchUp(stripDiaper(2) + Vec2(0, 100));
    game.frame();
    for (int i = 1; i <= 10; ++i) EXPECT_TRUE(care->diaper_item[i]->isEnabled()) << i;

    // That failed drag went up: now the pick is taken, and only the picked diaper stays enabled.
    game.touchDown(stripDiaper(2));
    game.frame();
    EXPECT_EQ(care->selected_diaper, 2);
    EXPECT_EQ(care->carried_diaper->imageName(), "P5_Niker-2.png");
    EXPECT_TRUE(game.audio().stoppedAllEffectsBeforeEachPlay("diaper put tap.mp3"));
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(care->diaper_item[i]->isEnabled(), i == 2) << i;
    game.touchUp(stripDiaper(2));
    game.frame();
}

TEST_F(CareTest, TheDiaperFollowsOnlyUpwardsAndAboveTheBottomShelf) {
    readyForDiaper();
    const Vec2 from = stripDiaper(1);
    game.touchDown(from);
    game.frame();
    ASSERT_EQ(care->selected_diaper, 1);
    const Vec2 parked = care->carried_diaper->getPosition();
    const std::pair<Vec2, bool> moves[] = {
        {from + Vec2(60, -20), false},  // sideways and down
        {from + Vec2(0, 25), false},    // up, but not by more than 30, and still over the shelf
        {{from.x, 280}, false},         // over the bottom shelf
        {{from.x, 330}, true},          // above it
    };
    for (const auto& [to, follows] : moves) {
        game.touchMove(to);
        game.frame();
        EXPECT_EQ(care->carried_diaper->getPosition() != parked, follows) << to.x << "," << to.y;
    }
    EXPECT_EQ(care->carried_diaper->getZOrder(), 1215752192);
    game.touchUp({from.x, 330});
    game.frame();
    EXPECT_EQ(care->carried_diaper->getOpacity(), 0) << "dropped beside the baby: out of sight";
    EXPECT_EQ(care->carried_diaper->getPosition(), Vec2(10000, 151565));
    EXPECT_EQ(care->diaper_done, 0);
}

// The diaper on the dirty one finishes the care: the stored progress moves only from 4 to 5,
// and the panel unfolds whatever it held.
TEST(CareCompletion, TheCleanDiaperFinishesTheCareOnce) {
    const std::pair<int, int> stored[] = {{4, 5}, {0, 0}, {3, 3}, {5, 5}};
    for (const auto& [before, after] : stored) {
        SCOPED_TRACE("stored " + std::to_string(before));
        GameHarness fresh;
        fresh.store().setIntegerForKey("Completlevel", before);
        fresh.runScene(P5_CleanUp_view::scene());
        P5_CleanUp_view* scene = fresh.runningLayer<P5_CleanUp_view>();
        const autoplay::CareRun run = autoplay::TreatBaby(fresh, 3, 0.3f);
        ASSERT_EQ(run.failure, "");
        EXPECT_EQ(run.diaperDrags, 1);
        EXPECT_EQ(fresh.store().getIntegerForKey("Completlevel"), after);
        EXPECT_EQ(scene->dirty_diaper->imageName(), "Diper_3.png");
        EXPECT_EQ(scene->nose_done + scene->cream_done + scene->brush_done + scene->diaper_done, 8);
        EXPECT_GT(scene->setting_panel->menu_button->getScaleY(), 0.5f) << "the panel unfolded";
        int praise = 0;
        for (const std::string& f : fresh.audio().effectsPlayed()) praise += kDiaperPraise.count(f) ? 1 : 0;
        EXPECT_EQ(praise, 1);
        EXPECT_EQ(fresh.audio().timesPlayed("clap sound.mp3"), 2) << "brushing and the end";

        // Another diaper later: praise again, but no second completion.
        fresh.store().setIntegerForKey("Completlevel", 4);
        Vec2 from, to;
        ASSERT_TRUE(autoplay::CareStripDiaperPoint(fresh, 1, from));
        ASSERT_TRUE(autoplay::CareDiaperDropAim(fresh, to));
        fresh.drag(from, to, 0.5f);
        fresh.advance(0.5f);
        EXPECT_EQ(scene->dirty_diaper->imageName(), "Diper_1.png");
        EXPECT_EQ(fresh.store().getIntegerForKey("Completlevel"), 4);
        EXPECT_EQ(fresh.audio().timesPlayed("clap sound.mp3"), 2);
    }
}

// --- the baby's moods ------------------------------------------------------------------------

// The poke count is the program's: it starts at 1 and carries over between visits.
TEST_F(CareTest, EveryFourthPokeOnTheBodyMakesTheBabyAngryThenSad) {
    ::Touch = 2;  // two pokes left over from an earlier visit
    start();
    game.tap({200, 500});  // on the edge: not the body
    game.tap({384, 259});
    EXPECT_EQ(::Touch, 2);
    game.tap({384, 500});
    EXPECT_EQ(current(), "Ideal_DressUp_Sad") << "the third poke";
    game.tap({384, 500});
    EXPECT_EQ(::Touch, 4);
    EXPECT_EQ(current(), "angry Speak");
    game.advance(4.9f);
    EXPECT_NE(current(), "Ideal_DressUp_Sad_EB");
    game.advance(0.2f);
    EXPECT_EQ(current(), "Ideal_DressUp_Sad_EB");
}

TEST_F(CareTest, FifteenSecondsWithoutATouchMakeTheBabySadAndTheNextTouchCheersItUp) {
    start();
    // Moving keeps the baby company.
    game.touchDown(kAside);
    for (int i = 0; i < 8; ++i) {
        game.advance(2.0f);
        game.touchMove(kAside + Vec2(static_cast<float>(i), 0));
    }
    game.touchUp(kAside + Vec2(7, 0));
    EXPECT_FALSE(SadExpreessCall);
    game.advance(14.8f);
    EXPECT_FALSE(SadExpreessCall);
    game.advance(0.3f);
    EXPECT_TRUE(SadExpreessCall);
    EXPECT_EQ(current(), "Ideal_DressUp_Sad_EB");
    game.tap(kAside);
    EXPECT_EQ(current(), "Ideal_EB") << "the idle expressions start again";
    EXPECT_TRUE(care->baby->isScheduled(Character::kIdleTimer));
    EXPECT_TRUE(SadExpreessCall) << "the flag stays";
    game.tap(kAside);
    EXPECT_TRUE(care->baby->isScheduled(Character::kIdleTimer));
}

TEST_F(CareTest, BackKeyReturnsToTheLevelScreen) {
    start();
    game.backKey();
    game.frame();
    EXPECT_NE(game.runningLayer<Level_screen>(), nullptr);
    EXPECT_GE(game.audio().timesPlayed("the baby is sick can you help him.mp3"), 1);
}

// --- the pictures of each step ----------------------------------------------------------------

/// Saves a picture at every step the bot reports.
class PictureHarness : public GameHarness {
public:
    using GameHarness::GameHarness;
    void stepDone(const std::string& name) override {
        std::string file = name;
        for (char& c : file)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        pictures.push_back(shots.save(file + ".png"));
        if (name == "care: six creams on") {
            creamsPicture = pictures.back();
            if (auto* care = runningLayer<P5_CleanUp_view>())
                for (int k = 1; k <= 6; ++k) creamCentres.push_back(centreOf(care->cream[k]));
        }
    }
    test::SceneShots shots;
    std::vector<std::string> pictures;
    std::string creamsPicture;
    std::vector<Vec2> creamCentres;
};

TEST(CarePictures, EachTreatmentStep) {
    PictureHarness game(3);
    ASSERT_TRUE(game.shots.ready());
    game.runScene(P5_CleanUp_view::scene());
    const autoplay::CareRun run = autoplay::TreatBaby(game);
    ASSERT_EQ(run.failure, "");
    EXPECT_EQ(run.stepsDone, 4);
    for (const std::string& path : game.pictures) EXPECT_FALSE(path.empty());
    // Each sore spot is white with cream (a pimple alone is red, a cut red on skin).
    ASSERT_EQ(game.creamCentres.size(), 6u);
    for (const Vec2& at : game.creamCentres) {
        const test::SceneShots::Pixel p = test::SceneShots::pixelAtDesign(game.creamsPicture, at.x, at.y);
        EXPECT_GT(p.r, 200) << at.x << "," << at.y;
        EXPECT_GT(p.g, 235) << at.x << "," << at.y;
        EXPECT_GT(p.b, 235) << at.x << "," << at.y;
    }
}

}  // namespace
