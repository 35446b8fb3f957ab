// Loading skeletons and atlases: both atlas forms, broken files (one log line, nothing
// loaded), and the real-format coin examples of both versions.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "render/NullRenderer.h"
#include "render/TextureCache.h"
#include "skeleton/SkeletonLoader.h"
#include "skeleton/Skeleton.h"
#include "support/TestImages.h"

namespace {

// Checks skeleton and atlas loading at two levels. Text passed straight to TextureAtlas::parse and
// SkeletonJson::read reports failure through an error string, while whole loads by file name
// through loadSkeleton are judged by the log lines captured here. Search paths and the log sink
// belong to the process, so the fixture swaps them for each test and puts them back afterwards.
// Textures come from a private cache over a null renderer, so a test that wants its page image
// found registers it before loading.
class SkeletonLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedPaths = eng::FileUtils::instance().searchPaths();
        // The sink captures this fixture, so it must not stay installed once the test ends.
        // setLogSink hands back the sink it replaces, which TearDown needs to undo the change.
        m_previousSink = eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink(m_previousSink);
        eng::FileUtils::instance().setSearchPaths(m_savedPaths);
    }
    void useFolder(const std::string& dir) { eng::FileUtils::instance().setSearchPaths({dir}); }
    void addPage(const std::string& name, int w, int h) {
        // The cast comes before the multiplication so that the whole product is computed as
        // size_t. A 1024 by 1024 page takes 4,194,304 bytes, four per pixel, all 255.
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 255);
        m_textures.addPixels(name, pixels.data(), w, h);
    }

    // Must stay declared before m_textures, which is constructed from it; members are built in
    // declaration order and destroyed in reverse.
    eng::NullRenderer m_renderer;
    eng::TextureCache m_textures{m_renderer};
    std::vector<std::string> m_log;
    eng::LogSink m_previousSink;
    std::vector<std::string> m_savedPaths;
};

const std::string kFixtures = std::string(BABY_SOURCE_DIR) + "/tests/engine/fixtures/skeleton";

