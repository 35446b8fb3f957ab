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

[[maybe_unused]] bool near(Vec2 a, Vec2 b, float tolerance = 1.0f) { return a.distance(b) <= tolerance; }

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
    }
    test::SceneShots shots;
    std::vector<std::string> pictures;
};

TEST(CarePictures, EachTreatmentStep) {
    PictureHarness game(3);
    ASSERT_TRUE(game.shots.ready());
    game.runScene(P5_CleanUp_view::scene());
    const autoplay::CareRun run = autoplay::TreatBaby(game);
    ASSERT_EQ(run.failure, "");
    EXPECT_EQ(run.stepsDone, 4);
    for (const std::string& path : game.pictures) EXPECT_FALSE(path.empty());
}

}  // namespace
