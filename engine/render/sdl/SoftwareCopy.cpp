#include "render/sdl/SoftwareCopy.h"

#include <algorithm>
#include <cmath>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {
namespace {

inline const uint32_t* row(const PixelView& view, int y) {
    return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(view.pixels) +
                                             static_cast<std::ptrdiff_t>(y) * view.pitch);
}

inline uint32_t* targetRow(const PixelView& view, int y) { return const_cast<uint32_t*>(row(view, y)); }

// Pixel arithmetic on packed ARGB words. "Pair" functions work on two channels at once, red
// and blue (or green and alpha shifted down), each in its own 16-bit half of the word.

/// x / 255 rounded down, for x up to 255 * 255.
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

/// div255 of both 16-bit halves.
inline uint32_t div255Pair(uint32_t x) { return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; }

/// The colour channels of `s` times the tint (r, g, b each 0..255), alpha kept.
inline uint32_t tinted(uint32_t s, uint32_t r, uint32_t g, uint32_t b) {
    return (s & 0xFF000000u) | (div255(((s >> 16) & 0xFFu) * r) << 16) | (div255(((s >> 8) & 0xFFu) * g) << 8) |
           div255((s & 0xFFu) * b);
}

/// `s`'s colour at alpha `a` (1..254) over `d`: colour s*a + d*(1-a), alpha a + dA*(1-a).
inline uint32_t over(uint32_t s, uint32_t a, uint32_t d) {
    const uint32_t keep = 255 - a;
    const uint32_t redBlue = (s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * keep;
    const uint32_t greenAlpha = (((s >> 8) & 0xFFu) | 0x00FF0000u) * a + ((d >> 8) & 0x00FF00FFu) * keep;
    return (div255Pair(greenAlpha) << 8) | div255Pair(redBlue);
}

/// An already premultiplied colour `pm` (alpha `a` in the top byte) over `d`.
inline uint32_t overPremultiplied(uint32_t pm, uint32_t d) {
    const uint32_t keep = 255 - (pm >> 24);
    const uint32_t redBlue = (pm & 0x00FF00FFu) + div255Pair((d & 0x00FF00FFu) * keep);
    const uint32_t greenAlpha = ((pm >> 8) & 0x00FF00FFu) + div255Pair(((d >> 8) & 0x00FF00FFu) * keep);
    return (greenAlpha << 8) | redBlue;
}

/// Adds two pairs of channels, each half capped at 255.
inline uint32_t addCapped(uint32_t a, uint32_t b) {
    const uint32_t sum = a + b;  // each half at most 510
    return (sum | (((sum & 0x01000100u) >> 8) * 0xFFu)) & 0x00FF00FFu;
}

/// A premultiplied colour added onto `d`, each channel capped; `d`'s alpha kept.
inline uint32_t addPremultiplied(uint32_t pm, uint32_t d) {
    const uint32_t redBlue = addCapped(d & 0x00FF00FFu, pm & 0x00FF00FFu);
    const uint32_t green = addCapped((d >> 8) & 0xFFu, (pm >> 8) & 0xFFu);
    return (d & 0xFF000000u) | redBlue | (green << 8);
}

/// Straight-alpha `s` with alpha `a` turned into premultiplied colour, `a` in the top byte.
inline uint32_t premultiplied(uint32_t s, uint32_t a) {
    return (a << 24) | div255Pair((s & 0x00FF00FFu) * a) | (div255(((s >> 8) & 0xFFu) * a) << 8);
}

bool g_simd = true;

/// The mix of four pixels with weights summing to 256 (each channel's sum stays under
/// 65536), premultiplying them first when asked. Premultiplied opaque pixels are unchanged.
inline uint32_t bilinearPortable(uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3, uint32_t w0, uint32_t w1, uint32_t w2,
                                 uint32_t w3, bool premultiply) {
    if (premultiply) {
        // Mixed premultiplied, a clear neighbour's colour does not bleed in.
        p0 = premultiplied(p0, p0 >> 24);
        p1 = premultiplied(p1, p1 >> 24);
        p2 = premultiplied(p2, p2 >> 24);
        p3 = premultiplied(p3, p3 >> 24);
    }
    const uint32_t redBlue =
        ((w0 * (p0 & 0x00FF00FFu) + w1 * (p1 & 0x00FF00FFu) + w2 * (p2 & 0x00FF00FFu) + w3 * (p3 & 0x00FF00FFu)) >> 8) &
        0x00FF00FFu;
    const uint32_t greenAlpha = ((w0 * ((p0 >> 8) & 0x00FF00FFu) + w1 * ((p1 >> 8) & 0x00FF00FFu) +
                                  w2 * ((p2 >> 8) & 0x00FF00FFu) + w3 * ((p3 >> 8) & 0x00FF00FFu)) >> 8) &
                                0x00FF00FFu;
    return (greenAlpha << 8) | redBlue;
}

#if defined(__SSE2__)
/// bilinearPortable with every channel of two pixels in one register: the same sums, the
/// same rounding, the same result to the bit.
inline uint32_t bilinearSse2(uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3, uint32_t w0, uint32_t w1, uint32_t w2,
                             uint32_t w3, bool premultiply) {
    const __m128i zero = _mm_setzero_si128();
    __m128i top = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(p1), static_cast<int>(p0)), zero);
    __m128i bottom = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(p3), static_cast<int>(p2)), zero);
    if (premultiply) {
        // Each channel times its pixel's alpha, alpha itself times 255; then / 255 rounded down.
        const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
        const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
        const __m128i one = _mm_set1_epi16(1);
        auto premultiplyPair = [&](__m128i pair) {
            __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(pair, 0xFF), 0xFF);
            alpha = _mm_or_si128(_mm_and_si128(alpha, colourLanes), alphaLanes);
            const __m128i x = _mm_mullo_epi16(pair, alpha);
            return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
        };
        top = premultiplyPair(top);
        bottom = premultiplyPair(bottom);
    }
    const auto s0 = static_cast<short>(w0), s1 = static_cast<short>(w1), s2 = static_cast<short>(w2),
               s3 = static_cast<short>(w3);
    const __m128i weightsTop = _mm_set_epi16(s1, s1, s1, s1, s0, s0, s0, s0);
    const __m128i weightsBottom = _mm_set_epi16(s3, s3, s3, s3, s2, s2, s2, s2);
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(top, weightsTop), _mm_mullo_epi16(bottom, weightsBottom));
    sum = _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_si128(sum, 8)), 8);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
}
#endif

