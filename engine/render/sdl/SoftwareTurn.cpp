/*
 * Draws a rotated, optionally mirrored and scaled picture by walking the target instead of the
 * source. The turned rectangle's bounding box is cut to the clip and target, then each pixel
 * centre in it is turned back into source coordinates and sampled from four neighbours. Row starts
 * are computed in float and the steps along a row in 16.16 integers. A sample is skipped when
 * clear, written directly when opaque and untinted, and otherwise tinted and blended or added. No
 * state survives a call.
 */
#include "render/sdl/SoftwareTurn.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

// The pitch counts bytes, so the offset is applied to a byte pointer. Widening y first keeps the
// product out of int range limits.
inline const uint32_t* row(const PixelView& view, int y) {
    return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(view.pixels) +
                                             static_cast<std::ptrdiff_t>(y) * view.pitch);
}

}  // namespace

// The source rectangle is not compared with the texture's size, so callers must pass one that lies
// inside it.
void drawTurnedCopy(const PixelView& texture, const TurnedCopy& copy, const PixelView& target, const SDL_Rect& clip) {
    const float w = copy.dst.w, h = copy.dst.h;
    // Written as !(w > 0) so that NaN is rejected along with zero and negatives; the scales below
    // divide by w and h.
    if (!(w > 0) || !(h > 0) || copy.src.w <= 0 || copy.src.h <= 0 || copy.color.a == 0) return;
    const double rad = copy.angle * kRadiansPerDegree;
    const float cosA = static_cast<float>(std::cos(rad)), sinA = static_cast<float>(std::sin(rad));
    const float cx = copy.dst.x + w * 0.5f, cy = copy.dst.y + h * 0.5f;

    // The turned rectangle's bounds, inside the clip and the target.
    const float halfX = (std::fabs(cosA) * w + std::fabs(sinA) * h) * 0.5f;
    // A 10 by 4 copy turned 90 degrees gives halfX 2 and halfY 5.
    const float halfY = (std::fabs(sinA) * w + std::fabs(cosA) * h) * 0.5f;
    // Rounding outwards keeps edge pixels in the box; its corners outside the turned rectangle are
    // rejected per pixel. The limits 0 and target size keep writes in the buffer even if the clip
    // reaches beyond it.
    const int x0 = std::max({static_cast<int>(std::floor(cx - halfX)), clip.x, 0});
    const int y0 = std::max({static_cast<int>(std::floor(cy - halfY)), clip.y, 0});
    const int x1 = std::min({static_cast<int>(std::ceil(cx + halfX)), clip.x + clip.w, target.width});
    const int y1 = std::min({static_cast<int>(std::ceil(cy + halfY)), clip.y + clip.h, target.height});
    if (x0 >= x1 || y0 >= y1) return;

    // Target pixel centre -> the unturned copy's own coordinates (u along its width, v
    // down its height) -> source pixels, less half a pixel (the bilinear grid). Turning back
    // by the angle is affine, so each step right along a row adds the same amount; the walk
    // runs in 16.16 fixed point.
    const bool flipX = (copy.flip & SDL_FLIP_HORIZONTAL) != 0, flipY = (copy.flip & SDL_FLIP_VERTICAL) != 0;
    const float toSrcX = static_cast<float>(copy.src.w) / w, toSrcY = static_cast<float>(copy.src.h) / h;
    const float signX = flipX ? -toSrcX : toSrcX, signY = flipY ? -toSrcY : toSrcY;
    // A mirrored axis starts at the far edge and walks back: with src.x 0, src.w 4 and a width of
    // 8, u = 0 maps to 3.5 and u = 8 to -0.5.
    const float baseX = static_cast<float>(copy.src.x) - 0.5f + (flipX ? static_cast<float>(copy.src.w) : 0.0f);
    const float baseY = static_cast<float>(copy.src.y) - 0.5f + (flipY ? static_cast<float>(copy.src.h) : 0.0f);
    constexpr float kOne = 65536.0f;
    const int32_t stepX = static_cast<int32_t>(cosA * signX * kOne), stepY = static_cast<int32_t>(-sinA * signY * kOne);
    // Inside the rectangle: u in [0, w) and v in [0, h), in source terms.
    const int32_t loX = static_cast<int32_t>((static_cast<float>(copy.src.x) - 0.5f) * kOne);
    // The upper limit is exclusive: for src.x 0 and src.w 4 the range is -0.5 up to 3.5, or -32768
    // up to 229376 in fixed point.
    const int32_t hiX = static_cast<int32_t>((static_cast<float>(copy.src.x + copy.src.w) - 0.5f) * kOne);
    const int32_t loY = static_cast<int32_t>((static_cast<float>(copy.src.y) - 0.5f) * kOne);
    const int32_t hiY = static_cast<int32_t>((static_cast<float>(copy.src.y + copy.src.h) - 0.5f) * kOne);
    const int srcX0 = copy.src.x, srcY0 = copy.src.y;
    const int srcXMax = copy.src.x + copy.src.w - 1, srcYMax = copy.src.y + copy.src.h - 1;

    const float modA = static_cast<float>(copy.color.a) / 255.0f;
    // A sample's alpha sums weights (0..256) times alpha (0..255); its colour sums weights
    // times alpha times colour: scale both back to 0..1 and 0..255, with the tint.
    const float alphaScale = modA / 65280.0f;
    // These factors include alpha, so the scaled colour is already premultiplied and must not be
    // multiplied by alpha again when blending.
    const float colourScale[3] = {alphaScale * static_cast<float>(copy.color.r) / 255.0f,
                                  alphaScale * static_cast<float>(copy.color.g) / 255.0f,
                                  alphaScale * static_cast<float>(copy.color.b) / 255.0f};
    const bool additive = copy.blend == SDL_BLENDMODE_ADD;
    const uint32_t opaqueBits = texture.hasAlpha ? 0u : 0xFF000000u;
    const bool plainOpaque = !additive && copy.color.r == 255 && copy.color.g == 255 && copy.color.b == 255 &&
                             copy.color.a == 255;

    for (int y = y0; y < y1; ++y) {
        // Starting each row afresh stops the truncation error of the steps from building up from
        // row to row.
        const float ry = static_cast<float>(y) + 0.5f - cy;
        const float rx = static_cast<float>(x0) + 0.5f - cx;
        const float u = rx * cosA + ry * sinA + w * 0.5f;
        const float v = -rx * sinA + ry * cosA + h * 0.5f;
        int32_t fx = static_cast<int32_t>((baseX + u * signX) * kOne);
        int32_t fy = static_cast<int32_t>((baseY + v * signY) * kOne);
        auto* out = const_cast<uint32_t*>(row(target, y));
        for (int x = x0; x < x1; ++x, fx += stepX, fy += stepY) {
            if (fx < loX || fy < loY || fx >= hiX || fy >= hiY) continue;
            // Bilinear between the four nearest source pixel centres, clamped to the rectangle.
            const int ix = fx >> 16, iy = fy >> 16;  // floor, also below zero
            // At -0.25 the floor is -1 and the fraction 192, three quarters of the way to pixel 0.
            const int wx = (fx >> 8) & 0xFF, wy = (fy >> 8) & 0xFF;
            const int xa = std::max(ix, srcX0), xb = std::min(ix + 1, srcXMax);
            const int ya = std::max(iy, srcY0), yb = std::min(iy + 1, srcYMax);
            const uint32_t* ra = row(texture, ya);
            const uint32_t* rb = row(texture, yb);
            const uint32_t p[4] = {ra[xa] | opaqueBits, ra[xb] | opaqueBits, rb[xa] | opaqueBits, rb[xb] | opaqueBits};
            if (((p[0] | p[1] | p[2] | p[3]) >> 24) == 0) continue;  // the clear margin of a picture
            const uint32_t w0 = static_cast<uint32_t>((256 - wx) * (256 - wy)) >> 8;
            const uint32_t w1 = static_cast<uint32_t>(wx * (256 - wy)) >> 8;
            const uint32_t w2 = static_cast<uint32_t>((256 - wx) * wy) >> 8;
            // The last weight takes what rounding down lost, so the sum is exactly 256: with wx
            // and wy both 1 the weights are 254, 0, 0 and 2. Otherwise flat areas would darken.
            const uint32_t w3 = 256 - w0 - w1 - w2;
            // Each channel sums to at most 255 * 256 = 65280, which fits 16 bits, so blue cannot
            // carry into red.
            if (plainOpaque && ((p[0] & p[1] & p[2] & p[3]) >> 24) == 0xFF) {
                // The inside of an opaque image: two channels at a time, no blending.
                const uint32_t redBlue = (w0 * (p[0] & 0x00FF00FFu) + w1 * (p[1] & 0x00FF00FFu) +
                                          w2 * (p[2] & 0x00FF00FFu) + w3 * (p[3] & 0x00FF00FFu)) >> 8;
                const uint32_t green = (w0 * ((p[0] >> 8) & 0xFFu) + w1 * ((p[1] >> 8) & 0xFFu) +
                                        w2 * ((p[2] >> 8) & 0xFFu) + w3 * ((p[3] >> 8) & 0xFFu)) >> 8;
                out[x] = 0xFF000000u | (redBlue & 0x00FF00FFu) | (green << 8);
                continue;
            }
            const uint32_t weight[4] = {w0, w1, w2, w3};
            uint32_t alphaSum = 0, colourSum[3] = {0, 0, 0};
            for (int i = 0; i < 4; ++i) {
                // Weighting colour by alpha keeps the hidden colour of clear pixels from bleeding
                // into edges. The largest sum, 256 * 255 * 255, fits 32 bits and converts to float
                // exactly.
                const uint32_t wa = weight[i] * (p[i] >> 24);
                alphaSum += wa;
                colourSum[0] += wa * ((p[i] >> 16) & 0xFF);
                colourSum[1] += wa * ((p[i] >> 8) & 0xFF);
                colourSum[2] += wa * (p[i] & 0xFF);
            }
            // Still possible after the earlier test, when the only pixels that are not clear have
            // weight 0.
            if (alphaSum == 0) continue;
            const float alpha = std::min(1.0f, static_cast<float>(alphaSum) * alphaScale);
            const uint32_t d = out[x];
            float c[3] = {static_cast<float>(colourSum[0]) * colourScale[0], static_cast<float>(colourSum[1]) * colourScale[1],
                          static_cast<float>(colourSum[2]) * colourScale[2]};
            const float dc[3] = {static_cast<float>((d >> 16) & 0xFF), static_cast<float>((d >> 8) & 0xFF),
                                 static_cast<float>(d & 0xFF)};
            uint32_t outAlpha = d >> 24;
            if (additive) {
                // Adding leaves the target's alpha as it was.
                for (int i = 0; i < 3; ++i) c[i] = std::min(255.0f, c[i] + dc[i]);
            } else {
                const float keep = 1.0f - alpha;
                for (int i = 0; i < 3; ++i) c[i] = std::min(255.0f, c[i] + dc[i] * keep);
                // Half alpha over an opaque target gives 127.5 + 127.5 + 0.5, which truncates to
                // 255, so it stays opaque.
                outAlpha = static_cast<uint32_t>(alpha * 255.0f + static_cast<float>(outAlpha) * keep + 0.5f);
                if (outAlpha > 255) outAlpha = 255;
            }
            // Channels are capped at 255 before rounding, so 255.5 truncates to 255 and cannot
            // spill into the next channel.
            out[x] = (outAlpha << 24) | (static_cast<uint32_t>(c[0] + 0.5f) << 16) | (static_cast<uint32_t>(c[1] + 0.5f) << 8) |
                     static_cast<uint32_t>(c[2] + 0.5f);
        }
    }
}

}  // namespace eng
