// The seams between scenes, played from recorded sessions: a scene that has asked to be
// replaced takes no more input, and what one scene starts (the crying start of its babies,
// a crying loop) does not reach the next one. Also other sessions recorded in the runner
// that once went wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "BathScript.h"
#include "Character.h"
#include "GlobalState.h"
#include "InputScript.h"
#include "Level_screen.h"
#include "Main_Screen.h"
#include "P4_Bath_View.h"
#include "Phase6_sleep_view.h"
#include "audio/RecordingAudio.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "support/GameHarness.h"

namespace {

using test::GameHarness;

std::vector<runner::InputEvent> readReplay(const std::string& name) {
    std::ifstream in(std::string(BABY_SOURCE_DIR) + "/tests/e2e/fixtures/" + name);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<runner::InputEvent> events;
    std::string error;
    EXPECT_TRUE(runner::parseInputScript(text.str(), events, error)) << name << ": " << error;
    EXPECT_FALSE(events.empty()) << name;
    return events;
}

/// Plays a recorded session from the launch as the desktop runner does (`--seed 1`): the
/// events of a frame go in before that frame runs. `eachFrame` looks at every frame after
/// it has run.
void playReplay(GameHarness& game, const std::string& name, const std::function<void(uint64_t)>& eachFrame,
                uint64_t extraFrames = 60) {
    const std::vector<runner::InputEvent> events = readReplay(name);
    game.launchGame();  // frame 0
    size_t next = 0;
    const uint64_t last = events.empty() ? 0 : events.back().frame + extraFrames;
    for (uint64_t frame = 1; frame <= last; ++frame) {
        for (; next < events.size() && events[next].frame <= frame; ++next) {
            const runner::InputEvent& e = events[next];
            const eng::Vec2 p{e.x, e.y};
            switch (e.kind) {
                case runner::InputEvent::Kind::Down: game.touchDown(p, e.finger); break;
                case runner::InputEvent::Kind::Move: game.touchMove(p, e.finger); break;
                case runner::InputEvent::Kind::Up: game.touchUp(p, e.finger); break;
                // The harness's backKey() runs a frame of its own; the runner's does not.
                case runner::InputEvent::Kind::Back: eng::Director::getInstance()->dispatchBackKey(); break;
            }
        }
        game.frame();
        eachFrame(frame);
    }
}

void collectBabies(eng::Node* node, std::vector<Character*>& out) {
    if (auto* baby = dynamic_cast<Character*>(node)) out.push_back(baby);
    for (eng::Node* child : node->getChildren()) collectBabies(child, out);
}

/// Whether a baby drawn in the running scene plays a crying animation.
bool babyCries() {
    std::vector<Character*> babies;
    collectBabies(eng::Director::getInstance()->getRunningScene(), babies);
    for (Character* baby : babies) {
        if (!baby->isVisibleInTree() || !baby->baby_skeleton) continue;
        if (baby->baby_skeleton->getCurrentAnimationName().rfind("Cry", 0) == 0) return true;
    }
    return false;
}

bool looping(const GameHarness& game, const std::string& file) {
    const std::vector<std::string> loops = game.audio().loopingEffects();
    return std::find(loops.begin(), loops.end(), file) != loops.end();
}

template <class T>
bool running(const GameHarness& game) {
    return game.runningLayer<T>() != nullptr;
}

TEST(SceneSeams, TheBackKeyRightAfterTheSleepTileLeavesNoCryingBabyBehind) {
    // The back key lands in the frame after the sleep tile asked for the sleep: it is not
    // the level screen's any more, and no baby outside the sleep ever cries.
    GameHarness game(1);
    int cryingFramesOutsideTheSleep = 0;
    bool sleepRan = false;
    playReplay(game, "back-after-sleep-tile.replay", [&](uint64_t) {
        if (running<Phase6_sleep_view>(game)) {
            sleepRan = true;
        } else if (babyCries()) {
            ++cryingFramesOutsideTheSleep;
        }
    });
    EXPECT_TRUE(sleepRan) << "the sleep asked for runs";
    EXPECT_EQ(cryingFramesOutsideTheSleep, 0);
}

TEST(SceneSeams, AMoveInTheFrameOfTheBackKeyDoesNotStartTheCryingAgain) {
    // The soother is in the mouth; a finger on it and the back key in one frame, the move
    // after the key: the sleep is on its way out and the move is not the sleep's.
    GameHarness game(1);
    bool levelReached = false;
    int framesWithTheCryOnTheLevelScreen = 0;
    playReplay(game, "move-after-back-in-sleep.replay", [&](uint64_t) {
        if (!running<Level_screen>(game)) return;
        levelReached = true;
        if (looping(game, "kid cry.mp3")) ++framesWithTheCryOnTheLevelScreen;
    });
    EXPECT_TRUE(levelReached);
    EXPECT_EQ(framesWithTheCryOnTheLevelScreen, 0);
}

TEST(SceneSeams, LeavingStopsTheLoopsAScenesStarted) {
    // However a scene goes (here the next scene is asked for by the test, with no back key
    // to stop the effects first), the loops it started end with it.
    struct Case {
        const char* name;
        std::function<eng::Scene*()> make;
        std::function<void(GameHarness&)> startLoop;
        const char* loop;
    };
    const Case cases[] = {
        {"the sleep's crying", [] { return Phase6_sleep_view::scene(); }, [](GameHarness& g) { g.advance(6.0f); },
         "kid cry.mp3"},
        {"the bath's shower", [] { return P4_Bath_View::scene(); },
         [](GameHarness& g) {
             g.advance(3.0f);
             autoplay::TurnTheTap(g);  // the shower runs half a second after the tap turns
             g.advance(0.5f);
         },
         "2 shower.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game(1);
        game.launchGame();
        game.runScene(c.make());
        c.startLoop(game);
        ASSERT_TRUE(looping(game, c.loop)) << "the loop did not start";
        game.runScene(Level_screen::scene());
        EXPECT_FALSE(looping(game, c.loop));
    }
}

TEST(SceneSeams, ASleepDroppedBeforeItRanGivesTheCryingStartBack) {
    GameHarness game(1);
    game.launchGame();
    game.runScene(Level_screen::scene());
    // Two scenes asked for in one frame: the sleep is built and then dropped unseen.
    eng::Director::getInstance()->replaceScene(Phase6_sleep_view::scene());
    eng::Director::getInstance()->replaceScene(Level_screen::scene());
    game.advance(0.5f);
    EXPECT_EQ(check_last_phase, 0);
    game.runScene(P4_Bath_View::scene());
    game.advance(1.0f);
    EXPECT_FALSE(babyCries()) << "the bath's baby starts idle";
}

TEST(RecordedSession, ASheetTappedWhileTheCradleRocksRocksBackToItsPlace) {
    GameHarness game(1);
    bool sawTheSleep = false;
    playReplay(game, "sheet-tap-while-rocking.replay", [&](uint64_t) {
        if (running<Phase6_sleep_view>(game)) sawTheSleep = true;
    }, 300);
    auto* sleep = game.runningLayer<Phase6_sleep_view>();
    ASSERT_TRUE(sawTheSleep && sleep);
    EXPECT_EQ(sleep->task[Phase6_sleep_view::kCradleRocked], 1);
    EXPECT_EQ(sleep->task[Phase6_sleep_view::kSheetPulled], 1);
    EXPECT_EQ(sleep->bed_sheet->getPosition(), eng::Vec2(380, 400));
    EXPECT_EQ(sleep->bed->getPosition(), eng::Vec2(384, 512));
}

}  // namespace
