// The GLES 2 back-end on a real GL ES context: Mesa through EGL without a display (llvmpipe
// where there is no GPU). Pixels are read back with glReadPixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "base/Log.h"
#include "render/DrawList.h"
#include "render/TextureCache.h"
#include "render/Texture2D.h"
#include "render/egl/EglPbufferSurface.h"
#include "render/gles2/Gles2Renderer.h"
#include "render/gles2/PngCodec.h"
#include "support/TestImages.h"

namespace {

using eng::BlendMode;
using eng::Color4B;
using eng::DrawList;
using eng::Gles2Renderer;
using eng::Size;
using eng::Texture2D;

// Draws lists of quads into a 64 x 64 offscreen surface and judges the renderer by the pixels read
// back and by its per-frame counters. The fixture builds the surface, hands it to the renderer and
// keeps the textures; a test fills a DrawList, calls draw and then samples with at. Two tests
// replace the GL context halfway, which needs recreateContext first, then resetDeviceState, then
// the next draw. Teardown drops the textures while the renderer still lives and expects that no GL
// error was counted during the test.
constexpr int kW = 64, kH = 64;
// Opaque blue, so a blended quad shows how much of the background it let through.
constexpr Color4B kClear{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

// Signed ints rather than bytes, so that at can return -1 for a frame that could not be read.
struct Pixel {
    int r, g, b, a;
};

// GoogleTest builds a new fixture object for each test, so each starts with its own context,
// renderer and counters.
class RealEgl_Gles2Renderer : public ::testing::Test {
protected:
    void SetUp() override {
        auto surface = eng::EglPbufferSurface::create(kW, kH);
        ASSERT_TRUE(surface) << "no EGL pbuffer: is libegl-mesa0 installed?";
        // Taken before the move below empties `surface`; the context tests need it to recreate the
        // context behind the renderer's back.
        m_egl = surface.get();
        renderer = Gles2Renderer::create(std::move(surface));
        ASSERT_TRUE(renderer);
    }
    void TearDown() override {
        textures.clear();  // before the renderer, as the texture cache does
        // TearDown also runs after a failed assertion in SetUp, when there may be no renderer.
        if (renderer) {
            EXPECT_EQ(renderer->glErrorCount(), 0u);
        }
    }

    /// A texture of `w` x `h` pixels: left half `left`, right half `right`.
    Texture2D* texture(int w, int h, Color4B left, Color4B right) {
        std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // With w = 8, columns 0 to 3 get `left` and 4 to 7 get `right`.
                const Color4B c = x < w / 2 ? left : right;
                uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        eng::DecodedTexture made = renderer->createTexture(rgba.data(), w, h);
        // The vector owns the texture and the caller gets a plain pointer. Later additions don't
        // invalidate it, since only the unique_ptrs move when the vector grows.
        textures.push_back(std::make_unique<Texture2D>("t", w, h, std::move(made.backend)));
        return textures.back().get();
    }

    /// An upright quad over design [x0, x1] x [y0, y1] showing the whole texture.
    static void quad(DrawList& list, const Texture2D* t, float x0, float y0, float x1, float y1,
                     Color4B color = kWhite, BlendMode blend = BlendMode::Alpha) {
        // Corners run counter-clockwise from the bottom left. Design y points up while v = 0 is
        // the image's top row, so the lower corners carry v = 1.
        const eng::Vertex corners[4] = {{x0, y0, 0, 1, color}, {x1, y0, 1, 1, color}, {x1, y1, 1, 0, color},
                                        {x0, y1, 0, 0, color}};
        list.addQuad(t, blend, corners);
    }

    // The design size equals the surface size, so one design unit is one pixel and the tests can
    // use the same numbers for both.
    void draw(const DrawList& list) { renderer->render(list, Size{kW, kH}, kClear); }

    /// The pixel of the last frame at design (x, y), y up.
    Pixel at(int x, int y) {
        int w = 0, h = 0;
        const std::vector<uint8_t> frame = renderer->readFrame(w, h);
        if (frame.empty()) return {-1, -1, -1, -1};
        // The frame's rows start at the top, hence the flip: y = 56 reads row 7 of 64. Every call
        // reads the whole frame back again.
        const uint8_t* p = &frame[static_cast<size_t>(((h - 1 - y) * w + x) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }

    // Compares red, green and blue only; alpha is not checked. The default tolerance leaves room
    // for rounding in blending.
    static void expectNear(Pixel p, Pixel want, const char* what, int tolerance = 2) {
        EXPECT_NEAR(p.r, want.r, tolerance) << what;
        EXPECT_NEAR(p.g, want.g, tolerance) << what;
        EXPECT_NEAR(p.b, want.b, tolerance) << what;
    }

    eng::EglPbufferSurface* m_egl = nullptr;  // owned by the renderer
    std::unique_ptr<Gles2Renderer> renderer;
    std::vector<std::unique_ptr<Texture2D>> textures;
};

TEST_F(RealEgl_Gles2Renderer, RunsOnAnEs2Context) {
    EXPECT_NE(renderer->glDescription().find("OpenGL ES"), std::string::npos) << renderer->glDescription();
    EXPECT_EQ(renderer->outputSize().width, kW);
    EXPECT_STREQ(renderer->name(), "gles2");
}

TEST_F(RealEgl_Gles2Renderer, DrawsFlatTexturedTintedAndBlendedQuadsWhereTheyBelong) {
    Texture2D* redGreen = texture(8, 8, {255, 0, 0, 255}, {0, 255, 0, 255});
    Texture2D* halfWhite = texture(4, 4, {255, 255, 255, 128}, {255, 255, 255, 128});
    DrawList list;
    quad(list, nullptr, 0, 0, 16, 16, {255, 255, 0, 255});             // flat yellow, bottom left
    quad(list, redGreen, 16, 48, 32, 64);                              // red | green, top left
    quad(list, redGreen, 32, 48, 48, 64, {255, 255, 255, 255});        // same run
    quad(list, nullptr, 48, 0, 64, 16, {255, 0, 0, 255}, BlendMode::Additive);  // adds red to blue
    quad(list, halfWhite, 16, 0, 32, 16);                              // half white over blue
    quad(list, redGreen, 0, 24, 16, 40, {255, 255, 255, 64});          // mostly blue shows through
    draw(list);

    expectNear(at(8, 8), {255, 255, 0, 255}, "flat quad");
    // The quad spans x 16 to 32 and its colours meet at 24. Sampling at 18 and 30 stays clear of
    // that edge, where filtering could mix them.
    expectNear(at(18, 56), {255, 0, 0, 255}, "texture's left half");
    expectNear(at(30, 56), {0, 255, 0, 255}, "texture's right half");
    expectNear(at(56, 8), {255, 0, 255, 255}, "additive quad");
    // Alpha 128 gives red and green 255 * 128 / 255 = 128, while blue gets 128 from the quad plus
    // 127 from the background, 255 again.
    expectNear(at(24, 8), {128, 128, 255, 255}, "half transparent texture");
    // The vertex alpha of 64 scales the opaque texture: red is 64 and the blue behind keeps 255 -
    // 64 = 191.
    expectNear(at(2, 32), {64, 0, 191, 255}, "quad at a quarter of its alpha");
    expectNear(at(40, 30), {0, 0, 255, 255}, "nothing drawn: the clear colour");
}

TEST_F(RealEgl_Gles2Renderer, OneDrawPerTextureOrBlendChangeAndEachTextureUploadedOnce) {
    Texture2D* a = texture(4, 4, kWhite, kWhite);
    Texture2D* b = texture(4, 4, kWhite, kWhite);
    DrawList list;
    quad(list, a, 0, 0, 8, 8);
    quad(list, a, 8, 0, 16, 8);
    quad(list, b, 16, 0, 24, 8);
    quad(list, b, 24, 0, 32, 8, kWhite, BlendMode::Additive);
    quad(list, a, 32, 0, 40, 8);
    draw(list);
    // The runs are a a, b, b additive, a. The last quad uses the first texture again but is not
    // merged with the first run, since that would change the drawing order.
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 4u);
    EXPECT_EQ(renderer->lastFrameStats().quads, 5u);
    EXPECT_EQ(renderer->lastFrameStats().textureUploads, 2u);
    draw(list);
    EXPECT_EQ(renderer->lastFrameStats().textureUploads, 0u) << "textures stay on the GPU between frames";
}

TEST_F(RealEgl_Gles2Renderer, ClipsAreScissorRectanglesAndAnEmptyOneDrawsNothing) {
    DrawList list;
    list.pushClip({0, 0, 32, 32});
    quad(list, nullptr, 0, 0, 64, 64, {255, 0, 0, 255});
    // If this clip replaced the outer one instead of being intersected with it, the green quad
    // would show at (40, 40), which is sampled below.
    list.pushClip({40, 40, 8, 8});  // outside the outer clip: the intersection is empty
    quad(list, nullptr, 0, 0, 64, 64, {0, 255, 0, 255});
    list.popClip();
    list.popClip();
    quad(list, nullptr, 60, 60, 64, 64, {255, 255, 255, 255});
    draw(list);
    expectNear(at(10, 10), {255, 0, 0, 255}, "inside the clip");
    expectNear(at(40, 40), {0, 0, 255, 255}, "outside the clip");
    expectNear(at(62, 62), {255, 255, 255, 255}, "after the clips are popped");
    // The red and the white quad take one draw each; the green one is counted as skipped and costs
    // no draw.
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 2u);
    EXPECT_EQ(renderer->lastFrameStats().skippedQuads, 1u);
}

TEST_F(RealEgl_Gles2Renderer, RunsLongerThanSixteenBitIndicesReachAreDrawnWhole) {
    // 20000 one-unit quads in one run, the last of them in the top-right corner.
    DrawList list;
    // 20000 quads need 80000 vertices, but 16-bit indices reach only 65536, or 16384 quads. Each
    // long run therefore takes two draws, and with the single additive quad between them that
    // makes five.
    for (int i = 0; i < 20000; ++i) quad(list, nullptr, 0, 0, 1, 1, {255, 0, 0, 255});
    quad(list, nullptr, 60, 60, 64, 64, {0, 255, 0, 255}, BlendMode::Additive);  // a run of its own
    for (int i = 0; i < 20000; ++i) quad(list, nullptr, 62, 62, 63, 63, {255, 255, 0, 255});
    draw(list);
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 5u);
    // Additive green over the blue clear colour gives cyan. The second long run covers only the
    // pixel at (62, 62), so this one still shows the middle quad.
    expectNear(at(61, 61), {0, 255, 255, 255}, "the quad between the long runs");
    expectNear(at(62, 62), {255, 255, 0, 255}, "the last quad of the second run");
}

TEST_F(RealEgl_Gles2Renderer, ANewContextGetsEveryTextureAgain) {
    Texture2D* redGreen = texture(8, 8, {255, 0, 0, 255}, {0, 255, 0, 255});
    Texture2D* white = texture(2, 2, kWhite, kWhite);
    DrawList list;
    quad(list, redGreen, 0, 0, 32, 32);
    quad(list, white, 32, 32, 64, 64, {0, 255, 255, 255});
    draw(list);
    // Read now, because recreating the context discards the frame these pixels come from.
    const Pixel before[3] = {at(4, 4), at(28, 4), at(48, 48)};

    // The surface is lost and made anew (the app came back from the background).
    ASSERT_TRUE(m_egl->recreateContext());
    // Must follow the new context and precede the next draw: it makes the renderer treat its
    // textures as not uploaded, so the draw sends both again from the same Texture2D objects.
    renderer->resetDeviceState();
    draw(list);
    EXPECT_EQ(renderer->lastFrameStats().textureUploads, 2u);
    // No tolerance here: the same list drawn on the same driver has to give identical pixels.
    expectNear(at(4, 4), before[0], "left half after the reset", 0);
    expectNear(at(28, 4), before[1], "right half after the reset", 0);
    expectNear(at(48, 48), before[2], "tinted quad after the reset", 0);

}

TEST_F(RealEgl_Gles2Renderer, ATextureOfTheOldContextDroppedLaterLeavesTheNewContextsNamesAlone) {
    Texture2D* a = texture(4, 4, {255, 0, 0, 255}, {255, 0, 0, 255});
    Texture2D* b = texture(4, 4, {0, 255, 0, 255}, {0, 255, 0, 255});
    DrawList both;
    quad(both, a, 0, 0, 32, 32);
    quad(both, b, 32, 0, 64, 32);
    draw(both);
    ASSERT_TRUE(m_egl->recreateContext());
    renderer->resetDeviceState();
    // Only b is drawn in the new context; GL hands out names afresh, so b's new name is
    // likely the one a had in the old context.
    DrawList onlyB;
    quad(onlyB, b, 32, 0, 64, 32);
    draw(onlyB);
    // Textures are kept in creation order, so the first is a. If dropping it deleted its old name
    // in the new context, b's texture could be the one deleted; the draw after it would reveal
    // that.
    textures.erase(textures.begin());  // a goes, holding a name of the old context
    draw(onlyB);
    expectNear(at(48, 16), {0, 255, 0, 255}, "b still shows");
}

TEST_F(RealEgl_Gles2Renderer, ScreenshotsAreThePicturesDrawn) {
    DrawList list;
    // Covers the upper half only, design y 32 to 64, which is rows 0 to 31 of the picture. A
    // screenshot saved upside down would swap the two colours checked below.
    quad(list, nullptr, 0, 32, 64, 64, {10, 200, 30, 255});
    draw(list);
    const std::string path = ::testing::TempDir() + "gles2_shot.png";
    ASSERT_TRUE(renderer->saveScreenshot(path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    eng::RgbaImage image;
    std::string error;
    ASSERT_TRUE(eng::decodePng(bytes, image, error)) << error;
    ASSERT_EQ(image.width, kW);
    ASSERT_EQ(image.height, kH);
    const uint8_t* top = &image.pixels[0];
    const uint8_t* bottom = &image.pixels[static_cast<size_t>((kH - 1) * kW * 4)];
    EXPECT_EQ((std::vector<int>{top[0], top[1], top[2]}), (std::vector<int>{10, 200, 30})) << "row 0 is the top";
    EXPECT_EQ((std::vector<int>{bottom[0], bottom[1], bottom[2]}), (std::vector<int>{0, 0, 255}));
}

TEST_F(RealEgl_Gles2Renderer, ACorruptImageIsOneLogLineNamingItAndNoTexture) {
    test::TestImages images;
    images.useAsContent();
    // The signature is valid, so the file is recognised as a PNG and fails only afterwards: "xxxx"
    // read as a chunk length goes far beyond the 40 bytes present.
    images.writeFile("broken.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, 'x'));
    std::vector<std::string> lines;
    const eng::LogSink previous = eng::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    {
        // The inner scope ends the cache while the sink is still in place and the renderer alive,
        // so anything logged on its destruction counts too.
        eng::TextureCache cache(*renderer);
        EXPECT_EQ(cache.addImage("broken.png"), nullptr);
        // The second request must fail again without adding a second log line.
        EXPECT_EQ(cache.addImage("broken.png"), nullptr);
        EXPECT_NE(cache.addImage("green.png"), nullptr) << "a good image beside it still loads";
    }
    // Restored before the assertions, because a failing ASSERT returns at once and would leave a
    // sink that refers to the destroyed `lines`.
    eng::setLogSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"broken.png\""), std::string::npos) << lines[0];
}

/// A picture of `w` x `h` with clear margins round a coloured, half-transparent middle.
std::vector<uint8_t> framedPicture(int w, int h, int margin) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 0);
    for (int y = margin; y < h - margin; ++y)
        for (int x = margin; x < w - margin; ++x) {
            uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
            p[0] = static_cast<uint8_t>(x * 255 / w), p[1] = static_cast<uint8_t>(y * 255 / h), p[2] = 90;
            p[3] = static_cast<uint8_t>(x % 7 == 0 ? 128 : 255);
        }
    return rgba;
}

