// The skeleton node: its tracks (set, queue, clear, time scale, the fade between
// animations), its drawing through the draw list, hit tests, and the empty node left by a
// missing file.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/FileUtils.h"
#include "render/DrawList.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "skeleton/Skeleton.h"
#include "support/GameHarness.h"

namespace {

using eng::SkeletonAnimation;
using eng::Vec2;

// Drives a skeleton node through its public calls and reads the outcome from the arm bone's
// position, the track state, the log and the draw list. The expected numbers rest on three fixture
// animations: "idle" loops in one second with the arm's x at 110 halfway, "tap" raises its y from
// 0 to 20 in half a second, and "long" holds x at 140. SetUp() switches the fade off so that a new
// animation shows at once, and step() passes time by calling update() directly; the running-scene
// test leaves that to the director.
constexpr float kEps = 0.01f;

struct SkeletonTrackTest : ::testing::Test {
    test::GameHarness game;
    SkeletonAnimation* node = nullptr;

    void SetUp() override {
        eng::FileUtils::instance().addSearchPath(std::string(BABY_SOURCE_DIR) + "/tests/engine/fixtures/skeleton");
        std::vector<uint8_t> pixels(64 * 32 * 4, 255);
        // Registered before the node is created, because create() loads the atlas and its texture
        // straight away.
        eng::Director::getInstance()->getTextureCache().addPixels("pose.png", pixels.data(), 64, 32);
        node = SkeletonAnimation::create("tracks.json", "pose.atlas", 1.0f);
        // create() returns a node even when its files are missing, so a non-null pointer alone
        // does not prove that the skeleton loaded.
        ASSERT_TRUE(node && node->isLoaded());
        node->setMix(0);  // exact poses; the fade has its own test
    }
    // Dereferences the optional position unchecked, so it may be used only on a loaded node that
    // has this bone.
    float armX() const { return node->getBonePosition("arm")->x; }
    float armY() const { return node->getBonePosition("arm")->y; }
    // Splits the time into equal updates. With the default of one frame the whole span arrives in
    // a single update, which is how the tests cross the end of an animation in the middle of a
    // step.
    void step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) node->update(seconds / frames);
    }
};

TEST_F(SkeletonTrackTest, SetReplacesWhatPlaysAndTheQueue) {
    EXPECT_TRUE(node->setAnimation(0, "idle", true));
    node->addAnimation(0, "tap", false);
    node->addAnimation(0, "long", false);
    // The animation that is playing does not count as queued.
    EXPECT_EQ(node->getQueueLength(0), 2u);
    EXPECT_TRUE(node->setAnimation(0, "long", true));
    EXPECT_EQ(node->getCurrentAnimationName(0), "long");
    EXPECT_EQ(node->getQueueLength(0), 0u);
    // No step() came before this: setting an animation poses the skeleton immediately.
    EXPECT_NEAR(armX(), 140, kEps);
}

TEST_F(SkeletonTrackTest, QueuedBehindALoopStartsAtTheEndOfTheCycleThatIsPlaying) {
    node->setAnimation(0, "idle", true);
    step(1.3f);  // in the second cycle
    node->addAnimation(0, "tap", false);
    // The loop is at 1.3 s, so "tap" is due at 2.0, the end of the second cycle. This step reaches
    // 1.9 and the next one 2.1, which leaves 0.1 s for "tap": y = 20 * 0.1 / 0.5 = 4.
    step(0.6f);
    EXPECT_EQ(node->getCurrentAnimationName(0), "idle");
    step(0.2f);
    EXPECT_EQ(node->getCurrentAnimationName(0), "tap");
    EXPECT_NEAR(node->getTrackTime(0), 0.1f, 1e-4) << "the time past the cycle's end carries over";
    EXPECT_NEAR(armY(), 4, kEps);
}

