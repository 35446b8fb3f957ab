// The sleep, played through touches and time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Character.h"
#include "GlobalState.h"
#include "HintAnimation.h"
#include "Level_screen.h"
#include "Main_Screen.h"
#include "Phase6_sleep_view.h"
#include "SettingPanal.h"
#include "SleepScript.h"
#include "audio/RecordingAudio.h"
#include "game/support/SceneShots.h"
#include "scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "storage/UserDefault.h"
#include "support/GameHarness.h"
#include "ui/MenuItem.h"
#include "ui/ScrollView.h"

using eng::Vec2;
using test::GameHarness;

namespace {

using Task = Phase6_sleep_view::Task;

// A release point for soothers that must miss the mouth, which lies near (418, 377) when the
// touches below reach for it.
constexpr Vec2 kAwayFromMouth{150, 650};
constexpr Vec2 kOnBed{250, 470};
constexpr Vec2 kSheetTap{400, 500};
// Where a toy's sprite waits while it is not in play, far outside the 768 by 1024 design space.
// The toy test compares it exactly, so it has to equal the position the scene itself uses.
constexpr Vec2 kParked{10000, 151565};

// Matches the whole file name, odd spaces included. A one-shot play of the same file does not
// count, so this tells a running crying loop from a cry that was merely played once.
bool looping(const GameHarness& game, const std::string& file) {
    const std::vector<std::string> loops = game.audio().loopingEffects();
    return std::find(loops.begin(), loops.end(), file) != loops.end();
}

struct SleepTest : ::testing::Test {
    GameHarness game;
    Phase6_sleep_view* sleep = nullptr;

