// The bath, played through touches and time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "BathScript.h"
#include "Character.h"
#include "GlobalState.h"
#include "HintAnimation.h"
#include "Level_screen.h"
#include "P4_Bath_View.h"
#include "SettingPanal.h"
#include "audio/RecordingAudio.h"
#include "game/support/SceneShots.h"
#include "particles/ParticleSystem.h"
#include "platform/RecordingHost.h"
#include "scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "storage/FileStore.h"
#include "storage/UserDefault.h"
#include "support/GameHarness.h"
#include "ui/MenuItem.h"

using eng::Vec2;
using test::GameHarness;

namespace {

// The arrays are used from index 1, so they need count + 1 slots and slot 0 is never read. Only
// full opacity counts: a foam mark faded to 225 is not counted here, though showing() still counts
// it.
int opaque(eng::Sprite* const* sprites, int count) {
    int n = 0;
    for (int i = 1; i <= count; ++i) n += sprites[i]->getOpacity() == 255 ? 1 : 0;
    return n;
}

// Counts every mark that is not fully transparent, so a result of 0 proves that nothing is left,
// not even half-faded foam.
int showing(eng::Sprite* const* sprites, int count) {
    int n = 0;
    for (int i = 1; i <= count; ++i) n += sprites[i]->getOpacity() != 0 ? 1 : 0;
    return n;
}

// Looks only at the direct children of the layer; a spray hung deeper in the tree would not be
// counted.
int particleSystemsIn(const eng::Node* layer) {
    int n = 0;
    for (const eng::Node* child : layer->getChildren()) n += dynamic_cast<const eng::ParticleSystem*>(child) ? 1 : 0;
    return n;
}

struct BathTest : ::testing::Test {
    GameHarness game;
    P4_Bath_View* bath = nullptr;

    // The progress is stored before the scene is created. The default of 3 is the one value that
    // the finished bath raises, to 4. The half second at the end lets the opening voice start.
    void build(int progress = 3) {
        game.store().setIntegerForKey("Completlevel", progress);
        game.runScene(P4_Bath_View::scene());
        bath = game.runningLayer<P4_Bath_View>();
        ASSERT_NE(bath, nullptr);
        game.advance(0.5f);
    }
    Vec2 at(const eng::Node* node) const { return GameHarness::centreOf(node); }
    // Counts marks at full opacity, so foam that the shower has begun to fade drops out of this
    // number at once.
    int soapFoam() const { return opaque(bath->soap_foam, P4_Bath_View::kSoapFoam); }
    int shampooFoam() const { return opaque(bath->shampoo_foam, P4_Bath_View::kShampooFoam); }
    int drops() const { return opaque(bath->water_drop, P4_Bath_View::kWaterDrops); }
    std::string animation() const { return bath->baby->baby_skeleton->getCurrentAnimationName(0); }
    // The clap exists under two animation names, and a test should not depend on which one is
    // playing.
    bool clapping() const { return animation() == "Clap" || animation() == "Clap_EB"; }
    int played(const char* file) const { return game.audio().timesPlayed(file); }

