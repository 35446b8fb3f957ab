// The hidden-objects room, played through taps and time.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "GlobalState.h"
#include "Level_screen.h"
#include "P2_Hidden_Obj.h"
#include "ParticleSetup.h"
#include "SettingPanal.h"
#include "audio/RecordingAudio.h"
#include "particles/ParticleSystem.h"
#include "platform/RecordingHost.h"
#include "scene/Sprite.h"
#include "storage/UserDefault.h"
#include "support/GameHarness.h"
#include "HiddenObjectsScript.h"
#include "ui/MenuItem.h"

using eng::Vec2;
using test::GameHarness;

namespace {

// The tests accept any member of these sets, since which line is spoken may differ from run to
// run. The names are compared exactly, including the space before the extension.
const std::set<std::string> kPraise = {"smart .mp3", "intelligent .mp3", "great .mp3", "excelent .mp3", "awesome .mp3"};
const std::set<std::string> kScolding = {"no that's incorrect .mp3", "no that's wrong .mp3", "try again .mp3"};

std::string toyImage(int n) { return "p2_Toy-" + std::to_string(n) + ".png"; }

// Counts plays, not distinct names: the same line spoken twice adds 2.
int countOf(const std::vector<std::string>& files, const std::set<std::string>& names) {
    return static_cast<int>(std::count_if(files.begin(), files.end(), [&](const std::string& f) { return names.count(f) > 0; }));
}

// Tests call build() themselves instead of having SetUp do it, so that one test can enter the room
// twice and keep var1 between visits. `room` and `wanted` describe the latest build and are
// refreshed by the next one.
struct HiddenObjectsTest : ::testing::Test {
    test::GameHarness game;
    P2_Hidden_Obj* room = nullptr;
    std::vector<int> wanted;

    // The wrong-tap count belongs to the program, not to one visit; each case starts afresh.
    void SetUp() override { var1 = 1; }

