// The particle system node in a running scene: it steps only while it is in the running
// scene, draws one quad per live particle, keeps born particles in the world (free) or
// carries them (relative), finds its texture, and turns every bad file into one log line
// and an empty system.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/FileUtils.h"
#include "base/Random.h"
#include "particles/ParticleSystem.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "support/GameHarness.h"
#include "support/TestImages.h"

using eng::BlendMode;
using eng::Director;
using eng::DrawCommand;
using eng::Layer;
using eng::ParticleDescription;
using eng::ParticlePositionType;
using eng::ParticleSystem;
using eng::Scene;
using eng::Vec2;

namespace {

// Checks ParticleSystem as a node in a live scene, mostly by looking at what the Director drew
// last. ParticleScene starts a scene with one layer and a content folder holding two small images;
// tests create a system from a fixture file or from lone, add it to the layer, advance the harness
// and then read the emitter, the draw list and the captured log. Drawn quads are found by their
// texture, so systems that must be told apart need different textures. Two parameterised fixtures
// built on ParticleScene cover descriptions that do not load and descriptions that load without an
// image.
const std::string kFixtures = std::string(BABY_SOURCE_DIR) + "/tests/engine/fixtures/particles";

// Binary mode keeps the bytes as they are on disk, so a copy written elsewhere matches the
// fixture. A file that cannot be opened yields an empty string.
std::string fixtureText(const std::string& name) {
    std::ifstream in(kFixtures + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ParticleScene : ::testing::Test {
    test::GameHarness game;
    test::TestImages content;
    Layer* layer = nullptr;

    void SetUp() override {
        // The images made here and the fixture folder are both on the search path, so a
        // description from the fixtures can find star.png or drop.png in the content folder.
        content.useAsContent();
        eng::FileUtils::instance().addSearchPath(kFixtures);
        content.addPng("star.png", 16, 16);
        content.addPng("drop.png", 8, 16);
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        game.runScene(scene);
        // Emptying the log comes last, so that lines written while the scene starts are not
        // counted against a test that expects none or exactly one.
        game.clearLog();
    }

    // quads is summed over all matching commands, while blend is that of the last one. With no
    // match the result is 0 quads and Alpha, so blend means something only when quads is above 0.
    struct QuadStats {
        size_t quads = 0;
        BlendMode blend = BlendMode::Alpha;
    };
    // Quads drawn with `texture` in the last frame.
    static QuadStats quadsOf(const eng::Texture2D* texture) {
        QuadStats stats;
        for (const DrawCommand& c : Director::getInstance()->lastDrawList().commands()) {
            if (c.kind != DrawCommand::Kind::Quads || c.texture != texture) continue;
            stats.quads += c.quadCount;
            stats.blend = c.blend;
        }
        return stats;
    }
    // The centre of the first quad drawn with `texture`, and its width along x.
    static std::pair<Vec2, float> firstQuad(const eng::Texture2D* texture) {
        const eng::DrawList& list = Director::getInstance()->lastDrawList();
        for (const DrawCommand& c : list.commands()) {
            if (c.kind != DrawCommand::Kind::Quads || c.texture != texture) continue;
            // Each quad owns four consecutive vertices. Corners 0 and 2 are opposite, so their
            // mean is the centre at any rotation. The difference from corner 0 to corner 1 is
            // taken along x only: it is the full width for an upright quad and 0 for one turned by
            // a quarter.
            const eng::Vertex* v = &list.vertices()[c.firstQuad * 4];
            return {Vec2((v[0].x + v[2].x) / 2, (v[0].y + v[2].y) / 2), v[1].x - v[0].x};
        }
        ADD_FAILURE() << "no quad drawn";
        return {};
    }
};

// One particle that stays where it is born, lives long, and is 10 across.
ParticleDescription lone() {
    ParticleDescription d;
    d.maxParticles = 1;
    d.emissionRate = 1000;  // born on the first frame
    d.lifespan = 100;
    d.startSize = 10;
    d.textureFileName = "star.png";
    return d;
}

TEST_F(ParticleScene, DrawsOneQuadPerLiveParticleWithTheFilesBlend) {
    ParticleSystem* pop = ParticleSystem::create("pop.plist");
    ASSERT_TRUE(pop->hasDescription());
    ASSERT_NE(pop->getTexture(), nullptr);
    EXPECT_EQ(pop->getTexture()->name(), "star.png");
    pop->setPosition(300, 400);
    layer->addChild(pop, 10000);
    // The loop must outlast the whole effect, 0.1 s of births plus lives of up to 0.7 s, because
    // no particle may be left after it. Comparing on every frame covers growth, decay and the
    // empty end.
    for (int frame = 0; frame < 50; ++frame) {
        game.frame();
        const QuadStats drawn = quadsOf(pop->getTexture());
        EXPECT_EQ(drawn.quads, pop->getParticleCount()) << "frame " << frame;
        if (drawn.quads > 0) {
            EXPECT_EQ(drawn.blend, BlendMode::Additive);
        }
    }
    EXPECT_EQ(pop->getParticleCount(), 0u) << "the burst is over";
    EXPECT_TRUE(game.logLines().empty());
}

TEST_F(ParticleScene, BurstFinishesAndStaysAsAChildUntilReset) {
    ParticleSystem* pop = ParticleSystem::create("pop.plist");  // 80 per second for 0.1 s
    layer->addChild(pop);
    game.advance(0.1f);
    EXPECT_FALSE(pop->isActive());
    // 80 per second for 0.1 s is 8.
    EXPECT_EQ(pop->emitter().emittedCount(), 8u);
    game.advance(1.0f);  // lives are at most 0.7 s
    EXPECT_TRUE(pop->isFinished());
    EXPECT_EQ(pop->getParent(), layer) << "finished systems are kept for reuse";
    EXPECT_EQ(quadsOf(pop->getTexture()).quads, 0u);

    pop->setPosition(100, 100);
    pop->resetSystem();
    game.advance(0.1f);
    // The count is 8 again and not 16, because a reset starts the emitter's count from zero.
    EXPECT_EQ(pop->emitter().emittedCount(), 8u);
}

TEST_F(ParticleScene, StoppedAfterCreationEmitsNothingUntilReset) {
    ParticleSystem* burst = ParticleSystem::create("pop.plist");
    burst->stopSystem();
    // Entering the running scene must not start a system that was stopped beforehand; only
    // resetSystem does that.
    layer->addChild(burst, 20);
    game.advance(1.0f);
    EXPECT_EQ(burst->emitter().emittedCount(), 0u);
    burst->resetSystem();
    game.advance(0.1f);
    EXPECT_GT(burst->getParticleCount(), 0u);
}

TEST_F(ParticleScene, AutoRemoveOnFinishLeavesTheParent) {
    ParticleSystem* pop = ParticleSystem::create("pop.plist");
    EXPECT_FALSE(pop->isAutoRemoveOnFinish());
    pop->setAutoRemoveOnFinish(true);
    layer->addChild(pop);
    // Counted after the add, so it includes pop. The checks below use the layer's count and leave
    // pop alone, since leaving the parent may drop the last reference to it.
    const int before = static_cast<int>(layer->getChildrenCount());
    game.advance(0.5f);
    EXPECT_EQ(static_cast<int>(layer->getChildrenCount()), before) << "not while particles live";
    game.advance(1.0f);
    EXPECT_EQ(static_cast<int>(layer->getChildrenCount()), before - 1);
}

TEST_F(ParticleScene, NothingHappensOutsideTheRunningScene) {
    ParticleSystem* notes = ParticleSystem::create("shower.plist");
    // The node spends many frames without a parent, both before the first add and after the
    // removal. This reference keeps it alive through them, and the release at the end balances it.
    notes->retain();
    game.advance(1.0f);
    EXPECT_EQ(notes->emitter().emittedCount(), 0u);
    layer->addChild(notes);
    game.advance(0.5f);
    const uint64_t born = notes->emitter().emittedCount();
    EXPECT_EQ(born, 60u) << "60 / 0.5 per second for 0.5 s";
    notes->removeFromParent();
    game.advance(1.0f);
    EXPECT_EQ(notes->emitter().emittedCount(), born);
    layer->addChild(notes);  // added again after a removal with cleanup: it steps again
    game.advance(0.5f);
    // Only growth is checked: the total carries on from born, as removing and adding the node does
    // not reset the emitter.
    EXPECT_GT(notes->emitter().emittedCount(), born);
    notes->release();
}

TEST_F(ParticleScene, FreeParticlesStayPutRelativeOnesTravel) {
    ParticleSystem* trail = ParticleSystem::createWithDescription(lone());
    ParticleSystem* carried = ParticleSystem::createWithDescription(lone());
    // Both systems come from the same description and would share star.png. A second texture lets
    // firstQuad tell their quads apart.
    carried->setTexture(Director::getInstance()->getTextureCache().addImage("drop.png"));
    EXPECT_EQ(trail->getPositionType(), ParticlePositionType::Free) << "the default";
    carried->setPositionType(ParticlePositionType::Relative);
    for (ParticleSystem* s : {trail, carried}) {
        s->setPosition(100, 200);
        layer->addChild(s);
    }
    // Both particles have to be born before anything moves, so that the two modes can differ
    // afterwards.
    game.frame();
    EXPECT_EQ(firstQuad(trail->getTexture()).first, Vec2(100, 200));
    EXPECT_EQ(firstQuad(carried->getTexture()).first, Vec2(100, 200));

    trail->setPosition(400, 250);
    carried->setPosition(400, 250);
    layer->setPosition(0, 50);  // the parent moving counts too
    game.frame();
    EXPECT_EQ(firstQuad(trail->getTexture()).first, Vec2(100, 200)) << "left where it was born";
    // The carried particle takes the node's position plus the layer's: (400, 250) + (0, 50) =
    // (400, 300).
    EXPECT_EQ(firstQuad(carried->getTexture()).first, Vec2(400, 300)) << "carried along";
}

TEST_F(ParticleScene, NodeScaleAndRotationShapeTheSpray) {
    ParticleDescription d = lone();
    d.speed = 60;  // along +x
    ParticleSystem* spray = ParticleSystem::createWithDescription(d);
    spray->setPosition(300, 300);
    spray->setScale(2.0f);
    spray->setRotation(-90);  // clockwise-positive: -90 turns +x to +y
    layer->addChild(spray);
    game.advance(0.5f);
    const auto [centre, width] = firstQuad(spray->getTexture());
    EXPECT_NEAR(centre.x, 300.0f, 1e-2f);
    // 60 per second for 0.5 s is about 30 units, doubled by the scale to 60. The bound of 50
    // leaves room for the birth frame, yet a spray that ignored the scale would miss it.
    EXPECT_GT(centre.y, 300.0f + 2 * 25.0f) << "sprays up, twice as far";
    EXPECT_NEAR(std::fabs(width), 0.0f, 1e-3f) << "a quad turned a quarter";
    // The particle is already in flight, so the upright quad in the next frame shows that a quad's
    // turn follows the node's present rotation, not the one at birth.
    spray->setRotation(0);
    game.frame();
    EXPECT_NEAR(firstQuad(spray->getTexture()).second, 20.0f, 1e-3f) << "10 across, scaled 2";
}

TEST_F(ParticleScene, SourcePositionMovesTheBirthPoint) {
    ParticleSystem* s = ParticleSystem::createWithDescription(lone());
    s->setPosition(100, 100);
    s->setSourcePosition({30, -20});
    layer->addChild(s);
    game.frame();
    // The source position is an offset from the node: 100 + 30 = 130 and 100 - 20 = 80.
    EXPECT_EQ(firstQuad(s->getTexture()).first, Vec2(130, 80));
}

TEST_F(ParticleScene, TextureBesideTheDescriptionComesFirst) {
    std::filesystem::create_directories(content.path("fx"));
    content.writeFile("fx/pop.plist", fixtureText("pop.plist"));
    content.addPng("fx/star.png", 32, 32);
    // The content folder has a star.png of its own, so the texture's name is what shows which of
    // the two was picked.
    ParticleSystem* beside = ParticleSystem::create("fx/pop.plist");
    ASSERT_NE(beside->getTexture(), nullptr);
    EXPECT_EQ(beside->getTexture()->name(), "fx/star.png");

    // shower.plist names drop.png, which was never written to fx, so the search has to go on
    // beyond the description's own folder.
    content.writeFile("fx/shower.plist", fixtureText("shower.plist"));
    ParticleSystem* shared = ParticleSystem::create("fx/shower.plist");
    ASSERT_NE(shared->getTexture(), nullptr);
    EXPECT_EQ(shared->getTexture()->name(), "drop.png") << "falls back to the content folders";
    EXPECT_TRUE(game.logLines().empty());
}

TEST_F(ParticleScene, EmbeddedTextureIsUsedAndKeepsItsProportions) {
    ParticleSystem* s = ParticleSystem::create("embedded.plist");
    ASSERT_NE(s->getTexture(), nullptr) << (game.logLines().empty() ? "" : game.logLines()[0]);
    EXPECT_EQ(s->getTexture()->width(), 6);
    EXPECT_EQ(s->getTexture()->height(), 3);
    EXPECT_TRUE(game.logLines().empty()) << "the file name is not looked at";
    ParticleSystem* again = ParticleSystem::create("embedded.plist");
    EXPECT_EQ(again->getTexture(), s->getTexture()) << "decoded once, shared";

    ParticleDescription d = lone();
    // The description from lone still names star.png, a square image. A quad of 12 by 6 therefore
    // proves that the embedded data wins over the file name.
    d.textureImageData = s->emitter().description().textureImageData;
    d.startSize = 12;
    ParticleSystem* wide = ParticleSystem::createWithDescription(d);
    layer->addChild(wide);
    game.frame();
    const eng::Vertex* v = &Director::getInstance()->lastDrawList().vertices()[0];
    EXPECT_NEAR(v[1].x - v[0].x, 12.0f, 1e-3f);
    // startSize sets the width, and the height follows from the 6 by 3 image: 12 * 3 / 6 = 6.
    EXPECT_NEAR(v[3].y - v[0].y, 6.0f, 1e-3f);
}

TEST_F(ParticleScene, ParticleColourIsTintedByTheNode) {
    ParticleDescription d = lone();
    d.startColor = {1, 0.5f, 0, 1};
    // Equal start and finish colours keep the particle's age out of the result.
    d.finishColor = d.startColor;
    ParticleSystem* s = ParticleSystem::createWithDescription(d);
    s->setOpacity(128);
    s->setColor({255, 255, 0});
    layer->addChild(s);
    game.frame();
    const eng::Color4B c = Director::getInstance()->lastDrawList().vertices()[0].color;
    // Each channel is particle times node: red 1 * 255, green 0.5 * 255 = 127.5 rounded to 128,
    // blue 0, and alpha 1 * 128. Red stays at 255, so the opacity goes into alpha alone.
    EXPECT_EQ(c, (eng::Color4B{255, 128, 0, 128}));
}

struct BrokenFile {
    const char* file;
};

// GoogleTest finds this overload by the argument's type and prints the file name for a failing
// case. Without it the struct would appear as raw bytes.
void PrintTo(const BrokenFile& c, std::ostream* os) { *os << c.file; }

// ParticleScene is already a Test, so only the parameter interface is added. Deriving from
// TestWithParam as well would bring in a second Test base.
class BrokenDescriptions : public ParticleScene, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenDescriptions, GiveAnEmptySystemAndOneLogLine) {
    const std::string file = GetParam().file;
    ParticleSystem* s = ParticleSystem::create(file);
    // create gives a usable node even when the file is bad, so callers may position, add and reset
    // it without a null check.
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->hasDescription());
    EXPECT_FALSE(s->isActive());
    s->setPosition(200, 200);
    layer->addChild(s);
    s->resetSystem();  // harmless
    game.advance(1.0f);
    EXPECT_EQ(s->getParticleCount(), 0u);
    EXPECT_EQ(Director::getInstance()->lastDrawList().quadCount(), 0u);
    // The single line has to cover creation, the add, the reset and a second of frames, so neither
    // a reset nor a frame may report the problem again.
    ASSERT_EQ(game.logLines().size(), 1u);
    EXPECT_NE(game.logLines()[0].find("\"" + file + "\""), std::string::npos) << game.logLines()[0];
}

INSTANTIATE_TEST_SUITE_P(Particles, BrokenDescriptions, ::testing::Values(
    BrokenFile{"no_such_file.plist"}, BrokenFile{"not_xml.plist"}, BrokenFile{"truncated.plist"},
    BrokenFile{"not_plist.plist"}, BrokenFile{"not_dict.plist"}, BrokenFile{"wrong_type.plist"},
    BrokenFile{"bad_number.plist"}, BrokenFile{"zero_lifespan.plist"}, BrokenFile{"key_without_value.plist"}));

struct TexturelessFile {
    const char* file;
    const char* logged;
};

void PrintTo(const TexturelessFile& c, std::ostream* os) { *os << c.file; }

class TexturelessDescriptions : public ParticleScene, public ::testing::WithParamInterface<TexturelessFile> {};

TEST_P(TexturelessDescriptions, SimulateButDrawNothingAfterOneLogLine) {
    eng::FileUtils::instance().setSearchPaths({kFixtures});  // no star.png here
    ParticleSystem* s = ParticleSystem::create(GetParam().file);
    EXPECT_TRUE(s->hasDescription());
    EXPECT_EQ(s->getTexture(), nullptr);
    layer->addChild(s);
    game.advance(0.1f);
    // A missing image stops the drawing and not the simulation: particles are alive while the draw
    // list stays empty.
    EXPECT_GT(s->getParticleCount(), 0u);
    EXPECT_EQ(Director::getInstance()->lastDrawList().quadCount(), 0u);
    ASSERT_EQ(game.logLines().size(), 1u);
    EXPECT_NE(game.logLines()[0].find(GetParam().logged), std::string::npos) << game.logLines()[0];
}

INSTANTIATE_TEST_SUITE_P(Particles, TexturelessDescriptions, ::testing::Values(
    TexturelessFile{"pop.plist", "particle texture not found: \"star.png\" (for \"pop.plist\")"},
    TexturelessFile{"bad_base64.plist", "\"bad_base64.plist\": textureImageData is not base64"},
    TexturelessFile{"bad_gzip.plist", "\"bad_gzip.plist\": textureImageData: compressed data is damaged"}));

// A burst made again for every tap from a broken or image-less description says so once,
// not once a tap.
TEST_F(ParticleScene, ABrokenDescriptionMadeAgainAndAgainLogsOnce) {
    eng::FileUtils::instance().setSearchPaths({kFixtures});  // no star.png here
    for (const char* file : {"no_such_file.plist", "not_xml.plist", "pop.plist", "bad_base64.plist"}) {
        // Clearing for each file keeps the count below to the three systems made from that file.
        game.clearLog();
        for (int i = 0; i < 3; ++i) layer->addChild(ParticleSystem::create(file));
        game.advance(0.1f);
        EXPECT_EQ(game.countLogged(file), 1u) << file;
    }
}

// The game's own descriptions in Resources load cleanly, find their images and emit.
TEST_F(ParticleScene, EveryGameDescriptionLoadsWithItsTexture) {
    const std::filesystem::path resources = std::filesystem::path(BABY_SOURCE_DIR) / "Resources";
    // Replaces the test's search paths, so the images made in SetUp cannot stand in for one that
    // Resources lacks.
    eng::FileUtils::instance().setSearchPaths({resources.string()});
    std::vector<std::string> names;
    // directory_iterator throws when the folder does not exist, so this check turns a missing
    // folder into a skipped test.
    if (std::filesystem::is_directory(resources)) {
        for (const auto& entry : std::filesystem::directory_iterator(resources))
            if (entry.path().extension() == ".plist") names.push_back(entry.path().filename().string());
    }
    if (names.empty()) GTEST_SKIP() << "no descriptions in Resources yet";
    for (const std::string& name : names) {
        ParticleSystem* s = ParticleSystem::create(name);
        EXPECT_TRUE(s->hasDescription()) << name;
        EXPECT_NE(s->getTexture(), nullptr) << name;
        layer->addChild(s);
        game.advance(0.5f);
        EXPECT_GT(s->emitter().emittedCount(), 0u) << name;
        s->removeFromParent();
    }
    // Reports each logged line as a failure of its own, so the output shows the text and not just
    // a count.
    for (const std::string& line : game.logLines()) ADD_FAILURE() << line;
}

TEST_F(ParticleScene, SeededScenesRepeat) {
    auto cloud = [&](uint64_t seed) {
        eng::seedRandom(seed);
        ParticleSystem* s = ParticleSystem::create("pop.plist");
        s->setPosition(384, 512);
        layer->addChild(s);
        game.advance(0.3f);
        std::vector<float> xs;
        for (const eng::Vertex& v : Director::getInstance()->lastDrawList().vertices()) xs.push_back(v.x);
        // The whole draw list is read without a filter, so this system must be gone before the
        // next run adds its own vertices.
        s->removeFromParent();
        return xs;
    };
    const auto first = cloud(7);
    // Two empty runs would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, cloud(7));
}

}  // namespace
