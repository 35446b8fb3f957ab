// The SDL render back-end on real SDL: the headless software renderer (no video driver
// needed) and a window on SDL's dummy video driver.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "render/DrawList.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "render/sdl/SdlRenderer.h"
#include "support/TestImages.h"

namespace {

using eng::BlendMode;
using eng::Color4B;
using eng::DrawList;
using eng::QuadSubmission;
using eng::RefPtr;
using eng::SdlRenderer;
using eng::SdlRendererOptions;
using eng::Size;
using eng::Texture2D;
using eng::Vec2;

constexpr Color4B kClear{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

std::unique_ptr<SdlRenderer> headless(int w, int h, QuadSubmission submission) {
    SdlRendererOptions options;
    options.headless = true;
    options.width = w;
    options.height = h;
    options.submission = submission;
    auto renderer = SdlRenderer::create(options);
    EXPECT_TRUE(renderer);
    return renderer;
}

/// A texture whose four quadrants differ (top-left red, top-right green, bottom-left blue,
/// bottom-right yellow), so a wrong turn or mirror shows.
RefPtr<Texture2D> quadrantTexture(SdlRenderer& renderer, int size) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4));
    const uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The lower half adds 2 and the right half adds 1. At size 64, pixel (40, 10) gives
            // index 1, green.
            const uint8_t* c = colours[(y >= size / 2 ? 2 : 0) + (x >= size / 2 ? 1 : 0)];
            uint8_t* p = &rgba[static_cast<size_t>((y * size + x) * 4)];
            p[0] = c[0];
            p[1] = c[1];
            p[2] = c[2];
            p[3] = 255;
        }
    }
    eng::DecodedTexture decoded = renderer.createTexture(rgba.data(), size, size);
    auto* texture = new Texture2D("quadrants", decoded.width, decoded.height, std::move(decoded.backend));
    // held takes its own reference before release() drops the one from new, which leaves the
    // returned RefPtr as sole owner. Releasing first would destroy the texture.
    RefPtr<Texture2D> held(texture);
    texture->release();
    return held;
}

/// Appends a `size` rectangle centred on `centre`, turned clockwise by `degrees`, the way a
/// sprite builds its quad.
void addRect(DrawList& list, const Texture2D* texture, Vec2 centre, Size size, float degrees = 0, bool flipX = false,
             bool flipY = false, Color4B color = kWhite, BlendMode blend = BlendMode::Alpha) {
    // The formula in corner turns counter-clockwise with y up, so the angle is negated: at 90
    // degrees a point right of the centre, (1, 0), moves to (0, -1), below it.
    const float rad = eng::degreesToRadians(-degrees);
    const float c = std::cos(rad), s = std::sin(rad);
    auto corner = [&](float x, float y) {
        return Vec2(centre.x + c * x - s * y, centre.y + s * x + c * y);
    };
    // v = 0 is the top row of the image while y grows upwards, so the lower corners start with v =
    // 1. A flip swaps texture coordinates only and leaves the corners alone, which makes the
    // mirror act before the turn.
    float u0 = 0, u1 = 1, v0 = 1, v1 = 0;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const float hw = size.width / 2, hh = size.height / 2;
    // Corner order is bottom-left, bottom-right, top-right, top-left as seen before the turn. The
    // hand-written quads further down follow the same order.
    const Vec2 p0 = corner(-hw, -hh), p1 = corner(hw, -hh), p2 = corner(hw, hh), p3 = corner(-hw, hh);
    const eng::Vertex v[4] = {{p0.x, p0.y, u0, v0, color}, {p1.x, p1.y, u1, v0, color},
                              {p2.x, p2.y, u1, v1, color}, {p3.x, p3.y, u0, v1, color}};
    list.addQuad(texture, blend, v);
}

// An RGBA image in rows from the top, so y counts downwards here, opposite to design space. at()
// checks no bounds.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Color4B at(int x, int y) const {
        const uint8_t* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }
};

Pixels readBack(SdlRenderer& renderer) {
    Pixels out;
    // Asks for the real output size instead of relying on the requested one.
    SDL_GetRendererOutputSize(renderer.sdlRenderer(), &out.width, &out.height);
    out.rgba.resize(static_cast<size_t>(out.width * out.height * 4));
    // RGBA32 means the bytes r, g, b, a in memory on either byte order, which is what at() reads.
    // The row length is width * 4, without padding.
    SDL_RenderReadPixels(renderer.sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4);
    return out;
}