    /// Soap, shampoo and both knob taps: the shower is over and the drops are on the baby.
    void washed() {
        // Soap must pass 180 of 200 marks and shampoo 40 marks. The first turn of the tap starts
        // the shower and the second, 2 s later, stops it and makes the towel ready. A failed
        // ASSERT leaves only this helper, so a caller continues with the bath half washed.
        ASSERT_GT(autoplay::SoapTheBaby(game), 180);
        ASSERT_GT(autoplay::ShampooTheHair(game), 40);
        autoplay::TurnTheTap(game);
        game.advance(2.0f);
        autoplay::TurnTheTap(game);
        ASSERT_EQ(bath->bath_step, P4_Bath_View::TowelReady);
    }
    void dried() {
        // Drying needs the drops that the shower leaves, so washing comes first. The closing half
        // second lets the scene settle before the plug is tapped.
        washed();
        ASSERT_EQ(autoplay::DryTheBaby(game), 0);
        ASSERT_EQ(bath->bath_step, P4_Bath_View::Dried);
        game.advance(0.5f);
    }
    // Toys are numbered from 1 to 5, like the arrays they are read from.
    void tapToy(int i) { game.tap(at(bath->panel_toy[i])); }
};

TEST_F(BathTest, BuildShowsTheTubTheToolsAndHiddenFoamAndSpeaks) {
    // The flags are globals that outlive a scene. Setting them all to true first proves that the
    // build clears each one, whatever an earlier test left behind.
    shop_comp = sampoo_take = sampoo_comp = shower_on = water_out = tool_done = toy_use = true;
    build();
    EXPECT_FALSE(shop_comp || sampoo_take || sampoo_comp || shower_on || water_out || tool_done || toy_use)
        << "every bath flag starts false";
    EXPECT_EQ(game.host().callsTo("mainScreenFalse").size(), 1u);
    for (const char* image : {"p4_Background.png", "p4_watertub_obj-01.png", "p4_watertub_obj-05.png",
                              "p4_watertub_obj-06.png", "p4_Towel_On_Back_Panal.png", "p4_shop.png",
                              "p4_sampoo_obj-01.png", "P2_Panal.png", "p4_shower.png", "p4_panel_toy-05.png"})
        EXPECT_TRUE(GameHarness::isOnScreen(game.findSprite(image))) << image;
    EXPECT_EQ(bath->towel_panel->getOpacity(), 150) << "the towel waits for the shower";
    // Things are hidden in different ways here: towel, bottle and toys by a scale of 0, the glob
    // by its visible flag, foam and drops by opacity. Each check must ask for the right one.
    EXPECT_EQ(bath->towel->getScaleY(), 0.0f);
    EXPECT_EQ(bath->hand_bottle->getScaleX(), 0.0f);
    EXPECT_FALSE(bath->shampoo_glob->isVisible());
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(bath->toy[i]->getScaleX(), 0.0f) << i;

    // The foam and the drops hang on the baby, all transparent; soap foam covers the body.
    EXPECT_EQ(showing(bath->soap_foam, 200) + showing(bath->shampoo_foam, 50) + showing(bath->water_drop, 30), 0);
    // The points are in the skeleton's own coordinates, since the foam is its child; that is why
    // negative values are normal and the foam goes along with the baby.
    for (int i = 1; i <= 200; ++i) {
        EXPECT_EQ(bath->soap_foam[i]->getParent(), bath->baby->baby_skeleton);
        const Vec2 p = P4_Bath_View::SoapFoamPoint(i);
        EXPECT_TRUE(p.x >= -283 && p.x <= 303 && p.y >= 192 && p.y <= 809) << i;
    }
    EXPECT_EQ(P4_Bath_View::SoapFoamPoint(1), Vec2(-5, 192));
    // A shampoo mark without a place of its own stays at the origin, so the number of marks in the
    // array is larger than the number in the hair.
    EXPECT_EQ(P4_Bath_View::ShampooFoamPoint(40), Vec2(0, 0)) << "not placed";
    EXPECT_EQ(P4_Bath_View::ShampooFoamPoint(47), Vec2(-41, 781));
    EXPECT_EQ(P4_Bath_View::WaterDropPoint(30), Vec2(-7, 628));

    EXPECT_EQ(played("the baby wants to bath can you help him.mp3"), 1);
    // With the half second spent in build(), the soap prompt has been heard by 3.1 s after the
    // start.
    game.advance(2.6f);
    EXPECT_EQ(played("apply some soap.mp3"), 1);
    EXPECT_TRUE(game.audio().stoppedAllEffectsBeforeEachPlay("apply some soap.mp3"));
}

TEST_F(BathTest, SoapPaintsFoamOnlyOnTheBodyAndGoesHomeWhenLetGo) {
    build();
    const Vec2 soapHome = at(bath->soap);
    // Rubbing the wall beside the baby and the toy panel below it paints nothing.
    game.touchDown(soapHome);
    game.frame();
    EXPECT_EQ(bath->bath_step, P4_Bath_View::SoapHeld);
    // First a column at x = 120 from top to bottom, then a row at y = 200 across the screen, both
    // in steps of 10 so that no gap could hide a painted mark.
    for (float y = 950; y >= 150; y -= 10) {
        game.touchMove({120, y});
        game.frame();
    }
    for (float x = 20; x <= 740; x += 10) {
        game.touchMove({x, 200});
        game.frame();
    }
    EXPECT_EQ(soapFoam(), 0);
    game.touchUp({740, 200});
    // The step changes with the touch itself, before another frame runs; only the slide back to
    // the dish takes time.
    EXPECT_EQ(bath->bath_step, P4_Bath_View::NothingHeld);
    game.advance(0.35f);
    EXPECT_NEAR(at(bath->soap).x, 130, 0.5f);
    EXPECT_NEAR(at(bath->soap).y, 548, 0.5f);
    game.advance(1.0f);
    EXPECT_GT(bath->hint->hand_sprite->getOpacity(), 0) << "the soap hint starts again";

    // A rub across the belly paints the foam under the soap, not a whole row.
    game.touchDown(soapHome);
    game.frame();
    game.drag({330, 400}, {440, 400}, 0.5f);
    const int belly = soapFoam();
    // The range is loose on purpose: more than 2 shows that the rub paints, fewer than 20 of 200
    // shows that it reaches only the marks near the soap.
    EXPECT_GT(belly, 2);
    EXPECT_LT(belly, 20);
    EXPECT_EQ(bath->bath_step, P4_Bath_View::NothingHeld) << "the drag ended: the soap went home";
}

TEST_F(BathTest, SoapingTheWholeBodyFinishesTheSoapStepOnce) {
    build();
    // The step ends beyond 180 marks, so a few spots out of reach do not keep a child from
    // finishing.
    EXPECT_GT(autoplay::SoapTheBaby(game), 180);
    EXPECT_EQ(bath->bath_step, P4_Bath_View::SoapDone);
    EXPECT_TRUE(shop_comp);
    EXPECT_EQ(played("it's shampoo time .mp3"), 1);
    EXPECT_GE(played("Soap drag.mp3"), 1);
    EXPECT_TRUE(clapping()) << "the first praise claps: " << animation();

    // The finished soap is not picked up again.
    game.tap(at(bath->soap));
    EXPECT_EQ(bath->bath_step, P4_Bath_View::SoapDone);
}

TEST_F(BathTest, AForthAndBackRubOverTheBodyFinishesTheSoap) {
    build();
    // Not aiming at any foam: rows 20 units apart across the baby, from the tummy up.
    game.touchDown(at(bath->soap));
    game.frame();
    bool leftToRight = true;
    // There are 22 rows, from y = 330 to 750. Both loops also watch the step, because finishing
    // takes the soap out of the hand and further moves would prove nothing.
    for (float y = 330; y <= 760 && bath->bath_step == P4_Bath_View::SoapHeld; y += 20) {
        for (int k = 0; k <= 32 && bath->bath_step == P4_Bath_View::SoapHeld; ++k) {
            // Each row has 33 points, 12 units apart. Going right, k = 0 gives 200 and k = 32
            // gives 584; the next row runs from 584 back to 200, so the finger never jumps across
            // the baby.
            const float x = leftToRight ? 200.0f + 12.0f * k : 584.0f - 12.0f * k;
            game.touchMove({x, y});
            game.frame();
        }
        leftToRight = !leftToRight;
    }
    EXPECT_EQ(bath->bath_step, P4_Bath_View::SoapDone) << soapFoam() << " foam marks painted";
    game.touchUp({400, 700});
}

TEST_F(BathTest, DragSoundsStartAtMostOncePerGap) {
    build();
    game.advance(3.0f);  // the soap prompt has played
    game.touchDown(at(bath->soap));
    game.frame();
    // The rub lasts 1.5 s, shorter than the gap of 1.9 s, so a second start of the sound would be
    // wrong.
    game.drag({250, 420}, {520, 420}, 1.5f);
    EXPECT_EQ(played("Soap drag.mp3"), 1) << "within 1.9 s of the first";
}

TEST_F(BathTest, TheSoapStaysOnItsDishWhileTheBottleIsCarriedOrTheShowerRuns) {
    build();
    // The bottle in hand: a second finger on the soap does not take it.
    game.touchDown(at(bath->shelf_bottle));
    game.frame();
    EXPECT_TRUE(sampoo_take);
    // The last argument is the finger: the bottle is still held by the first one while this second
    // one tries the soap.
    game.touchDown(at(bath->soap), 1);
    game.frame();
    EXPECT_EQ(bath->bath_step, P4_Bath_View::BottleHeld);
    game.touchUp(at(bath->soap), 1);
    // The first finger lets go beside the shelf, and the second that follows lets the bottle get
    // home before the tap is used.
    game.touchUp({90, 900});
    game.advance(1.0f);

    // The shower on.
    game.tap(at(bath->tap_knob));
    // Waits until the shower is running, so the tap on the soap is refused because of the shower
    // and not because touches are still off.
    game.advance(1.6f);
    EXPECT_TRUE(shower_on);
    game.tap(at(bath->soap));
    EXPECT_NE(bath->bath_step, P4_Bath_View::SoapHeld);
}

TEST_F(BathTest, TheBottleLetGoEarlyGoesBackToTheShelfAndALaterDragBringsItToTheHead) {
    build();
    const Vec2 shelf = at(bath->shelf_bottle);
    game.touchDown(shelf);
    game.frame();
    EXPECT_EQ(bath->bath_step, P4_Bath_View::BottleHeld);
    // Two sprites stand for one bottle: the one on the shelf shrinks to nothing while the one in
    // the hand is shown, and they swap back when it returns.
    EXPECT_EQ(bath->shelf_bottle->getScaleX(), 0.0f);
    game.drag(shelf, {150, 900}, 0.3f);  // let go beside the shelf
    // Letting go keeps the step at BottleHeld and clears only sampoo_take. The step remembers that
    // the bottle was picked up once; the flag tells whether a finger has it now.
    EXPECT_EQ(bath->bath_step, P4_Bath_View::BottleHeld);
    EXPECT_FALSE(sampoo_take);
    game.advance(1.0f);
    EXPECT_NEAR(at(bath->hand_bottle).x, 90, 0.5f);
    EXPECT_NEAR(at(bath->hand_bottle).y, 960, 0.5f);
    EXPECT_EQ(bath->hand_bottle->getScaleX(), 0.0f);
    EXPECT_NEAR(bath->shelf_bottle->getScaleX(), UniformScale() * 0.7f, 1e-4f) << "back on the shelf";

    // Any drag that passes over the head now brings the bottle there.
    game.drag({600, 900}, {420, 700}, 0.5f);
    EXPECT_EQ(bath->bath_step, P4_Bath_View::BottleOnHead);
    game.advance(0.6f);
    EXPECT_NEAR(at(bath->hand_bottle).x, 472, 1.0f);
    EXPECT_NEAR(at(bath->hand_bottle).y, 730, 1.0f);

    // A tap sprays: the glob shows and the hand swings over the hair; the glob then rubs.
    game.tap(at(bath->hand_bottle));
    EXPECT_EQ(bath->bath_step, P4_Bath_View::ShampooSprayed);
    EXPECT_TRUE(sampoo_comp);
    EXPECT_TRUE(bath->shampoo_glob->isVisible());
    EXPECT_EQ(played("shampoo spray.mp3"), 1);
    game.advance(0.6f);
    const Vec2 glob = at(bath->shampoo_glob);
    game.touchDown(glob);
    game.frame();
    EXPECT_EQ(bath->bath_step, P4_Bath_View::RubbingShampoo);
    // One foam sprite painted takes a third of the glob away, truncated.
    int before = bath->shampoo_glob->getOpacity();
    game.touchMove(at(bath->shampoo_foam[1]));
    game.frame();
    const int painted = shampooFoam();
    ASSERT_GE(painted, 1);
    int expected = before;
    // One move can paint several marks, and each divides the opacity by 1.5 and drops the
    // fraction. From 255, three marks give 170, then 113, then 75.
    for (int k = 0; k < painted; ++k) expected = static_cast<int>(expected / 1.5);
    EXPECT_EQ(bath->shampoo_glob->getOpacity(), expected);
    game.touchUp(glob);
}

TEST_F(BathTest, RubbingTheHairFinishesOnlyBeyondFortyOfTheFortySixPlaced) {
    build();
    // Completion needs more than 40 marks, which leaves room to miss a few of the 46 that have a
    // place in the hair.
    EXPECT_GT(autoplay::ShampooTheHair(game), 40);
    EXPECT_EQ(bath->bath_step, P4_Bath_View::ShampooDone);
    EXPECT_LE(shampooFoam(), 47) << "46 in the hair, the rest piled at the origin";
    EXPECT_EQ(played("wash the baby .mp3"), 1);
    EXPECT_TRUE(clapping()) << animation();
}

TEST_F(BathTest, TheShowerFadesTheFoamAndTurningItOffBringsTheDropsAndTheTowel) {
    build();
    ASSERT_GT(autoplay::SoapTheBaby(game), 180);
    // Finds the first painted mark to follow through the fading. The search ends inside the array
    // because the line above has made sure that more than 180 marks were painted.
    int painted = 1;
    while (bath->soap_foam[painted]->getOpacity() != 255) ++painted;
    game.tap(at(bath->tap_knob));
    // The flag is set by the tap itself, while the water and its sound begin half a second later.
    EXPECT_TRUE(shower_on);
    // Touches wait out the knob's turn: a second tap at once does not switch it off.
    game.advance(0.2f);
    game.tap(at(bath->tap_knob));
    EXPECT_TRUE(shower_on);
    game.advance(0.3f);  // the shower starts 0.5 s after the tap
    EXPECT_EQ(game.audio().loopingEffects(), std::vector<std::string>{"2 shower.mp3"});
    EXPECT_FALSE(shop_comp) << "the soap can be done again";
    // One spray comes from each side; they lean 45 degrees in opposite directions.
    EXPECT_EQ(particleSystemsIn(bath), 2);
    ASSERT_NE(bath->shower_left, nullptr);
    EXPECT_EQ(bath->shower_left->getRotation(), 45.0f);
    EXPECT_EQ(bath->shower_right->getRotation(), -45.0f);

    // Every 0.2 s the visible foam loses 30 until it is gone after nine ticks.
    std::vector<int> seen;
    // Steps of exactly 0.2 s sample the foam once per tick. From 255, eight ticks leave 15, and
    // the ninth stops at 0 instead of going below it.
    for (int tick = 0; tick < 9; ++tick) {
        game.advance(0.2f);
        seen.push_back(bath->soap_foam[painted]->getOpacity());
    }
    EXPECT_EQ(seen, (std::vector<int>{225, 195, 165, 135, 105, 75, 45, 15, 0}));
    EXPECT_EQ(showing(bath->soap_foam, 200), 0);

    game.advance(0.5f);
    game.tap(at(bath->tap_knob));
    EXPECT_FALSE(shower_on);
    // The towel brightens with the tap, but the step becomes TowelReady only after the water has
    // stopped, hence the wait before the next checks.
    EXPECT_EQ(bath->towel_panel->getOpacity(), 255);
    game.advance(0.6f);
    EXPECT_EQ(bath->bath_step, P4_Bath_View::TowelReady);
    EXPECT_EQ(particleSystemsIn(bath), 0) << "both sprays are gone";
    EXPECT_TRUE(game.audio().loopingEffects().empty());
    EXPECT_EQ(drops(), 30);
    EXPECT_EQ(played("now wipe the baby .mp3"), 1);
}

TEST_F(BathTest, TheTowelWipesTheDropsAndAllFoamAndMayBePutBackEarly) {
    build();
    washed();
    // Foam painted again after the shower: the first drop wiped clears it all.
    game.touchDown(at(bath->soap));
    game.frame();
    game.drag({330, 400}, {440, 400}, 0.3f);
    ASSERT_GT(soapFoam(), 0);

    const Vec2 panel = at(bath->towel_panel);
    game.touchDown(panel);
    game.frame();
    EXPECT_EQ(bath->bath_step, P4_Bath_View::TowelHeld);
    EXPECT_EQ(bath->towel_panel->getScaleX(), 0.0f);
    // The finger goes 60 units below drop 19, not onto it: the towel reaches that far above the
    // finger.
    const Vec2 drop = at(bath->water_drop[19]) - Vec2(0, 60);
    game.touchMove(drop);
    game.frame();
    EXPECT_EQ(bath->water_drop[19]->getOpacity(), 0);
    EXPECT_EQ(soapFoam() + shampooFoam(), 0);
    game.touchUp(drop);
    EXPECT_EQ(bath->bath_step, P4_Bath_View::TowelPutBack) << "put back before every drop was wiped";
    game.advance(1.6f);
    // The rail towel was shrunk to 0 while it was held. A scale above one half is enough to show
    // that it has returned.
    EXPECT_GT(bath->towel_panel->getScaleX(), 0.5f) << "the towel is back on its rail";

    // A towel put back early can be taken again, and the drops that are left are wiped in this
    // second round.
    EXPECT_EQ(autoplay::DryTheBaby(game), 0);
    EXPECT_EQ(bath->bath_step, P4_Bath_View::Dried);
    EXPECT_EQ(bath->towel_panel->getOpacity(), 150);
    EXPECT_EQ(played("now empty the bath tub .mp3"), 1);
}

TEST_F(BathTest, ThePlugWorksOnlyOnceTheBabyIsDryAndOnlyOnce) {
    build();
    game.tap(at(bath->plug));
    EXPECT_FALSE(water_out) << "not before the towel";
    dried();
    // Remembers the height of the water, so the fall is measured against where it stood and not
    // against a fixed number.
    const float level = at(bath->water_front).y;
    game.tap(at(bath->plug));
    EXPECT_TRUE(water_out);
    EXPECT_TRUE(tool_done);
    EXPECT_EQ(played("water Draining.mp3"), 1);
    EXPECT_EQ(played("give some toys to play .mp3"), 1);
    // The draining is heard: the toys prompt goes over it without stopping it first.
    const auto drain = game.audio().lastIndexOf(eng::AudioOp::PlayEffect, "water Draining.mp3");
    const auto lastStop = game.audio().lastIndexOf(eng::AudioOp::StopAllEffects);
    ASSERT_TRUE(drain && lastStop);
    EXPECT_LT(*lastStop, *drain);
    game.advance(2.1f);
    // The water drops by more than 500 units in about two seconds.
    EXPECT_LT(at(bath->water_front).y, level - 500);
    game.tap(at(bath->plug));
    EXPECT_EQ(played("water Draining.mp3"), 1) << "the tub is already empty";
    EXPECT_NE(game.runningLayer<P4_Bath_View>(), nullptr) << "no toy yet: the bath goes on";
}

TEST_F(BathTest, TheRaisedProgressIsOnDiskTheMomentTheBathIsDone) {
    // The game may be killed right after the finish: a store read afresh from its file,
    // before anything else has flushed, already holds the new progress.
    const std::string path = ::testing::TempDir() + "bath-progress-" + std::to_string(::getpid()) + ".store";
    std::remove(path.c_str());
    // The store is changed before build(), which writes the 3; otherwise that value would never
    // reach this file.
    game.store().setStore(std::make_unique<eng::FileStore>(path));
    build(3);
    // Puts the 3 on disk now. A 4 read later can then only come from the finish of the bath.
    ASSERT_TRUE(game.store().flush());
    dried();
    game.tap(at(bath->plug));
    game.advance(2.0f);
    // The finger only goes down: the toy counts at once, so the file is examined before the
    // release or any later scene could write to it.
    game.touchDown(at(bath->panel_toy[2]));
    game.frame();
    ASSERT_EQ(game.store().getIntegerForKey("Completlevel"), 4) << "the toy finished the bath";
    // A second store opened on the same path sees only what was written to the file, not what the
    // running game holds in memory.
    const std::optional<eng::StoreValue> onDisk = eng::FileStore(path).get("Completlevel");
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_EQ(std::get<std::int64_t>(*onDisk), 4);
    game.touchUp(at(bath->panel_toy[2]));
    std::remove(path.c_str());
}

TEST_F(BathTest, AToyAfterThePlugLandsDryAndFinishesTheBath) {
    build();
    dried();
    game.tap(at(bath->plug));
    game.advance(2.0f);
    tapToy(2);
    EXPECT_EQ(bath->bath_step, P4_Bath_View::Done);
    EXPECT_EQ(bath->toy_given[2], 1);
    // Exact equality is right here, because the toy is set down on the dry point and does not bob.
    EXPECT_EQ(bath->toy[2]->getPosition(), P4_Bath_View::ToyDryPoint(2));
    EXPECT_FALSE(bath->ripple[2]->isVisible()) << "no ripple on a dry tub";
    EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 4);