inline uint32_t bilinear(uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3, uint32_t w0, uint32_t w1, uint32_t w2,
                         uint32_t w3, bool premultiply) {
#if defined(__SSE2__)
    if (g_simd) return bilinearSse2(p0, p1, p2, p3, w0, w1, w2, w3, premultiply);
#endif
    return bilinearPortable(p0, p1, p2, p3, w0, w1, w2, w3, premultiply);
}

/// What a copy does with each source pixel: the tint, the alpha modulation and the blend.
struct Blender {
    uint32_t opaqueBits;  // 0xFF000000 for sources without alpha
    uint32_t r, g, b, a;
    bool tint;
    SDL_BlendMode blend;

    /// The target pixel after `s` (a straight-alpha source pixel) lands on `d`.
    uint32_t apply(uint32_t s, uint32_t d) const {
        s |= opaqueBits;
        if (blend == SDL_BLENDMODE_NONE) return s;
        uint32_t alpha = s >> 24;
        if (a != 255) alpha = div255(alpha * a);
        if (alpha == 0) return d;
        if (tint) s = tinted(s, r, g, b);
        if (blend == SDL_BLENDMODE_ADD) return addPremultiplied(premultiplied(s, alpha), d);
        if (alpha == 255) return s | 0xFF000000u;
        return over(s, alpha, d);
    }
};