// A file that cannot be loaded gives a 0 x 0 result, so callers check the width before they read
// pixels.
Pixels loadPng(const std::string& path) {
    Pixels out;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return out;
    // PNGs may load as palette or RGB surfaces; converting gives the one byte layout that Pixels
    // uses.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width * out.height * 4));
    // Copied row by row, because the pitch of a surface may be larger than width * 4.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y * out.width * 4)], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(out.width * 4));
    SDL_FreeSurface(rgba);
    return out;
}

// Compares red, green and blue within a tolerance and ignores alpha. With the default of 8, 250
// matches 255 but 240 does not. The channels become int before the subtraction, so a negative
// difference does not wrap.
bool near(Color4B a, Color4B b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// --- mapping ----------------------------------------------------------------------------

class RealSdlSubmissionTest : public ::testing::TestWithParam<QuadSubmission> {};

// Runs once per submission mode, so the geometry and copy paths are held to the same mapping.
TEST_P(RealSdlSubmissionTest, DesignSpaceFillsTheOutputWithEachAxisStretchedAndYUp) {
    // 768 x 1024 onto 384 x 256: x halves, y quarters.
    auto renderer = headless(384, 256, GetParam());
    auto texture = quadrantTexture(*renderer, 64);
    DrawList list;
    // Covers x 0 to 384 and y 0 to 512 in design units. Halved and quartered, with y turned over,
    // that is columns 0 to 191 and rows 128 to 255 of the output, so (191, 129) lies just inside
    // its inner corner.
    addRect(list, nullptr, {192, 256}, {384, 512}, 0, false, false, {255, 0, 0, 255});  // bottom-left quarter
    // Lands on columns 192 to 383 and rows 0 to 127, which is where the four texture samples below
    // are taken.
    addRect(list, texture.get(), {576, 768}, {384, 512});                              // top-right quarter
    renderer->render(list, {768, 1024}, kClear);
    const Pixels px = readBack(*renderer);

    EXPECT_TRUE(near(px.at(20, 250), {255, 0, 0, 255}));   // bottom-left corner of the window
    EXPECT_TRUE(near(px.at(191, 129), {255, 0, 0, 255}));  // inner corner of that quarter
    EXPECT_TRUE(near(px.at(20, 20), kClear));              // top-left quarter is empty
    EXPECT_TRUE(near(px.at(370, 250), kClear));            // bottom-right quarter is empty
    // The texture's top-left (red) lands top-left in its quarter: v = 0 is the image top.
    EXPECT_TRUE(near(px.at(200, 5), {255, 0, 0, 255}));
    EXPECT_TRUE(near(px.at(380, 5), {0, 255, 0, 255}));
    EXPECT_TRUE(near(px.at(380, 120), {255, 255, 0, 255}));
    EXPECT_TRUE(near(px.at(200, 120), {0, 0, 255, 255}));
    EXPECT_EQ(renderer->lastFrameStats().quads, 2u);
}

TEST_P(RealSdlSubmissionTest, NestedClipsIntersectAndAnEmptyClipDrawsNothing) {
    auto renderer = headless(200, 200, GetParam());
    DrawList list;
    // A pushed clip narrows the current one instead of replacing it, and popClip returns to the
    // one before. Rectangles are in design units with y up.
    list.pushClip(eng::Rect(0, 0, 100, 200));   // left half
    list.pushClip(eng::Rect(0, 100, 200, 100)); // top half: together the top-left quarter
    addRect(list, nullptr, {100, 100}, {200, 200}, 0, false, false, {255, 0, 0, 255});
    list.popClip();
    // x 150 to 200 does not meet x 0 to 100, so the intersection is empty. Were an empty clip
    // taken for no clip, the green quad would cover the whole output.
    list.pushClip(eng::Rect(150, 0, 50, 50));  // outside the left half: nothing at all
    addRect(list, nullptr, {100, 100}, {200, 200}, 0, false, false, {0, 255, 0, 255});
    list.popClip();
    list.popClip();
    addRect(list, nullptr, {190, 10}, {20, 20}, 0, false, false, {255, 255, 255, 255});  // unclipped again
    renderer->render(list, {200, 200}, kClear);
    const Pixels px = readBack(*renderer);

    EXPECT_TRUE(near(px.at(50, 50), {255, 0, 0, 255}));
    // Inside the top half but outside the left half: red here would mean that the second clip
    // replaced the first.
    EXPECT_TRUE(near(px.at(150, 50), kClear));
    EXPECT_TRUE(near(px.at(50, 150), kClear));
    EXPECT_TRUE(near(px.at(150, 150), kClear));  // no green anywhere
    EXPECT_TRUE(near(px.at(190, 190), {255, 255, 255, 255}));
    // The green quad is counted as skipped, which shows it was dropped and not merely drawn out of
    // sight.
    EXPECT_EQ(renderer->lastFrameStats().skippedQuads, 1u);
}

TEST_P(RealSdlSubmissionTest, AdditiveBlendAddsAndAlphaBlendMixes) {
    auto renderer = headless(100, 100, GetParam());
    auto texture = quadrantTexture(*renderer, 64);
    DrawList list;
    addRect(list, nullptr, {25, 50}, {50, 100}, 0, false, false, {100, 0, 0, 255});
    addRect(list, nullptr, {25, 50}, {50, 100}, 0, false, false, {100, 0, 0, 255}, BlendMode::Additive);
    addRect(list, nullptr, {75, 50}, {50, 100}, 0, false, false, {255, 0, 0, 128});
    // The black background keeps the sums simple: additive gives 100 + 100 = 200, and red at alpha
    // 128 gives 255 * 128 / 255 = 128.
    renderer->render(list, {100, 100}, {0, 0, 0, 255});
    const Pixels px = readBack(*renderer);
    EXPECT_TRUE(near(px.at(25, 50), {200, 0, 0, 255}, 4));
    EXPECT_TRUE(near(px.at(75, 50), {128, 0, 0, 255}, 4));
}

// The generator appends Copy or Geometry to the test names, so a failure tells which path broke.
INSTANTIATE_TEST_SUITE_P(BothSubmissions, RealSdlSubmissionTest,
                         ::testing::Values(QuadSubmission::Geometry, QuadSubmission::Copy),
                         [](const auto& p) { return p.param == QuadSubmission::Copy ? "Copy" : "Geometry"; });

// --- copy path against geometry -------------------------------------------------------------

struct TurnCase {
    const char* name;
    float degrees;
    bool flipX, flipY;
    Color4B color;
};

class RealSdlCopyPathTest : public ::testing::TestWithParam<TurnCase> {};

/// The colour a texture quadrant shows once tinted and blended over the clear colour.
Color4B seen(const uint8_t rgb[3], Color4B tint, Color4B under) {
    // Tints first, then blends by the tint's alpha, in integers. Red at alpha 128 over 90 gives
    // (255 * 128 + 90 * 127) / 255 = 172 in the red channel, and 44 in green and blue.
    auto mix = [&](int c, int t, int u) { return static_cast<uint8_t>((c * t / 255 * tint.a + u * (255 - tint.a)) / 255); };
    return {mix(rgb[0], tint.r, under.r), mix(rgb[1], tint.g, under.g), mix(rgb[2], tint.b, under.b), 255};
}

TEST_P(RealSdlCopyPathTest, CopiesShowEachImageQuadrantWhereTheQuadPutsIt) {
    const TurnCase& c = GetParam();
    const Color4B grey{90, 90, 90, 255};
    // Must list the same colours in the same order as quadrantTexture, because the quadrant number
    // indexes both.
    const uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
    auto renderer = headless(160, 160, QuadSubmission::Copy);
    auto texture = quadrantTexture(*renderer, 64);
    DrawList list;
    const Vec2 centre{80, 80};
    // The unequal sides would reveal swapped axes. Half the diagonal is about 58, so the quad
    // stays inside the 160 x 160 output at any angle.
    addRect(list, texture.get(), centre, {96, 64}, c.degrees, c.flipX, c.flipY, c.color);
    renderer->render(list, {160, 160}, grey);
    // Zero geometry calls prove that the quad did not fall back to triangles, which could give the
    // right picture by the wrong path.
    EXPECT_EQ(renderer->lastFrameStats().geometryCalls, 0u);
    EXPECT_EQ(renderer->lastFrameStats().copyCalls, 1u);
    const Pixels px = readBack(*renderer);

    // Image quadrant (qx, qy) (y down in the image) sits at local (+-24, -+16) before the
    // mirror and the clockwise turn.
    const float rad = eng::degreesToRadians(-c.degrees);
    // Works out where the centre of each image quadrant must land and compares that one pixel.
    // Quadrant centres lie far from the colour borders, so edge rounding does not matter.
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        float lx = (quadrant % 2 ? 24.0f : -24.0f), ly = (quadrant / 2 ? -16.0f : 16.0f);
        // The mirror is applied in the quad's own axes, before the turn. Done afterwards, the
        // mirrored cases with a turn of 60 or 20 degrees would expect the wrong places.
        if (c.flipX) lx = -lx;
        if (c.flipY) ly = -ly;
        // The same turn as in addRect. For the 90 degree case, quadrant 0 at (-24, 16) moves to
        // (80 + 16, 80 + 24) = (96, 104), so the image's top-left shows at the top right.
        const float x = centre.x + std::cos(rad) * lx - std::sin(rad) * ly;
        const float y = centre.y + std::sin(rad) * lx + std::cos(rad) * ly;
        // Pixel rows count from the top, so y = 104 is read from row 56.
        const Color4B got = px.at(static_cast<int>(x), static_cast<int>(160 - y));
        const Color4B want = seen(colours[quadrant], c.color, grey);
        EXPECT_TRUE(near(got, want, 12)) << c.name << " quadrant " << quadrant << ": got " << int(got.r) << ","
                                         << int(got.g) << "," << int(got.b);
    }
}