    void build() {
        game.runScene(P2_Hidden_Obj::scene());
        room = game.runningLayer<P2_Hidden_Obj>();
        ASSERT_NE(room, nullptr);
        // Read from the pictures on the panel and not from a1 to a5, so the build test can compare
        // what the player sees with what was drawn.
        wanted = autoplay::WantedToysOnPanel(game);
        ASSERT_EQ(wanted.size(), 5u);
    }
    eng::Sprite* toy(int n) const { return game.findSprite(toyImage(n)); }
    // Looked up anew at each call, so the result follows a toy that is sliding. Tests that need
    // the starting place save it before the tap.
    Vec2 toyCentre(int n) const { return GameHarness::centreOf(toy(n)); }
    void tapToy(int n) { game.tap(toyCentre(n)); }
    Vec2 questionButton() const { return GameHarness::centreOf(game.findSprite("question.png")); }
    /// Toys the panel does not ask for, in number order.
    std::vector<int> unwanted() const {
        // Holds 25 numbers when the five wanted ones are distinct, which is enough for the
        // wrong-tap test to use a different toy for each tap.
        std::vector<int> out;
        for (int n = 1; n <= 30; ++n)
            if (std::find(wanted.begin(), wanted.end(), n) == wanted.end()) out.push_back(n);
        return out;
    }
    // Serves as the sign of completion: it is 0 while the panel is folded and grows once the fifth
    // toy has been found.
    float menuButtonScale() const { return room->setting_panal->menu_button->getScaleX(); }
};

TEST_F(HiddenObjectsTest, BuildShowsTheRoomTheFiveWantedToysAndSpeaks) {
    build();
    EXPECT_EQ(game.host().callsTo("mainScreenFalse").size(), 1u);
    for (const char* image : {"p2_Background.png", "p2_Floor-mate.png", "p2_Pillow.png", "p2_Table.png", "p2_Chair.png",
                              "P2_Panal.png", "question.png"})
        EXPECT_TRUE(GameHarness::isOnScreen(game.findSprite(image))) << image;

    // A few toys from the room's table, including ones that lie under the furniture.
    const std::vector<std::pair<int, Vec2>> spots = {{1, {211, 334}}, {2, {359, 598}}, {16, {422, 894}}, {30, {213, 561}}};
    for (const auto& [n, p] : spots) {
        EXPECT_NEAR(toyCentre(n).x, p.x, 0.5f) << n;
        EXPECT_NEAR(toyCentre(n).y, p.y, 0.5f) << n;
    }
    EXPECT_LT(toy(1)->getZOrder(), game.findSprite("p2_Floor-mate.png")->getZOrder()) << "toy 1 hides under the mat";

    // The panel shows the drawn toys in their slots; the ticks wait there, unseen.
    const std::vector<int> drawn = {a1, a2, a3, a4, a5};
    EXPECT_EQ(wanted, drawn);
    for (int k = 1; k <= 5; ++k) {
        // Slots are 110 apart, from x=100 for k=1 to x=540 for k=5. The ticks are indexed from 1
        // like k, while `drawn` starts at 0, hence the k - 1.
        const Vec2 slot{100.0f + 110.0f * static_cast<float>(k - 1), 150.0f};
        const Vec2 picture = GameHarness::centreOf(game.findSprite("p2_panal_Toy-" + std::to_string(drawn[k - 1]) + ".png"));
        EXPECT_NEAR(picture.x, slot.x, 0.5f) << k;
        EXPECT_NEAR(picture.y, slot.y, 0.5f) << k;
        EXPECT_EQ(room->tick[k]->getScaleX(), 0.0f);
        EXPECT_NEAR(GameHarness::centreOf(room->tick[k]).x, slot.x, 0.5f);
    }
    char line[80];
    // The text has to match the logged line character by character, including the missing space
    // before a5.
    std::snprintf(line, sizeof line, "a1=%d, a2=%d, a3=%d, a4=%d,a5=%d", a1, a2, a3, a4, a5);
    EXPECT_TRUE(game.logged(line));

    EXPECT_EQ(room->setting_panal->getParent(), room);
    EXPECT_EQ(room->setting_panal->getZOrder(), 100000);
    EXPECT_EQ(room->particle_setup->getZOrder(), 10000);

    EXPECT_EQ(game.audio().timesPlayed("let's find out the hidden objects.mp3"), 1);
    const std::string second = "there  are fw hidden objects can you find out those .mp3";
    // The two steps bracket the start of the second voice: silent at 2.9 s, played by 3.05 s. The
    // double space in its file name is part of the name.
    game.advance(2.9f);
    EXPECT_EQ(game.audio().timesPlayed(second), 0);
    game.advance(0.15f);
    EXPECT_EQ(game.audio().timesPlayed(second), 1);
    EXPECT_TRUE(game.audio().stoppedAllEffectsBeforeEachPlay(second));
}

TEST(HiddenObjectsTargets, FiveDistinctToysOverManySeedsAndEveryToyCanBeWanted) {
    std::set<int> everWanted;
    for (uint64_t seed = 1; seed <= 80; ++seed) {
        // The harness lives for one round, so each seed starts with a new game and the previous
        // one is destroyed first.
        test::GameHarness game(seed);
        game.runScene(P2_Hidden_Obj::scene());
        const std::vector<int> drawn = {a1, a2, a3, a4, a5};
        // A set drops repeats, so a draw such as 4, 9, 4, 17, 22 would give size 4 and fail. Being
        // ordered, its first and last elements are also the lowest and highest toy numbers.
        const std::set<int> distinct(drawn.begin(), drawn.end());
        EXPECT_EQ(distinct.size(), 5u) << "seed " << seed;
        EXPECT_GE(*distinct.begin(), 1) << "seed " << seed;
        EXPECT_LE(*distinct.rbegin(), 30) << "seed " << seed;
        EXPECT_EQ(autoplay::WantedToysOnPanel(game), drawn) << "seed " << seed;
        everWanted.insert(distinct.begin(), distinct.end());
    }
    // The 80 seeds give 400 draws over 30 toys; a toy that could never be drawn would leave this
    // count short.
    EXPECT_EQ(everWanted.size(), 30u);
}

TEST_F(HiddenObjectsTest, TappingAWantedToyPraisesBurstsSlidesItOutAndTicksItsSlot) {
    build();
    game.advance(3.5f);  // past both voices
    // The second wanted toy, so its tick is tick[2] and the other four must stay at scale 0. Using
    // the second slot also shows that toys need not be found in panel order.
    const int found = wanted[1];
    const Vec2 start = toyCentre(found);
    game.audio().clearCalls();
    tapToy(found);

    const std::vector<std::string> played = game.audio().effectsPlayed();
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[0], "toy touch.mp3");
    EXPECT_EQ(kPraise.count(played[1]), 1u) << played[1];
    EXPECT_TRUE(game.audio().stoppedAllEffectsBeforeEachPlay(played[1])) << "the praise cuts the squeak off";
    EXPECT_EQ(game.audio().timesPlayed("paraticle2.mp3"), 1) << "a burst where the toy was";
    std::vector<eng::ParticleSystem*> bursts;
    // Looks at the children by type, because the burst is added under particle_setup and is not
    // otherwise handed to the test.
    for (eng::Node* child : room->particle_setup->getChildren())
        if (auto* p = dynamic_cast<eng::ParticleSystem*>(child)) bursts.push_back(p);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_NEAR(bursts[0]->getPositionX(), start.x, 0.5f);
    EXPECT_NEAR(bursts[0]->getPositionY(), start.y, 0.5f);
    EXPECT_EQ(toy(found)->getZOrder(), 100) << "it rises above the furniture";