/// a / b rounded up, for b > 0.
inline int64_t ceilDiv(int64_t a, int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

/// The row loop of an upright copy, for one kind of pixel treatment known at compile time.
/// With row spans, each row draws only the columns whose source pixel is not clear.
template <class Pixel>
void uprightRows(const PixelView& texture, const SDL_Rect& src, const PixelView& target, int dx, int dy, uint32_t incX,
                 uint32_t incY, int x0, int x1, int y0, int y1, Pixel pixel) {
    const bool unscaled = incX == 0x10000u;
    for (int y = y0; y < y1; ++y) {
        const uint64_t posY = incY / 2 + static_cast<uint64_t>(y - dy) * incY;
        const int sy = src.y + static_cast<int>(posY >> 16);
        int from = x0, to = x1;
        if (texture.spans) {
            // Source columns [begin, end) of this row are the ones to draw; column x samples
            // src.x + (incX / 2 + (x - dx) * incX) >> 16.
            const RowSpan span = texture.spans[sy];
            const int64_t begin = std::max<int64_t>(span.begin, src.x) - src.x;
            const int64_t end = std::min<int64_t>(span.end, src.x + src.w) - src.x;
            if (begin >= end) continue;
            const int64_t half = incX / 2;
            const int64_t firstColumn = std::max<int64_t>(0, ceilDiv((begin << 16) - half, incX));
            const int64_t pastLastColumn = ceilDiv((end << 16) - half, incX);
            from = static_cast<int>(std::max<int64_t>(from, dx + firstColumn));
            to = static_cast<int>(std::min<int64_t>(to, dx + pastLastColumn));
            if (from >= to) continue;
        }
        const uint32_t* in = row(texture, sy) + src.x;
        uint32_t* out = targetRow(target, y);
        if (unscaled) {
            in += from - dx;
            for (int x = from; x < to; ++x) out[x] = pixel(*in++, out[x]);
        } else {
            uint64_t posX = incX / 2 + static_cast<uint64_t>(from - dx) * incX;
            for (int x = from; x < to; ++x, posX += incX) out[x] = pixel(in[posX >> 16], out[x]);
        }
    }
}

}  // namespace

bool useSimd(bool on) {
    const bool before = g_simd;
    g_simd = on;
    return before;
}

std::vector<RowSpan> findRowSpans(const uint32_t* pixels, int pitch, int width, int height) {
    std::vector<RowSpan> spans;
    if (!pixels || width <= 0 || height <= 0 || width > 0xFFFF) return spans;
    spans.resize(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * pitch);
        int begin = 0, end = width;
        while (begin < width && (line[begin] >> 24) == 0) ++begin;
        while (end > begin && (line[end - 1] >> 24) == 0) --end;
        if (begin < end) spans[static_cast<size_t>(y)] = {static_cast<uint16_t>(begin), static_cast<uint16_t>(end)};
    }
    return spans;
}