// Besides plain turns, the list combines mirrors with turns and a tint with half opacity, where an
// error in the order of steps shows although each step alone is right.
INSTANTIATE_TEST_SUITE_P(
    Turns, RealSdlCopyPathTest,
    ::testing::Values(TurnCase{"upright", 0, false, false, kWhite}, TurnCase{"turned30", 30, false, false, kWhite},
                      TurnCase{"turnedMinus45", -45, false, false, kWhite}, TurnCase{"quarter", 90, false, false, kWhite},
                      TurnCase{"half", 180, false, false, kWhite}, TurnCase{"mirroredX", 0, true, false, kWhite},
                      TurnCase{"mirroredY", 0, false, true, kWhite}, TurnCase{"mirroredXTurned60", 60, true, false, kWhite},
                      TurnCase{"mirroredBothTurned20", 20, true, true, kWhite},
                      TurnCase{"tintedHalfAlpha", 15, false, false, {255, 128, 64, 128}}),
    [](const auto& p) { return std::string(p.param.name); });

// Opaque images skip blending when drawn upright at full opacity, and turned copies are
// drawn into the software target directly: both must still fade, tint, add and clip.
TEST(RealSdl_Renderer, OpaqueImagesStillFadeAddAndClipWhenUprightOrTurned) {
    const Color4B grey{90, 90, 90, 255};
    auto renderer = headless(200, 100, QuadSubmission::Copy);
    auto texture = quadrantTexture(*renderer, 32);  // every pixel opaque
    DrawList list;
    addRect(list, texture.get(), {20, 80}, {32, 32});                                    // upright, plain
    addRect(list, texture.get(), {60, 80}, {32, 32}, 0, false, false, {255, 255, 255, 128});  // faded
    addRect(list, texture.get(), {100, 80}, {32, 32}, 0, true, false);                    // mirrored
    list.pushClip(eng::Rect(130, 50, 20, 50));                                            // the left half only
    addRect(list, texture.get(), {150, 80}, {32, 32}, 30);                                // turned, clipped
    list.popClip();
    addRect(list, texture.get(), {40, 25}, {32, 32}, 20, false, false, {255, 255, 255, 255}, BlendMode::Additive);
    addRect(list, texture.get(), {120, 25}, {32, 32}, 20, false, false, {255, 255, 255, 128});  // turned and faded
    renderer->render(list, {200, 100}, grey);
    const Pixels px = readBack(*renderer);
    // Lets the checks below use the same y-up coordinates as the quads above.
    auto at = [&](float x, float y) { return px.at(static_cast<int>(x), static_cast<int>(100 - y)); };
    const uint8_t red[3] = {255, 0, 0};

    // Tolerance 0 is possible because the 32-pixel texture covers 32 output pixels exactly, so no
    // scaling blurs the colours. The turned quads below get 12.
    EXPECT_TRUE(near(at(12, 88), {255, 0, 0, 255}, 0));                      // top-left quadrant, exact
    EXPECT_TRUE(near(at(28, 72), {255, 255, 0, 255}, 0));                    // bottom-right
    // Must come out as (172, 44, 44). Pure red would mean that the shortcut for opaque images
    // ignored the fade.
    EXPECT_TRUE(near(at(52, 88), seen(red, {255, 255, 255, 128}, grey), 4));  // half over the grey
    EXPECT_TRUE(near(at(92, 88), {0, 255, 0, 255}, 0));                      // mirrored: green on the left
    EXPECT_TRUE(near(at(144, 88), {255, 0, 0, 255}, 12));                    // inside the clip
    // The turned quad would cover this point without the clip, whose right edge is at x = 150.
    EXPECT_TRUE(near(at(158, 80), grey, 0));                                 // clipped away
    // 255 + 90 saturates at 255 in red, while green and blue keep the 90 of the grey.
    EXPECT_TRUE(near(at(35, 30), {255, 90, 90, 255}, 12));                   // red added to grey
    EXPECT_TRUE(near(at(115, 30), seen(red, {255, 255, 255, 128}, grey), 12));
    EXPECT_TRUE(near(at(60, 50), grey, 0)) << "nothing drawn between the quads";
}