// A content file by name along the search paths, or any file by its path.
std::string readFile(const std::string& name) {
    // The search paths are tried first, then the name is opened as a plain path. A file found
    // neither way gives an empty string rather than an error, so a missing fixture shows up later
    // as a failed parse.
    if (auto text = eng::FileUtils::instance().readText(name, eng::FileSizeLimit::kSkeleton)) return *text;
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(SkeletonLoaderTest, LegacyAndNewAtlasFormsGiveTheSameRegions) {
    useFolder(kFixtures);
    std::string error;
    auto legacy = eng::TextureAtlas::parse(readFile("pose.atlas"), error);
    ASSERT_TRUE(legacy) << error;
    auto modern = eng::TextureAtlas::parse(readFile("pose-4x.atlas"), error);  // CRLF, tabs, defaults left out
    ASSERT_TRUE(modern) << error;
    ASSERT_EQ(legacy->regions().size(), 3u);
    ASSERT_EQ(modern->regions().size(), 3u);
    EXPECT_EQ(legacy->pages()[0].file, "pose.png");
    EXPECT_EQ(modern->pages()[0].file, "pose.png");
    EXPECT_EQ(modern->pages()[0].width, 64);
    // Regions are compared by index, so both forms must also yield them in the same order.
    for (size_t i = 0; i < 3; ++i) {
        const eng::AtlasRegion& l = legacy->regions()[i];
        const eng::AtlasRegion& m = modern->regions()[i];
        EXPECT_EQ(l.name, m.name);
        // Comparing the eight numbers as one vector makes a mismatch print both full sets for the
        // named region.
        EXPECT_EQ(std::vector<int>({l.x, l.y, l.width, l.height, l.offsetX, l.offsetY, l.originalWidth, l.originalHeight}),
                  std::vector<int>({m.x, m.y, m.width, m.height, m.offsetX, m.offsetY, m.originalWidth, m.originalHeight}))
            << l.name;
        EXPECT_EQ(l.rotated, m.rotated) << l.name;
    }
    const eng::AtlasRegion* a2 = legacy->findRegion("a2");
    ASSERT_NE(a2, nullptr);
    EXPECT_TRUE(a2->rotated);
    // These are the extents as the region lies on the page, where a quarter turn swaps width and
    // height.
    EXPECT_EQ(a2->pageWidth(), 10);
    EXPECT_EQ(a2->pageHeight(), 20);
}

TEST_F(SkeletonLoaderTest, AtlasWithSeveralPages) {
    std::string error;
    // One text mixes both forms: page one gives its region as xy and size, page two as bounds. The
    // blank line ends the first page, so the next line names a new page and y must land on index
    // 1.
    auto atlas = eng::TextureAtlas::parse("one.png\nsize: 8,8\nx\nxy: 0, 0\nsize: 8, 8\n\ntwo.png\n\tsize: 4, 4\ny\n\tbounds: 0, 0, 4, 4\n", error);
    ASSERT_TRUE(atlas) << error;
    ASSERT_EQ(atlas->pages().size(), 2u);
    EXPECT_EQ(atlas->findRegion("x")->page, 0);
    EXPECT_EQ(atlas->findRegion("y")->page, 1);
    EXPECT_EQ(atlas->pages()[1].width, 4);
}

TEST_F(SkeletonLoaderTest, RegionOutsideItsPageIsRefused) {
    std::string error;
    // Turned by 90 degrees, the 24 by 8 region covers 8 across and 24 down. From y 24 it reaches
    // 48 on a page 32 high. Unturned it would fit exactly (32 + 24 = 56, 24 + 8 = 32), so the
    // refusal shows that the rotation is counted.
    auto atlas = eng::TextureAtlas::parse("tiny.png\n\tsize: 64, 32\nhead\n\tbounds: 32, 24, 24, 8\n\trotate: 90\n", error);
    // Parsing accepts the region; only the separate checkBounds call compares it with the page.
    ASSERT_TRUE(atlas) << error;
    EXPECT_FALSE(atlas->checkBounds({}, error));
    EXPECT_NE(error.find("head"), std::string::npos);
    // The opposite case: turned, it spans x 56 to 64 and y 0 to 24 and just fits, while unturned
    // it would reach x 80 and be refused.
    auto fits = eng::TextureAtlas::parse("tiny.png\n\tsize: 64, 32\nhead\n\tbounds: 56, 0, 24, 8\n\trotate: 90\n", error);
    ASSERT_TRUE(fits);
    EXPECT_TRUE(fits->checkBounds({}, error)) << error;
}

TEST_F(SkeletonLoaderTest, BrokenAtlasTextIsRefused) {
    std::string error;
    EXPECT_FALSE(eng::TextureAtlas::parse("", error));
    EXPECT_FALSE(eng::TextureAtlas::parse("p.png\nsize: 8\n", error));
    EXPECT_FALSE(eng::TextureAtlas::parse("p.png\nr\n  xy: 1, z\n", error));
    EXPECT_FALSE(eng::TextureAtlas::parse("p.png\nr\n  rotate: 45\n", error));
}

// A valid 4.2 skeleton that each case below breaks in one way.
const char* kGood = R"({"skeleton":{"spine":"4.2.1"},
 "bones":[{"name":"root"},{"name":"arm","parent":"root"}],
 "slots":[{"name":"a","bone":"arm","attachment":"a"}],
 "skins":[{"name":"default","attachments":{"a":{"a":{"width":20,"height":10}}}}],
 "animations":{"go":{"bones":{"arm":{"translate":[{"curve":[0.3,0,0.6,1,0.3,0,0.6,1]},{"time":1,"x":1,"y":1}]}},
   "slots":{"a":{"attachment":[{"time":0.5,"name":"a"}]}}}}})";

// One textual edit of kGood. Only the first occurrence of find is replaced, so it must be long
// enough to hit the intended place first.
struct BrokenCase {
    const char* what;
    const char* find;
    const char* replace;
};