    // The fatal assertion returns from this helper only, not from the test that called it, so a
    // test whose scene failed to build still runs on with a null `sleep`.
    void build() {
        game.runScene(Phase6_sleep_view::scene());
        sleep = game.runningLayer<Phase6_sleep_view>();
        ASSERT_NE(sleep, nullptr);
    }
    /// Past the opening voices: the baby cries and the room takes touches.
    void wake() {
        build();
        // The opening test finds no crying loop after 5 s and a running one about 0.6 s later, so
        // 6 s leaves a small margin. Shorten it and the first touches of most tests would be
        // ignored.
        game.advance(6.0f);
    }
    // The point depends on how far the strip is scrolled, so ask again after each scroll. An item
    // outside the window records a failure and yields (0, 0), and the test goes on from there;
    // tests that may need to scroll query `SleepItemPoint` first.
    Vec2 item(int tag) const {
        const auto point = autoplay::SleepItemPoint(game, tag);
        EXPECT_TRUE(point.has_value()) << "item " << tag << " is not in the strip's window";
        return point.value_or(Vec2{});
    }
    /// Slides the strip sideways by `dx`, the finger above the items (it also rocks the
    /// cradle when nothing is offered).
    void scrollStrip(float dx) {
        // A negative `dx` pulls the strip left and brings in items from its right end; a positive
        // one goes back. The wait afterwards keeps the next `item()` from reading a strip that
        // still moves.
        game.drag({400, 340}, {400 + dx, 340}, 0.6f);
        game.advance(1.5f);
    }
    void giveSoother(int tag = 2) {
        autoplay::SleepGiveSoother(game, item(tag));
        game.advance(0.3f);
    }
    // Unlike `giveSoother`, this is a plain drag to a chosen point, so the scene alone decides
    // whether the drop counts as reaching the mouth.
    void dropSootherAt(int tag, Vec2 to) {
        game.drag(item(tag), to, 0.5f);
        game.advance(0.3f);
    }
    void throwToy(int tag = 1, Vec2 to = kOnBed) {
        autoplay::SleepThrowToy(game, item(tag), to);
        game.advance(0.3f);
    }
    /// Up to `to` and then lifted where a last move down a little ended: the release does
    /// not count.
    void dropToyDownwards(int tag = 1, Vec2 to = kOnBed) {
        // Read once before the touch, because every step below is measured from this fixed start.
        const Vec2 from = item(tag);
        game.touchDown(from);
        game.frame();
        for (int i = 1; i <= 20; ++i) {
            // Twenty equal steps, one per frame, with the division done in floats: i = 10 is
            // halfway and i = 20 lands exactly on `to`.
            game.touchMove(from + (to - from) * (i / 20.0f));
            game.frame();
        }
        // y grows upwards, so this last move goes down: with the default target the finger passes
        // (250, 470), then (250, 460), and lifts there. That final direction is what makes the
        // scene refuse the toy.
        game.touchMove({to.x, to.y - 10});
        game.frame();
        game.touchUp({to.x, to.y - 10});
        game.frame();
    }
    void tapSheet() {
        game.tap(kSheetTap);
        // Longer than the second during which the scene ignores touches after a sheet tap, so the
        // next gesture is not swallowed.
        game.advance(1.2f);
    }
    void rock() {
        // A swipe of 230 to the right, level all the way, so that it reads as sideways movement
        // and not as a pull on something.
        game.drag({130, 640}, {360, 640}, 0.4f);
        game.advance(1.2f);
    }
    void tapHangingToy(int k) {
        game.tap(k == 1 ? Vec2{108, 850} : Vec2{650, 850});
        game.advance(0.3f);
    }
    // A short pull of 20 downwards on the switch. It toggles: the first call darkens the room and
    // a second one lights it again, so a test has to keep count of its calls.
    void flipLight() {
        game.drag({238, 776}, {238, 756}, 0.1f);
        game.advance(1.2f);
    }
    // Maps each task to the gesture that performs it, so that the completion test can play the
    // tasks in different orders. A task value without a case here does nothing but wait.
    void doTask(Task t) {
        switch (t) {
            case Task::kToyGiven: throwToy(); break;
            case Task::kSootherGiven: giveSoother(); break;
            case Task::kHangingToy1: tapHangingToy(1); break;
            case Task::kHangingToy2: tapHangingToy(2); break;
            case Task::kSheetPulled: tapSheet(); break;
            case Task::kCradleRocked: rock(); break;
            case Task::kLightOff: flipLight(); break;
            default: break;
        }
        // The rocking and the hanging toys' swings end before the next task.
        game.advance(0.5f);
    }
    /// The panel's menu button drawn at full height: the completion signal.
    bool panelUnfolded() const {
        // (c, d) is where the transform sends the unit y axis, so its length is the button's
        // height scale on screen with every parent's scale included, whatever the rotation. A
        // folded panel squashes it below one half.
        const eng::AffineTransform t = sleep->setting_panal->menu_button->nodeToWorldTransform();
        return Vec2(t.c, t.d).length() > 0.5f;
    }
    // Both sprites are checked, since the two babies lie in the same place and a swap that showed
    // both or neither would otherwise pass for one of the states.
    bool crying() const { return sleep->crying_baby->isVisible() && !sleep->calm_baby->isVisible(); }
};

// --- opening -------------------------------------------------------------------------------

TEST_F(SleepTest, OpensWithTwoCryingBabiesAndThreeVoicesThenTheCryingLoop) {
    // Uses `build` and not `wake`, because the checks are about the seconds that `wake` skips.
    build();
    EXPECT_EQ(check_phase6_touch, 1);
    EXPECT_EQ(game.countLogged("check_last_phase======6"), 2u);
    EXPECT_TRUE(crying());
    EXPECT_TRUE(sleep->crying_baby->isScheduled(Character::kCryTimer));
    EXPECT_FALSE(sleep->calm_baby->isScheduled(Character::kCryTimer));
    EXPECT_EQ(sleep->crying_baby->baby_skeleton->getCurrentAnimationName(), "Cry2");
    // Both babies' mouths (skeleton point (10, 453)) meet the soother.
    for (const Character* baby : {sleep->calm_baby, sleep->crying_baby}) {
        // Going through world space takes the skeleton's own scale and position into account, so
        // one local point can be compared with the soother for both babies. The slack of 12 allows
        // for small differences in placing.
        const Vec2 mouth = baby->baby_skeleton->convertToWorldSpace({10, 453});
        EXPECT_LT(mouth.distance(sleep->mouth_soother->getPosition()), 12) << mouth.x << ", " << mouth.y;
    }

    // Before the crying starts the room takes no touches: the sheet stays down.
    game.advance(5.0f);
    game.tap(kSheetTap);
    EXPECT_EQ(sleep->bed_sheet->imageName(), "P6_ani-01.png");
    EXPECT_FALSE(looping(game, "kid cry.mp3"));
    game.advance(0.6f);
    // Equality of the whole list fixes the order as well as the content: an extra, missing or
    // repeated effect fails here.
    EXPECT_EQ(game.audio().effectsPlayed(),
              (std::vector<std::string>{"the baby seems slepy .mp3", "aww little baby is crying .mp3",
                                        "a soother for the baby .mp3", "kid cry.mp3"}));
    for (const char* voice : {"the baby seems slepy .mp3", "aww little baby is crying .mp3", "a soother for the baby .mp3"})
        EXPECT_TRUE(game.audio().stoppedAllEffectsBeforeEachPlay(voice)) << voice;
    EXPECT_TRUE(looping(game, "kid cry.mp3"));
    // The same tap that did nothing a moment ago now lifts the sheet, which shows that the earlier
    // one was refused and did not simply miss.
    tapSheet();
    EXPECT_EQ(sleep->bed_sheet->imageName(), "P6_ani-03.png");
    EXPECT_TRUE(looping(game, "kid cry.mp3")) << "the prompt to rock goes over the crying";
}

// --- the strip -------------------------------------------------------------------------------

TEST_F(SleepTest, TheWideBandFiresTheEdgeItemsOnlyWhileTheSleepHoldsIt) {
    wake();
    const Vec2 teddy = item(1);
    // Fatal, because a teddy inside the usual band would fire in both cases and the comparison
    // would prove nothing.
    ASSERT_LT(teddy.x, 111) << "the teddy lies left of the usual band";
    struct Case {
        int band;
        bool fires;
    };
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE("check_phase6_touch " + std::to_string(c.band));
        // Written straight into the global that the scene set to 1 when it was built, so only the
        // band changes between the cases and the strip stays where it was.
        check_phase6_touch = c.band;
        // Without this, the lines logged in the first case would still be found in the second, and
        // the teddy would seem to fire there too.
        game.clearLog();
        game.tap(teddy);
        EXPECT_EQ(game.logged("Tag=1"), c.fires);
        game.tap(item(5));  // well inside either band
        EXPECT_TRUE(game.logged("Tag=5"));
        game.advance(0.2f);
    }
}