// On the software renderer a skewed picture is still one parallelogram, drawn straight into
// the target; only gradients, other shapes and turned flat colour go to SDL's triangles.
TEST(RealSdl_Renderer, CopyPathDrawsSkewsItselfAndLeavesGradientsToGeometry) {
    auto renderer = headless(100, 100, QuadSubmission::Copy);
    auto texture = quadrantTexture(*renderer, 16);
    DrawList list;
    // The upper edge is moved 20 to the right of the lower one. Both sides are (20, 40), so
    // opposite edges stay parallel and the shape is a parallelogram.
    const eng::Vertex skew[4] = {{10, 10, 0, 1, kWhite}, {50, 10, 1, 1, kWhite}, {70, 50, 1, 0, kWhite}, {30, 50, 0, 0, kWhite}};
    list.addQuad(texture.get(), BlendMode::Alpha, skew);
    // One black corner makes the tint vary across the quad, which a copy with a single colour
    // cannot show.
    const eng::Vertex gradient[4] = {{60, 60, 0, 1, kWhite}, {90, 60, 1, 1, kWhite}, {90, 90, 1, 0, {0, 0, 0, 255}},
                                     {60, 90, 0, 0, kWhite}};
    list.addQuad(texture.get(), BlendMode::Alpha, gradient);
    // The lower edge is (20, 0) and the upper one (30, 15). They are not parallel, so no turn or
    // skew of a rectangle gives this shape.
    const eng::Vertex kite[4] = {{5, 60, 0, 1, kWhite}, {25, 60, 1, 1, kWhite}, {35, 95, 1, 0, kWhite}, {5, 80, 0, 0, kWhite}};
    list.addQuad(texture.get(), BlendMode::Alpha, kite);
    addRect(list, texture.get(), {20, 80}, {20, 20});
    addRect(list, nullptr, {80, 20}, {10, 10}, 0, false, false, {255, 0, 0, 255});   // upright: a fill
    addRect(list, nullptr, {80, 40}, {10, 10}, 30, false, false, {255, 0, 0, 255});  // turned: triangles
    renderer->render(list, {100, 100}, kClear);
    const eng::SdlFrameStats& stats = renderer->lastFrameStats();
    // skew drawn by us; gradient + kite share one geometry call; a copy, a fill, a geometry call.
    EXPECT_EQ(stats.geometryCalls, 2u);
    // The sheared picture counts as a copy along with the upright one.
    EXPECT_EQ(stats.copyCalls, 2u);
    EXPECT_EQ(stats.fillCalls, 1u);
    EXPECT_EQ(stats.quads, 6u);
    // The skew shows its image's quadrants sheared: the bottom-left (blue) near the bottom-left
    // corner, the top-right (green) near the top-right one, red top-left, nothing left of it.
    const Pixels px = readBack(*renderer);
    auto at = [&](int x, int y) { return px.at(x, 100 - y); };
    // At height y the skew's left edge is at 10 + (y - 10) / 2, which is 12.5 for y = 15 and 25
    // for y = 40. So (22, 15) lies inside, and (15, 40) lies outside although its x is within the
    // span of the lower edge.
    EXPECT_TRUE(near(at(22, 15), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(58, 45), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(38, 45), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(15, 40), kClear));
}

