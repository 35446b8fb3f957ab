#include "render/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "base/Log.h"
#include "render/PngCheck.h"
#include "render/sdl/SdlTexture.h"

namespace eng {
namespace {

/// Index of the render driver called `name`, or -1.
int renderDriverIndex(const std::string& name) {
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
    }
    return -1;
}

}  // namespace

std::string SdlRenderer::sizeProblem(int width, int height, int maxTextureWidth, int maxTextureHeight, bool software) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width <= 0 || height <= 0) return "a " + size + " output is empty";
    if ((maxTextureWidth > 0 && width > maxTextureWidth) || (maxTextureHeight > 0 && height > maxTextureHeight))
        return "a " + size + " output is larger than the renderer's largest texture (" + std::to_string(maxTextureWidth) +
               " x " + std::to_string(maxTextureHeight) + ")";
    if (software && (width > kSoftwareMaxSide || height > kSoftwareMaxSide ||
                     static_cast<long long>(width) * height > kSoftwareMaxPixels))
        return "a " + size + " output is larger than the software renderer draws (at most " +
               std::to_string(kSoftwareMaxSide) + " pixels a side and " + std::to_string(kSoftwareMaxPixels) +
               " pixels in all)";
    return "";
}

std::unique_ptr<SdlRenderer> SdlRenderer::create(const SdlRendererOptions& options) {
    std::unique_ptr<SdlRenderer> renderer(new SdlRenderer());
    if (!renderer->open(options)) return nullptr;
    return renderer;
}

bool SdlRenderer::open(const SdlRendererOptions& options) {
    m_context = std::make_shared<SdlContext>();
    const int width = options.width > 0 ? options.width : 576;
    const int height = options.height > 0 ? options.height : 768;
    // Batching lets SDL merge our calls; it is off by default when a driver is named.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    IMG_Init(IMG_INIT_PNG);

    bool software = true;
    if (options.headless) {
        if (const std::string problem = sizeProblem(width, height, 0, 0, true); !problem.empty()) {
            log("headless surface refused: %s", problem.c_str());
            return false;
        }
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!m_surface) {
            log("headless surface could not be made: %s", SDL_GetError());
            return false;
        }
        m_renderer = SDL_CreateSoftwareRenderer(m_surface);
        if (!m_renderer) {
            log("software renderer could not start: %s", SDL_GetError());
            return false;
        }
        m_name = "sdl-headless";
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log("video could not start: %s", SDL_GetError());
            return false;
        }
        m_videoInitialised = true;
        Uint32 windowFlags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.resizable) windowFlags |= SDL_WINDOW_RESIZABLE;
        m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    windowFlags);
        if (!m_window) {
            log("window could not be opened: %s", SDL_GetError());
            return false;
        }
        const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        if (!options.driver.empty()) {
            const int index = renderDriverIndex(options.driver);
            if (index < 0) {
                log("render driver not available: \"%s\"", options.driver.c_str());
                return false;
            }
            m_renderer = SDL_CreateRenderer(m_window, index, vsync);
        } else {
            m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | vsync);
            if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!m_renderer) {
            log("renderer could not start: %s", SDL_GetError());
            return false;
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(m_renderer, &info);
        software = std::strcmp(info.name, "software") == 0;
        m_name = std::string("sdl-") + info.name;
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
        if (const std::string problem = sizeProblem(outW, outH, info.max_texture_width, info.max_texture_height, software);
            !problem.empty()) {
            log("window refused: %s; ask for a smaller --size", problem.c_str());
            return false;
        }
    }
    m_context->renderer = m_renderer;
    m_software = software;
    // Opaque images on the software renderer take the target's own format: an upright copy
    // between equal formats with blending off is SDL's plain stretch, several times faster
    // than a blended copy that converts every pixel. Everything else is ARGB8888.
    m_opaqueFormat = SDL_PIXELFORMAT_ARGB8888;
    if (software) {
        const Uint32 target = m_surface ? m_surface->format->format : SDL_GetWindowPixelFormat(m_window);
        if (target == SDL_PIXELFORMAT_RGB888 || target == SDL_PIXELFORMAT_ARGB8888) m_opaqueFormat = target;
    }
    QuadSubmission submission = options.submission;
    if (submission == QuadSubmission::Auto) submission = software ? QuadSubmission::Copy : QuadSubmission::Geometry;
    m_submitter.setTarget(m_renderer, submission, software && options.smoothTurns);
    return true;
}

