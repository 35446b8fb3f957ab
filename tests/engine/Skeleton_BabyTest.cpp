// The baby's skeleton content through our runtime: the body-part points the activities
// use land on the drawn part, every animation the game plays exists and moves, and the
// baby renders (set BABY_SKELETON_SHOTS=<folder> to keep the frames for a contact sheet).

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "scene/Director.h"
#include "scene/Layer.h"
#include "render/sdl/SdlRenderer.h"
#include "skeleton/Skeleton.h"
#include "support/GameHarness.h"

namespace {

using eng::SkeletonAnimation;
using eng::Vec2;

// Drives the baby's content through SkeletonAnimation and checks its geometry, its animations and
// its rendered picture. The fixture loads the skeleton afresh for each test and turns mixing off,
// so poseAt can jump to a moment without blending from the animation before it. Body-part points
// are carried through a slot's quad into the atlas image, where the alpha decides whether
// something is drawn there. The last test stands apart with its own harness and a headless SDL
// renderer: it poses, draws, saves a screenshot and reads the pixels back, in that order, for each
// moment.
const char* const kAnimations[] = {
    "Ideal", "Ideal_EB", "Cry2", "Cry2_EB", "Happy", "Happy_EB", "Ideal_To_Left_See", "Left_See_idle",
    "Left_To_Ideal", "Ideal_To_Right_See", "Right_See_Idle", "Right_To_Ideal_See", "Clap", "Clap_EB",
    "angry Speak", "Eat", "Eat_EB", "Ideal_Mouth_Dirt", "Sleep", "Ideal_DressUp2", "Ideal_DressUp_EB",
    "Ideal_DressUp_Happy", "Ideal_DressUp_Happy_EB", "Ideal_DressUp_Sad", "Ideal_DressUp_Sad_EB",
};

/// The atlas page's pixels, to tell a drawn part from the transparent margin of its quad.
class Page {
public:
    // Converting to RGBA32 fixes the byte order in memory whatever the PNG's own format, and
    // alphaAt depends on that to find alpha at byte 3 of a pixel. If loading fails, m_surface
    // stays null and ok() returns false.
    explicit Page(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return;
        m_surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Page() {
        if (m_surface) SDL_FreeSurface(m_surface);
    }
    bool ok() const { return m_surface != nullptr; }
    // Takes fractions of the page and needs ok() to be true. The clamp matters at the far edge: on
    // a page 1024 wide, u = 1 gives column 1024, which is brought back to 1023. Rows are stepped
    // by pitch, since a surface may pad them beyond w * 4 bytes.
    uint8_t alphaAt(float u, float v) const {
        const int x = std::clamp(static_cast<int>(u * m_surface->w), 0, m_surface->w - 1);
        const int y = std::clamp(static_cast<int>(v * m_surface->h), 0, m_surface->h - 1);
        return static_cast<const uint8_t*>(m_surface->pixels)[y * m_surface->pitch + x * 4 + 3];
    }

private:
    SDL_Surface* m_surface = nullptr;
};

struct SkeletonBabyTest : ::testing::Test {
    test::GameHarness game;
    SkeletonAnimation* baby = nullptr;

    void SetUp() override {
        baby = SkeletonAnimation::create("Baby.json", "Baby.atlas", 1.0f);
        ASSERT_TRUE(baby && baby->isLoaded());
        // The streamed front() is evaluated only when the check fails, that is, when there is at
        // least one line to show.
        ASSERT_TRUE(game.logLines().empty()) << game.logLines().front();
        // With no mix time, a newly set animation takes over at once, so a sampled pose belongs to
        // one animation only.
        baby->setMix(0);
    }