TEST(RealSdl_Renderer, GeometryPathIssuesOneCallPerTextureOrBlendChange) {
    auto renderer = headless(100, 100, QuadSubmission::Geometry);
    auto a = quadrantTexture(*renderer, 16);
    auto b = quadrantTexture(*renderer, 16);
    DrawList list;
    addRect(list, a.get(), {10, 10}, {10, 10});
    // A turn only changes vertex positions, so this quad can share a call with the one before it.
    addRect(list, a.get(), {30, 10}, {10, 10}, 45);
    addRect(list, b.get(), {50, 10}, {10, 10});
    addRect(list, b.get(), {70, 10}, {10, 10}, 0, false, false, kWhite, BlendMode::Additive);
    addRect(list, nullptr, {90, 10}, {10, 10});
    renderer->render(list, {100, 100}, kClear);
    // Five quads in four calls: both quads of a together, b with alpha, b with additive, and the
    // untextured one.
    EXPECT_EQ(renderer->lastFrameStats().geometryCalls, 4u);
    EXPECT_EQ(renderer->lastFrameStats().copyCalls, 0u);
}

// --- images and screenshots ---------------------------------------------------------------------

std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RealSdl_Renderer, DecodesPngsAndGivesNothingForBrokenBytes) {
    test::TestImages images;
    auto renderer = headless(16, 16, QuadSubmission::Auto);
    const std::vector<uint8_t> good = fileBytes(images.path("blue.png"));
    eng::DecodedTexture decoded = renderer->decodeImage(good);
    ASSERT_TRUE(decoded.backend);
    EXPECT_EQ(decoded.width, 32);
    EXPECT_EQ(decoded.height, 8);
    // Besides the size, the back-end handle must hold a real SDL texture that the renderer can
    // draw.
    EXPECT_NE(SdlRenderer::sdlTexture(decoded.backend.get()), nullptr);

    // Three kinds of bad input: no bytes at all, a real PNG cut after 40 bytes, just past its
    // header chunk, and 200 bytes that are no image. Each must give an empty result with width 0.
    const std::vector<std::vector<uint8_t>> broken = {
        {}, std::vector<uint8_t>(good.begin(), good.begin() + 40), std::vector<uint8_t>(200, 0x5a)};
    for (const auto& bytes : broken) {
        eng::DecodedTexture none = renderer->decodeImage(bytes);
        EXPECT_FALSE(none.backend);
        EXPECT_EQ(none.width, 0);
    }
}