    // Touches are off for good: another toy is not given.
    tapToy(3);
    EXPECT_EQ(bath->toy_given[3], 0);
    // 1.8 s and then 0.3 s more bracket the two seconds before the scene changes. After that the
    // bath pointer must not be used.
    game.advance(1.8f);
    EXPECT_NE(game.runningLayer<P4_Bath_View>(), nullptr);
    game.advance(0.3f);
    EXPECT_NE(game.runningLayer<Level_screen>(), nullptr) << "back 2.0 s after the toy";
}

TEST_F(BathTest, ToysBeforeThePlugFloatAndThePlugThenFinishesAtOnce) {
    build();
    // Every toy, the fifth too, goes into the water; only the first speaks.
    for (int i = 1; i <= 5; ++i) tapToy(i);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(bath->toy_given[i], 1) << i;
        EXPECT_EQ(bath->panel_toy[i]->getScaleX(), 0.0f) << i;
    }
    EXPECT_TRUE(toy_use);
    EXPECT_EQ(played("thees are baby's favorite toys .mp3"), 1);
    EXPECT_NEAR(at(bath->toy[5]).x, P4_Bath_View::ToyWaterPoint(5).x, 0.5f);
    EXPECT_NEAR(at(bath->toy[5]).y, P4_Bath_View::ToyWaterPoint(5).y, 0.5f);
    // Toys in the water keep moving, so the height is checked at a known moment: 10 units above
    // the water point one second later.
    game.advance(1.0f);
    EXPECT_NEAR(at(bath->toy[5]).y, P4_Bath_View::ToyWaterPoint(5).y + 10, 0.5f) << "it bobs";
    EXPECT_TRUE(bath->ripple[5]->isVisible());
    tapToy(5);
    EXPECT_EQ(bath->bath_step, P4_Bath_View::NothingHeld) << "a given toy is not given again";

    dried();
    // The panel is hidden on purpose, so finding it visible afterwards proves that the plug
    // brought it back.
    bath->setting_panal->SettingPenalHide();
    game.touchDown(at(bath->plug));
    game.frame();
    EXPECT_EQ(bath->bath_step, P4_Bath_View::Done);
    // The prompt asks for toys, and they are already in the tub, so it must stay silent.
    EXPECT_EQ(played("give some toys to play .mp3"), 0);
    EXPECT_TRUE(bath->setting_panal->menu_button->isVisible()) << "the plug's completion shows the panel";
    game.touchUp(at(bath->plug));
    EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 4);
    game.advance(2.1f);
    EXPECT_NE(game.runningLayer<Level_screen>(), nullptr);
}