TEST_F(SkeletonTrackTest, QueueOnAnEmptyTrackStartsAtOnceThenRunsInOrder) {
    node->addAnimation(0, "tap", false);
    node->addAnimation(0, "tap", false);
    node->addAnimation(0, "idle", true);
    EXPECT_EQ(node->getCurrentAnimationName(0), "tap");
    EXPECT_EQ(node->getQueuedAnimationNames(0), (std::vector<std::string>{"tap", "idle"}));
    // Ends the first "tap" exactly; the second one has the same name, so the shorter queue is what
    // shows the change.
    step(0.5f);
    EXPECT_EQ(node->getCurrentAnimationName(0), "tap");
    EXPECT_EQ(node->getQueueLength(0), 1u);
    step(1.25f);  // the second tap ends at 1.0; idle then runs 0.75 s in the same step
    EXPECT_EQ(node->getCurrentAnimationName(0), "idle");
    EXPECT_NEAR(node->getTrackTime(0), 0.75f, 1e-4);
    // At 0.75 s "idle" is halfway back from 110 to 100.
    EXPECT_NEAR(armX(), 105, kEps);
    step(10.0f, 600);
    EXPECT_EQ(node->getCurrentAnimationName(0), "idle") << "a loop plays until something replaces it";
    EXPECT_TRUE(node->isCurrentLooping(0));
}

TEST_F(SkeletonTrackTest, OneShotHoldsItsLastPoseAndWhatIsQueuedAfterItStartsAtOnce) {
    node->setAnimation(0, "tap", false);
    step(3.0f);
    EXPECT_EQ(node->getCurrentAnimationName(0), "tap");
    EXPECT_NEAR(armY(), 20, kEps);
    // The one-shot ended long ago, so there is no end left to wait for.
    node->addAnimation(0, "long", false);
    EXPECT_EQ(node->getCurrentAnimationName(0), "long");
    EXPECT_NEAR(armX(), 140, kEps);
}

TEST_F(SkeletonTrackTest, ClearEmptiesTheTrackAndTheSkeletonRestsInItsSetupPose) {
    node->setAnimation(0, "long", true);
    node->addAnimation(0, "tap", false);
    node->clearTrack(0);
    EXPECT_EQ(node->getCurrentAnimationName(0), "");
    EXPECT_EQ(node->getQueueLength(0), 0u);
    // The pose returns to rest inside clearTrack() itself, without an update, because the mix time
    // is 0.
    EXPECT_NEAR(armX(), 100, kEps);
    node->addAnimation(0, "tap", false);
    EXPECT_EQ(node->getCurrentAnimationName(0), "tap") << "after a clear the next queued one starts at once";
    node->setAnimation(1, "long", true);
    node->clearTracks();
    EXPECT_EQ(node->getCurrentAnimationName(0), "");
    EXPECT_EQ(node->getCurrentAnimationName(1), "");
}

TEST_F(SkeletonTrackTest, LaterTracksApplyOverEarlierOnes) {
    node->setAnimation(0, "idle", true);
    node->setAnimation(1, "long", true);
    step(0.5f);
    // Both tracks move the arm's x; track 1 is applied last, so its 140 hides the 110 of "idle",
    // which shows again once track 1 is cleared.
    EXPECT_NEAR(armX(), 140, kEps);
    node->clearTrack(1);
    EXPECT_NEAR(armX(), 110, kEps);
}

TEST_F(SkeletonTrackTest, UnknownAnimationLogsOneLineAndLeavesTheTrack) {
    node->setAnimation(0, "idle", true);
    node->addAnimation(0, "tap", false);
    game.clearLog();
    // Names are case-sensitive: "Idle" is not "idle". A refused call returns false and leaves both
    // the playing animation and the queue as they were.
    EXPECT_FALSE(node->setAnimation(0, "Idle", true));
    EXPECT_FALSE(node->addAnimation(0, "nope", false));
    EXPECT_EQ(game.logLines().size(), 2u);
    EXPECT_TRUE(game.logged("no animation \"Idle\""));
    EXPECT_EQ(node->getCurrentAnimationName(0), "idle");
    EXPECT_EQ(node->getQueueLength(0), 1u);
}

