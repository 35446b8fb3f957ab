#pragma once
// Turns a DrawList into SDL render calls, one frame at a time. Internal to render/sdl, but
// public so benchmarks and tests can read what it issued.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "base/Geometry.h"
#include "render/DrawList.h"
#include "render/sdl/SoftwareCopy.h"

namespace eng {

class SdlTexture;

/// How quads reach SDL.
enum class QuadSubmission : uint8_t {
    Auto,      // Copy on the software renderer, Geometry elsewhere
    Geometry,  // one SDL_RenderGeometry call per run of quads with one texture and blend mode
    Copy,      // one copy (or fill) call per rectangular quad (on the software renderer also per
               // textured parallelogram, drawn by us); other quads as geometry
};

/// What one frame sent to SDL.
struct SdlFrameStats {
    uint32_t quads = 0;
    uint32_t geometryCalls = 0;  // SDL_RenderGeometry
    uint32_t copyCalls = 0;      // SDL_RenderCopyF / SDL_RenderCopyExF
    uint32_t fillCalls = 0;      // SDL_RenderFillRectF
    uint32_t skippedQuads = 0;   // empty, clipped away, or of a foreign texture
    uint32_t drawCalls() const { return geometryCalls + copyCalls + fillCalls; }
};

/// A quad drawn as one copy call: where it lands in output pixels, which pixels of the
/// texture it shows, how it is turned and mirrored, and its modulation colour.
struct CopyPlan {
    SDL_FRect dst{};
    SDL_Rect src{};
    double angle = 0;  // degrees, clockwise on screen, about the centre of `dst`
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{};
};

/// Maps design units (y up) onto output pixels (y down), each axis stretched on its own.
struct PixelMapping {
    float scaleX = 1, scaleY = 1, designHeight = 0;
    SDL_FPoint apply(float x, float y) const { return {x * scaleX, (designHeight - y) * scaleY}; }
};

/// Result of looking at one quad for the copy path.
enum class CopyFit : uint8_t { Copy, Geometry, Empty };

/// Decides whether a quad is a rectangle (turned or not, mirrored or not) showing a
/// sub-rectangle of a `texWidth` x `texHeight` texture in one colour, and if so fills `plan`.
/// A flat-colour quad (texture size 0) fits when it is an upright rectangle.
CopyFit planCopy(const Vertex quad[4], const PixelMapping& map, int texWidth, int texHeight, CopyPlan& plan);

class SdlQuadSubmitter {
public:
    /// Auto means Geometry here. With `smoothTurns` (the software renderer) turned copies
    /// sample smoothly and upright ones nearest; otherwise textures keep their own mode.
    void setTarget(SDL_Renderer* renderer, QuadSubmission submission, bool smoothTurns);
    QuadSubmission submission() const { return m_submission; }
    /// The software renderer's target surface: copies of readable textures are drawn
    /// straight into it, turned and mirrored ones only with smooth turns (nullptr: SDL
    /// draws them all).
    void setSoftwareTarget(SDL_Surface* surface) { m_softTarget = surface; }

    /// Draws `list` with `designSize` mapped onto `outWidth` x `outHeight` pixels. Scratch
    /// storage is kept, so a steady frame allocates nothing.
    void submit(const DrawList& list, const Size& designSize, int outWidth, int outHeight);
    const SdlFrameStats& stats() const { return m_stats; }

private:
    void drawRun(const DrawList& list, const DrawCommand& cmd);
    /// Whether the quad's corners, in output pixels, can be drawn at all (see isAddressable).
    bool addressable(const Vertex quad[4]) const;
    void appendGeometry(const Vertex quad[4]);
    void flushGeometry(SdlTexture* texture);
    // Drawing straight into the software target; each returns false when it cannot.
    bool drawUprightInTarget(SdlTexture* texture, int texWidth, int texHeight, const CopyPlan& plan, SDL_BlendMode blend);
    bool drawQuadInTarget(SdlTexture* texture, int texWidth, int texHeight, const Vertex quad[4], SDL_BlendMode blend);
    bool lockForDrawing(SdlTexture* texture, int texWidth, int texHeight, PixelView& source, PixelView& target);
    void unlockAfterDrawing(SdlTexture* texture);
    SDL_Rect targetClip() const;
    void pushClip(const Rect& designRect);
    void popClip();
    void applyClip();

    SDL_Renderer* m_renderer = nullptr;
    QuadSubmission m_submission = QuadSubmission::Geometry;
    bool m_smoothTurns = false;
    SDL_Surface* m_softTarget = nullptr;
    SDL_BlendMode m_runBlend = SDL_BLENDMODE_BLEND;  // the blend mode of the run being drawn
    PixelMapping m_map;
    SdlFrameStats m_stats;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;  // 0 1 2, 0 2 3 per quad, grown on demand
    std::vector<SDL_Rect> m_clips;
    bool m_clipEmpty = false;
};

}  // namespace eng