// --- soothers --------------------------------------------------------------------------------

TEST_F(SleepTest, ASootherInTheMouthCalmsTheBabyOnceWithOneBurst) {
    wake();
    giveSoother(2);
    EXPECT_FALSE(crying());
    EXPECT_EQ(sleep->mouth_soother->imageName(), "P6_obj-2.png");
    EXPECT_EQ(sleep->mouth_soother->getOpacity(), 255);
    EXPECT_TRUE(autoplay::SleepSootherInMouth(game));
    EXPECT_FALSE(looping(game, "kid cry.mp3")) << "the crying stops";
    EXPECT_EQ(sleep->calm_baby->baby_skeleton->getCurrentAnimationName(), "Ideal_EB");
    EXPECT_EQ(sleep->task[Task::kSootherGiven], 1);
    // Gives the burst time to sound before it is counted; the same wait after the second soother
    // would let an unwanted second burst show up.
    game.advance(0.5f);
    EXPECT_EQ(game.audio().timesPlayed("paraticle2.mp3"), 1);
    EXPECT_FALSE(game.logged("give him some toys .mp3"));

    // A second soother changes the one in the mouth and bursts no more.
    giveSoother(3);
    game.advance(0.5f);
    EXPECT_EQ(sleep->mouth_soother->imageName(), "P6_obj-3.png");
    EXPECT_EQ(game.audio().timesPlayed("paraticle2.mp3"), 1);
}

// A miss has to undo the whole offer: the carried sprite hides, the one in the mouth stays
// transparent, the bed is fully opaque and the task is not marked. The spoken prompt comes with
// the first miss only.
TEST_F(SleepTest, ASootherDroppedAwayFromTheMouthGoesAwayAndAsksForToysOnce) {
    wake();
    dropSootherAt(2, kAwayFromMouth);
    EXPECT_TRUE(crying());
    EXPECT_EQ(sleep->task[Task::kSootherGiven], 0);
    EXPECT_EQ(sleep->mouth_soother->getOpacity(), 0);
    EXPECT_FALSE(autoplay::SleepSootherInMouth(game));
    EXPECT_FALSE(sleep->soother_sprite->isVisible());
    EXPECT_EQ(sleep->bed->getOpacity(), 255);
    EXPECT_EQ(game.audio().timesPlayed("give him some toys .mp3"), 1);
    EXPECT_TRUE(looping(game, "kid cry.mp3")) << "the baby still cries";
    dropSootherAt(3, kAwayFromMouth);
    EXPECT_EQ(game.audio().timesPlayed("give him some toys .mp3"), 1);
    // The room still takes the next one.
    giveSoother(3);
    EXPECT_FALSE(crying());
}