SdlRenderer::~SdlRenderer() {
    // SDL frees the renderer's textures with it; textures still held must not do it again.
    if (m_context) m_context->renderer = nullptr;
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Surface* SdlRenderer::loadPng(const std::vector<uint8_t>& fileBytes) {
    // Only whole PNG files reach SDL_image, and only its PNG reader: a cut file can make
    // libpng loop for ever, and no other format is content of ours.
    if (!pngDamage(fileBytes.data(), fileBytes.size()).empty() || fileBytes.size() > 0x7fffffffu) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    return surface;
}

DecodedTexture SdlRenderer::decodeImage(const std::vector<uint8_t>& fileBytes) {
    return wrapSurface(loadPng(fileBytes));
}

std::unique_ptr<DecodedPixels> SdlRenderer::decodePixels(const std::vector<uint8_t>& fileBytes) {
    return preparePixels(loadPng(fileBytes));
}

DecodedTexture SdlRenderer::createTexture(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return {};
    // SDL only reads the pixels here; the surface does not own them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    return wrapSurface(surface);
}

namespace {

/// True when every pixel of an ARGB8888 surface has full alpha.
bool allOpaque(const SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(surface->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
        Uint32 all = 0xFF000000u;
        for (int x = 0; x < surface->w; ++x) all &= row[x];
        if ((all & 0xFF000000u) != 0xFF000000u) return false;
    }
    return true;
}

/// A decoded image in the format its texture takes, waiting for the texture (which, on
/// the software renderer, may be made and filled a band of rows at a time).
struct SdlPixels : DecodedPixels {
    SDL_Surface* surface = nullptr;
    bool opaque = false;
    std::vector<RowSpan> spans;  // software renderer: the columns of each row that are not clear
    VisibleRect visible;         // accelerated renderers: the texels not clear
    SDL_Texture* texture = nullptr;  // being filled: rows [0, rowsCopied) are in it
    int rowsCopied = 0;
    std::shared_ptr<SdlContext> context;  // set with `texture`
    ~SdlPixels() override {
        if (texture && context->renderer) SDL_DestroyTexture(texture);
        if (surface) SDL_FreeSurface(surface);
    }
};

/// Copies rows [from, to) of the surface into the texture.
bool copyRows(SDL_Texture* texture, const SDL_Surface* surface, int from, int to) {
    const SDL_Rect band{0, from, surface->w, to - from};
    const auto* first = static_cast<const uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(from) * surface->pitch;
    return SDL_UpdateTexture(texture, &band, first, surface->pitch) == 0;
}

}  // namespace

DecodedTexture SdlRenderer::wrapSurface(SDL_Surface* surface) { return textureFromPixels(preparePixels(surface)); }

std::unique_ptr<DecodedPixels> SdlRenderer::preparePixels(SDL_Surface* surface) const {
    if (!surface) return nullptr;
    // Every image becomes straight-alpha ARGB8888 first (palette and alpha-less images too;
    // a colour key becomes transparent pixels), so drawing never converts formats per pixel.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_HasColorKey(surface)) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) return nullptr;
    }
    const bool opaque = allOpaque(surface);
    if (opaque && m_opaqueFormat != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, m_opaqueFormat, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) return nullptr;
    }
    auto pixels = std::make_unique<SdlPixels>();
    pixels->surface = surface;
    pixels->opaque = opaque;
    pixels->width = surface->w;
    pixels->height = surface->h;
    // Copies drawn by us on the software renderer skip the clear margins of pictures row by row.
    if (m_software && !opaque)
        pixels->spans = findRowSpans(static_cast<const uint32_t*>(surface->pixels), surface->pitch, surface->w, surface->h);
    // Accelerated renderers fill whole quads: they are cut to the picture's visible part.
    pixels->visible = {0, 0, surface->w, surface->h};
    if (!m_software && !opaque) {
        const auto* base = static_cast<const uint8_t*>(surface->pixels);
        const int pitch = surface->pitch;
        pixels->visible = findVisibleRect(surface->w, surface->h, [base, pitch](int x, int y) {
            return reinterpret_cast<const uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * pitch)[x] >> 24;
        });
    }
    return pixels;
}