    // Near the peak of both pops, the toy at 1.2 and the tick at 1.3. By 0.52 s the tick has
    // settled at 1, and the toy then slides right before it shrinks to 0.
    game.advance(0.27f);
    EXPECT_NEAR(toy(found)->getScaleX(), 1.2f, 0.03f);
    EXPECT_NEAR(room->tick[2]->getScaleX(), 1.3f, 0.03f);
    game.advance(0.25f);
    EXPECT_NEAR(room->tick[2]->getScaleX(), 1.0f, 1e-3f);
    EXPECT_TRUE(GameHarness::isOnScreen(room->tick[2]));
    for (int k : {1, 3, 4, 5}) EXPECT_EQ(room->tick[k]->getScaleX(), 0.0f) << k;

    game.advance(2.0f);
    ASSERT_NE(game.runningLayer<P2_Hidden_Obj>(), nullptr) << "one find does not finish the room";
    EXPECT_GT(toyCentre(found).x, start.x + 990.0f) << "slid out of the room";
    EXPECT_NEAR(toyCentre(found).y, start.y, 0.5f);
    game.advance(0.5f);
    EXPECT_EQ(toy(found)->getScaleX(), 0.0f);
    EXPECT_EQ(var1, 1);

    // About 6 s have now passed since the tap, far more than the 2 s after which a finished room
    // returns to the level screen.
    game.advance(3.0f);
    ASSERT_NE(game.runningLayer<P2_Hidden_Obj>(), nullptr);
    EXPECT_EQ(menuButtonScale(), 0.0f) << "the panel stays folded";
}

TEST_F(HiddenObjectsTest, WrongTapsBuzzAndTheSecondThenEveryThirdScolds) {
    build();
    game.advance(3.5f);
    game.audio().clearCalls();
    // A tap that hits no toy is not a wrong tap either: var1 is still 1 afterwards, as the loop
    // below expects 2 after its first toy.
    game.tap({20, 1000});  // the wall: no toy there
    EXPECT_TRUE(game.audio().effectsPlayed().empty());

    const std::vector<int> others = unwanted();
    // wrong tap n -> var1 = n + 1; the scolding comes when var1 reaches a multiple of 3.
    const int scoldsAfter[9] = {0, 0, 1, 1, 1, 2, 2, 2, 3};
    for (int n = 1; n <= 8; ++n) {
        tapToy(others[static_cast<size_t>(n)]);
        game.advance(0.3f);
        EXPECT_EQ(var1, n + 1);
        EXPECT_EQ(game.audio().timesPlayed("wrong touch.mp3"), n);
        EXPECT_EQ(countOf(game.audio().effectsPlayed(), kScolding), scoldsAfter[n]) << "after wrong tap " << n;
    }
    for (const std::string& s : kScolding) {
        // Three scoldings need not cover all three lines, so the check skips a line that was not
        // spoken.
        if (game.audio().timesPlayed(s) > 0) {
            EXPECT_TRUE(game.audio().stoppedAllEffectsBeforeEachPlay(s)) << s;
        }
    }
    EXPECT_EQ(game.audio().timesPlayed("toy touch.mp3"), 0);

    // The count carries over to the next visit: var1 is 9, so the next wrong tap (10) buzzes
    // only and the one after it (11) too; 12 scolds.
    game.backKey();
    game.frame();
    // SetUp does not run again here, so var1 stays at 9. The new room draws its own toys, which is
    // why the unwanted list is asked for again.
    build();
    game.audio().clearCalls();
    const std::vector<int> next = unwanted();
    for (int n = 0; n < 3; ++n) {
        tapToy(next[static_cast<size_t>(n)]);
        game.advance(0.3f);
    }
    EXPECT_EQ(var1, 12);
    // Of the values 10, 11 and 12 reached in this visit, 12 alone is a multiple of 3. The calls
    // were cleared after the build, so earlier scoldings do not count.
    EXPECT_EQ(countOf(game.audio().effectsPlayed(), kScolding), 1);
}

