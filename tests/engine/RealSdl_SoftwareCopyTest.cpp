// The software renderer's own copies: upright ones must land as SDL's own blits do, turned
// and skewed ones where their corners say, and skipping the clear margins of a picture must
// never change a pixel.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/sdl/SoftwareCopy.h"

namespace {

using eng::PixelView;
using eng::RowSpan;
using eng::SoftwareCopy;
using eng::TexturedQuad;

/// An ARGB8888 surface and its view.
struct Picture {
    Picture(int w, int h) : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~Picture() { SDL_FreeSurface(surface); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    uint32_t& at(int x, int y) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch)[x];
    }
    uint32_t at(int x, int y) const { return const_cast<Picture*>(this)->at(x, y); }
    PixelView view(const std::vector<RowSpan>* spans = nullptr) const {
        return {static_cast<uint32_t*>(surface->pixels), surface->pitch, surface->w, surface->h, true,
                spans ? spans->data() : nullptr};
    }
    std::vector<RowSpan> spans() const {
        return eng::findRowSpans(static_cast<const uint32_t*>(surface->pixels), surface->pitch, surface->w, surface->h);
    }
    void fill(uint32_t colour) { SDL_FillRect(surface, nullptr, colour); }

    SDL_Surface* surface;
};

/// A picture with clear margins, soft edges, half-clear pixels and a hole: every blending
/// case in a few rows.
void paintSprite(Picture& p) {
    const int w = p.surface->w, h = p.surface->h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float dx = (static_cast<float>(x) - static_cast<float>(w) * 0.5f) / (static_cast<float>(w) * 0.4f);
            const float dy = (static_cast<float>(y) - static_cast<float>(h) * 0.5f) / (static_cast<float>(h) * 0.4f);
            const float r = std::sqrt(dx * dx + dy * dy);
            uint32_t alpha = r < 0.8f ? 255u : r < 1.0f ? static_cast<uint32_t>((1.0f - r) * 5.0f * 255.0f) : 0u;
            if (x % 7 == 3 && y % 5 == 2) alpha = 0;  // holes
            const uint32_t red = static_cast<uint32_t>(x * 255 / w), green = static_cast<uint32_t>(y * 255 / h);
            p.at(x, y) = (alpha << 24) | (red << 16) | (green << 8) | 0x60u;
        }
    }
}

/// Channels (with alpha) of two pixels differ by at most `tolerance`.
bool close(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFFu), cb = static_cast<int>((b >> shift) & 0xFFu);
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

/// How many pixels of two same-sized pictures differ by more than `tolerance` in a channel;
/// the first few are reported.
int differingPixels(const Picture& a, const Picture& b, int tolerance) {
    int differing = 0;
    for (int y = 0; y < a.surface->h; ++y)
        for (int x = 0; x < a.surface->w; ++x)
            if (!close(a.at(x, y), b.at(x, y), tolerance) && ++differing < 4)
                ADD_FAILURE() << "at " << x << "," << y << std::hex << ": " << a.at(x, y) << " against " << b.at(x, y);
    return differing;
}

/// The background every copy lands on: a gradient with partial alpha, so blending shows.
void paintBackground(Picture& p) {
    for (int y = 0; y < p.surface->h; ++y)
        for (int x = 0; x < p.surface->w; ++x)
            p.at(x, y) = (static_cast<uint32_t>(128 + (x % 128)) << 24) | (static_cast<uint32_t>(x * 3 % 256) << 16) |
                         (static_cast<uint32_t>(y * 5 % 256) << 8) | 0x20u;
}

struct UprightCase {
    const char* name;
    SDL_Rect src;
    SDL_FRect dst;
    SDL_Color color;
    SDL_BlendMode blend;
};

class SoftwareUprightCopyTest : public ::testing::TestWithParam<UprightCase> {};

// Drawn by SDL's software renderer and by ours onto the same background: SDL rounds each
// term of a blend down (and its same-size copies divide by 256), ours rounds once.
TEST_P(SoftwareUprightCopyTest, LandsAsSdlsOwnCopyDoes) {
    const UprightCase& c = GetParam();
    Picture sprite(40, 30);
    paintSprite(sprite);
    Picture theirs(120, 90), ours(120, 90);
    paintBackground(theirs);
    paintBackground(ours);

    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs.surface);
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, sprite.surface);
    ASSERT_NE(texture, nullptr);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, c.blend);
    SDL_SetTextureColorMod(texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(texture, c.color.a);
    SDL_RenderCopyF(renderer, texture, &c.src, &c.dst);
    SDL_RenderPresent(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);

    SoftwareCopy copy;
    copy.src = c.src;
    copy.dst = c.dst;
    copy.color = c.color;
    copy.blend = c.blend;
    const std::vector<RowSpan> spans = sprite.spans();
    eng::drawUprightCopy(sprite.view(&spans), copy, ours.view(), {0, 0, 120, 90});

    EXPECT_EQ(differingPixels(theirs, ours, 2), 0) << c.name;
}

