#pragma once
// The SDL side of a Texture2D: one SDL_Texture of the renderer that made it. Internal to
// render/sdl.

#include <SDL.h>

#include <memory>
#include <utility>
#include <vector>

#include "render/Texture2D.h"
#include "render/VisibleRect.h"
#include "render/sdl/SoftwareCopy.h"

namespace eng {

/// Shared between a renderer and its textures: SDL destroys every texture of a renderer
/// with it, so a texture outliving its renderer must not destroy itself again.
struct SdlContext {
    SDL_Renderer* renderer = nullptr;  // nullptr once the renderer is gone
};

class SdlTexture : public TextureBackend {
public:
    SdlTexture(SDL_Texture* texture, std::shared_ptr<SdlContext> context, SDL_ScaleMode scale, bool opaque = false,
               bool readable = false)
        : m_texture(texture), m_context(std::move(context)), m_scale(scale), m_opaque(opaque), m_readable(readable) {
        SDL_QueryTexture(texture, &m_format, nullptr, nullptr, nullptr);
    }
    ~SdlTexture() override {
        if (m_context->renderer) SDL_DestroyTexture(m_texture);
    }
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    SDL_Texture* texture() const { return m_texture; }
    Uint32 format() const { return m_format; }
    /// Every pixel has full alpha: drawn untinted-alpha and upright it needs no blending.
    bool isOpaque() const { return m_opaque; }
    /// A software-renderer texture whose pixels can be read through SDL_LockTexture (a
    /// streaming texture there is its plain surface: locking copies nothing).
    bool isReadable() const { return m_readable; }
    /// The columns of each row that are not clear (readable pictures with alpha), or nullptr.
    const RowSpan* rowSpans() const { return m_spans.empty() ? nullptr : m_spans.data(); }
    void setRowSpans(std::vector<RowSpan> spans) { m_spans = std::move(spans); }
    /// The texels not fully clear, grown by one (accelerated renderers, which fill whole
    /// quads); the whole picture where nobody looked.
    const VisibleRect& visibleRect() const { return m_visible; }
    bool hasClearMargins() const { return m_hasMargins; }
    void setVisibleRect(const VisibleRect& visible, int width, int height) {
        m_visible = visible;
        m_hasMargins = !visible.whole(width, height);
    }

    /// Sets the colour and alpha modulation, skipping the SDL calls when nothing changes.
    void setModulation(SDL_Color c) {
        if (c.r != m_mod.r || c.g != m_mod.g || c.b != m_mod.b) SDL_SetTextureColorMod(m_texture, c.r, c.g, c.b);
        if (c.a != m_mod.a) SDL_SetTextureAlphaMod(m_texture, c.a);
        m_mod = c;
    }
    /// NOTE: SDL reads a texture's scale mode when it runs its queued commands, not when
    /// they are queued, so a change first flushes what is queued.
    void setScaleMode(SDL_ScaleMode mode, SDL_Renderer* renderer) {
        if (mode == m_scale) return;
        SDL_RenderFlush(renderer);
        SDL_SetTextureScaleMode(m_texture, mode);
        m_scale = mode;
    }
    void setBlendMode(SDL_BlendMode mode) {
        if (mode != m_blend) SDL_SetTextureBlendMode(m_texture, mode);
        m_blend = mode;
    }

private:
    SDL_Texture* m_texture;
    std::shared_ptr<SdlContext> m_context;
    SDL_Color m_mod{255, 255, 255, 255};
    SDL_BlendMode m_blend = SDL_BLENDMODE_BLEND;  // set on creation
    SDL_ScaleMode m_scale;
    bool m_opaque;
    bool m_readable;
    Uint32 m_format = SDL_PIXELFORMAT_UNKNOWN;
    std::vector<RowSpan> m_spans;
    VisibleRect m_visible;
    bool m_hasMargins = false;
};

}  // namespace eng