TEST_F(HiddenObjectsTest, QuestionButtonPopsTheNextWantedToyAndPausesTouchesForPointEightSeconds) {
    build();
    game.audio().clearCalls();
    game.tap(questionButton());
    EXPECT_EQ(game.audio().timesPlayed("Other button.mp3"), 1);
    game.advance(0.25f);
    EXPECT_NEAR(room->question_button->getScaleX(), 1.2f, 0.03f);
    EXPECT_NEAR(toy(wanted[0])->getScaleX(), 1.2f, 0.03f);
    // Two later wanted toys and an unwanted one stay at normal size, so the hint gives away a
    // single toy.
    for (int n : {wanted[1], wanted[2], unwanted()[0]}) EXPECT_EQ(toy(n)->getScaleX(), 1.0f) << n;

    tapToy(wanted[0]);  // 0.3 s after the question: touches are still off
    EXPECT_EQ(game.audio().timesPlayed("toy touch.mp3"), 0);
    game.advance(0.2f);
    EXPECT_NEAR(toy(wanted[0])->getScaleX(), 1.0f, 1e-3f);
    EXPECT_NEAR(room->question_button->getScaleX(), 1.0f, 1e-3f);
    // The same tap that was ignored before is accepted now, which shows that the pause ends by
    // itself and that the ignored tap was not stored.
    game.advance(0.3f);  // 0.8 s have passed
    tapToy(wanted[0]);
    EXPECT_EQ(game.audio().timesPlayed("toy touch.mp3"), 1);

    // The first slot is ticked now: the question points at the second toy.
    game.advance(1.0f);
    game.tap(questionButton());
    game.advance(0.25f);
    EXPECT_NEAR(toy(wanted[1])->getScaleX(), 1.2f, 0.03f);
    EXPECT_EQ(toy(wanted[2])->getScaleX(), 1.0f);
}

TEST_F(HiddenObjectsTest, QuestionButtonAfterTheLastFindPopsOnlyItself) {
    build();
    // The finds follow each other closely, so that all five and the checks after them fit into the
    // 2 s before the room is left.
    for (int n : wanted) {
        tapToy(n);
        game.advance(0.1f);
    }
    game.advance(0.5f);  // every toy has finished its own pop and slides at scale 1
    game.tap(questionButton());
    game.advance(0.25f);
    EXPECT_NEAR(room->question_button->getScaleX(), 1.2f, 0.03f);
    // Covers all 30 toys, with an upper bound only, since a hint would show as a scale above 1.
    for (int n = 1; n <= 30; ++n) EXPECT_LE(toy(n)->getScaleX(), 1.0f + 1e-3f) << n;
}

TEST_F(HiddenObjectsTest, TappingAFoundToyAgainWhileItPopsCountsAgainButDoesNotFinish) {
    build();
    tapToy(wanted[0]);
    game.advance(0.4f);
    tapToy(wanted[0]);  // still in place, growing back to size
    EXPECT_EQ(game.audio().timesPlayed("toy touch.mp3"), 2);
    EXPECT_EQ(countOf(game.audio().effectsPlayed(), kPraise), 2);
    EXPECT_EQ(game.audio().timesPlayed("paraticle2.mp3"), 2);
    game.advance(0.25f);
    EXPECT_NEAR(room->tick[1]->getScaleX(), 1.3f, 0.05f) << "its tick pops again";
    // Long enough for the return to the level screen, had the two taps on one toy been enough to
    // complete the room. The sounds and burst repeat, but four slots are still unticked.
    game.advance(4.0f);
    ASSERT_NE(game.runningLayer<P2_Hidden_Obj>(), nullptr);
    EXPECT_EQ(menuButtonScale(), 0.0f);
}