void drawUprightCopy(const PixelView& texture, const SoftwareCopy& copy, const PixelView& target, const SDL_Rect& clip) {
    // Whole pixels, as SDL's software renderer makes them.
    const float xs[4] = {copy.dst.x, copy.dst.x + copy.dst.w, copy.dst.x, copy.dst.x + copy.dst.w};
    const float ys[4] = {copy.dst.y, copy.dst.y, copy.dst.y + copy.dst.h, copy.dst.y + copy.dst.h};
    if (!isAddressable(xs, ys)) return;
    const int dx = static_cast<int>(copy.dst.x), dy = static_cast<int>(copy.dst.y);
    const int dw = static_cast<int>(copy.dst.w), dh = static_cast<int>(copy.dst.h);
    const SDL_Rect& src = copy.src;
    if (dw <= 0 || dh <= 0 || src.w <= 0 || src.h <= 0 || src.w > 0xFFFF || src.h > 0xFFFF) return;
    if (src.x < 0 || src.y < 0 || src.x + src.w > texture.width || src.y + src.h > texture.height) return;
    if (copy.blend != SDL_BLENDMODE_NONE && copy.color.a == 0) return;
    // A plain copy replaces clear pixels too: it reads every column.
    PixelView source = texture;
    if (copy.blend == SDL_BLENDMODE_NONE) source.spans = nullptr;
    const int x0 = std::max({dx, clip.x, 0}), x1 = std::min({dx + dw, clip.x + clip.w, target.width});
    const int y0 = std::max({dy, clip.y, 0}), y1 = std::min({dy + dh, clip.y + clip.h, target.height});
    if (x0 >= x1 || y0 >= y1) return;
    // SDL's nearest stepping: 16.16 steps, starting half a step in.
    const uint32_t incX = (static_cast<uint32_t>(src.w) << 16) / static_cast<uint32_t>(dw);
    const uint32_t incY = (static_cast<uint32_t>(src.h) << 16) / static_cast<uint32_t>(dh);
    const uint32_t opaqueBits = source.hasAlpha ? 0u : 0xFF000000u;
    const SDL_Color c = copy.color;
    const bool tint = c.r != 255 || c.g != 255 || c.b != 255;

    // The common cases get loops of their own; the rest share the general one.
    if (copy.blend == SDL_BLENDMODE_NONE) {
        uprightRows(source, src, target, dx, dy, incX, incY, x0, x1, y0, y1,
                    [opaqueBits](uint32_t s, uint32_t) { return s | opaqueBits; });
    } else if (copy.blend == SDL_BLENDMODE_BLEND && !tint && c.a == 255) {
        uprightRows(source, src, target, dx, dy, incX, incY, x0, x1, y0, y1, [opaqueBits](uint32_t s, uint32_t d) {
            s |= opaqueBits;
            const uint32_t alpha = s >> 24;
            if (alpha == 255) return s;
            return alpha == 0 ? d : over(s, alpha, d);
        });
    } else {
        const Blender blender{opaqueBits, c.r, c.g, c.b, c.a, tint, copy.blend};
        uprightRows(source, src, target, dx, dy, incX, incY, x0, x1, y0, y1,
                    [&blender](uint32_t s, uint32_t d) { return blender.apply(s, d); });
    }
}

namespace {

/// The range of pixel columns whose centres x + 0.5 keep `start + slope * (x + 0.5)` in
/// [lo, hi), narrowed from [from, to).
void keepInside(double start, double slope, double lo, double hi, int& from, int& to) {
    if (slope == 0) {
        if (!(start >= lo && start < hi)) to = from;
        return;
    }
    // Where the value crosses lo and hi, as centres; then the first and past-the-last columns.
    double a = (lo - start) / slope, b = (hi - start) / slope;
    if (a > b) std::swap(a, b);
    const double first = std::ceil(a - 0.5), pastLast = std::ceil(b - 0.5);
    if (first > from) from = first >= to ? to : static_cast<int>(first);
    if (pastLast < to) to = pastLast <= from ? from : static_cast<int>(pastLast);
}

/// The part of texture rectangle [x0, x1) x [y0, y1) that is not clear, one pixel more all
/// round (what a smooth sample at its edge still reads); false when all of it is clear.
bool visiblePart(const RowSpan* spans, int& x0, int& x1, int& y0, int& y1) {
    int minX = x1, maxX = x0, minY = y1, maxY = y0;
    for (int y = y0; y < y1; ++y) {
        const int begin = std::max<int>(spans[y].begin, x0), end = std::min<int>(spans[y].end, x1);
        if (begin >= end) continue;
        minX = std::min(minX, begin);
        maxX = std::max(maxX, end);
        if (minY == y1) minY = y;
        maxY = y + 1;
    }
    if (minX >= maxX) return false;
    x0 = std::max(x0, minX - 1);
    x1 = std::min(x1, maxX + 1);
    y0 = std::max(y0, minY - 1);
    y1 = std::min(y1, maxY + 1);
    return true;
}

/// The range of a quad parameter over which its texture coordinate (`start` + `slope` *
/// parameter) stays in [lo, hi], within [0, 1].
void parameterRange(double start, double slope, double lo, double hi, double& from, double& to) {
    double a = (lo - start) / slope, b = (hi - start) / slope;
    if (a > b) std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
}

}  // namespace