TEST(BathProgress, OnlyThreeMovesToFour) {
    // Covers values below, at and above 3: a player who has not reached the bath is not moved
    // ahead, and one who is further on is not set back. A new harness for each value keeps the
    // runs apart.
    for (int stored : {0, 2, 3, 4, 5}) {
        SCOPED_TRACE(stored);
        GameHarness game;
        game.store().setIntegerForKey("Completlevel", stored);
        game.runScene(P4_Bath_View::scene());
        P4_Bath_View* bath = game.runningLayer<P4_Bath_View>();
        // The toy goes in first, so pulling the plug is the last thing missing and finishes the
        // bath at once.
        game.tap(GameHarness::centreOf(bath->panel_toy[1]));
        ASSERT_GT(autoplay::SoapTheBaby(game), 180);
        ASSERT_GT(autoplay::ShampooTheHair(game), 40);
        autoplay::TurnTheTap(game);
        // The first turn starts the shower and the second stops it, with no extra wait between
        // them in this test.
        autoplay::TurnTheTap(game);
        ASSERT_EQ(autoplay::DryTheBaby(game), 0);
        game.advance(0.5f);
        ASSERT_TRUE(autoplay::PullThePlug(game));
        // The full bath is played for every value, so an unchanged number means the finish left it
        // alone and not that the finish was missed.
        EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), stored == 3 ? 4 : stored);
    }
}