constexpr SDL_Color kPlain{255, 255, 255, 255};

INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareUprightCopyTest,
    ::testing::Values(UprightCase{"same_size", {0, 0, 40, 30}, {10, 12, 40, 30}, kPlain, SDL_BLENDMODE_BLEND},
                      UprightCase{"fractional_place", {0, 0, 40, 30}, {10.7f, 12.4f, 40.9f, 30.2f}, kPlain,
                                  SDL_BLENDMODE_BLEND},
                      UprightCase{"piece_of_the_sheet", {5, 4, 20, 17}, {30, 20, 20, 17}, kPlain, SDL_BLENDMODE_BLEND},
                      UprightCase{"enlarged", {0, 0, 40, 30}, {5, 5, 97, 71}, kPlain, SDL_BLENDMODE_BLEND},
                      UprightCase{"shrunk", {0, 0, 40, 30}, {50, 40, 17, 13}, kPlain, SDL_BLENDMODE_BLEND},
                      UprightCase{"tinted_and_faded", {0, 0, 40, 30}, {20, 20, 61, 45}, {255, 128, 40, 150},
                                  SDL_BLENDMODE_BLEND},
                      UprightCase{"faded", {0, 0, 40, 30}, {20, 20, 40, 30}, {255, 255, 255, 99}, SDL_BLENDMODE_BLEND},
                      UprightCase{"added", {0, 0, 40, 30}, {20, 20, 53, 39}, {200, 255, 120, 180}, SDL_BLENDMODE_ADD},
                      UprightCase{"replacing", {0, 0, 40, 30}, {3, 8, 40, 30}, kPlain, SDL_BLENDMODE_NONE},
                      UprightCase{"past_the_edges", {0, 0, 40, 30}, {100, 75, 40, 30}, kPlain, SDL_BLENDMODE_BLEND}),
    [](const auto& p) { return std::string(p.param.name); });

/// A quad of the whole `w` x `h` picture whose corners sit at `corners` (x, y pairs, in
/// the order bottom-left, bottom-right, top-right, top-left of the picture turned as drawn).
TexturedQuad quadOf(int w, int h, const float corners[8], SDL_Color color = kPlain) {
    TexturedQuad q;
    const float u[4] = {0, static_cast<float>(w), static_cast<float>(w), 0};
    const float v[4] = {static_cast<float>(h), static_cast<float>(h), 0, 0};
    for (int i = 0; i < 4; ++i) {
        q.x[i] = corners[i * 2];
        q.y[i] = corners[i * 2 + 1];
        q.u[i] = u[i];
        q.v[i] = v[i];
    }
    q.color = color;
    return q;
}

TEST(SoftwareTexturedQuad, AQuarterTurnMovesEveryPixelExactly) {
    Picture sprite(8, 6);
    paintSprite(sprite);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) sprite.at(x, y) |= 0xFF000000u;  // opaque: no blending to round
    Picture target(20, 20);
    target.fill(0xFF000000u);
    // Turned a quarter clockwise: the picture's bottom edge runs up the screen's left side.
    const float corners[8] = {2, 10, 2, 2, 8, 2, 8, 10};
    ASSERT_TRUE(eng::drawTexturedQuad(sprite.view(), quadOf(8, 6, corners), target.view(), {0, 0, 20, 20}));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(target.at(2 + x, 2 + y), sprite.at(7 - y, 5 - x) ) << x << "," << y;
    EXPECT_EQ(target.at(1, 5), 0xFF000000u);
    EXPECT_EQ(target.at(8, 5), 0xFF000000u);
}