    /// True when `point` (skeleton units) falls on an opaque pixel of the slot's attachment.
    bool onDrawnPart(const Page& page, const std::string& slot, Vec2 point) const {
        const eng::SkeletonPose* pose = baby->pose();
        const int index = pose->data().findSlot(slot);
        if (index < 0) return false;
        Vec2 q[4];
        if (!pose->slotQuad(index, q)) return false;
        // The quad is a parallelogram: point = q0 + s (q1 - q0) + t (q3 - q0).
        const Vec2 e1 = q[1] - q[0], e2 = q[3] - q[0], d = point - q[0];
        // Solves the two equations for s and t by Cramer's rule. With e1 = (10, 0), e2 = (0, 20)
        // and d = (5, 5), det is 200, s is 0.5 and t is 0.25. A zero det means the quad has
        // collapsed to a line or a point and covers nothing.
        const float det = e1.x * e2.y - e1.y * e2.x;
        if (det == 0) return false;
        const float s = (d.x * e2.y - d.y * e2.x) / det, t = (e1.x * d.y - e1.y * d.x) / det;
        if (s < 0 || s > 1 || t < 0 || t > 1) return false;
        const eng::RegionAttachment* a = pose->slots()[index].attachment;
        // The texture coordinates change linearly along the same two edges, so s and t carry over
        // directly. Working from the corners' own u and v also handles a region stored turned on
        // the page.
        const float u = a->u[0] + s * (a->u[1] - a->u[0]) + t * (a->u[3] - a->u[0]);
        const float v = a->v[0] + s * (a->v[1] - a->v[0]) + t * (a->v[3] - a->v[0]);
        // Only pixels more than half opaque count, so the faint edge of a part is treated as
        // margin.
        return page.alphaAt(u, v) > 128;
    }
};

// One point with the slots that may cover it. Parts overlap, for instance an arm in front of the
// body, so a hit on a single listed slot is enough.
struct PartCase {
    const char* part;
    Vec2 point;
    std::vector<const char*> slots;  // the point must be on one of these
};

TEST_F(SkeletonBabyTest, BodyPartPointsLieOnTheirPartsInTheSetupPose) {
    Page page(std::string(BABY_SOURCE_DIR) + "/Resources/Baby.png");
    ASSERT_TRUE(page.ok());
    const PartCase cases[] = {
        {"diaper", {3, 139}, {"diaper"}},
        {"belly", {-47, 237}, {"body"}},
        {"cut 1", {110, 292}, {"body", "upper_arm_right", "forearm_right"}},
        {"cut 2", {-166, 305}, {"body", "upper_arm_left", "forearm_left"}},
        {"mouth", {10, 453}, {"mouth"}},
        {"nose", {10, 490}, {"head"}},
        {"right cheek", {173, 466}, {"head"}},
        {"right cheek blush", {173, 466}, {"cheek_right"}},
        {"left cheek", {-118, 430}, {"head"}},
        {"left cheek blush", {-118, 430}, {"cheek_left"}},
        {"forehead", {28, 716}, {"head"}},
        {"top of the head", {50, 868}, {"hair"}},
        {"hair left", {-98, 824}, {"hair"}},
        {"hair right", {113, 844}, {"hair"}},
        {"hair top", {7, 888}, {"hair"}},
        {"hair low", {-41, 781}, {"hair", "head"}},
        {"soap: far left", {-283, 212}, {"hand_left"}},
        {"soap: far right", {303, 210}, {"hand_right"}},
        {"soap: bottom", {0, 192}, {"body", "diaper"}},
        {"soap: top", {28, 809}, {"head", "hair"}},
        {"soap: first foam", {-5, 192}, {"body", "diaper"}},
    };
    // No animation has been set at this point, so the points are checked against the setup pose.
    for (const PartCase& c : cases) {
        bool on = false;
        for (const char* slot : c.slots) on = on || onDrawnPart(page, slot, c.point);
        EXPECT_TRUE(on) << c.part << " at (" << c.point.x << ", " << c.point.y << ")";
    }
    // And not on empty space: a point beside the head is on nothing.
    for (const char* slot : {"head", "body", "hair"}) EXPECT_FALSE(onDrawnPart(page, slot, {-280, 820})) << slot;
}

// Poses one animation on its own at `time` and returns the pose.
const eng::SkeletonPose* poseAt(SkeletonAnimation* node, const std::string& name, float time) {
    // Setting the animation again starts it from zero, so a single update by the full time lands
    // on the wanted moment. The returned pose belongs to the node and changes with the next call,
    // so read it before posing again.
    node->setAnimation(0, name, false);
    if (time > 0) node->update(time);
    return node->pose();
}

TEST_F(SkeletonBabyTest, EveryAnimationExistsAndMovesBonesOrSwapsAttachments) {
    // A separate pose over a copy of the data, never animated, gives a fixed reference while the
    // baby's own pose changes.
    const eng::SkeletonPose setup(std::make_shared<eng::SkeletonData>(*baby->skeletonData()));
    for (const char* name : kAnimations) {
        ASSERT_TRUE(baby->hasAnimation(name)) << name;
        const float duration = baby->getAnimationDuration(name);
        EXPECT_GT(duration, 0.3f) << name;
        // A set, so a bone that moves in many samples is still counted once.
        std::set<size_t> moved;
        bool swapped = false;
        // Takes 25 samples with both ends included; an animation of 2.4 s is looked at every 0.1
        // s.
        for (int i = 0; i <= 24; ++i) {
            const eng::SkeletonPose* pose = poseAt(baby, name, duration * i / 24.0f);
            for (size_t b = 0; b < pose->bones().size(); ++b) {
                const eng::Bone& now = pose->bones()[b];
                const eng::Bone& was = setup.bones()[b];
                // World positions include the parents' motion, so turning one parent bone can
                // count for its children as well. The thresholds keep tiny numeric differences
                // from passing as movement.
                if (std::fabs(now.worldX - was.worldX) > 1 || std::fabs(now.worldY - was.worldY) > 1 ||
                    std::fabs(now.rotation - was.rotation) > 1 || std::fabs(now.scaleY - was.scaleY) > 0.01f)
                    moved.insert(b);
            }
            for (size_t s = 0; s < pose->slots().size(); ++s)
                swapped = swapped || pose->slots()[s].attachmentKey != setup.slots()[s].attachmentKey;
        }
        EXPECT_TRUE(moved.size() >= 3 || swapped) << name << " moves " << moved.size() << " bones";
        // Stricter than the check above: an animation that only swaps attachments passes there but
        // fails here.
        EXPECT_GE(moved.size(), 3u) << name << ": the baby should look alive in every animation";
    }
}

TEST_F(SkeletonBabyTest, EyeBlinkVariantsAreShortAndBlink) {
    const std::map<std::string, std::string> base = {
        {"Ideal_EB", "Ideal"}, {"Cry2_EB", "Cry2"}, {"Happy_EB", "Happy"}, {"Clap_EB", "Clap"}, {"Eat_EB", "Eat"},
        {"Ideal_DressUp_EB", "Ideal_DressUp2"}, {"Ideal_DressUp_Happy_EB", "Ideal_DressUp_Happy"},
        {"Ideal_DressUp_Sad_EB", "Ideal_DressUp_Sad"}};
    for (const auto& [eb, full] : base) {
        EXPECT_LT(baby->getAnimationDuration(eb), baby->getAnimationDuration(full)) << eb;
        bool closed = false;
        const float d = baby->getAnimationDuration(eb);
        // Stops at the first sample where both eyes are closed together; one eye at a time does
        // not count. For a variant of 0.6 s the samples are 0.01 s apart.
        for (int i = 0; i <= 60 && !closed; ++i) {
            poseAt(baby, eb, d * i / 60.0f);
            closed = baby->getAttachmentName("eye_left") == "eye_closed" && baby->getAttachmentName("eye_right") == "eye_closed";
        }
        EXPECT_TRUE(closed) << eb << " never blinks";
    }
}

TEST_F(SkeletonBabyTest, ExpressionsDoWhatTheirNamesSay) {
    // Measures whatever pose the baby has at the moment of the call, so poseAt must come first.
    auto handGap = [&] { return baby->getBonePosition("hand_l")->distance(*baby->getBonePosition("hand_r")); };
    poseAt(baby, "Clap", 0.3f);
    EXPECT_LT(handGap(), 96.0f) << "the hands meet";
    poseAt(baby, "Clap", 0.5f);
    EXPECT_GT(handGap(), 150.0f) << "and part again";

    std::set<std::string> mouths;
    // Collects the attachments seen over the whole stretch, because the open and the closed mouth
    // never show in the same sample.
    for (float t = 0; t < 2.0f; t += 0.05f) {
        poseAt(baby, "Eat", t);
        mouths.insert(baby->getAttachmentName("mouth"));
    }
    EXPECT_TRUE(mouths.count("mouth_eat") && mouths.count("mouth_chew")) << "the mouth opens and closes";

    for (float t = 0; t < 3.2f; t += 0.2f) {
        poseAt(baby, "Sleep", t);
        EXPECT_EQ(baby->getAttachmentName("eye_left"), "eye_closed");
    }
    bool tears = false;
    for (float t = 0; t < 1.2f; t += 0.05f) {
        poseAt(baby, "Cry2", t);
        // A tear counts only when it is attached and more than half opaque, so one that is present
        // but faded out does not pass. One such sample is enough, whereas in Sleep the eye must be
        // closed in every sample.
        const auto& slot = baby->pose()->slots()[baby->skeletonData()->findSlot("tear_left")];
        tears = tears || (slot.attachment && slot.color.a > 0.5f);
    }
    EXPECT_TRUE(tears);
    poseAt(baby, "Ideal_Mouth_Dirt", 0.5f);
    EXPECT_EQ(baby->getAttachmentName("mouth"), "mouth_dirty");
    poseAt(baby, "angry Speak", 0.1f);
    EXPECT_EQ(baby->getAttachmentName("brow_left"), "brow_angry");
    poseAt(baby, "Left_See_idle", 0.5f);
    // Skeleton x grows to the right of the picture, so looking left means a more negative x.
    EXPECT_LT(baby->getBonePosition("eye_l")->x, -90.0f) << "looks to the left";
    poseAt(baby, "Right_See_Idle", 0.5f);
    EXPECT_GT(baby->getBonePosition("eye_r")->x, 110.0f) << "looks to the right";
}

// Moments of the contact sheet: animation and time.
struct Moment {
    const char* animation;
    float time;
};
// Order matters: each frame is compared with the one before it, so neighbours must look different,
// and an entry's index is also the number in its file name.
const Moment kMoments[] = {
    {"Ideal", 0.0f}, {"Ideal", 1.2f}, {"Ideal", 1.75f}, {"Clap", 0.3f}, {"Clap", 0.5f}, {"Cry2", 0.2f},
    {"Cry2", 0.8f}, {"Eat", 0.1f}, {"Eat", 0.45f}, {"Sleep", 0.8f}, {"Sleep", 2.4f}, {"Happy", 0.2f},
    {"angry Speak", 0.3f}, {"Left_See_idle", 0.4f}, {"Ideal_Mouth_Dirt", 0.5f}, {"Ideal_DressUp_Sad", 0.5f},
};

TEST(SkeletonBabyRender, RendersAsABabyAndMoves) {
    test::GameHarness game;
    eng::SdlRendererOptions options;
    options.headless = true;
    options.width = 768;
    options.height = 1024;
    auto renderer = eng::SdlRenderer::create(options);
    ASSERT_TRUE(renderer);
    // Kept because the unique_ptr is moved into the director below, while saveScreenshot is still
    // needed on the SDL type.
    eng::SdlRenderer* sdl = renderer.get();
    eng::Director* director = eng::Director::getInstance();
    director->setRenderer(std::move(renderer));
    // The face check relies on this colour: its red of 200 is not above 200 and its blue of 255 is
    // not below 215, so bare background fails both.
    director->setClearColor({200, 230, 255, 255});

    eng::Scene* scene = eng::Scene::create();
    SkeletonAnimation* baby = SkeletonAnimation::create("Baby.json", "Baby.atlas", 1.0f);
    ASSERT_TRUE(baby->isLoaded());
    baby->setPosition(384, 40);
    baby->setMix(0);
    scene->addChild(baby);
    game.runScene(scene);
    baby->setTimeScale(0);  // poses are set by hand below

    const char* shots = std::getenv("BABY_SKELETON_SHOTS");
    const std::string dir = shots ? shots : std::filesystem::temp_directory_path().string();
    std::vector<std::vector<uint8_t>> frames;
    int n = 0;
    for (const Moment& m : kMoments) {
        baby->setAnimation(0, m.animation, false);
        // Time runs only for this one update. Back at scale 0, mainLoop draws the pose just set
        // instead of moving it on by another frame.
        baby->setTimeScale(1);
        baby->update(m.time);
        baby->setTimeScale(0);
        director->mainLoop(1 / 60.0f);
        char name[64];
        // The same name pattern is written to moments.tsv below, so the two must change together.
        std::snprintf(name, sizeof name, "/baby_%02d.png", n++);
        const std::string path = dir + name;
        ASSERT_TRUE(sdl->saveScreenshot(path)) << path;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr);
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        const auto* px = static_cast<const uint8_t*>(shot->pixels);
        // Copies the pixels, since the surface is freed at the end of the turn and the frames are
        // compared after the loop.
        frames.emplace_back(px, px + shot->pitch * shot->h);
        // The forehead, wherever the head has turned, in window pixels (y down): skin, not sky.
        const Vec2 forehead = baby->findBone("head")->toSkeleton(28 - 10, 716 - 410);
        // Adds the node's position (384, 40) and flips y, because image rows count down from the
        // top. A forehead at skeleton (28, 716) gives column 412 and row 1024 - 756 = 268.
        const int fx = static_cast<int>(384 + forehead.x), fy = static_cast<int>(1024 - (40 + forehead.y));
        const uint8_t* p = px + fy * shot->pitch + fx * 4;
        EXPECT_GT(p[0], 200) << m.animation;
        EXPECT_LT(p[2], 215) << m.animation << ": sky shows through the face";
        SDL_FreeSurface(shot);
        if (!shots) std::remove(path.c_str());
    }
    if (shots) {  // the names of the frames, for tools/content/baby/contact_sheet.py
        std::FILE* index = std::fopen((dir + "/moments.tsv").c_str(), "w");
        ASSERT_NE(index, nullptr);
        for (size_t i = 0; i < std::size(kMoments); ++i)
            std::fprintf(index, "baby_%02zu.png\t%s\t%.2f\n", i, kMoments[i].animation, kMoments[i].time);
        std::fclose(index);
    }
    // Every moment looks different from the one before it.
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_NE(frames[i], frames[i - 1]) << kMoments[i].animation;
}

}  // namespace