bool isAddressable(const float x[4], const float y[4]) {
    for (int i = 0; i < 4; ++i) {
        // Written so that NaN fails too.
        if (!(std::fabs(x[i]) <= kMaxPixelCoordinate && std::fabs(y[i]) <= kMaxPixelCoordinate)) return false;
    }
    return true;
}

bool isTexturedParallelogram(const TexturedQuad& q, int textureWidth, int textureHeight) {
    // The fourth corner closes the other three, on screen and in the texture.
    const float ex1 = q.x[1] - q.x[0], ey1 = q.y[1] - q.y[0], ex2 = q.x[3] - q.x[0], ey2 = q.y[3] - q.y[0];
    const float tolerance = 0.01f + 1e-4f * (std::fabs(ex1) + std::fabs(ey1) + std::fabs(ex2) + std::fabs(ey2));
    if (std::fabs(q.x[0] + ex1 + ex2 - q.x[2]) > tolerance || std::fabs(q.y[0] + ey1 + ey2 - q.y[2]) > tolerance)
        return false;
    const float du1 = q.u[1] - q.u[0], dv1 = q.v[1] - q.v[0], du2 = q.u[3] - q.u[0], dv2 = q.v[3] - q.v[0];
    const float texTolerance = 0.01f + 1e-4f * (std::fabs(du1) + std::fabs(dv1) + std::fabs(du2) + std::fabs(dv2));
    if (std::fabs(q.u[0] + du1 + du2 - q.u[2]) > texTolerance || std::fabs(q.v[0] + dv1 + dv2 - q.v[2]) > texTolerance)
        return false;
    const float uMin = std::min({q.u[0], q.u[1], q.u[2], q.u[3]}), uMax = std::max({q.u[0], q.u[1], q.u[2], q.u[3]});
    const float vMin = std::min({q.v[0], q.v[1], q.v[2], q.v[3]}), vMax = std::max({q.v[0], q.v[1], q.v[2], q.v[3]});
    return std::lround(uMin) >= 0 && std::lround(vMin) >= 0 && std::lround(uMax) <= textureWidth &&
           std::lround(vMax) <= textureHeight;
}