TEST(RealSdl_Renderer, OutputsLargerThanTheRendererHoldsAreRefusedWithTheReason) {
    struct Case {
        int w, h, maxW, maxH;
        bool software;
        const char* problem;  // part of the reason; "" : fits
    };
    // The software limit depends on area as well as side: 7000 x 7000 (49 million pixels) fits,
    // while 8192 x 6500 (about 53 million) does not, though both keep within 8192 a side. 8193 x
    // 16 is tiny and fails on its side alone. Without the software flag, the given maximum texture
    // size decides.
    for (const Case& c : {Case{7000, 7000, 0, 0, true, ""}, Case{8192, 4096, 0, 0, true, ""},
                          Case{7600, 7600, 0, 0, true, "software renderer"}, Case{8192, 6500, 0, 0, true, "software renderer"},
                          Case{8193, 16, 0, 0, true, "8192 pixels a side"}, Case{16384, 16384, 16384, 16384, false, ""},
                          Case{8192, 100, 4096, 4096, false, "largest texture (4096 x 4096)"}, Case{0, 10, 0, 0, true, "empty"}}) {
        const std::string problem = SdlRenderer::sizeProblem(c.w, c.h, c.maxW, c.maxH, c.software);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + ": " + problem);
        if (*c.problem) {
            EXPECT_NE(problem.find(c.problem), std::string::npos);
            // The reason must also name the size that was asked for, written like 7600 x 7600.
            EXPECT_NE(problem.find(std::to_string(c.w) + " x " + std::to_string(c.h)), std::string::npos);
        } else {
            EXPECT_EQ(problem, "");
        }
    }
    std::vector<std::string> lines;
    eng::setLogSink([&](const std::string& line) { lines.push_back(line); });
    SdlRendererOptions options;
    options.headless = true;
    // The same refusal by way of create(): a null renderer and one log line, no renderer of a
    // smaller size.
    options.width = options.height = 7600;
    EXPECT_EQ(SdlRenderer::create(options), nullptr);
    // Reset before the ASSERT below, which returns from the test on failure. The sink refers to
    // the local lines and must not outlive it.
    eng::setLogSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("7600 x 7600"), std::string::npos) << lines[0];
}