TEST(SoftwareTexturedQuad, RefusesWhatIsNotAParallelogramAndDrawsNothingThen) {
    Picture sprite(8, 8);
    paintSprite(sprite);
    Picture target(20, 20);
    target.fill(0xFF101010u);
    const float kite[8] = {2, 18, 10, 18, 18, 2, 2, 10};
    EXPECT_FALSE(eng::drawTexturedQuad(sprite.view(), quadOf(8, 8, kite), target.view(), {0, 0, 20, 20}));
    // A parallelogram on screen whose texture corners are not one.
    const float square[8] = {2, 18, 18, 18, 18, 2, 2, 2};
    TexturedQuad bent = quadOf(8, 8, square);
    bent.u[2] = 5;
    EXPECT_FALSE(eng::drawTexturedQuad(sprite.view(), bent, target.view(), {0, 0, 20, 20}));
    // Texture corners outside the picture.
    TexturedQuad outside = quadOf(8, 8, square);
    outside.u[1] = outside.u[2] = 9;
    EXPECT_FALSE(eng::drawTexturedQuad(sprite.view(), outside, target.view(), {0, 0, 20, 20}));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(target.at(x, y), 0xFF101010u);
}

TEST(SoftwareTexturedQuad, CornersThatAreNotFiniteOrFarBeyondTheTargetDrawNothing) {
    Picture sprite(8, 8);
    paintSprite(sprite);
    Picture target(20, 20);
    target.fill(0xFF101010u);
    const float nan = std::nanf("");
    // A finger at (-6e37, -1e20) dragged a sprite there; a scale that ran away; junk.
    const float far[][8] = {
        {2, 18, 1e30f, 18, 1e30f, 2, 2, 2},
        {-6e37f, -1e20f, -6e37f + 16, -1e20f, -6e37f + 16, -1e20f - 16, -6e37f, -1e20f - 16},
        {2, 18, 18, 18, INFINITY, 2, 2, 2},
        {nan, 18, 18, 18, 18, 2, 2, 2},
    };
    for (const auto& corners : far) {
        EXPECT_TRUE(eng::drawTexturedQuad(sprite.view(), quadOf(8, 8, corners), target.view(), {0, 0, 20, 20}))
            << "skipped as a quad with nothing to see";
    }
    SoftwareCopy copy;
    copy.src = {0, 0, 8, 8};
    copy.color = kPlain;
    copy.blend = SDL_BLENDMODE_BLEND;
    for (const SDL_FRect dst : {SDL_FRect{-1e30f, 2, 8, 8}, SDL_FRect{2, 2, 1e20f, 8}, SDL_FRect{nan, 2, 8, 8}}) {
        copy.dst = dst;
        eng::drawUprightCopy(sprite.view(), copy, target.view(), {0, 0, 20, 20});
    }
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(target.at(x, y), 0xFF101010u);
}

TEST(SoftwareTexturedQuad, StaysInsideTheClipAndTheTarget) {
    Picture sprite(16, 16);
    paintSprite(sprite);
    Picture target(40, 40);
    target.fill(0xFF000000u);
    // Turned 30 degrees, hanging off the left edge, clipped to the top-right quarter.
    const float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
    float corners[8];
    const float local[8] = {-12, 12, 12, 12, 12, -12, -12, -12};
    for (int i = 0; i < 4; ++i) {
        corners[i * 2] = 5 + c * local[i * 2] - s * local[i * 2 + 1];
        corners[i * 2 + 1] = 15 + s * local[i * 2] + c * local[i * 2 + 1];
    }
    const SDL_Rect clip{0, 0, 12, 20};
    ASSERT_TRUE(eng::drawTexturedQuad(sprite.view(), quadOf(16, 16, corners), target.view(), clip));
    int inside = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool drawn = target.at(x, y) != 0xFF000000u;
            if (x >= clip.w || y >= clip.h) {
                EXPECT_FALSE(drawn) << x << "," << y;
            }
            inside += drawn ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 100);
}

