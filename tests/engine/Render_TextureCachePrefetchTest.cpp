// Images decoded ahead: they become textures a few a frame, are what an ordinary load
// would give (pixel for pixel on the SDL software renderer, also when copied in over many
// steps), report a missing or broken file only when it is asked for, and are let go with
// the scene that asked for them. Each case runs with the worker thread and without it
// (as where there are no threads).
#include <gtest/gtest.h>
#include <zlib.h>

#include <SDL.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "render/NullRenderer.h"
#include "render/TextureCache.h"
#include "render/sdl/SdlRenderer.h"
#include "support/TestImages.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A whole PNG whose image data is not deflate data: it passes the structural check (every
/// CRC right) and only the decoder finds it unreadable.
std::string undecodablePng(const Bytes& png) {
    Bytes out(png.begin(), png.begin() + 8);
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t length = (size_t{png[at]} << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
        Bytes chunk(png.begin() + static_cast<long>(at), png.begin() + static_cast<long>(at + length + 12));
        if (std::memcmp(&chunk[4], "IDAT", 4) == 0) {
            for (size_t i = 8; i < 8 + length; ++i) chunk[i] = static_cast<uint8_t>(0x5a ^ i);
            const uLong crc = crc32(0L, &chunk[4], static_cast<uInt>(length + 4));
            for (int i = 0; i < 4; ++i) chunk[8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        }
        out.insert(out.end(), chunk.begin(), chunk.end());
        at += length + 12;
    }
    return {out.begin(), out.end()};
}

/// Logs captured for the test's length.
struct CapturedLog {
    CapturedLog() {
        eng::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~CapturedLog() { eng::setLogSink({}); }
    std::vector<std::string> lines;
};

/// Runs frames' worth of uploads until only `left` prefetched images are not textures (the
/// broken ones, which wait to be asked for), or a bound is reached.
void uploadAll(eng::TextureCache& cache, size_t left = 0) {
    for (int frame = 0; frame < 2000 && cache.prefetchPending() > left; ++frame) {
        cache.uploadPrefetched();
        SDL_Delay(1);
    }
}

/// A 16 x 16 headless SDL renderer: its textures are what the copy path reads.
std::unique_ptr<eng::SdlRenderer> tinyHeadlessRenderer() {
    eng::SdlRendererOptions options;
    options.headless = true;
    options.width = options.height = 16;
    return eng::SdlRenderer::create(options);
}

class Prefetch : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        images.addPng("a.png", 8, 4);
        images.addPng("b.png", 16, 16, 0x00ff00ffu);
        images.writeFile("junk.png", "not an image at all, just words");
        images.useAsContent();
        cache.setPrefetchThreaded(GetParam());
    }
    void TearDown() override { eng::FileUtils::instance().setSearchPaths({"Resources"}); }

    test::TestImages images;
    eng::NullRenderer renderer;
    eng::TextureCache cache{renderer};
};

TEST_P(Prefetch, ImagesBecomeTexturesBetweenFramesAndLoadingThemThenDecodesNothing) {
    cache.prefetch({"a.png", "b.png"});
    uploadAll(cache);
    ASSERT_EQ(cache.prefetchPending(), 0u);
    eng::Texture2D* a = cache.find("a.png");
    ASSERT_NE(a, nullptr) << "made ahead, before anyone asked";
    EXPECT_EQ(cache.addImage("a.png"), a);
    EXPECT_EQ(a->width(), 8);
    EXPECT_EQ(a->height(), 4);
    ASSERT_NE(cache.find("b.png"), nullptr);
    EXPECT_EQ(cache.find("b.png")->width(), 16);
}

TEST_P(Prefetch, AnImageAskedForBeforeItIsReadyIsLoadedThereAndThen) {
    cache.prefetch({"a.png", "b.png"});
    eng::Texture2D* b = cache.addImage("b.png");  // queued or being decoded: waited for, or done here
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->height(), 16);
    uploadAll(cache);
    EXPECT_EQ(cache.addImage("b.png"), b);
    EXPECT_NE(cache.find("a.png"), nullptr);
}

TEST_P(Prefetch, AMissingOrBrokenFileIsReportedOnlyWhenAskedForAndOnce) {
    CapturedLog log;
    cache.prefetch({"gone.png", "junk.png", "a.png"});
    uploadAll(cache, 2);
    EXPECT_NE(cache.find("a.png"), nullptr);
    EXPECT_TRUE(log.lines.empty()) << "nobody asked yet: " << log.lines.front();
    EXPECT_EQ(cache.find("gone.png"), nullptr);
    EXPECT_EQ(cache.addImage("gone.png"), nullptr);
    EXPECT_EQ(cache.addImage("junk.png"), nullptr);
    EXPECT_EQ(cache.addImage("junk.png"), nullptr);
    cache.prefetch({"gone.png"});  // known broken: not read again, not said again
    uploadAll(cache);
    EXPECT_EQ(cache.addImage("gone.png"), nullptr);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("image not found: \"gone.png\""), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("image is damaged: \"junk.png\" (not a PNG file)"), std::string::npos) << log.lines[1];
}