DecodedTexture SdlRenderer::textureFromPixels(std::unique_ptr<DecodedPixels> decoded) {
    auto* pixels = dynamic_cast<SdlPixels*>(decoded.get());
    if (!pixels || !pixels->surface) return {};
    SDL_Surface* surface = pixels->surface;
    const bool opaque = pixels->opaque;
    // On the software renderer the texture is a streaming one, so copies drawn by us read
    // its pixels (see SoftwareCopy.h); elsewhere SDL picks and uploads as it likes.
    SDL_Texture* texture = nullptr;
    const bool readable = m_software;
    if (pixels->texture) {  // partly filled by uploadSome
        texture = pixels->texture;
        pixels->texture = nullptr;
        if (!copyRows(texture, surface, pixels->rowsCopied, surface->h)) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    } else if (readable) {
        texture = SDL_CreateTexture(m_renderer, surface->format->format, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
        if (texture && SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    } else {
        texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    }
    const int width = surface->w, height = surface->h;
    std::vector<RowSpan> spans = std::move(pixels->spans);
    const VisibleRect visible = pixels->visible;
    decoded.reset();  // frees the surface
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Smooth scaling on the GPU. On the software renderer our own copies sample upright
    // pictures nearest, as SDL does, and turned or skewed ones smoothly; the mode set here is
    // for what SDL still draws itself.
    const SDL_ScaleMode scale = m_software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_SetTextureScaleMode(texture, scale);
    DecodedTexture out;
    auto backend = std::make_unique<SdlTexture>(texture, m_context, scale, opaque, readable);
    backend->setRowSpans(std::move(spans));
    backend->setVisibleRect(visible, width, height);
    out.backend = std::move(backend);
    out.width = width;
    out.height = height;
    return out;
}

bool SdlRenderer::uploadSome(DecodedPixels& decoded, size_t maxBytes) {
    auto* pixels = dynamic_cast<SdlPixels*>(&decoded);
    if (!pixels || !pixels->surface || !m_software) return true;
    SDL_Surface* surface = pixels->surface;
    if (!pixels->texture) {
        pixels->texture =
            SDL_CreateTexture(m_renderer, surface->format->format, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
        if (!pixels->texture) return true;  // textureFromPixels tries once more, and fails
        pixels->context = m_context;
        pixels->rowsCopied = 0;
    }
    const size_t rowBytes = static_cast<size_t>(surface->w) * 4;
    const int rows = static_cast<int>(std::max<size_t>(1, maxBytes / rowBytes));
    const int to = std::min(surface->h, pixels->rowsCopied + rows);
    if (!copyRows(pixels->texture, surface, pixels->rowsCopied, to)) {
        SDL_DestroyTexture(pixels->texture);
        pixels->texture = nullptr;
        return true;
    }
    pixels->rowsCopied = to;
    return to >= surface->h;
}

// SDL_image reports a broken file through SDL_SetError, which keeps a buffer per thread
// that SDL frees by itself only for threads it made.
void SdlRenderer::decodingThreadEnds() { SDL_TLSCleanup(); }

SDL_Texture* SdlRenderer::sdlTexture(const TextureBackend* backend) {
    const auto* texture = dynamic_cast<const SdlTexture*>(backend);
    return texture ? texture->texture() : nullptr;
}

Size SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::drawFrame(const DrawList& list, const Size& designSize, Color4B clearColor) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(m_renderer);
    if (m_software) m_submitter.setSoftwareTarget(m_surface ? m_surface : SDL_GetWindowSurface(m_window));
    m_submitter.submit(list, designSize, w, h);
}

void SdlRenderer::render(const DrawList& list, const Size& designSize, Color4B clearColor) {
    m_lastList = &list;
    m_lastDesign = designSize;
    m_lastClear = clearColor;
    drawFrame(list, designSize, clearColor);
    SDL_RenderPresent(m_renderer);
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    if (m_surface) {
        if (IMG_SavePNG(m_surface, path.c_str()) == 0) return true;
        log("screenshot could not be written: \"%s\" (%s)", path.c_str(), SDL_GetError());
        return false;
    }
    if (!m_lastList) return false;
    // The back buffer's content after a present is undefined: draw the frame again.
    drawFrame(*m_lastList, m_lastDesign, m_lastClear);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = shot && SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) log("screenshot could not be written: \"%s\" (%s)", path.c_str(), SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace eng
