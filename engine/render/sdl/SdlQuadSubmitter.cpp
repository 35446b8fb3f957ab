/*
 * Replays a DrawList into an SDL renderer for one frame, after setTarget has supplied the
 * renderer. submit walks the commands in order, keeping a stack of clips and handing runs of quads
 * to drawRun. Depending on the submission mode, a run becomes one batch of triangles, or each quad
 * is judged by planCopy and drawn as a copy, a fill or geometry. When there is a software target,
 * textured quads may instead be written straight into its pixels. These routes share one queue of
 * waiting vertices, which has to be flushed before anything else draws, or quads would land out of
 * order.
 */
#include "render/sdl/SdlQuadSubmitter.h"

#include <algorithm>
#include <cmath>

#include "render/Texture2D.h"
#include "render/sdl/SdlTexture.h"
#include "render/sdl/SoftwareCopy.h"

namespace eng {
namespace {

SDL_BlendMode toSdl(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_Color toSdl(Color4B c) { return {c.r, c.g, c.b, c.a}; }

bool sameColor(Color4B a, Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool nearlyEqual(float a, float b) { return std::fabs(a - b) <= 1e-6f; }

float length(SDL_FPoint v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Null has two causes, no texture at all or a backend of another type, so drawRun checks
// cmd.texture as well to tell a flat quad from a foreign one.
SdlTexture* backendOf(const Texture2D* texture) {
    return texture ? dynamic_cast<SdlTexture*>(texture->backend()) : nullptr;
}

constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace

// The corners run bottom left, bottom right, top right, top left in design space. The plan is
// filled as the tests go, so after Geometry or Empty it may hold a mix of old and new values; read
// it only after Copy.
CopyFit planCopy(const Vertex q[4], const PixelMapping& map, int texWidth, int texHeight, CopyPlan& plan) {
    const SDL_FPoint p0 = map.apply(q[0].x, q[0].y), p1 = map.apply(q[1].x, q[1].y);
    const SDL_FPoint p2 = map.apply(q[2].x, q[2].y), p3 = map.apply(q[3].x, q[3].y);
    const SDL_FPoint e1{p1.x - p0.x, p1.y - p0.y};  // along the quad's bottom edge
    const SDL_FPoint e2{p3.x - p0.x, p3.y - p0.y};  // along its left edge
    const float w = length(e1), h = length(e2);
    if (w < 1e-4f || h < 1e-4f) return CopyFit::Empty;

    // A rectangle: the fourth corner closes the parallelogram and the edges are square.
    const float closeX = p0.x + e1.x + e2.x - p2.x, closeY = p0.y + e1.y + e2.y - p2.y;
    // The slack grows with the quad to absorb float rounding: a 100 x 50 pixel quad may miss
    // closure by 0.01 + 0.015 = 0.025 pixels on each axis.
    const float tolerance = 0.01f + 1e-4f * (w + h);
    if (std::fabs(closeX) > tolerance || std::fabs(closeY) > tolerance) return CopyFit::Geometry;
    // The dot product over w * h is the cosine of the corner angle, so edges may be off square by
    // about 0.06 degrees; a more skewed quad goes to geometry.
    if (std::fabs(e1.x * e2.x + e1.y * e2.y) > 1e-3f * w * h) return CopyFit::Geometry;
    // A copy has a single modulation colour, so a gradient across the corners needs per-vertex
    // colours.
    if (!sameColor(q[0].color, q[1].color) || !sameColor(q[0].color, q[2].color) || !sameColor(q[0].color, q[3].color))
        return CopyFit::Geometry;

    plan.color = toSdl(q[0].color);
    const SDL_FPoint centre{(p0.x + p2.x) * 0.5f, (p0.y + p2.y) * 0.5f};
    // This is the rectangle before turning. SDL_RenderCopyExF turns about the centre of dst when
    // given no other point, so centring it on the quad's diagonal puts the turned copy back over
    // the corners.
    plan.dst = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};

    if (texWidth <= 0 || texHeight <= 0) {
        // Flat colour: only an upright rectangle is a fill.
        if (std::fabs(e1.y) > tolerance || std::fabs(e2.x) > tolerance) return CopyFit::Geometry;
        plan.angle = 0;
        plan.flip = SDL_FLIP_NONE;
        return CopyFit::Copy;
    }

    // Plain texture coordinates: u runs along the bottom edge only, v along the left edge only.
    if (!nearlyEqual(q[0].u, q[3].u) || !nearlyEqual(q[1].u, q[2].u) || !nearlyEqual(q[0].v, q[1].v) ||
        !nearlyEqual(q[2].v, q[3].v))
        return CopyFit::Geometry;
    const float du = q[1].u - q[0].u, dv = q[3].v - q[0].v;
    // A quad that shows one texture coordinate along a whole axis has no source rectangle with an
    // area.
    if (du == 0 || dv == 0) return CopyFit::Geometry;
    const float u0 = std::min(q[0].u, q[1].u), u1 = std::max(q[0].u, q[1].u);
    const float v0 = std::min(q[0].v, q[3].v), v1 = std::max(q[0].v, q[3].v);
    // A source rectangle cannot repeat or reach past the texture, so coordinates outside 0 to 1,
    // beyond rounding noise, are left to geometry.
    if (u0 < -1e-6f || v0 < -1e-6f || u1 > 1.000001f || v1 > 1.000001f) return CopyFit::Geometry;
    // Copies take whole texels: u from 0.25 to 0.5 on a 256 texel wide texture gives 64 to 128, a
    // width of 64. Edges that round to the same texel leave nothing to copy, and the quad falls
    // back to geometry.
    const int sx0 = static_cast<int>(std::lround(u0 * static_cast<float>(texWidth)));
    const int sx1 = static_cast<int>(std::lround(u1 * static_cast<float>(texWidth)));
    const int sy0 = static_cast<int>(std::lround(v0 * static_cast<float>(texHeight)));
    const int sy1 = static_cast<int>(std::lround(v1 * static_cast<float>(texHeight)));
    if (sx1 <= sx0 || sy1 <= sy0) return CopyFit::Geometry;
    plan.src = {sx0, sy0, sx1 - sx0, sy1 - sy0};

    // Where the image's own x and y axes point on screen.
    const SDL_FPoint imageX{du > 0 ? e1.x : -e1.x, du > 0 ? e1.y : -e1.y};
    // Screen y points down, so an upright sprite with v = 1 at its bottom has e2 = (0, -h) and dv
    // = -1; negating gives (0, h), the image's y axis pointing down as SDL expects.
    const SDL_FPoint imageY{dv > 0 ? e2.x : -e2.x, dv > 0 ? e2.y : -e2.y};
    double angle = std::atan2(static_cast<double>(imageX.y), static_cast<double>(imageX.x)) * kDegreesPerRadian;
    // SDL turns the image's y axis to (-sin, cos); pointing the other way means mirrored.
    const double rad = angle / kDegreesPerRadian;
    const bool mirrored = -std::sin(rad) * imageY.x + std::cos(rad) * imageY.y < 0;
    plan.flip = SDL_FLIP_NONE;
    if (mirrored) {
        // Turned half a turn and mirrored vertically is mirrored horizontally: prefer the
        // smaller angle, so a plain flipped sprite is not a rotated copy.
        if (std::fabs(angle) > 90.0) {
            // A sprite with u reversed has its x axis at (-w, 0), an angle of 180 or -180 degrees,
            // and counts as mirrored. Half a turn back brings the angle to 0 with a horizontal
            // flip.
            angle += angle > 0 ? -180.0 : 180.0;
            plan.flip = SDL_FLIP_HORIZONTAL;
        } else {
            plan.flip = SDL_FLIP_VERTICAL;
        }
    }
    // drawRun compares the angle with exactly 0 to recognise upright copies, so the noise left by
    // atan2 and the half turn has to be removed here.
    if (std::fabs(angle) < 1e-3) angle = 0;
    plan.angle = angle;
    return CopyFit::Copy;
}

void SdlQuadSubmitter::setTarget(SDL_Renderer* renderer, QuadSubmission submission, bool smoothTurns) {
    m_renderer = renderer;
    m_smoothTurns = smoothTurns;
    // Auto is resolved here, so drawRun only has to tell Geometry from Copy.
    m_submission = submission == QuadSubmission::Auto ? QuadSubmission::Geometry : submission;
}

// The stats are cleared before the size check, so a frame with an empty design size reports zeros
// rather than the previous frame's counts.
void SdlQuadSubmitter::submit(const DrawList& list, const Size& designSize, int outWidth, int outHeight) {
    m_stats = {};
    if (designSize.width <= 0 || designSize.height <= 0) return;
    // With a 960 x 640 design on 1920 x 1280 pixels both scales are 2, and the design point (10,
    // 630) lands at (20, 20), because y is measured down from designHeight.
    m_map.scaleX = static_cast<float>(outWidth) / designSize.width;
    m_map.scaleY = static_cast<float>(outHeight) / designSize.height;
    m_map.designHeight = designSize.height;
    m_clips.clear();
    m_clipEmpty = false;
    SDL_RenderSetClipRect(m_renderer, nullptr);

    for (const DrawCommand& cmd : list.commands()) {
        switch (cmd.kind) {
            case DrawCommand::Kind::PushClip: pushClip(cmd.clip); break;
            case DrawCommand::Kind::PopClip: popClip(); break;
            case DrawCommand::Kind::Quads:
                m_stats.quads += cmd.quadCount;
                // Quads under an empty clip count both as quads and as skipped.
                if (m_clipEmpty) {
                    m_stats.skippedQuads += cmd.quadCount;
                } else {
                    drawRun(list, cmd);
                }
                break;
        }
    }
    // Pushes left without a pop would otherwise leave SDL clipping whatever is drawn after this
    // list.
    if (!m_clips.empty()) SDL_RenderSetClipRect(m_renderer, nullptr);
}

void SdlQuadSubmitter::drawRun(const DrawList& list, const DrawCommand& cmd) {
    SdlTexture* texture = backendOf(cmd.texture);
    if (cmd.texture && !texture) {
        m_stats.skippedQuads += cmd.quadCount;  // made by another renderer
        return;
    }
    const SDL_BlendMode blend = toSdl(cmd.blend);
    // Kept for flushGeometry, because a plain copy may switch the texture's own blend mode to none
    // in the middle of the run.
    m_runBlend = blend;
    if (texture) {
        texture->setBlendMode(blend);
    } else {
        // Without a texture, SDL takes the blend mode of fills and geometry from the renderer.
        SDL_SetRenderDrawBlendMode(m_renderer, blend);
    }
    const Vertex* quads = list.vertices().data() + static_cast<size_t>(cmd.firstQuad) * 4;

    if (m_submission == QuadSubmission::Geometry) {
        for (uint32_t i = 0; i < cmd.quadCount; ++i) {
            if (addressable(quads + i * 4)) {
                appendGeometry(quads + i * 4);
            } else {
                ++m_stats.skippedQuads;
            }
        }
        flushGeometry(texture);
        return;
    }

    const int texW = cmd.texture ? cmd.texture->width() : 0;
    const int texH = cmd.texture ? cmd.texture->height() : 0;
    CopyPlan plan;
    for (uint32_t i = 0; i < cmd.quadCount; ++i) {
        const Vertex* quad = quads + i * 4;
        // Unaddressable corners are caught before planCopy does any arithmetic on them, and are
        // counted as skipped like empty quads.
        const CopyFit fit = addressable(quad) ? planCopy(quad, m_map, texW, texH, plan) : CopyFit::Empty;
        if (fit == CopyFit::Empty) {
            ++m_stats.skippedQuads;
            continue;
        }
        const bool upright = fit == CopyFit::Copy && plan.angle == 0 && plan.flip == SDL_FLIP_NONE;
        if (texture) {
            // Into the software target: upright copies sampled nearest, as SDL does; turned,
            // mirrored and skewed ones smoothly (SDL would draw them nearest, through
            // temporary surfaces or its triangle filler).
            bool drawn = false;
            if (upright) {
                // An opaque image drawn upright at full opacity looks the same without
                // blending, and copies several times faster.
                const bool plainCopy = texture->isOpaque() && cmd.blend == BlendMode::Alpha && plan.color.a == 255;
                drawn = drawUprightInTarget(texture, texW, texH, plan, plainCopy ? SDL_BLENDMODE_NONE : blend);
                if (!drawn) {
                    // SDL draws this copy itself, so the waiting quads go first, and the
                    // modulation must be set after the flush, which resets it to white.
                    flushGeometry(texture);
                    texture->setModulation(plan.color);
                    texture->setBlendMode(plainCopy ? SDL_BLENDMODE_NONE : blend);
                    if (m_smoothTurns) texture->setScaleMode(SDL_ScaleModeNearest, m_renderer);
                    SDL_RenderCopyF(m_renderer, texture->texture(), &plan.src, &plan.dst);
                    drawn = true;
                }
            } else if (m_smoothTurns) {
                // Tried for turned rectangles and for quads planCopy left to geometry alike; on
                // false the quad carries on to the SDL routes below.
                drawn = drawQuadInTarget(texture, texW, texH, quad, blend);
            }
            if (drawn) {
                // Quads written straight into the target count as copy calls too, though no SDL
                // copy was issued for them.
                ++m_stats.copyCalls;
                continue;
            }
        }
        if (fit == CopyFit::Geometry) {
            // Quads in a row that need geometry collect here and share one call, until a copy, a
            // fill or the end of the run flushes them.
            appendGeometry(quad);
            continue;
        }
        // Keep draw order: quads waiting for geometry go first.
        flushGeometry(texture);
        if (texture) {
            texture->setModulation(plan.color);
            texture->setBlendMode(blend);
            if (m_smoothTurns) texture->setScaleMode(SDL_ScaleModeLinear, m_renderer);
            SDL_RenderCopyExF(m_renderer, texture->texture(), &plan.src, &plan.dst, plan.angle, nullptr, plan.flip);
            ++m_stats.copyCalls;
        } else {
            SDL_SetRenderDrawColor(m_renderer, plan.color.r, plan.color.g, plan.color.b, plan.color.a);
            SDL_RenderFillRectF(m_renderer, &plan.dst);
            ++m_stats.fillCalls;
        }
    }
    flushGeometry(texture);
}

// On true, both the texture and, where needed, the surface are locked, and the caller must call
// unlockAfterDrawing. On false nothing stays locked, though waiting quads may already have been
// flushed, which keeps their order.
bool SdlQuadSubmitter::lockForDrawing(SdlTexture* texture, int texWidth, int texHeight, PixelView& source,
                                      PixelView& target) {
    if (!m_softTarget || !texture->isReadable() || m_softTarget->format->BytesPerPixel != 4) return false;
    const Uint32 targetFormat = m_softTarget->format->format;
    if (targetFormat != SDL_PIXELFORMAT_ARGB8888 && targetFormat != SDL_PIXELFORMAT_RGB888) return false;
    const Uint32 format = texture->format();
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
    // What SDL has queued, and quads waiting for geometry, land first, so draw order holds.
    flushGeometry(texture);
    // SDL batches its commands, so without this, earlier draws would run later and cover the
    // pixels about to be written directly.
    SDL_RenderFlush(m_renderer);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture->texture(), nullptr, &pixels, &pitch) != 0) return false;
    if (SDL_MUSTLOCK(m_softTarget) && SDL_LockSurface(m_softTarget) != 0) {
        SDL_UnlockTexture(texture->texture());
        return false;
    }
    source = {static_cast<uint32_t*>(pixels), pitch, texWidth, texHeight, format == SDL_PIXELFORMAT_ARGB8888,
              texture->rowSpans()};
    target = {static_cast<uint32_t*>(m_softTarget->pixels), m_softTarget->pitch, m_softTarget->w, m_softTarget->h,
              targetFormat == SDL_PIXELFORMAT_ARGB8888};
    return true;
}

void SdlQuadSubmitter::unlockAfterDrawing(SdlTexture* texture) {
    if (SDL_MUSTLOCK(m_softTarget)) SDL_UnlockSurface(m_softTarget);
    SDL_UnlockTexture(texture->texture());
}

// Direct writes bypass SDL's clip rectangle, so the clip is passed along by hand. The top of the
// stack is enough, as pushClip has already cut it to the clips around it.
SDL_Rect SdlQuadSubmitter::targetClip() const {
    return m_clips.empty() ? SDL_Rect{0, 0, m_softTarget->w, m_softTarget->h} : m_clips.back();
}

bool SdlQuadSubmitter::drawUprightInTarget(SdlTexture* texture, int texWidth, int texHeight, const CopyPlan& plan,
                                           SDL_BlendMode blend) {
    PixelView source, target;
    if (!lockForDrawing(texture, texWidth, texHeight, source, target)) return false;
    SoftwareCopy copy;
    copy.src = plan.src;
    copy.dst = plan.dst;
    copy.color = plan.color;
    copy.blend = blend;
    drawUprightCopy(source, copy, target, targetClip());
    unlockAfterDrawing(texture);
    return true;
}

bool SdlQuadSubmitter::drawQuadInTarget(SdlTexture* texture, int texWidth, int texHeight, const Vertex quad[4],
                                        SDL_BlendMode blend) {
    if (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD) return false;
    // These tests come before the lock, which would flush the waiting geometry and SDL's queue for
    // a quad that cannot be drawn this way.
    for (int i = 1; i < 4; ++i)
        if (!sameColor(quad[0].color, quad[i].color)) return false;
    TexturedQuad q;
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint p = m_map.apply(quad[i].x, quad[i].y);
        q.x[i] = p.x;
        q.y[i] = p.y;
        // Texture coordinates become texel units: u = 0.25 on a 256 texel wide texture is 64.
        q.u[i] = quad[i].u * static_cast<float>(texWidth);
        q.v[i] = quad[i].v * static_cast<float>(texHeight);
    }
    q.color = toSdl(quad[0].color);
    q.blend = blend;
    if (!isTexturedParallelogram(q, texWidth, texHeight)) return false;
    PixelView source, target;
    if (!lockForDrawing(texture, texWidth, texHeight, source, target)) return false;
    const bool drawn = drawTexturedQuad(source, q, target, targetClip());
    unlockAfterDrawing(texture);
    return drawn;
}

bool SdlQuadSubmitter::addressable(const Vertex quad[4]) const {
    float x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint p = m_map.apply(quad[i].x, quad[i].y);
        x[i] = p.x;
        y[i] = p.y;
    }
    return isAddressable(x, y);
}