// A page fetches later content in the background: a picture missing when it was decoded
// ahead may be there by the time its scene asks for it.
TEST_P(Prefetch, APictureMissingWhenDecodedAheadIsLookedForAgainWhenAskedFor) {
    CapturedLog log;
    cache.prefetch({"late.png"});
    uploadAll(cache, 1);
    images.addPng("late.png", 4, 2);
    eng::Texture2D* late = cache.addImage("late.png");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->width(), 4);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_P(Prefetch, WhatNoNodeTookGoesWithTheSceneThatAskedForIt) {
    cache.prefetch({"a.png", "b.png"});
    uploadAll(cache);
    cache.removeUnusedTextures();
    ASSERT_EQ(cache.size(), 2u) << "kept for the scene about to be built";
    EXPECT_EQ(cache.prefetchedUnclaimed(), 2u);
    eng::RefPtr<eng::Texture2D> held(cache.addImage("a.png"));
    EXPECT_EQ(cache.prefetchedUnclaimed(), 1u);
    cache.prefetch({"red-herring.png"});
    const int live = eng::Texture2D::liveCount();
    cache.dropPrefetched();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_NE(cache.find("a.png"), nullptr) << "in use";
    EXPECT_EQ(cache.prefetchPending(), 0u);
    EXPECT_EQ(eng::Texture2D::liveCount(), live) << "freed in the frames after, not all at once";
    cache.uploadPrefetchedAfterFrame(0.0);
    EXPECT_EQ(eng::Texture2D::liveCount(), live - 1);
}

INSTANTIATE_TEST_SUITE_P(Threads, Prefetch, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& threads) {
                             return threads.param ? std::string("Worker") : std::string("MainThreadOnly");
                         });

/// The pixels of a software-renderer texture, row by row.
Bytes texturePixels(eng::Texture2D* texture) {
    SDL_Texture* sdl = eng::SdlRenderer::sdlTexture(texture->backend());
    void* pixels = nullptr;
    int pitch = 0;
    if (!sdl || SDL_LockTexture(sdl, nullptr, &pixels, &pitch) != 0) return {};
    Bytes out;
    for (int y = 0; y < texture->height(); ++y) {
        const auto* row = static_cast<const uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch;
        out.insert(out.end(), row, row + texture->width() * 4);
    }
    SDL_UnlockTexture(sdl);
    return out;
}

class RealSdl_Prefetch : public ::testing::TestWithParam<bool> {};

TEST_P(RealSdl_Prefetch, ABigImageCopiedInOverManyStepsIsTheImageAnOrdinaryLoadGives) {
    test::TestImages images;
    // Wide enough that one copying step holds 64 rows: this one takes several.
    images.addPng("wide.png", 1024, 300, 0x3366ccffu);
    // And two of the game's pictures (a palette one and an opaque one, which take other
    // formats), and one whose image data only the decoder finds broken.
    const std::string game = std::string(BABY_SOURCE_DIR) + "/Resources";
    images.writeFile("broken.png", undecodablePng(readFile(game + "/Phase3_Chair.png")));
    eng::FileUtils::instance().setSearchPaths({images.dir(), game});
    auto renderer = tinyHeadlessRenderer();
    ASSERT_TRUE(renderer);
    eng::TextureCache ahead(*renderer), plain(*renderer);
    ahead.setPrefetchThreaded(GetParam());
    CapturedLog log;
    ahead.prefetch({"wide.png", "Home_ipad_bg.png", "Phase3_Chair.png", "broken.png"});
    int steps = 0;
    for (; steps < 5000 && ahead.prefetchPending() > 1; ++steps) {  // all but the broken one
        ahead.uploadPrefetched(0.0);  // one step a call
        SDL_Delay(1);
    }
    EXPECT_GT(steps, 5);
    EXPECT_TRUE(log.lines.empty());
    for (const char* name : {"wide.png", "Home_ipad_bg.png", "Phase3_Chair.png"}) {
        SCOPED_TRACE(name);
        eng::Texture2D* early = ahead.find(name);
        ASSERT_NE(early, nullptr);
        eng::Texture2D* later = plain.addImage(name);
        ASSERT_NE(later, nullptr);
        EXPECT_EQ(early->width(), later->width());
        EXPECT_EQ(early->height(), later->height());
        const Bytes a = texturePixels(early), b = texturePixels(later);
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(a == b) << "the pixels differ";
    }
    EXPECT_EQ(ahead.addImage("broken.png"), nullptr);
    EXPECT_EQ(plain.addImage("broken.png"), nullptr);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], log.lines[1]);
    EXPECT_NE(log.lines[0].find("image could not be decoded: \"broken.png\""), std::string::npos) << log.lines[0];
    eng::FileUtils::instance().setSearchPaths({"Resources"});
}

TEST(RealSdl_Prefetch, AnImageHalfCopiedInIsFinishedWhenAskedFor) {
    test::TestImages images;
    images.addPng("wide.png", 1024, 300, 0x3366ccffu);
    images.useAsContent();
    auto renderer = tinyHeadlessRenderer();
    ASSERT_TRUE(renderer);
    eng::TextureCache ahead(*renderer), plain(*renderer);
    // Decoded on this thread, so how far the copy has come does not hang on a worker's speed:
    // the first step decodes it and copies one band of rows, the second another.
    ahead.setPrefetchThreaded(false);
    ahead.prefetch({"wide.png"});
    ahead.uploadPrefetched(0.0);
    ahead.uploadPrefetched(0.0);
    ASSERT_EQ(ahead.find("wide.png"), nullptr) << "made in one step";
    ASSERT_EQ(ahead.prefetchPending(), 1u) << "not being copied in";
    eng::Texture2D* texture = ahead.addImage("wide.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texturePixels(texture) == texturePixels(plain.addImage("wide.png")));
    EXPECT_EQ(ahead.prefetchPending(), 0u);
    eng::FileUtils::instance().setSearchPaths({"Resources"});
}

INSTANTIATE_TEST_SUITE_P(Threads, RealSdl_Prefetch, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& threads) {
                             return threads.param ? std::string("Worker") : std::string("MainThreadOnly");
                         });

}  // namespace