// Pictures decoded ahead reach their textures a band of rows per step (a big one over
// several frames), also across a lost context, and draw as pictures decoded on the spot.
TEST_F(RealEgl_Gles2Renderer, PicturesDecodedAheadDrawAsPicturesDecodedWhenAskedFor) {
    test::TestImages images;
    images.useAsContent();
    // 240 x 600 pixels: more than two upload steps' worth.
    const std::vector<uint8_t> big = framedPicture(240, 600, 20);
    const std::vector<uint8_t> png = eng::encodePng(big.data(), 240, 600);
    images.writeFile("big.png", std::string(png.begin(), png.end()));
    DrawList list;
    auto frameOf = [&](Texture2D* t) {
        list.clear();
        quad(list, t, 4, 2, 60, 62);
        draw(list);
        int w = 0, h = 0;
        return renderer->readFrame(w, h);
    };

    for (const bool loseContext : {false, true}) {
        SCOPED_TRACE(loseContext ? "the context is lost between two steps" : "one context");
        renderer->setDecodesAhead(false);
        eng::TextureCache onTheSpot(*renderer);
        const std::vector<uint8_t> want = frameOf(onTheSpot.addImage("big.png"));

        renderer->setDecodesAhead(true);
        eng::TextureCache ahead(*renderer);
        ahead.setPrefetchThreaded(false);  // decoded in the first step: the steps are countable
        ahead.prefetch({"big.png"});
        int steps = 0;
        while (ahead.prefetchPending() > 0 && steps < 1000) {
            ahead.uploadPrefetched(0.0);  // one step a call
            ++steps;
            if (steps == 2 && loseContext) {
                ASSERT_TRUE(m_egl->recreateContext());
                renderer->resetDeviceState();
            }
        }
        EXPECT_GE(steps, 3) << "a picture this big is copied in more than one step";
        ASSERT_NE(ahead.find("big.png"), nullptr);
        EXPECT_EQ(frameOf(ahead.addImage("big.png")), want);
        EXPECT_EQ(renderer->lastFrameStats().textureUploads, 0u)
            << "a texture filled ahead (begun anew in a new context) is not uploaded again when first drawn";
    }
}