TEST_F(SleepTest, EachSootherSitsInTheMouthAtItsOwnSize) {
    struct Case {
        int tag;
        float scaleX, scaleY;
    };
    wake();
    // Soother 7 is the one with unequal scales, so it would catch x and y being swapped. Each
    // soother replaces the one before it, with no need to take that out first.
    for (const Case c : {Case{2, 1.3f, 1.3f}, Case{3, 1.5f, 1.5f}, Case{9, 1.3f, 1.3f}, Case{7, 1.5f, 1.3f}}) {
        SCOPED_TRACE("soother " + std::to_string(c.tag));
        // Scrolls only when the item is out of the window. An unconditional scroll could push a
        // soother that was already in reach out of it.
        if (!autoplay::SleepItemPoint(game, c.tag)) scrollStrip(-450);
        giveSoother(c.tag);
        EXPECT_EQ(sleep->mouth_soother->imageName(), "P6_obj-" + std::to_string(c.tag) + ".png");
        EXPECT_FLOAT_EQ(sleep->mouth_soother->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(sleep->mouth_soother->getScaleY(), c.scaleY);
    }
}

// Speed decides, not distance: the slow drag covers 77 over half a second and changes nothing,
// while the quick pull covers only 47 but does so within one frame.
TEST_F(SleepTest, AQuickPullTakesTheSootherOutAndTheBabyCriesAgain) {
    wake();
    giveSoother(2);
    ASSERT_FALSE(crying());
    // A slow drag over the soother leaves it where it is.
    game.drag({418, 377}, {418, 300}, 0.5f);
    EXPECT_FALSE(crying());
    EXPECT_EQ(sleep->mouth_soother->getOpacity(), 255);

    game.touchDown({418, 377});
    game.frame();
    game.touchMove({418, 330});
    game.frame();
    // Checked with the finger still down: the crying returns during the move and does not wait for
    // the release.
    EXPECT_TRUE(crying());
    EXPECT_TRUE(looping(game, "kid cry.mp3"));
    game.touchUp({418, 330});
    game.frame();
    EXPECT_EQ(sleep->mouth_soother->getOpacity(), 0);
    EXPECT_FALSE(autoplay::SleepSootherInMouth(game));
    // Soothing again works.
    giveSoother(2);
    EXPECT_FALSE(crying());
}

// --- toys ------------------------------------------------------------------------------------

TEST_F(SleepTest, AToyThrownUpStaysOnTheBedAndItsStripItemIsUsedUp) {
    wake();
    throwToy(1);
    EXPECT_EQ(sleep->task[Task::kToyGiven], 1) << "lifted where the last move up ended";
    EXPECT_LT(sleep->toy_sprite[1]->getPosition().distance(kOnBed), 10);
    // A used toy's item is disabled, so the same toy cannot be taken from the strip a second time
    // while it lies on the bed.
    EXPECT_FALSE(sleep->strip_item[1]->isEnabled());
    // A toy on the bed can be moved about.
    game.drag({250, 470}, {300, 520}, 0.3f);
    EXPECT_LT(sleep->toy_sprite[1]->getPosition().distance({300, 520}), 2);
    EXPECT_EQ(sleep->bed_sheet->imageName(), "P6_ani-01.png") << "moving a toy does not pull the sheet";
}

TEST_F(SleepTest, AToyLetGoOnTheWayDownGoesBackToTheStripToBeGivenAgain) {
    wake();
    // Five times dragged up and lifted on the way down: none counts, every toy comes back.
    for (int tag : Phase6_sleep_view::kToyItems) {
        SCOPED_TRACE("toy " + std::to_string(tag));
        if (!autoplay::SleepItemPoint(game, tag)) scrollStrip(-450);
        dropToyDownwards(tag);
        game.advance(0.3f);
        EXPECT_EQ(sleep->task[Task::kToyGiven], 0);
        EXPECT_EQ(sleep->toy_sprite[tag]->getPosition(), kParked);
        EXPECT_TRUE(sleep->strip_item[tag]->isEnabled());
    }
    EXPECT_EQ(sleep->bed->getOpacity(), 255);
    // Scrolls back towards the start, since `throwToy(1)` needs the first toy in the window again.
    // Its success shows that a refused toy is not spoiled.
    scrollStrip(450);
    throwToy(1);
    EXPECT_EQ(sleep->task[Task::kToyGiven], 1);
}

TEST_F(SleepTest, AToyCountsByTheWayTheFingerLastMovedEvenAfterItStopped) {
    // A mouse reports the button where the pointer already is, often after a motion event
    // that repeats the last point: the finger's last real movement decides.
    struct Case {
        const char* name;
        float lastStep;  // the last real movement, up (+) or down (-)
        bool counts;
    };
    for (const Case c : {Case{"up, then still", 12, true}, Case{"down, then still", -12, false}}) {
        SCOPED_TRACE(c.name);
        // Builds a new scene for each case, so the task flag starts at 0 and item 4 is still in
        // the strip.
        wake();
        const Vec2 from = item(4);
        // The finger reaches the bed from 12 below or 12 above: for "up" it stands at y = 458 and
        // steps to 470, for "down" it stands at 482 and steps to 470.
        const Vec2 before{kOnBed.x, kOnBed.y - c.lastStep};
        game.touchDown(from);
        game.frame();
        for (int i = 1; i <= 20; ++i) {
            game.touchMove(from + (before - from) * (i / 20.0f));
            game.frame();
        }
        game.touchMove(kOnBed);
        game.frame();
        // These moves have zero length. If they replaced the remembered direction, both cases
        // would end alike, so they have to leave it as it was.
        for (int i = 0; i < 3; ++i) {
            game.touchMove(kOnBed);
            game.frame();
        }
        game.touchUp(kOnBed);
        game.frame();
        EXPECT_EQ(sleep->task[Task::kToyGiven], c.counts ? 1 : 0);
    }
}

// --- sheet, rocking, hanging toys ----------------------------------------------------------

TEST_F(SleepTest, TheSheetGoesUpAndDownAndAsksForRocking) {
    wake();
    // Taps directly, because the wait inside `tapSheet` would outlast the blocked second that the
    // next tap must fall into.
    game.tap(kSheetTap);
    game.advance(0.1f);
    EXPECT_TRUE(looping(game, "kid cry.mp3"));
    EXPECT_GE(game.audio().timesPlayed("bed-sheet pull.mp3"), 1);
    EXPECT_EQ(game.audio().timesPlayed("now rock the cradle .mp3"), 1);
    EXPECT_EQ(sleep->task[Task::kSheetPulled], 1);
    // No touches for a second: a second tap now changes nothing.
    game.tap(kSheetTap);
    game.advance(1.2f);
    EXPECT_EQ(sleep->bed_sheet->imageName(), "P6_ani-03.png");
    EXPECT_TRUE(autoplay::Driver::isOnScreen(sleep->hint->hand_sprite)) << "the hand swings over the cradle";
    // The hand is seen about 1.3 s after the first tap; another 4 s makes 5.3 s, just beyond its
    // five seconds.
    game.advance(4.0f);
    EXPECT_EQ(sleep->hint->hand_sprite->getOpacity(), 0) << "and goes away after 5 s";

    tapSheet();
    EXPECT_EQ(sleep->bed_sheet->imageName(), "P6_ani-01.png");
    EXPECT_EQ(game.audio().timesPlayed("bed-sheet put.mp3"), 1);
    // Still 1: lowering the sheet neither clears the task nor counts it again.
    EXPECT_EQ(sleep->task[Task::kSheetPulled], 1);
}

TEST_F(SleepTest, ASidewaysSwipeRocksTheCradleButNotWhileAnItemIsOffered) {
    wake();
    // A soother in hand: the swipe only carries it.
    game.drag(item(2), {item(2).x + 250, 255}, 0.4f);
    game.advance(2.0f);
    EXPECT_EQ(sleep->task[Task::kCradleRocked], 0);
    EXPECT_EQ(game.audio().timesPlayed("cradle swing sound.mp3"), 0);

    rock();
    EXPECT_EQ(sleep->task[Task::kCradleRocked], 1);
    game.advance(0.4f);
    EXPECT_EQ(game.audio().timesPlayed("cradle swing sound.mp3"), 1);
    game.advance(0.25f);
    // About 1.85 s after the swipe ended, bed and sheet are both caught to the right of their
    // resting x of 384 and 380, so the two swing together.
    EXPECT_GT(sleep->bed->getPositionX(), 384.5f);
    EXPECT_GT(sleep->bed_sheet->getPositionX(), 380.5f);
    game.advance(3.0f);
    // Exact equality: the swing must return to the resting place without leaving a small offset
    // that repeated rocking could add up.
    EXPECT_EQ(sleep->bed->getPosition(), Vec2(384, 512));
    EXPECT_EQ(sleep->bed_sheet->getPosition(), Vec2(380, 400));
}

TEST_F(SleepTest, AHangingToySwingsOnceAndIgnoresTapsUntilItHasSwung) {
    wake();
    tapHangingToy(1);
    EXPECT_EQ(sleep->task[Task::kHangingToy1], 1);
    EXPECT_EQ(sleep->task[Task::kHangingToy2], 0);
    EXPECT_EQ(game.audio().timesPlayed("tap button.mp3"), 1);
    EXPECT_EQ(game.audio().timesPlayed("wind chimes tap.mp3"), 1);
    tapHangingToy(1);
    EXPECT_EQ(game.audio().timesPlayed("tap button.mp3"), 1) << "still swinging";
    // Tapping the other one chimes for every toy still busy: the first chimes again.
    tapHangingToy(2);
    // One chime from the first tap, none from the ignored one, then two from this tap because both
    // toys are busy: 3 in all.
    EXPECT_EQ(game.audio().timesPlayed("wind chimes tap.mp3"), 3);
    EXPECT_EQ(sleep->task[Task::kHangingToy2], 1);
    game.advance(3.0f);
    tapHangingToy(1);
    // The button sound counts accepted taps only: the first toy, the second toy, and the first
    // again once it has come to rest.
    EXPECT_EQ(game.audio().timesPlayed("tap button.mp3"), 3);
}

// --- the light -------------------------------------------------------------------------------

TEST_F(SleepTest, TheLightOffBeforeTheOtherTasksCountsButCompletesNothing) {
    wake();
    flipLight();
    EXPECT_EQ(game.audio().timesPlayed("light off.mp3"), 1);
    EXPECT_EQ(sleep->light_off->getOpacity(), 255);
    EXPECT_TRUE(autoplay::SleepLightOff(game));
    EXPECT_EQ(sleep->task[Task::kLightOff], 1);
    EXPECT_EQ(sleep->calm_baby->baby_skeleton->getCurrentAnimationName(), "Sleep");
    game.advance(1.5f);
    EXPECT_FALSE(panelUnfolded());

    // A soother in the dark: the calm baby sleeps at once.
    giveSoother(2);
    EXPECT_FALSE(crying());
    EXPECT_EQ(sleep->calm_baby->baby_skeleton->getCurrentAnimationName(), "Sleep");
}

TEST_F(SleepTest, TheLightOnBeforeASootherWasGivenStartsTheCryingAgain) {
    wake();
    flipLight();
    // Drops the crying recorded during the opening, so the checks below can only be met by what
    // switching the light on plays.
    game.audio().clearCalls();
    flipLight();
    EXPECT_EQ(sleep->light_off->getOpacity(), 0);
    EXPECT_TRUE(game.audio().stoppedAllEffectsBeforeEachPlay("kid cry.mp3"));
    EXPECT_TRUE(looping(game, "kid cry.mp3"));
    EXPECT_EQ(sleep->calm_baby->baby_skeleton->getCurrentAnimationName(), "Happy_EB");

    // With a soother given, the light goes on quietly.
    giveSoother(2);
    flipLight();
    game.audio().clearCalls();
    flipLight();
    EXPECT_EQ(sleep->light_off->getOpacity(), 0);
    EXPECT_EQ(game.audio().timesPlayed("kid cry.mp3"), 0);
}

// --- completion --------------------------------------------------------------------------------

TEST_F(SleepTest, CompletionFiresOnceWhicheverTaskIsDoneLast) {
    const Task all[] = {Task::kToyGiven,    Task::kSootherGiven, Task::kHangingToy1, Task::kHangingToy2,
                        Task::kSheetPulled, Task::kCradleRocked, Task::kLightOff};
    // Seven rounds, each in a new scene with a different task held back. Completion must therefore
    // not depend on one particular task being the final one.
    for (const Task last : all) {
        SCOPED_TRACE("last task " + std::to_string(last));
        game.runScene(Phase6_sleep_view::scene());
        sleep = game.runningLayer<Phase6_sleep_view>();
        game.advance(6.0f);
        for (const Task t : all) {
            if (t != last) doTask(t);
        }
        // A flag of 1 means done while others are still open; completion raises all of them to 2
        // together. Six flags at 1 with a folded panel show that nothing fired early.
        for (const Task t : all) {
            if (t != last) {
                EXPECT_EQ(sleep->task[t], 1) << "task " << t;
            }
        }
        game.advance(1.5f);
        EXPECT_FALSE(panelUnfolded());
        doTask(last);
        game.advance(1.5f);
        EXPECT_TRUE(panelUnfolded());
        for (const Task t : all) EXPECT_EQ(sleep->task[t], 2) << "task " << t;
    }

    // Every task done again: the flags stay at 2, nothing fires a second time.
    for (const Task t : all) doTask(t);
    for (const Task t : all) EXPECT_EQ(sleep->task[t], 2) << "task " << t;
    EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 0) << "the sleep stores no progress";
}