// The patterns lean on the exact spelling of kGood. For instance, "a":{"width" skips the outer "a"
// key, which is followed by another "a", and "name":"a"}] skips the slot's own name, which is
// followed by a bone. The curve case cuts eight numbers to four; a translate key needs four for x
// and four for y.
const BrokenCase kBroken[] = {
    {"not JSON", "{\"skeleton\"", "{skeleton"},
    {"constraints", "\"bones\":[", "\"ik\":[{\"name\":\"k\",\"bones\":[\"arm\"],\"target\":\"root\"}],\"bones\":["},
    {"unknown parent", "\"parent\":\"root\"", "\"parent\":\"leg\""},
    {"bone twice", "{\"name\":\"arm\",\"parent\":\"root\"}", "{\"name\":\"root\"}"},
    {"slot on unknown bone", "\"bone\":\"arm\"", "\"bone\":\"leg\""},
    {"unknown setup attachment", "\"attachment\":\"a\"}", "\"attachment\":\"b\"}"},
    {"region not in atlas", "\"a\":{\"width\"", "\"zz\":{\"width\""},
    {"curve of the wrong length", "[0.3,0,0.6,1,0.3,0,0.6,1]", "[0.3,0,0.6,1]"},
    {"times going backwards", "{\"time\":1,\"x\":1", "{\"time\":-1,\"x\":1"},
    {"unknown attachment key", "\"name\":\"a\"}]", "\"name\":\"nope\"}]"},
    {"version too old", "4.2.1", "2.1.27"},
    {"number of the wrong type", "\"width\":20", "\"width\":\"wide\""},
    {"bad colour", "\"attachment\":\"a\"}", "\"attachment\":\"a\",\"color\":\"fff\"}"},
};

TEST_F(SkeletonLoaderTest, BrokenSkeletonsLogOneLineAndLoadNothing) {
    useFolder(kFixtures);
    std::string error;
    auto atlas = eng::TextureAtlas::parse(readFile("pose.atlas"), error);
    ASSERT_TRUE(atlas);
    // The unbroken text has to load first; otherwise every refusal below could come from kGood
    // itself or from the atlas.
    const auto good = eng::SkeletonJson::read(kGood, *atlas, 1.0f);
    ASSERT_TRUE(good.data) << good.error;
    for (const BrokenCase& c : kBroken) {
        std::string text = kGood;
        const size_t at = text.find(c.find);
        // Catches a pattern that no longer occurs after kGood is edited. Without it, replace would
        // be called with npos and throw.
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, std::string(c.find).size(), c.replace);
        const auto result = eng::SkeletonJson::read(text, *atlas, 1.0f);
        EXPECT_FALSE(result.data) << c.what;
        EXPECT_FALSE(result.error.empty()) << c.what;
    }
}

TEST_F(SkeletonLoaderTest, AnimationLastsUntilItsLastKeyOrEvent) {
    useFolder(kFixtures);
    std::string error;
    auto atlas = eng::TextureAtlas::parse(readFile("pose.atlas"), error);
    ASSERT_TRUE(atlas);
    std::string text = kGood;
    // The translate timeline ends at 1 and the attachment key sits at 0.5, so the later one sets
    // the duration.
    EXPECT_FLOAT_EQ(eng::SkeletonJson::read(text, *atlas, 1.0f).data->findAnimation("go")->duration, 1.0f);
    // Replacing zero characters inserts the events just before the animation's own slots. The
    // pattern cannot match the top-level slots, which open with a bracket instead of a brace. The
    // event at 2.5 lies past the last key at 1 and must stretch the duration.
    text.replace(text.find("\"slots\":{\"a\":{\"attachment\""), 0, "\"events\":[{\"time\":2.5,\"name\":\"pop\"}],");
    const auto withEvent = eng::SkeletonJson::read(text, *atlas, 1.0f);
    ASSERT_TRUE(withEvent.data) << withEvent.error;
    EXPECT_FLOAT_EQ(withEvent.data->findAnimation("go")->duration, 2.5f);
}