// The row spans only skip work: with them and without, every pixel comes out the same.
TEST(SoftwareCopySpans, SkippingClearMarginsChangesNoPixel) {
    Picture sheet(64, 48);
    paintSprite(sheet);
    // Clear rows and columns all round, and one row clear in the middle.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            if (x < 6 || x > 55 || y < 4 || y > 41 || y == 20) sheet.at(x, y) = 0x00FFFFFFu;
    const std::vector<RowSpan> spans = sheet.spans();
    ASSERT_EQ(spans[20].begin, spans[20].end);
    ASSERT_EQ(spans[2].begin, spans[2].end);
    ASSERT_GE(spans[10].begin, 6);

    Picture with(160, 160), without(160, 160);
    paintBackground(with);
    paintBackground(without);
    auto both = [&](auto draw) {
        draw(sheet.view(&spans), with.view());
        draw(sheet.view(), without.view());
    };
    const SDL_Rect all{0, 0, 160, 160};
    for (const SDL_FRect dst : {SDL_FRect{3, 3, 64, 48}, SDL_FRect{70, 5, 83, 61.5f}, SDL_FRect{10, 70, 23, 17},
                                SDL_FRect{-20, 100, 64, 48}}) {
        both([&](const PixelView& source, const PixelView& target) {
            SoftwareCopy copy;
            copy.src = {0, 0, 64, 48};
            copy.dst = dst;
            eng::drawUprightCopy(source, copy, target, all);
        });
    }
    for (const float degrees : {7.0f, 33.0f, 90.0f, 200.0f}) {
        const float rad = degrees * 0.017453292f, c = std::cos(rad), s = std::sin(rad);
        const float local[8] = {-30, 20, 30, 20, 30, -20, -30, -20};
        float corners[8];
        for (int i = 0; i < 4; ++i) {
            corners[i * 2] = 100 + c * local[i * 2] - s * local[i * 2 + 1];
            corners[i * 2 + 1] = 110 + s * local[i * 2] + c * local[i * 2 + 1];
        }
        both([&](const PixelView& source, const PixelView& target) {
            EXPECT_TRUE(eng::drawTexturedQuad(source, quadOf(64, 48, corners, {255, 200, 100, 180}), target, all));
        });
    }
    // A piece of the sheet, mirrored and stretched.
    both([&](const PixelView& source, const PixelView& target) {
        TexturedQuad q;
        const float x[4] = {40, 10, 10, 40}, y[4] = {150, 150, 120, 120}, u[4] = {2, 30, 30, 2}, v[4] = {30, 30, 8, 8};
        for (int i = 0; i < 4; ++i) {
            q.x[i] = x[i];
            q.y[i] = y[i];
            q.u[i] = u[i];
            q.v[i] = v[i];
        }
        q.blend = SDL_BLENDMODE_ADD;
        EXPECT_TRUE(eng::drawTexturedQuad(source, q, target, all));
    });
    EXPECT_EQ(differingPixels(with, without, 0), 0);
}

// Where the build has SSE2, smooth samples use it: they must match the portable code to the
// bit, over soft edges, holes, tints, fades and both blends.
TEST(SoftwareTexturedQuad, FastSamplesAreThePortableOnesToTheBit) {
    Picture sheet(64, 48);
    paintSprite(sheet);
    const std::vector<RowSpan> spans = sheet.spans();
    Picture fast(160, 160), portable(160, 160);
    paintBackground(fast);
    paintBackground(portable);
    const SDL_Color colours[3] = {{255, 255, 255, 255}, {255, 200, 100, 180}, {90, 255, 255, 255}};
    int drawn = 0;
    for (Picture* target : {&fast, &portable}) {
        const bool before = eng::useSimd(target == &fast);
        for (int i = 0; i < 9; ++i) {
            const float degrees = 13.0f + 41.0f * static_cast<float>(i);
            const float rad = degrees * 0.017453292f, c = std::cos(rad), s = std::sin(rad);
            const float scale = 0.6f + 0.25f * static_cast<float>(i % 4);
            const float local[8] = {-32 * scale, 24 * scale, 32 * scale, 24 * scale,
                                    32 * scale,  -24 * scale, -32 * scale, -24 * scale};
            float corners[8];
            const float cx = 30.0f + 50.0f * static_cast<float>(i % 3), cy = 30.0f + 50.0f * static_cast<float>(i / 3);
            for (int k = 0; k < 4; ++k) {
                corners[k * 2] = cx + c * local[k * 2] - s * local[k * 2 + 1];
                corners[k * 2 + 1] = cy + s * local[k * 2] + c * local[k * 2 + 1];
            }
            TexturedQuad q = quadOf(64, 48, corners, colours[i % 3]);
            q.blend = i % 4 == 3 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
            drawn += eng::drawTexturedQuad(sheet.view(&spans), q, target->view(), {0, 0, 160, 160}) ? 1 : 0;
        }
        eng::useSimd(before);
    }
    EXPECT_EQ(drawn, 18);
    EXPECT_EQ(differingPixels(fast, portable, 0), 0);
}

}  // namespace