TEST_F(SleepTest, AFinishedSleepLeavesStoredProgressAsItWas) {
    // Stored before the scene is built, so a write of any other value by the sleep, at its start
    // or its end, would be noticed.
    game.store().setIntegerForKey("Completlevel", 5);
    build();
    const autoplay::SleepRun run = autoplay::PutBabyToSleep(game, 0.5f);
    EXPECT_TRUE(run.failure.empty()) << run.failure;
    EXPECT_TRUE(panelUnfolded());
    EXPECT_EQ(game.store().getIntegerForKey("Completlevel"), 5);
}

// --- leaving -----------------------------------------------------------------------------------

TEST_F(SleepTest, TheBackKeyLeavesQuietlyAndTheNextBabyIdles) {
    wake();
    game.backKey();
    game.frame();
    EXPECT_NE(game.runningLayer<Level_screen>(), nullptr);
    EXPECT_TRUE(game.audio().loopingEffects().empty()) << "the crying stops";
    // This global outlives the scene. The sleep's babies logged it as 6 and cried; the next
    // screen's baby reads it too, so it has to be back at 0 before that screen is built.
    EXPECT_EQ(check_last_phase, 0);
    game.clearLog();
    game.runScene(Main_Screen::scene());
    EXPECT_TRUE(game.logged("check_last_phase======0"));
    Character* baby = game.runningLayer<Main_Screen>()->baby;
    // The timer and the animation are checked separately, as a baby could look idle now and still
    // have a cry scheduled for later.
    EXPECT_FALSE(baby->isScheduled(Character::kCryTimer));
    EXPECT_EQ(baby->baby_skeleton->getCurrentAnimationName(), "Ideal");
}