void SdlQuadSubmitter::appendGeometry(const Vertex quad[4]) {
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = quad[i];
        m_vertices.push_back({m_map.apply(v.x, v.y), toSdl(v.color), {v.u, v.v}});
    }
}

void SdlQuadSubmitter::flushGeometry(SdlTexture* texture) {
    if (m_vertices.empty()) return;
    const size_t quadCount = m_vertices.size() / 4;
    if (m_indices.size() < quadCount * 6) {
        // Dividing the index count by 3 gives twice the quads covered so far. The first flush
        // prepares 256 quads, or 1536 indices; a later run of 300 raises that to 512 quads.
        const size_t target = std::max({quadCount, m_indices.size() / 3, size_t{256}}) * 6;  // grow geometrically
        m_indices.reserve(target);
        for (size_t q = m_indices.size() / 6; q < target / 6; ++q) {
            const int base = static_cast<int>(q * 4);
            // Quad 1 gets 4 5 6 and 4 6 7. The pattern depends only on position, so the indices
            // outlive the flush while the vertices are cleared.
            m_indices.insert(m_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        texture->setModulation({255, 255, 255, 255});  // the vertex colours carry the tint
        texture->setBlendMode(m_runBlend);
        sdlTexture = texture->texture();
    }
    SDL_RenderGeometry(m_renderer, sdlTexture, m_vertices.data(), static_cast<int>(m_vertices.size()), m_indices.data(),
                       static_cast<int>(quadCount * 6));
    ++m_stats.geometryCalls;
    m_vertices.clear();
}

// Edges are rounded rather than sizes, so clips sharing a design edge share a pixel edge. Each
// entry is stored already cut to the one below it: 120 to 150 inside 0 to 100 gives a width of 0,
// and anything nested in that stays empty.
void SdlQuadSubmitter::pushClip(const Rect& r) {
    auto px = [](float v) { return static_cast<int>(std::lround(v)); };
    const SDL_FPoint topLeft = m_map.apply(r.minX(), r.maxY());
    const SDL_FPoint bottomRight = m_map.apply(r.maxX(), r.minY());
    int x0 = px(topLeft.x), y0 = px(topLeft.y), x1 = px(bottomRight.x), y1 = px(bottomRight.y);
    if (!m_clips.empty()) {
        const SDL_Rect& outer = m_clips.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.w);
        y1 = std::min(y1, outer.y + outer.h);
    }
    m_clips.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    applyClip();
}

void SdlQuadSubmitter::popClip() {
    // A pop without a push is ignored, and applyClip then leaves clipping off.
    if (!m_clips.empty()) m_clips.pop_back();
    applyClip();
}

void SdlQuadSubmitter::applyClip() {
    if (m_clips.empty()) {
        m_clipEmpty = false;
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    const SDL_Rect& clip = m_clips.back();
    // NOTE: SDL treats an empty clip rectangle as "no clipping", so an empty intersection
    // is handled here by drawing nothing until the clip is popped.
    m_clipEmpty = clip.w <= 0 || clip.h <= 0;
    // For an empty clip SDL keeps its previous rectangle, which does no harm because submit skips
    // runs until the stack changes.
    if (!m_clipEmpty) SDL_RenderSetClipRect(m_renderer, &clip);
}

}  // namespace eng