bool drawTexturedQuad(const PixelView& texture, const TexturedQuad& q, const PixelView& target, const SDL_Rect& clip) {
    if (!isAddressable(q.x, q.y)) return true;  // nothing to see
    if (!isAddressable(q.u, q.v)) return false;
    if (!isTexturedParallelogram(q, texture.width, texture.height)) return false;
    const float ex1 = q.x[1] - q.x[0], ey1 = q.y[1] - q.y[0], ex2 = q.x[3] - q.x[0], ey2 = q.y[3] - q.y[0];
    const float du1 = q.u[1] - q.u[0], dv1 = q.v[1] - q.v[0], du2 = q.u[3] - q.u[0], dv2 = q.v[3] - q.v[0];
    // The texture rectangle the corners span, in whole pixels: samples are clamped into it,
    // so a piece of a sheet never takes in its neighbours.
    const float uMin = std::min({q.u[0], q.u[1], q.u[2], q.u[3]}), uMax = std::max({q.u[0], q.u[1], q.u[2], q.u[3]});
    const float vMin = std::min({q.v[0], q.v[1], q.v[2], q.v[3]}), vMax = std::max({q.v[0], q.v[1], q.v[2], q.v[3]});
    const int srcX0 = static_cast<int>(std::lround(uMin)), srcY0 = static_cast<int>(std::lround(vMin));
    const int srcXEnd = static_cast<int>(std::lround(uMax)), srcYEnd = static_cast<int>(std::lround(vMax));
    const SDL_Color c = q.color;
    const double det = static_cast<double>(ex1) * ey2 - static_cast<double>(ey1) * ex2;
    if (std::fabs(det) < 1e-6 || srcXEnd <= srcX0 || srcYEnd <= srcY0 || c.a == 0) return true;  // nothing to see
    const int srcXMax = srcXEnd - 1, srcYMax = srcYEnd - 1;

    // The quad's parameters (s, t) below; with row spans and texture edges along the
    // texture's axes, only the part over pixels that are not clear is drawn.
    double sLo = 0, sHi = 1, tLo = 0, tHi = 1;
    if (texture.spans) {
        int vx0 = srcX0, vx1 = srcXEnd, vy0 = srcY0, vy1 = srcYEnd;
        if (!visiblePart(texture.spans, vx0, vx1, vy0, vy1)) return true;
        const bool straight = std::fabs(du2) < 1e-4f && std::fabs(dv1) < 1e-4f && du1 != 0 && dv2 != 0;
        const bool crossed = std::fabs(du1) < 1e-4f && std::fabs(dv2) < 1e-4f && du2 != 0 && dv1 != 0;
        if (straight) {
            parameterRange(q.u[0], du1, vx0, vx1, sLo, sHi);
            parameterRange(q.v[0], dv2, vy0, vy1, tLo, tHi);
        } else if (crossed) {
            parameterRange(q.v[0], dv1, vy0, vy1, sLo, sHi);
            parameterRange(q.u[0], du2, vx0, vx1, tLo, tHi);
        }
        if (sLo >= sHi || tLo >= tHi) return true;
    }

    // Bounds on screen, inside the clip and the target.
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (const double s : {sLo, sHi}) {
        for (const double t : {tLo, tHi}) {
            const auto x = static_cast<float>(q.x[0] + s * ex1 + t * ex2), y = static_cast<float>(q.y[0] + s * ey1 + t * ey2);
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    const int xLo = std::max({static_cast<int>(std::floor(minX)), clip.x, 0});
    const int xHi = std::min({static_cast<int>(std::ceil(maxX)), clip.x + clip.w, target.width});
    const int y0 = std::max({static_cast<int>(std::floor(minY)), clip.y, 0});
    const int y1 = std::min({static_cast<int>(std::ceil(maxY)), clip.y + clip.h, target.height});
    if (xLo >= xHi || y0 >= y1) return true;

    // A screen point P = corner 0 + s * edge 1 + t * edge 2, (s, t) in [0, 1) inside the quad; its
    // texture point is the same mix of the texture's edges. Both are affine in P, so along a
    // row each pixel adds the same steps; the texture walk runs in 16.16 fixed point, less
    // half a pixel (the bilinear grid).
    const double sx = ey2 / det, sy = -ex2 / det;  // ds per screen x and y
    const double tx = -ey1 / det, ty = ex1 / det;
    const double ux = du1 * sx + du2 * tx, uy = du1 * sy + du2 * ty;  // texture u per screen x and y
    const double vx = dv1 * sx + dv2 * tx, vy = dv1 * sy + dv2 * ty;
    constexpr double kOne = 65536.0;
    const auto stepU = static_cast<int32_t>(std::lround(ux * kOne)), stepV = static_cast<int32_t>(std::lround(vx * kOne));

    const bool tint = c.r != 255 || c.g != 255 || c.b != 255;
    const bool additive = q.blend == SDL_BLENDMODE_ADD;
    const uint32_t opaqueBits = texture.hasAlpha ? 0u : 0xFF000000u;

    // The loop over the rows, with what becomes of each sample known at compile time.
    const uint32_t* const pixels = texture.pixels;
    const std::ptrdiff_t stride = texture.pitch / 4;
    // Sample points whose four pixels all lie inside the rectangle (none in a rectangle one
    // pixel wide or high).
    const auto innerWidth = static_cast<unsigned>(srcXMax - srcX0), innerHeight = static_cast<unsigned>(srcYMax - srcY0);
    auto rows = [&](auto finish) {
        for (int y = y0; y < y1; ++y) {
            // (s, t) where this row's centre line meets screen x = 0; only the columns inside.
            const double py = y + 0.5 - q.y[0], px = -q.x[0];
            const double s0 = sx * px + sy * py, t0 = tx * px + ty * py;
            int x0 = xLo, x1 = xHi;
            keepInside(s0, sx, sLo, sHi, x0, x1);
            keepInside(t0, tx, tLo, tHi, x0, x1);
            if (x0 >= x1) continue;
            // The walk starts from column 0 whatever the first column drawn, so a pixel
            // samples the same point however much of its row is skipped.
            const int64_t uRow = std::llround((q.u[0] + ux * (0.5 - q.x[0]) + uy * py - 0.5) * kOne);
            const int64_t vRow = std::llround((q.v[0] + vx * (0.5 - q.x[0]) + vy * py - 0.5) * kOne);
            auto fu = static_cast<int32_t>(uRow + static_cast<int64_t>(x0) * stepU);
            auto fv = static_cast<int32_t>(vRow + static_cast<int64_t>(x0) * stepV);
            uint32_t* out = targetRow(target, y);
            for (int x = x0; x < x1; ++x, fu += stepU, fv += stepV) {
                // Bilinear between the four nearest texture pixel centres, clamped to the rectangle.
                const int iu = fu >> 16, iv = fv >> 16;  // floor, also below zero
                const uint32_t wx = static_cast<uint32_t>(fu >> 8) & 0xFFu, wy = static_cast<uint32_t>(fv >> 8) & 0xFFu;
                uint32_t p0, p1, p2, p3;
                if (static_cast<unsigned>(iu - srcX0) < innerWidth && static_cast<unsigned>(iv - srcY0) < innerHeight) {
                    // All four inside the rectangle: no clamping.
                    const uint32_t* at = pixels + iv * stride + iu;
                    p0 = at[0] | opaqueBits;
                    p1 = at[1] | opaqueBits;
                    p2 = at[stride] | opaqueBits;
                    p3 = at[stride + 1] | opaqueBits;
                } else {
                    const int xa = std::min(std::max(iu, srcX0), srcXMax), xb = std::min(std::max(iu + 1, srcX0), srcXMax);
                    const int ya = std::min(std::max(iv, srcY0), srcYMax), yb = std::min(std::max(iv + 1, srcY0), srcYMax);
                    const uint32_t* ra = pixels + ya * stride;
                    const uint32_t* rb = pixels + yb * stride;
                    p0 = ra[xa] | opaqueBits;
                    p1 = ra[xb] | opaqueBits;
                    p2 = rb[xa] | opaqueBits;
                    p3 = rb[xb] | opaqueBits;
                }
                if (((p0 | p1 | p2 | p3) >> 24) == 0) continue;  // the clear margin of a picture
                const uint32_t w0 = ((256 - wx) * (256 - wy)) >> 8, w1 = (wx * (256 - wy)) >> 8;
                const uint32_t w2 = ((256 - wx) * wy) >> 8, w3 = 256 - w0 - w1 - w2;
                const bool allOpaque = ((p0 & p1 & p2 & p3) >> 24) == 0xFF;
                // Premultiplied (the same as straight where all four are opaque).
                out[x] = finish(bilinear(p0, p1, p2, p3, w0, w1, w2, w3, !allOpaque), allOpaque, out[x]);
            }
        }
    };
    if (!additive && !tint && c.a == 255) {
        rows([](uint32_t sample, bool allOpaque, uint32_t d) { return allOpaque ? sample : overPremultiplied(sample, d); });
    } else {
        rows([c, tint, additive](uint32_t sample, bool, uint32_t d) {
            if (tint) sample = tinted(sample, c.r, c.g, c.b);
            if (c.a != 255) {
                // Premultiplied: every channel scales with the alpha.
                sample = (div255Pair(((sample >> 8) & 0x00FF00FFu) * c.a) << 8) | div255Pair((sample & 0x00FF00FFu) * c.a);
            }
            if (sample == 0) return d;
            return additive ? addPremultiplied(sample, d) : overPremultiplied(sample, d);
        });
    }
    return true;
}

}  // namespace eng