TEST_F(SkeletonLoaderTest, MissingFilesLogOneLineNamingThem) {
    useFolder(kFixtures);
    // With the page registered, no line about a missing image can join the log, so the counts of
    // one below belong to the missing file alone.
    addPage("pose.png", 64, 32);
    EXPECT_FALSE(eng::loadSkeleton("nothing.json", "pose.atlas", 1.0f, m_textures));
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("\"nothing.json\""), std::string::npos);
    // Cleared so that the second load's line is counted on its own.
    m_log.clear();
    EXPECT_FALSE(eng::loadSkeleton("pose-3.8.json", "nothing.atlas", 1.0f, m_textures));
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("\"nothing.atlas\""), std::string::npos);
}

// An atlas cut short still parses, but lacks regions the skeleton asks for: the one line
// names both files, since either may be the damaged one.
TEST_F(SkeletonLoaderTest, AnAtlasCutShortIsNamedWithTheSkeleton) {
    const std::string atlas = readFile(kFixtures + "/pose.atlas");
    test::TestImages dir;
    // Keeps the text up to and including the line break after the first size: line, which leaves
    // the page header and no regions.
    dir.writeFile("s.atlas", atlas.substr(0, atlas.find('\n', atlas.find("size:")) + 1));
    dir.writeFile("s.json", readFile(kFixtures + "/pose-3.8.json"));
    useFolder(dir.dir());
    addPage("pose.png", 64, 32);
    EXPECT_FALSE(eng::loadSkeleton("s.json", "s.atlas", 1.0f, m_textures));
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("\"s.json\""), std::string::npos) << m_log[0];
    EXPECT_NE(m_log[0].find("\"s.atlas\""), std::string::npos) << m_log[0];
}

TEST_F(SkeletonLoaderTest, MissingPageImageStillPosesButHasNoTexture) {
    test::TestImages dir;
    dir.writeFile("s.atlas", readFile(kFixtures + "/pose.atlas"));
    dir.writeFile("s.json", readFile(kFixtures + "/pose-3.8.json"));
    // The folder holds only the atlas and the skeleton, and addPage is not called, so the page
    // image is neither on disk here nor in the cache.
    useFolder(dir.dir());
    auto data = eng::loadSkeleton("s.json", "s.atlas", 1.0f, m_textures);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->pages.size(), 1u);
    // The page keeps its entry with an empty pointer, so the load still succeeds and the list
    // still has one element per atlas page.
    EXPECT_FALSE(data->pages[0]);
    int missingLines = 0;
    // Each comparison adds 0 or 1. Only lines naming the image are counted, because this skeleton
    // also logs a line about a skipped attachment.
    for (const auto& l : m_log) missingLines += l.find("pose.png") != std::string::npos;
    EXPECT_EQ(missingLines, 1);
}

TEST_F(SkeletonLoaderTest, ScaleMultipliesLengthsAndPositions) {
    useFolder(kFixtures);
    addPage("pose.png", 64, 32);
    auto data = eng::loadSkeleton("pose-4.2.json", "pose.atlas", 2.0f, m_textures);
    ASSERT_TRUE(data);
    // A new pose already has its world transforms worked out for the setup pose, so the hand can
    // be read without an update.
    eng::SkeletonPose pose(data);
    const eng::Bone& hand = pose.bones()[data->findBone("hand")];
    EXPECT_NEAR(hand.worldX, 200, 1e-3);
    EXPECT_NEAR(hand.worldY, 100, 1e-3);
    // The order matters: reset to the setup pose, apply the animation at a time, then update,
    // since world positions are only refreshed by the last call.
    pose.setToSetupPose();
    data->findAnimation("bezier")->apply(pose, 0.5f);
    pose.updateWorldTransforms();
    // The expected 375 includes the scale of 2, so it stands for 187.5 in unscaled units; animated
    // offsets must be scaled as well as setup positions.
    EXPECT_NEAR(pose.bones()[data->findBone("arm")].worldX, 200 + 175, 0.05);
}