// --- how it looks ------------------------------------------------------------------------------

TEST(SleepPictures, CryingCalmWithASootherTheSheetUpTheLightOff) {
    GameHarness game;
    test::SceneShots shots;
    // Stops here when pictures cannot be made, since the comparisons below need saved files.
    ASSERT_TRUE(shots.ready());
    game.runScene(Phase6_sleep_view::scene());
    game.advance(6.0f);
    const std::string crying = shots.save("sleep_crying.png");
    // Dereferenced without a check, which relies on item 2 being in the window of a strip that has
    // not been scrolled.
    autoplay::SleepGiveSoother(game, *autoplay::SleepItemPoint(game, 2));
    game.advance(1.0f);
    const std::string calm = shots.save("sleep_calm.png");
    game.tap(kSheetTap);
    game.advance(1.5f);
    const std::string sheet = shots.save("sleep_sheet_up.png");
    game.drag({238, 776}, {238, 756}, 0.1f);
    game.advance(3.0f);
    const std::string dark = shots.save("sleep_light_off.png");

    // The soother shows in the mouth, the sheet comes up beside the baby, and the room
    // goes dark.
    EXPECT_GT(test::SceneShots::differingPixels(crying, calm, 385, 345, 455, 410), 1000);
    EXPECT_GT(test::SceneShots::differingPixels(calm, sheet, 130, 420, 270, 540), 3000);
    const auto lit = test::SceneShots::pixelAtDesign(sheet, 700, 700);
    const auto unlit = test::SceneShots::pixelAtDesign(dark, 700, 700);
    // Compares the sum of the three colour channels at one spot: if the lit room gives 600 there,
    // the dark one must stay below 500. Both pictures have the soother in and the sheet up, so the
    // light is the difference.
    EXPECT_LT(unlit.r + unlit.g + unlit.b, lit.r + lit.g + lit.b - 100);
}

}  // namespace
