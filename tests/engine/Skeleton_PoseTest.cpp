// Posing conformance: our own small skeleton, written in both file dialects, posed at
// chosen times, against world positions worked out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "render/NullRenderer.h"
#include "render/TextureCache.h"
#include "skeleton/Skeleton.h"

namespace {

using eng::SkeletonPose;

// Loads one small skeleton from a 3.8 or a 4.2 JSON file and compares bone positions, quad
// corners, texture coordinates, slot colours and draw order with fixed numbers. The fixture
// redirects the file search paths and the log sink, both shared by the whole process, and puts
// them back afterwards. For animated checks poseAt() resets the pose, applies an animation and
// recomputes the world transforms before anything is read. This tolerance serves positions and
// degrees alike.
constexpr float kEps = 0.02f;

class SkeletonPoseTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        m_savedPaths = eng::FileUtils::instance().searchPaths();
        eng::FileUtils::instance().setSearchPaths({std::string(BABY_SOURCE_DIR) + "/tests/engine/fixtures/skeleton"});
        // The sink captures this fixture, so TearDown() has to put the old one back before m_log
        // goes away.
        m_previousSink = eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });
        // The pixel values play no part in the checks, but the size does: expected texture
        // coordinates are fractions of it, such as 42 / 64 and 20 / 32.
        std::vector<uint8_t> pixels(64 * 32 * 4, 255);
        m_textures.addPixels("pose.png", pixels.data(), 64, 32);
    }
    void TearDown() override {
        eng::setLogSink(m_previousSink);
        eng::FileUtils::instance().setSearchPaths(m_savedPaths);
    }
    std::shared_ptr<eng::SkeletonData> load(const std::string& json, const std::string& atlas = "pose.atlas") {
        return eng::loadSkeleton(json, atlas, 1.0f, m_textures);
    }

    eng::NullRenderer m_renderer;
    // Declared after m_renderer because it is built from it and has to be destroyed before it.
    eng::TextureCache m_textures{m_renderer};
    std::vector<std::string> m_log;
    eng::LogSink m_previousSink;
    std::vector<std::string> m_savedPaths;
};

// Poses `animation` at `time` on top of the setup pose.
void poseAt(SkeletonPose& pose, const std::string& animation, float time) {
    // Without the reset, values from an earlier case would remain wherever the new animation has
    // no timeline.
    pose.setToSetupPose();
    const eng::Animation* anim = pose.data().findAnimation(animation);
    // A failed ASSERT leaves only this helper, so the calling test still runs on.
    ASSERT_NE(anim, nullptr) << animation;
    anim->apply(pose, time);
    pose.updateWorldTransforms();
}

eng::Vec2 boneAt(const SkeletonPose& pose, const char* name) {
    const eng::Bone& b = pose.bones()[pose.data().findBone(name)];
    return {b.worldX, b.worldY};
}

TEST_P(SkeletonPoseTest, SetupPoseWorldTransformsAndQuads) {
    auto data = load(GetParam());
    ASSERT_TRUE(data);
    SkeletonPose pose(data);
    EXPECT_NEAR(boneAt(pose, "arm").x, 100, kEps);
    EXPECT_NEAR(boneAt(pose, "hand").x, 100, kEps);
    // The arm is turned by 90 degrees, so the hand's 50 units along the arm's x axis point
    // straight up.
    EXPECT_NEAR(boneAt(pose, "hand").y, 50, kEps);
    EXPECT_NEAR(pose.bones()[data->findBone("hand")].worldRotation(), 90, kEps);
    // onlyTranslation: follows the arm's position, not its turn.
    EXPECT_NEAR(boneAt(pose, "badge").x, 100, kEps);
    EXPECT_NEAR(boneAt(pose, "badge").y, 20, kEps);
    EXPECT_NEAR(pose.bones()[data->findBone("badge")].worldRotation(), 0, kEps);

    // "a" (20 x 10) on the hand, turned with it: bottom-left, bottom-right, top-right, top-left.
    eng::Vec2 q[4];
    ASSERT_TRUE(pose.slotQuad(data->findSlot("a"), q));
    // The corner (-10, -5) turned by 90 degrees becomes (5, -10); added to the hand at (100, 50)
    // that is (105, 40).
    const float want[4][2] = {{105, 40}, {105, 60}, {95, 60}, {95, 40}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(q[i].x, want[i][0], kEps) << i;
        EXPECT_NEAR(q[i].y, want[i][1], kEps) << i;
    }
    const eng::RegionAttachment* b = pose.slots()[data->findSlot("b")].attachment;
    ASSERT_NE(b, nullptr);
    // v grows downwards in the texture, so the two bottom corners, which come first, hold the
    // larger value.
    const float bu[4] = {0, 0.25f, 0.25f, 0}, bv[4] = {1, 1, 0.5f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(b->u[i], bu[i]);
        EXPECT_FLOAT_EQ(b->v[i], bv[i]);
    }
    EXPECT_NEAR(pose.slots()[data->findSlot("b")].color.g, 128 / 255.0f, 1e-4);
    // The mesh in the skin is skipped with one line.
    int skippedLines = 0;
    for (const auto& l : m_log) skippedLines += l.find("skipped 1 attachment") != std::string::npos;
    EXPECT_EQ(skippedLines, 1);
}

struct BoneCase {
    const char* animation;
    float time;
    const char* bone;
    float x38, y38;  // where the 3.8 file puts it
    float x42, y42;  // where the 4.2 file puts it (differs only where rotation wraps)
};