// A skeleton loaded again (the same files, in a later scene) is not parsed again but is
// the same data, each load its own copy with its own pages; files that changed under the
// same names are parsed anew; and one parsed ahead on a worker loads the same.
TEST_F(SkeletonLoaderTest, LoadedAgainOrParsedAheadItIsTheSameSkeleton) {
    test::TestImages dir;
    const std::string atlas = readFile(kFixtures + "/pose.atlas");
    dir.writeFile("s.atlas", atlas);
    dir.writeFile("s.json", readFile(kFixtures + "/pose-3.8.json"));
    useFolder(dir.dir());
    addPage("pose.png", 64, 32);
    // Returns plain numbers copied out of a temporary pose, so a result can still be compared
    // after its skeleton has been released. The comparisons are exact, with no tolerance.
    auto setupHand = [](const std::shared_ptr<eng::SkeletonData>& data) {
        eng::SkeletonPose pose(data);
        const eng::Bone& hand = pose.bones()[data->findBone("hand")];
        return std::make_pair(hand.worldX, hand.worldY);
    };
    auto first = eng::loadSkeleton("s.json", "s.atlas", 1.0f, m_textures);
    auto again = eng::loadSkeleton("s.json", "s.atlas", 1.0f, m_textures);
    ASSERT_TRUE(first && again);
    // Separate objects, so one load's data is not shared with the other's.
    EXPECT_NE(first.get(), again.get());
    const auto hand = setupHand(first);
    EXPECT_EQ(setupHand(again), hand);
    EXPECT_EQ(first->animations.size(), again->animations.size());
    ASSERT_EQ(again->pages.size(), 1u);
    EXPECT_EQ(again->pages[0].get(), m_textures.find("pose.png"));
    // Both loads let go of their pages here. The one reference left is the cache's own; a kept
    // parse that held a page would raise the count.
    first.reset();
    again.reset();
    EXPECT_EQ(m_textures.find("pose.png")->referenceCount(), 1) << "what is kept holds no page";

    // The same names, another skeleton (the 4.2 file of the same pose, at another scale).
    dir.writeFile("s.json", readFile(kFixtures + "/pose-4.2.json"));
    // The file name is unchanged but its content and the scale are not, so a parse kept by name
    // alone would give the wrong hand position.
    auto changed = eng::loadSkeleton("s.json", "s.atlas", 2.0f, m_textures);
    ASSERT_TRUE(changed);
    EXPECT_NE(changed->findAnimation("bezier"), nullptr);
    EXPECT_NEAR(setupHand(changed).first, 200, 1e-3);

    dir.writeFile("s.json", readFile(kFixtures + "/pose-3.8.json"));
    // The added line break changes the atlas text without changing its regions, so the hand must
    // still match the first load exactly.
    dir.writeFile("s.atlas", atlas + "\n");  // new text: not kept yet
    // No texture cache is passed, so the pages can only be attached by the loadSkeleton call that
    // follows. That call comes at once, with no explicit wait for the parse.
    eng::prefetchSkeleton("s.json", "s.atlas", 1.0f);
    auto ahead = eng::loadSkeleton("s.json", "s.atlas", 1.0f, m_textures);
    ASSERT_TRUE(ahead);
    EXPECT_EQ(setupHand(ahead), hand);
    EXPECT_EQ(ahead->pages[0].get(), m_textures.find("pose.png"));
    // Every load says what it skipped, kept parse or not.
    ASSERT_EQ(m_log.size(), 4u);
    for (const std::string& line : m_log) EXPECT_NE(line.find("skipped 1 attachment(s)"), std::string::npos) << line;
}

// The real-format examples. They are test fixtures only and stay where they are.
const std::string kCoinRoot = std::string(BABY_SOURCE_DIR) + "/../shared/fixtures/spine";

class SkeletonCoinTest : public SkeletonLoaderTest {
protected:
    // The version is part of the page's name, which keeps the two coin pages apart in the shared
    // cache. The page is added before the load so that it is found there.
    std::shared_ptr<eng::SkeletonData> loadCoin(const std::string& version) {
        useFolder(kCoinRoot);
        addPage(version + "/coin.png", 1024, 1024);  // the page image is not shipped with them
        return eng::loadSkeleton(version + "/coin-pro.json", version + "/coin.atlas", 1.0f, m_textures);
    }
};