TEST_F(BathTest, EveryFourthPokeOnTheBodyAngersTheBaby) {
    build();
    const Vec2 belly(380, 420);
    game.tap(belly);
    game.tap(belly);
    EXPECT_NE(animation(), "angry Speak");
    // The count starts at 1, so the third tap makes it 4 and angers the baby; four more taps make
    // it 8. That is why the first round takes three taps and the later ones four.
    game.tap(belly);
    EXPECT_EQ(animation(), "angry Speak") << "the third poke is the first angry one";
    // Gives the angry animation time to end, because the next check expects a different one.
    game.advance(5.0f);
    for (int n = 0; n < 3; ++n) game.tap(belly);
    EXPECT_NE(animation(), "angry Speak");
    game.tap(belly);
    EXPECT_EQ(animation(), "angry Speak");
    game.advance(5.0f);
    game.tap({100, 900});  // outside the body counts nothing
    // Seven taps on the belly from a start of 1 give 8; the tap beside the body adds nothing.
    EXPECT_EQ(bath->poke_count, 8);
}

TEST_F(BathTest, FifteenQuietSecondsMakeTheBabySadAndATouchPutsItOff) {
    build();
    game.advance(10.0f);
    // Without this touch the sadness would come 15 s after the start, within the next wait. With
    // it, 14.8 s is still too early and 15.1 s is enough.
    game.tap({740, 40});
    game.advance(14.8f);
    EXPECT_NE(animation(), "Ideal_DressUp_Sad_EB");
    game.advance(0.3f);
    EXPECT_EQ(animation(), "Ideal_DressUp_Sad_EB");
}