TEST_F(SkeletonTrackTest, TimeScaleStretchesEveryTrack) {
    node->setTimeScale(0.5f);
    EXPECT_FLOAT_EQ(node->getTimeScale(), 0.5f);
    node->setAnimation(0, "tap", false);
    node->addAnimation(0, "long", false);
    step(0.5f);
    EXPECT_NEAR(node->getTrackTime(0), 0.25f, 1e-4);
    EXPECT_NEAR(armY(), 10, kEps);
    // Another 0.25 s of track time brings "tap" to its end at 0.5, so the queue also runs on
    // scaled time.
    step(0.5f);
    EXPECT_EQ(node->getCurrentAnimationName(0), "long");
    node->setTimeScale(-3);
    // A negative scale is clamped to 0, so tracks never run backwards.
    EXPECT_EQ(node->getTimeScale(), 0.0f);
}

TEST_F(SkeletonTrackTest, AChangeFadesFromThePoseShownOverTheMixTime) {
    EXPECT_FLOAT_EQ(eng::AnimationState::kDefaultMix, 0.15f);
    node->setMix(0.2f);
    node->setAnimation(0, "long", true);  // from the setup pose (x 100) to x 140
    // At the moment of the change the old pose is still shown in full; after 0.1 of 0.2 s the arm
    // is halfway, at 120.
    EXPECT_NEAR(armX(), 100, kEps);
    step(0.1f);
    EXPECT_NEAR(armX(), 120, kEps);
    step(0.1f);
    EXPECT_NEAR(armX(), 140, kEps);
    node->clearTrack(0);
    step(0.05f);
    // Clearing fades as well: after 0.05 of 0.2 s a quarter of the way from 140 back to 100 is
    // done.
    EXPECT_NEAR(armX(), 130, kEps);
    node->setToSetupPose();  // drops the fade at once
    EXPECT_NEAR(armX(), 100, kEps);
    // A queued entry starting in an update fades too.
    node->setMix(0);
    // Started with no mix, so that the arm is at 140 from the beginning and the fade measured
    // below is the one into "tap".
    node->setAnimation(0, "long", false);
    node->setMix(0.2f);
    node->addAnimation(0, "tap", false);
    step(2.0f);
    EXPECT_EQ(node->getCurrentAnimationName(0), "tap");
    step(0.1f);
    // "tap" leaves x at its setup value of 100, so halfway through the fade the arm is at 120. The
    // tolerance is wider here than elsewhere.
    EXPECT_NEAR(armX(), 120, 0.5f);
}

TEST_F(SkeletonTrackTest, DrawsItsQuadsUnderTheNodeTransformWithNodeColour) {
    eng::Layer* parent = eng::Layer::create();
    parent->addChild(node);
    node->setPosition(10, 20);
    node->setScale(2);
    node->setOpacity(128);
    node->setColor({255, 0, 255});
    eng::DrawList list;
    parent->visit(list, eng::AffineTransform::identity());
    ASSERT_EQ(list.quadCount(), 2u);  // b behind, then a
    // Each quad has four vertices, so v[4] is the first corner of the second quad, the one for
    // "a".
    const auto& v = list.vertices();
    // a's bottom-left in skeleton space is (105, 40).
    EXPECT_NEAR(v[4].x, 10 + 2 * 105, kEps);
    EXPECT_NEAR(v[4].y, 20 + 2 * 40, kEps);
    EXPECT_EQ(v[4].color.a, 128);
    EXPECT_EQ(v[4].color.g, 0);
    // Red stays 255 at opacity 128, so the opacity goes into alpha alone and is not multiplied
    // into the colour.
    EXPECT_EQ(v[4].color.r, 255);
    EXPECT_NE(list.commands()[0].texture, nullptr);

    // Children sit in skeleton units: a child at the hand's position lands on the hand.
    eng::Node* mark = eng::Node::create();
    node->addChild(mark);
    mark->setPosition(*node->getBonePosition("hand"));
    EXPECT_NEAR(mark->convertToWorldSpace({0, 0}).x, 10 + 2 * 100, kEps);
    EXPECT_NEAR(mark->convertToWorldSpace({0, 0}).y, 20 + 2 * 50, kEps);

    node->setDebugBonesEnabled(true);
    // Emptied first so that the count covers the second visit alone: two slot quads plus two for
    // each of the three bones.
    list.clear();
    parent->visit(list, eng::AffineTransform::identity());
    EXPECT_EQ(list.quadCount(), 2u + 2u * 3u);  // a bar and a joint per bone, flat colour
    EXPECT_EQ(list.commands().back().texture, nullptr);
}