TEST(RealSdl_Renderer, TexturesMayOutliveTheirRenderer) {
    auto renderer = headless(16, 16, QuadSubmission::Auto);
    const uint8_t pixel[4] = {1, 2, 3, 4};
    eng::DecodedTexture texture = renderer->createTexture(pixel, 1, 1);
    ASSERT_TRUE(texture.backend);
    // SDL frees a renderer's textures together with the renderer. The handle still held here must
    // notice that and not destroy its texture a second time.
    renderer.reset();
    texture.backend.reset();  // must not touch the destroyed renderer
}

TEST(RealSdl_Renderer, HeadlessScreenshotIsThePngOfTheLastFrame) {
    test::TestImages dir;
    auto renderer = headless(48, 32, QuadSubmission::Auto);
    DrawList list;
    // Fills x 0 to 24, the left half, so pixel column 5 is green and column 40 keeps the clear
    // colour.
    addRect(list, nullptr, {12, 16}, {24, 32}, 0, false, false, {0, 255, 0, 255});
    renderer->render(list, {48, 32}, kClear);
    const std::string path = dir.path("shot.png");
    ASSERT_TRUE(renderer->saveScreenshot(path));
    const Pixels shot = loadPng(path);
    // The sizes are asserted, not just expected, because at() would read out of bounds on an empty
    // picture.
    ASSERT_EQ(shot.width, 48);
    ASSERT_EQ(shot.height, 32);
    EXPECT_TRUE(near(shot.at(5, 5), {0, 255, 0, 255}));
    EXPECT_TRUE(near(shot.at(40, 5), kClear));

    std::vector<std::string> lines;
    eng::setLogSink([&](const std::string& line) { lines.push_back(line); });
    // The folder does not exist, so saving returns false and logs one line that contains the path.
    EXPECT_FALSE(renderer->saveScreenshot(dir.path("no/such/folder/shot.png")));
    eng::setLogSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no/such/folder/shot.png"), std::string::npos);
}

TEST(RealSdl_Renderer, WindowOnTheDummyVideoDriverDrawsAndTakesScreenshots) {
    // Must be set before the window is created. The last argument 0 keeps a video driver already
    // chosen in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    test::TestImages dir;
    SdlRendererOptions options;
    options.width = 64;
    options.height = 48;
    options.vsync = false;
    auto renderer = SdlRenderer::create(options);
    ASSERT_TRUE(renderer);
    ASSERT_NE(renderer->window(), nullptr);
    EXPECT_EQ(renderer->outputSize(), Size(64, 48));
    DrawList list;
    // Covers 384 of 768 design units, so the colour border falls at column 32 of 64, between the
    // two columns sampled below.
    addRect(list, nullptr, {192, 512}, {384, 1024}, 0, false, false, {255, 0, 0, 255});  // left half
    renderer->render(list, {768, 1024}, kClear);
    renderer->render(list, {768, 1024}, kClear);
    ASSERT_TRUE(renderer->saveScreenshot(dir.path("window.png")));
    const Pixels shot = loadPng(dir.path("window.png"));
    ASSERT_EQ(shot.width, 64);
    EXPECT_TRUE(near(shot.at(10, 24), {255, 0, 0, 255}));
    EXPECT_TRUE(near(shot.at(54, 24), kClear));

    // A turned picture on the window's software renderer lands in the window's own pixels,
    // in draw order with what SDL queued before it.
    if (std::strcmp(renderer->name(), "sdl-software") == 0) {
        auto texture = quadrantTexture(*renderer, 16);
        DrawList turned;
        // Covers the whole window and goes through SDL's queue. If that queue ran after the turned
        // picture was written, the green would paint over it and the two quadrant checks below
        // would fail.
        addRect(turned, nullptr, {32, 24}, {64, 48}, 0, false, false, {0, 255, 0, 255});  // all green
        addRect(turned, texture.get(), {48, 24}, {16, 12}, 10);                          // turned, on the right
        renderer->render(turned, {64, 48}, kClear);  // design units are pixels: the quad stays a rectangle
        EXPECT_EQ(renderer->lastFrameStats().geometryCalls, 0u);
        // The flat green background is no copy, so the turned picture is the only one counted.
        EXPECT_EQ(renderer->lastFrameStats().copyCalls, 1u);
        ASSERT_TRUE(renderer->saveScreenshot(dir.path("turned.png")));
        const Pixels again = loadPng(dir.path("turned.png"));
        EXPECT_TRUE(near(again.at(10, 24), {0, 255, 0, 255}));
        // The quad is centred on (48, 24), so this pixel lies 4 left of and 4 above the centre,
        // and the next one 4 to the right and 4 below. A turn of 10 degrees leaves both in their
        // quadrants.
        EXPECT_TRUE(near(again.at(44, 20), {255, 0, 0, 255}, 12)) << "the picture's top-left quadrant";
        EXPECT_TRUE(near(again.at(52, 28), {255, 255, 0, 255}, 12)) << "its bottom-right quadrant";
    }
}

