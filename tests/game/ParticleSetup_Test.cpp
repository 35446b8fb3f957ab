// Reward bursts: a local one where the player succeeded, a full-screen one at the end, each
// with its sound; a second request while one waits changes what that one shows.
#include <gtest/gtest.h>

#include "ParticleSetup.h"
#include "audio/RecordingAudio.h"
#include "game/support/SceneShots.h"
#include "game/support/SharedPartsScene.h"
#include "particles/ParticleSystem.h"
#include "support/GameHarness.h"

using eng::ParticleSystem;
using eng::Vec2;

namespace {

// Filters by type, so a child that is not a particle system is not counted. The result keeps the
// order of getChildren(), and the pointers are borrowed from the node.
std::vector<ParticleSystem*> bursts(const ParticleSetup* node) {
    std::vector<ParticleSystem*> found;
    for (eng::Node* child : node->getChildren())
        if (auto* system = dynamic_cast<ParticleSystem*>(child)) found.push_back(system);
    return found;
}

struct BurstTest : ::testing::Test {
    test::GameHarness game;
    // Borrowed from the running layer and set in SetUp, so it is good only while that scene runs.
    ParticleSetup* particle = nullptr;

    void SetUp() override {
        game.runScene(test::SharedPartsScene::scene());
        particle = game.runningLayer<test::SharedPartsScene>()->particle;
    }
    // Adds both files up because a full-screen burst may play either one.
    int sounds() const {
        return game.audio().timesPlayed("paraticle2.mp3") + game.audio().timesPlayed("paraticle3.mp3");
    }
};

TEST_F(BurstTest, ALocalBurstWithNoDelayPopsAtThePointOnTheNextFrame) {
    particle->ResetParticle(false, {250, 600}, 0);
    // Even a delay of 0 waits for the next frame, so right after the call there is nothing to
    // find.
    EXPECT_TRUE(bursts(particle).empty());
    game.frame();
    const auto shown = bursts(particle);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->descriptionName(), "pop.plist");
    EXPECT_TRUE(shown[0]->hasDescription());
    EXPECT_EQ(shown[0]->getPosition(), Vec2(250, 600));
    EXPECT_EQ(shown[0]->getZOrder(), 10000);
    EXPECT_FLOAT_EQ(shown[0]->getScaleX(), 1.0f);
    EXPECT_TRUE(shown[0]->isActive());
    EXPECT_EQ(game.audio().timesPlayed("paraticle2.mp3"), 1);
    EXPECT_FALSE(particle->is_full_screen);

    // Finished bursts stay behind as children until the scene goes.
    game.advance(3.0f);
    EXPECT_FALSE(shown[0]->isActive());
    particle->ResetParticle(false, {400, 400}, 0);
    game.frame();
    EXPECT_EQ(bursts(particle).size(), 2u);
    EXPECT_EQ(game.audio().timesPlayed("paraticle2.mp3"), 2);
}

TEST_F(BurstTest, ASecondRequestWhileOneWaitsGivesOneBurstOfTheNewerKindWhenTheFirstDelayEnds) {
    particle->ResetParticle(false, {100, 100}, 1.0f);
    // The first request is due at 1.0 s. The second comes at 0.5 s with a delay of 3 s, which by
    // itself would be due at 3.5 s. Nothing shows at 0.95 s and one burst shows at 1.05 s, so the
    // first delay stands and only what is shown changes.
    game.advance(0.5f);
    particle->ResetParticle(true, {700, 700}, 3.0f);
    EXPECT_TRUE(particle->is_full_screen);
    EXPECT_EQ(particle->particle_point, Vec2(700, 700));
    game.advance(0.45f);
    EXPECT_TRUE(bursts(particle).empty());
    game.advance(0.1f);
    auto shown = bursts(particle);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->descriptionName(), "Complete_Particle.plist");
    // The celebration falls from the top edge, half the screen height across.
    EXPECT_EQ(shown[0]->getPosition(), Vec2(512, 1024));
    EXPECT_EQ(shown[0]->getZOrder(), 9990);
    EXPECT_EQ(sounds(), 1);
    // Runs to 5.05 s, well past the 3.5 s at which the second request would have fired by itself.
    game.advance(4.0f);
    EXPECT_EQ(bursts(particle).size(), 1u) << "no second burst";
    EXPECT_EQ(sounds(), 1);
}

TEST_F(BurstTest, TheCelebrationSoundIsEitherOfTwoAtRandom) {
    for (int i = 0; i < 40; ++i) {
        particle->ResetParticle(true, {}, 0);
        // One frame per request lets each burst start before the next is asked for; otherwise the
        // requests would merge into the one still waiting.
        game.frame();
    }
    EXPECT_EQ(bursts(particle).size(), 40u);
    const int two = game.audio().timesPlayed("paraticle2.mp3");
    const int three = game.audio().timesPlayed("paraticle3.mp3");
    EXPECT_EQ(two + three, 40);
    // A fair choice gives about 20 of each. Asking for at least 9 of 40 leaves room for chance but
    // fails if one sound is hardly ever picked.
    EXPECT_GT(two, 8);
    EXPECT_GT(three, 8);
}

}  // namespace

// --- how it looks ------------------------------------------------------------------------------

TEST(BurstPictures, ALocalPopAndTheCelebration) {
    test::GameHarness game;
    test::SceneShots shots;
    ASSERT_TRUE(shots.ready());
    game.runScene(test::SharedPartsScene::scene());
    ParticleSetup* particle = game.runningLayer<test::SharedPartsScene>()->particle;
    game.frame();
    const std::string before = shots.save("burst_none.png");
    particle->ResetParticle(false, {384, 450}, 0);
    game.advance(0.15f);
    const std::string local = shots.save("burst_local.png");
    // The square is 200 points wide and centred on the burst at (384, 450). The strip from y 800
    // to 900 must stay the same, which shows that the pop is local.
    EXPECT_GT(test::SceneShots::differingPixels(before, local, 284, 350, 484, 550), 1000);
    EXPECT_EQ(test::SceneShots::differingPixels(before, local, 0, 800, 767, 900), 0);

    // Lets the pop die out first, because the celebration is compared with the same empty picture.
    game.advance(3.0f);
    particle->ResetParticle(true, {}, 0);
    game.advance(0.8f);
    const std::string full = shots.save("burst_full_screen.png");
    EXPECT_GT(test::SceneShots::differingPixels(before, full, 0, 500, 767, 1023), 5000);
}