// Quads are cut to their picture's visible rectangle: upright, scaled, turned and mirrored
// they look as drawn whole; a picture that is all clear draws nothing either way.
TEST_F(RealEgl_Gles2Renderer, QuadsCutToTheVisibleRectangleLookAsDrawnWhole) {
    const std::vector<uint8_t> framed = framedPicture(32, 24, 6);
    eng::DecodedTexture made = renderer->createTexture(framed.data(), 32, 24);
    textures.push_back(std::make_unique<Texture2D>("framed", 32, 24, std::move(made.backend)));
    const Texture2D* t = textures.back().get();
    const std::vector<uint8_t> clear(16 * 16 * 4, 0);
    made = renderer->createTexture(clear.data(), 16, 16);
    textures.push_back(std::make_unique<Texture2D>("clear", 16, 16, std::move(made.backend)));
    const Texture2D* none = textures.back().get();
    const Texture2D* opaque = texture(8, 8, {255, 0, 0, 255}, {0, 255, 0, 255});

    DrawList list;
    quad(list, t, 2, 2, 30, 26);                                 // upright, a little smaller
    quad(list, t, 40, 0, 34, 20, {255, 255, 255, 200});          // mirrored, faded
    const eng::Vertex turned[4] = {{20, 30, 0, 1, kWhite}, {50, 38, 1, 1, kWhite}, {42, 62, 1, 0, kWhite},
                                   {12, 54, 0, 0, kWhite}};
    list.addQuad(t, BlendMode::Additive, turned);
    const eng::Vertex part[4] = {{0, 40, 0.1f, 0.9f, kWhite}, {20, 40, 0.5f, 0.9f, kWhite}, {20, 60, 0.5f, 0.4f, kWhite},
                                 {0, 60, 0.1f, 0.4f, kWhite}};
    list.addQuad(t, BlendMode::Alpha, part);                     // a part of the picture
    quad(list, none, 0, 0, 64, 64);
    quad(list, opaque, 50, 50, 60, 60);                          // nothing clear round it

    int w = 0, h = 0;
    renderer->setTrimsToVisible(false);
    draw(list);
    const std::vector<uint8_t> whole = renderer->readFrame(w, h);
    EXPECT_EQ(renderer->lastFrameStats().trimmedQuads, 0u);
    renderer->setTrimsToVisible(true);
    draw(list);
    EXPECT_EQ(renderer->lastFrameStats().trimmedQuads, 5u) << "every quad of a picture with clear margins";
    const std::vector<uint8_t> cut = renderer->readFrame(w, h);
    ASSERT_EQ(cut.size(), whole.size());
    int worst = 0;
    for (size_t i = 0; i < cut.size(); ++i) worst = std::max(worst, std::abs(cut[i] - whole[i]));
    EXPECT_LE(worst, 1) << "the cut quads cover every pixel the whole ones coloured";
}

}  // namespace
