#pragma once
// Copies drawn straight into the software renderer's 32-bit target. SDL's own copies go
// through its generic blitters (every channel unpacked, divided and packed again, per
// pixel) and, for turned copies, through temporary surfaces built, turned and masked for
// every call. Here each copy is one pass over the target pixels it covers, two channels at
// a time. Internal to render/sdl, public for its tests.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace eng {

/// The columns of one row of a picture that are not fully clear: [begin, end).
struct RowSpan {
    uint16_t begin = 0, end = 0;
};

/// 32-bit pixels, alpha in the top byte (ARGB8888), or no alpha at all (RGB888: the top
/// byte is ignored and taken as opaque).
struct PixelView {
    uint32_t* pixels = nullptr;
    int pitch = 0;  // bytes per row
    int width = 0;
    int height = 0;
    bool hasAlpha = true;
    /// A source's row spans (one per row), so copies skip clear margins; nullptr: none known.
    const RowSpan* spans = nullptr;
};

/// The row spans of an ARGB8888 picture; empty when it is wider than a span can say.
std::vector<RowSpan> findRowSpans(const uint32_t* pixels, int pitch, int width, int height);

/// An upright textured rectangle to draw.
struct SoftwareCopy {
    SDL_Rect src{};   // texture pixels shown
    SDL_FRect dst{};  // where they land, in target pixels
    SDL_Color color{255, 255, 255, 255};  // modulation (straight alpha)
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;  // BLEND, ADD, or NONE (the source replaces the target)
};

/// Draws `copy` the way SDL's software renderer does: `dst` cut to whole pixels (each of x,
/// y, w and h truncated), nearest sampling with SDL's stepping, straight-alpha blending,
/// additive or plain copy. Results differ from SDL's by at most two levels per channel (SDL
/// rounds each term down on its own, and divides by 256 in same-size copies), and at a clip
/// edge a scaled copy keeps its unclipped sampling grid.
void drawUprightCopy(const PixelView& texture, const SoftwareCopy& copy, const PixelView& target, const SDL_Rect& clip);

/// A quad of one colour whose corners (in order around it) form a parallelogram on screen
/// and in the texture: any turn, mirror, stretch or skew of a picture or a piece of one.
struct TexturedQuad {
    float x[4], y[4];  // corners in target pixels (y down)
    float u[4], v[4];  // the texture point at each corner, in texture pixels
    SDL_Color color{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;  // BLEND or ADD
};

/// Draws `quad` inside `clip` (target pixels): each target pixel whose centre falls inside
/// the parallelogram takes the bilinear sample of the texture at its point (clamped to the
/// texture rectangle the corners span), tinted, blended straight-alpha or added. Returns
/// false, drawing nothing, when the quad is not a parallelogram in both spaces or spans
/// texture pixels outside the texture.
bool drawTexturedQuad(const PixelView& texture, const TexturedQuad& quad, const PixelView& target, const SDL_Rect& clip);

/// Smooth samples use SSE2 where the build has it (the same result to the bit as the
/// portable code). Tests turn it off to check the portable code; returns the old setting.
bool useSimd(bool on);

/// The largest pixel coordinate, either way, that drawing takes: far beyond any target, and
/// within what an int and a float's whole numbers hold.
constexpr float kMaxPixelCoordinate = 16777216.0f;

/// Whether every corner is a finite point within kMaxPixelCoordinate of the origin: a quad
/// that is not (a finger at -6e37, a scale run away) is skipped, drawing nothing.
bool isAddressable(const float x[4], const float y[4]);

/// Whether drawTexturedQuad takes `quad` for a texture of this size.
bool isTexturedParallelogram(const TexturedQuad& quad, int textureWidth, int textureHeight);

}  // namespace eng