TEST_F(SkeletonTrackTest, HitTestsInSkeletonSpace) {
    EXPECT_EQ(node->slotAtPoint({100, 50}), "a");
    EXPECT_EQ(node->slotAtPoint({4, 4}), "b");
    EXPECT_EQ(node->slotAtPoint({60, 60}), "");
    const eng::Rect box = node->boundingBoxOfSlot("a");
    EXPECT_NEAR(box.origin.x, 95, kEps);
    EXPECT_NEAR(box.origin.y, 40, kEps);
    EXPECT_NEAR(box.size.width, 10, kEps);
    EXPECT_NEAR(box.size.height, 20, kEps);
    node->setAnimation(0, "long", true);
    // The arm moved 40 to the right and took the slot along: "a" now spans x 135 to 145, so the
    // old centre at 100 misses it.
    EXPECT_TRUE(node->slotContainsPoint("a", {140, 50}));
    EXPECT_FALSE(node->slotContainsPoint("a", {100, 50}));
    EXPECT_EQ(node->getAttachmentName("a"), "a");
    EXPECT_EQ(node->boundingBoxOfSlot("nope").size.width, 0);
}

TEST_F(SkeletonTrackTest, RunsOnItsOwnInTheRunningScene) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(node);
    node->setAnimation(0, "long", false);
    game.runScene(scene);
    game.advance(0.5f);
    // The node has run one 60 Hz frame more than the half second asked for.
    EXPECT_NEAR(node->getTrackTime(0), 0.5f + 1 / 60.0f, 1e-3);
    eng::Director::getInstance()->buildDrawList();
    EXPECT_EQ(eng::Director::getInstance()->lastDrawList().quadCount(), 2u);
}

TEST_F(SkeletonTrackTest, MissingFilesLeaveAnEmptyHarmlessNode) {
    game.clearLog();
    SkeletonAnimation* empty = SkeletonAnimation::create("Nobody.json", "Nobody.atlas", 1.0f);
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->isLoaded());
    EXPECT_EQ(game.logLines().size(), 1u);
    // On a node without a skeleton these calls fail silently, while a loaded node logs a line for
    // an unknown name; the last check in this test depends on that.
    EXPECT_FALSE(empty->setAnimation(0, "idle", true));
    EXPECT_FALSE(empty->addAnimation(0, "idle", true));
    empty->clearTrack(0);
    empty->clearTracks();
    empty->setToSetupPose();
    empty->setBonesToSetupPose();
    empty->setSlotsToSetupPose();
    empty->update(1.0f);
    EXPECT_EQ(empty->getCurrentAnimationName(0), "");
    // The position is empty here, so callers have to test it before dereferencing.
    EXPECT_FALSE(empty->getBonePosition("arm"));
    EXPECT_EQ(empty->slotAtPoint({0, 0}), "");
    eng::DrawList list;
    empty->visit(list, eng::AffineTransform::identity());
    EXPECT_EQ(list.quadCount(), 0u);
    EXPECT_EQ(game.logLines().size(), 1u) << "the empty node says nothing more";
}

}  // namespace