TEST_F(BathTest, AFingerMovingOnKeepsTheBabyFromGettingSad) {
    // Down once and then moving slowly about the corner for 20 s: each move counts as a touch.
    build();
    const Vec2 corner{740, 40};
    game.touchDown(corner);
    game.frame();
    // 1200 frames make 20 s, longer than the 15 s limit. The offset runs from 0 to 19 and starts
    // over, so each frame brings a real move and the finger stays in the corner.
    for (int k = 1; k <= 20 * 60; ++k) {
        game.touchMove(corner + Vec2(static_cast<float>(k % 20), 0));
        game.frame();
        // Stops at the first sign of sadness, so the check below sees it instead of whatever plays
        // later.
        if (animation() == "Ideal_DressUp_Sad_EB") break;
    }
    EXPECT_NE(animation(), "Ideal_DressUp_Sad_EB");
    game.touchUp(corner + Vec2(0, 0));
    game.frame();
    // The lift is the last touch, so the fifteen seconds are counted from there.
    game.advance(15.1f);
    EXPECT_EQ(animation(), "Ideal_DressUp_Sad_EB") << "once the finger is still";
}

TEST_F(BathTest, TheBackKeySilencesTheShowerAndLeavesNothingBehind) {
    // The level screen runs first to give a count of its live nodes. The back key ends on the same
    // screen after the same 0.1 s, so any higher number means that something from the bath is
    // still alive.
    game.runScene(Level_screen::scene());
    game.advance(0.1f);
    const int levelScreenNodes = eng::Node::liveCount();
    build();
    // The shower is left running on purpose: its looping sound and its sprays are what a hasty
    // exit would leave behind.
    game.tap(at(bath->tap_knob));
    game.advance(0.6f);
    ASSERT_FALSE(game.audio().loopingEffects().empty());
    game.backKey();
    game.frame();
    EXPECT_TRUE(game.audio().loopingEffects().empty());
    EXPECT_NE(game.runningLayer<Level_screen>(), nullptr);
    game.advance(0.1f);
    EXPECT_EQ(eng::Node::liveCount(), levelScreenNodes) << "the bath, its foam and its sprays are released";
}