TEST(HiddenObjectsCompletion, FifthFindStoresTwoOnlyFromOneAtOnceAndReturnsAfterTwoSeconds) {
    // How the child leaves the finished room: it waits, presses back, or taps the panel's
    // menu button during the 2 s of celebration. The raise is kept every way.
    enum class Leave { Wait, BackKey, MenuButton };
    struct Case {
        // Value of "Completlevel" before the visit and after the fifth find. A stored 1 becomes 2;
        // 0, 2, 3 and 4 stay as they were, so replaying the room neither skips ahead nor lowers
        // progress.
        int before, after;
        Leave leave;
    };
    const std::vector<Case> cases = {{0, 0, Leave::Wait},    {1, 2, Leave::Wait},    {2, 2, Leave::Wait},
                                     {4, 4, Leave::Wait},    {1, 2, Leave::BackKey}, {1, 2, Leave::MenuButton},
                                     {3, 3, Leave::BackKey}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.before) + ", leaving by " + std::to_string(static_cast<int>(c.leave)));
        // These cases do not use the fixture, so the program-wide wrong-tap count is reset by
        // hand.
        var1 = 1;
        test::GameHarness game;
        // Stored before the scene runs, so the room finds the case's progress already in place
        // when it is built.
        game.store().setIntegerForKey("Completlevel", c.before);
        game.runScene(P2_Hidden_Obj::scene());
        auto* room = game.runningLayer<P2_Hidden_Obj>();
        ASSERT_NE(room, nullptr);
        const std::vector<int> wanted = autoplay::WantedToysOnPanel(game);
        ASSERT_EQ(wanted.size(), 5u);
        for (size_t k = 0; k < 4; ++k) {
            game.tap(*autoplay::ToyTapPoint(game, wanted[k]));
            game.advance(0.5f);
        }
        EXPECT_EQ(room->setting_panal->menu_button->getScaleX(), 0.0f) << "four finds are not enough";
        EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), c.before) << "four finds store nothing";
        game.tap(*autoplay::ToyTapPoint(game, wanted[4]));
        EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), c.after) << "stored at the fifth find";
        game.advance(1.0f);
        EXPECT_GT(room->setting_panal->menu_button->getScaleX(), 0.5f) << "the panel unfolds at once";
        switch (c.leave) {
            case Leave::Wait:
                // With the 1.0 s above this makes 1.85 s, when the room must still be running; the
                // next 0.2 s passes the 2 s mark.
                game.advance(0.85f);
                EXPECT_NE(game.runningLayer<P2_Hidden_Obj>(), nullptr);
                game.advance(0.2f);
                break;
            case Leave::BackKey:
                game.backKey();
                game.frame();
                break;
            case Leave::MenuButton:
                game.tap(test::GameHarness::centreOf(room->setting_panal->menu_button));
                game.advance(0.1f);
                break;
        }
        EXPECT_NE(game.runningLayer<Level_screen>(), nullptr);
        EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), c.after);
        // Runs past the moment when the room's own 2 s return would have come, for the cases that
        // left early by the back key or the menu button.
        game.advance(2.5f);  // nothing of the room is left to act later
        EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), c.after);
    }
}

TEST(HiddenObjectsScript, PlaysEveryDrawToTheEndByTouchesAlone) {
    for (uint64_t seed : {3u, 11u, 29u, 57u}) {
        var1 = 1;
        test::GameHarness game(seed);
        game.store().setIntegerForKey("Completlevel", 1);
        game.runScene(P2_Hidden_Obj::scene());
        // Taken before the script plays, to compare the draw with the toys the script says it
        // worked from.
        const std::vector<int> drawn = {a1, a2, a3, a4, a5};
        // The script reports problems as text in `failure`, so an empty string means it reached
        // the end. The checks after it confirm the result independently through the store and
        // var1.
        const autoplay::HiddenObjectsRun run = autoplay::PlayHiddenObjects(game);
        EXPECT_EQ(run.failure, "") << "seed " << seed;
        EXPECT_EQ(run.wanted, drawn) << "seed " << seed;
        EXPECT_TRUE(run.returnedToLevelScreen) << "seed " << seed;
        EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 2) << "seed " << seed;
        EXPECT_EQ(var1, 1) << "the script never taps a wrong toy";
    }
}

TEST_F(HiddenObjectsTest, BackKeySilencesTheRoomAndReturnsToTheLevelScreen) {
    build();
    game.backKey();
    // The optional must hold a value before it is dereferenced below. Comparing the two call
    // positions then shows that the last stop came after the opening voice had started, so the
    // voice does not carry on into the level screen.
    ASSERT_TRUE(game.audio().lastIndexOf(eng::AudioOp::StopAllEffects).has_value());
    EXPECT_GT(*game.audio().lastIndexOf(eng::AudioOp::StopAllEffects),
              *game.audio().lastIndexOf(eng::AudioOp::PlayEffect, "let's find out the hidden objects.mp3"));
    // The level screen is looked for after a further frame, as in the other back key tests, and
    // not straight after the key.
    game.frame();
    EXPECT_NE(game.runningLayer<Level_screen>(), nullptr);
}

}  // namespace