const BoneCase kBoneCases[] = {
    {"linear", 0.5f, "hand", 64.645f, 35.355f, 64.645f, 35.355f},
    {"linear", 1.0f, "hand", 50, 0, 50, 0},
    {"linear", 2.0f, "hand", 50, 0, 50, 0},  // after the last key the last value holds
    {"stepped", 0.5f, "arm", 100, 0, 100, 0},
    {"stepped", 0.999f, "hand", 100, 50, 100, 50},
    {"stepped", 1.0f, "hand", 120, 50, 120, 50},
    {"bezier", 0.25f, "arm", 157.8125f, 0, 157.8125f, 0},
    {"bezier", 0.5f, "hand", 187.5f, 50, 187.5f, 50},
    {"bezier", 1.0f, "arm", 200, 0, 200, 0},
    // 170 -> -170: 3.8 turns the short way through 180; 4.x takes the numbers as written.
    {"wrap", 0.25f, "hand", 95.642f, -49.810f, 50.190f, 4.358f},
    {"wrap", 0.5f, "hand", 100, -50, 100, 50},
    {"scale-shear", 1.0f, "hand", 100, 100, 100, 100},
    {"scale-shear", 0.5f, "hand", 100, 75, 100, 75},
};

TEST_P(SkeletonPoseTest, BoneTimelinesAtChosenTimes) {
    // The file name picks the expected column, so a 3.8 fixture must keep "3.8" in its name;
    // dialectName() relies on the same text.
    const bool v38 = std::string(GetParam()).find("3.8") != std::string::npos;
    auto data = load(GetParam());
    ASSERT_TRUE(data);
    SkeletonPose pose(data);
    for (const BoneCase& c : kBoneCases) {
        poseAt(pose, c.animation, c.time);
        const eng::Vec2 p = boneAt(pose, c.bone);
        EXPECT_NEAR(p.x, v38 ? c.x38 : c.x42, kEps) << c.animation << " at " << c.time;
        EXPECT_NEAR(p.y, v38 ? c.y38 : c.y42, kEps) << c.animation << " at " << c.time;
    }
}

TEST_P(SkeletonPoseTest, ShearAndScaleSkewTheQuad) {
    auto data = load(GetParam());
    ASSERT_TRUE(data);
    SkeletonPose pose(data);
    poseAt(pose, "scale-shear", 1.0f);
    eng::Vec2 q[4];
    ASSERT_TRUE(pose.slotQuad(data->findSlot("a"), q));
    // Arm x axis (0, 2), y axis 3 * (cos 210, sin 210); corner (-10, -5) of the hand.
    EXPECT_NEAR(q[0].x, 100 + 5 * 3 * std::cos(210 * 0.0174533f) * -1, kEps);
    // -10 along the x axis (0, 2) gives -20; -5 along the y axis, whose y part is 3 * sin 210 =
    // -1.5, gives +7.5.
    EXPECT_NEAR(q[0].y, 100 - 20 + 7.5f, kEps);
    // Not a rectangle any more: opposite edges parallel, neighbours not at right angles.
    const eng::Vec2 e0 = q[1] - q[0], e1 = q[3] - q[0];
    // The dot product of edges at right angles is 0; here (0, 40) and about (-25.98, -15) give
    // -600.
    EXPECT_GT(std::fabs(e0.x * e1.x + e0.y * e1.y), 1.0f);
}

TEST_P(SkeletonPoseTest, SlotTimelinesAttachmentColourAndDrawOrder) {
    auto data = load(GetParam());
    ASSERT_TRUE(data);
    SkeletonPose pose(data);
    const int a = data->findSlot("a"), b = data->findSlot("b");
    struct Case {
        float time;
        const char* attachment;
        float grey;
        std::vector<int> order;
    };
    // The colour fades as 1 - time. At 0.5 the new attachment and order already count, and an
    // empty name means the slot shows nothing.
    const Case cases[] = {
        {0.25f, "a", 0.75f, {a, b}},
        {0.5f, "a2", 0.5f, {b, a}},
        {0.75f, "a2", 0.25f, {b, a}},
        {1.0f, "", 0.0f, {a, b}},
    };
    for (const Case& c : cases) {
        poseAt(pose, "slots", c.time);
        EXPECT_EQ(pose.slots()[a].attachmentKey, c.attachment) << c.time;
        EXPECT_NEAR(pose.slots()[a].color.r, c.grey, 1e-3) << c.time;
        EXPECT_NEAR(pose.slots()[a].color.a, c.grey, 1e-3) << c.time;
        EXPECT_EQ(pose.drawOrder(), c.order) << c.time;
    }
    // The turned, trimmed region: its bottom-left corner and texture corner.
    poseAt(pose, "slots", 0.5f);
    eng::Vec2 q[4];
    ASSERT_TRUE(pose.slotQuad(a, q));
    EXPECT_NEAR(q[0].x, 110, kEps);
    EXPECT_NEAR(q[0].y, 55, kEps);
    const eng::RegionAttachment* a2 = pose.slots()[a].attachment;
    // The bottom-left corner has a larger u than the top-right one (42 against 32 pixels), which
    // an unturned region would not have.
    EXPECT_FLOAT_EQ(a2->u[0], 42 / 64.0f);
    EXPECT_FLOAT_EQ(a2->v[0], 20 / 32.0f);
    EXPECT_FLOAT_EQ(a2->u[2], 0.5f);
    EXPECT_FLOAT_EQ(a2->v[2], 0.0f);
}

// GoogleTest accepts only letters, digits and underscores in these names, so the file names with
// their dots and dashes can't be used directly.
std::string dialectName(const ::testing::TestParamInfo<const char*>& param) {
    return std::string(param.param).find("3.8") != std::string::npos ? "v38" : "v42";
}

INSTANTIATE_TEST_SUITE_P(BothDialects, SkeletonPoseTest, ::testing::Values("pose-3.8.json", "pose-4.2.json"), dialectName);

}  // namespace