// --- how it looks --------------------------------------------------------------------------

TEST(BathPictures, FoamSitsOnTheBabyAndTheShowerSprays) {
    GameHarness game;
    test::SceneShots shots;
    ASSERT_TRUE(shots.ready());
    // Uses the scene without the fixture, so the half second that build() would wait is added by
    // hand.
    game.runScene(P4_Bath_View::scene());
    game.advance(0.5f);
    // Three pictures are taken in order: before the soap, after it and under the shower. Each is
    // compared with the one before, so a difference belongs to a single step.
    const std::string before = shots.save("bath_start.png");
    ASSERT_GT(autoplay::SoapTheBaby(game), 180);
    const std::string soaped = shots.save("bath_soaped.png");
    // The soap foam covers the body and nothing beside it.
    EXPECT_GT(test::SceneShots::differingPixels(before, soaped, 240, 380, 540, 740), 30000);
    // The limit is 200 and not 0, because small changes between two shots taken at different times
    // are no foam.
    EXPECT_LT(test::SceneShots::differingPixels(before, soaped, 600, 500, 767, 760), 200) << "right of the baby";
    EXPECT_LT(test::SceneShots::differingPixels(before, soaped, 200, 850, 560, 1000), 200) << "above the head";

    autoplay::TurnTheTap(game);
    const std::string showering = shots.save("bath_showering.png");
    // Water sprays from the shower head and from the tap, the foam half washed off.
    EXPECT_GT(test::SceneShots::differingPixels(soaped, showering, 560, 700, 700, 820), 300) << "the shower head";
    EXPECT_GT(test::SceneShots::differingPixels(soaped, showering, 80, 560, 200, 660), 300) << "the tap";
    EXPECT_GT(test::SceneShots::differingPixels(soaped, showering, 240, 380, 540, 740), 10000) << "the foam fades";
}

}  // namespace