TEST_F(SkeletonCoinTest, BothVersionsLoadToTheSameSetupPoseAndAnimateAlike) {
    if (!std::filesystem::exists(kCoinRoot + "/3.8/coin-pro.json") || !std::filesystem::exists(kCoinRoot + "/4.2/coin-pro.json"))
        GTEST_SKIP() << "coin examples not found under " << kCoinRoot;
    auto v38 = loadCoin("3.8");
    auto v42 = loadCoin("4.2");
    ASSERT_TRUE(v38);
    ASSERT_TRUE(v42);
    // The clipping attachment is skipped, with one line per file.
    int skipped = 0;
    // A line counts once when it holds both words; && binds before +=, so each line adds 0 or 1.
    for (const auto& l : m_log) skipped += l.find("skipped") != std::string::npos && l.find("clipping") != std::string::npos;
    EXPECT_EQ(skipped, 2);

    // The comparison below walks both poses with indices from the first, so the counts must agree
    // before it runs.
    ASSERT_EQ(v38->bones.size(), v42->bones.size());
    ASSERT_EQ(v38->slots.size(), v42->slots.size());
    eng::SkeletonPose a(v38), b(v42);
    // Compares the two poses as they stand, so the caller must have updated both. World positions
    // may differ by half a unit and colours by 0.03, while attachment keys and draw order must
    // match exactly.
    auto same = [&](const char* when) {
        for (size_t i = 0; i < a.bones().size(); ++i) {
            EXPECT_NEAR(a.bones()[i].worldX, b.bones()[i].worldX, 0.5) << when << " bone " << v38->bones[i].name;
            EXPECT_NEAR(a.bones()[i].worldY, b.bones()[i].worldY, 0.5) << when << " bone " << v38->bones[i].name;
            EXPECT_NEAR(a.bones()[i].a, b.bones()[i].a, 0.01) << when << " bone " << v38->bones[i].name;
        }
        for (size_t i = 0; i < a.slots().size(); ++i) {
            EXPECT_EQ(a.slots()[i].attachmentKey, b.slots()[i].attachmentKey) << when << " slot " << v38->slots[i].name;
            EXPECT_NEAR(a.slots()[i].color.r, b.slots()[i].color.r, 0.03) << when << " slot " << v38->slots[i].name;
            EXPECT_NEAR(a.slots()[i].color.a, b.slots()[i].color.a, 0.03) << when << " slot " << v38->slots[i].name;
            eng::Vec2 qa[4], qb[4];
            // Compares whether each version yields a quad for the slot. A failed ASSERT here
            // leaves only this lambda, not the test.
            ASSERT_EQ(a.slotQuad(static_cast<int>(i), qa), b.slotQuad(static_cast<int>(i), qb));
        }
        EXPECT_EQ(a.drawOrder(), b.drawOrder()) << when;
    };
    same("setup");
    EXPECT_EQ(a.slots()[v38->findSlot("coin-front-texture")].attachmentKey, "coin-front-logo");
    EXPECT_EQ(a.slots()[v38->findSlot("clipping")].attachmentKey, "");  // skipped kind

    const eng::Animation* animA = v38->findAnimation("animation");
    const eng::Animation* animB = v42->findAnimation("animation");
    ASSERT_TRUE(animA && animB);
    EXPECT_NEAR(animA->duration, animB->duration, 1e-3);
    EXPECT_GT(animA->duration, 0.5f);
    // Samples 37 steps per duration and runs slightly past the end. With a duration of 1, t
    // advances by about 0.027 and the last sample falls near 1.027, which also covers times after
    // the final key.
    for (float t = 0; t <= animA->duration + 0.05f; t += animA->duration / 37) {
        // Both poses start afresh for each sample, so nothing applied at an earlier time carries
        // over into this comparison.
        a.setToSetupPose();
        b.setToSetupPose();
        animA->apply(a, t);
        animB->apply(b, t);
        a.updateWorldTransforms();
        b.updateWorldTransforms();
        // The temporary string lives until the end of this statement, so the pointer stays valid
        // throughout the call.
        same(("t=" + std::to_string(t)).c_str());
        for (const eng::Bone& bone : a.bones()) ASSERT_TRUE(std::isfinite(bone.worldX) && std::isfinite(bone.a));
    }
}

}  // namespace