TEST(RealSdl_Renderer, SpritesLoadTheirImagesThroughTheSdlDecoder) {
    test::TestImages images;
    images.useAsContent();
    // A whole PNG whose image data is not zlib (its CRC made right): only a real decoder
    // sees it. A cut file is stopped before any decoder.
    const std::vector<uint8_t> good = fileBytes(images.path("green.png"));
    std::vector<uint8_t> junkData = good;
    // 8 bytes of signature plus the IHDR chunk: 4 for its length, 4 for its type, 13 of data and 4
    // of CRC. The ASSERT below confirms that IDAT comes next in this image.
    const size_t idat = 33;  // the chunk after IHDR
    ASSERT_EQ(std::string(junkData.begin() + idat + 4, junkData.begin() + idat + 8), "IDAT");
    // PNG numbers are big-endian: bytes 00 00 01 02 mean 258. The first byte is widened to
    // uint32_t because shifting it by 24 as an int could reach the sign bit.
    const uint32_t length = (uint32_t{junkData[idat]} << 24) | (junkData[idat + 1] << 16) | (junkData[idat + 2] << 8) | junkData[idat + 3];
    // The data starts 8 bytes into the chunk, after length and type. Its length stays the same, so
    // the chunks after it remain in place.
    for (uint32_t i = 0; i < length; ++i) junkData[idat + 8 + i] = 0xa5;
    // The CRC of a PNG chunk covers its type and data but not its length field, hence the start at
    // idat + 4 and the count of length + 4.
    const uint32_t crc = static_cast<uint32_t>(crc32(0L, &junkData[idat + 4], length + 4));
    // Stored right after the data, highest byte first.
    for (int i = 0; i < 4; ++i) junkData[idat + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    images.writeFile("junk.png", std::string(junkData.begin(), junkData.end()));
    images.writeFile("cut.png", std::string(good.begin(), good.begin() + 60));
    std::vector<std::string> lines;
    eng::setLogSink([&](const std::string& line) { lines.push_back(line); });
    // Starts from a new Director, so nothing set up by an earlier test carries over.
    eng::Director::destroyInstance();
    eng::Director* director = eng::Director::getInstance();
    // The renderer must be in place before the first sprite is created, because the images are
    // decoded through it.
    director->setRenderer(headless(64, 64, QuadSubmission::Auto));

    eng::Sprite* sprite = eng::Sprite::create("green.png");
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    // A bad image still gives a sprite that can be used, only with size 0 x 0, so callers need not
    // expect null here.
    eng::Sprite* broken = eng::Sprite::create("junk.png");
    // Asking again for the same bad file must stay silent: three failed creations below add up to
    // two log lines.
    eng::Sprite::create("junk.png");
    EXPECT_EQ(broken->getContentSize(), Size(0, 0));
    eng::Sprite* cut = eng::Sprite::create("cut.png");
    EXPECT_EQ(cut->getContentSize(), Size(0, 0));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "image could not be decoded: \"junk.png\"");
    // rfind with position 0 tests for a prefix. The reason inside the brackets is left open, so
    // its wording may change.
    EXPECT_EQ(lines[1].rfind("image is damaged: \"cut.png\" (", 0), 0u) << lines[1];

    // Goes before the sink is cleared, so anything logged during the teardown still reaches lines,
    // which is alive here. The search paths are shared by the whole process and must be restored
    // as well.
    eng::Director::destroyInstance();
    eng::setLogSink({});
    eng::FileUtils::instance().setSearchPaths({"Resources"});
}

}  // namespace
