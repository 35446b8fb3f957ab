#pragma once
// render/sdl: the SDL2 drawing back-end. It owns an SDL window with its renderer
// (accelerated where the machine has one, else software), or, headless, a software
// renderer drawing into a memory surface that needs no video driver at all. Images are
// decoded with SDL_image; screenshots are written as PNG. Each frame's DrawList is
// submitted per texture and blend mode: as SDL_RenderGeometry batches on accelerated
// renderers, and as one copy call per rectangular quad on the software renderer, which
// draws copies several times faster than triangles. SDL headers appear only here and in
// the runner; the scene graph sees the `Renderer` interface alone.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/Renderer.h"
#include "render/sdl/SdlQuadSubmitter.h"

namespace eng {

struct SdlContext;

/// How the back-end is set up. The defaults give the desktop window of the game.
struct SdlRendererOptions {
    bool headless = false;        // software renderer on a memory surface, no window
    int width = 576;              // window size in screen points, or surface size in pixels
    int height = 768;
    std::string title = "Baby";   // window title
    bool resizable = true;
    bool vsync = true;
    /// SDL render driver to ask for ("opengl", "software", ...); empty picks the best one.
    std::string driver;
    QuadSubmission submission = QuadSubmission::Auto;
    /// Software renderer only: turned copies sample smoothly (about four times the cost of
    /// a nearest-sampled turned copy; upright copies always sample nearest there).
    bool smoothTurns = true;
};

class SdlRenderer : public Renderer {
public:
    /// Opens the window (or the headless surface) and its renderer. Returns nullptr, after
    /// one log line saying why, when SDL cannot provide them.
    static std::unique_ptr<SdlRenderer> create(const SdlRendererOptions& options);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    DecodedTexture decodeImage(const std::vector<uint8_t>& fileBytes) override;
    DecodedTexture createTexture(const uint8_t* rgba, int width, int height) override;
    bool decodesOffThread() const override { return true; }
    std::unique_ptr<DecodedPixels> decodePixels(const std::vector<uint8_t>& fileBytes) override;
    DecodedTexture textureFromPixels(std::unique_ptr<DecodedPixels> pixels) override;
    bool uploadSome(DecodedPixels& pixels, size_t maxBytes) override;
    void decodingThreadEnds() override;
    void render(const DrawList& list, const Size& designSize, Color4B clearColor) override;
    Size outputSize() const override;
    /// Headless: writes the surface. Windowed: draws the last frame's list again into the
    /// back buffer and reads it back. NOTE: call it between frames, while the textures the
    /// last list names are still alive (right after `Director::mainLoop`).
    bool saveScreenshot(const std::string& path) override;
    const char* name() const override { return m_name.c_str(); }

    /// The window, or nullptr when headless.
    SDL_Window* window() const { return m_window; }
    SDL_Renderer* sdlRenderer() const { return m_renderer; }
    bool isHeadless() const { return m_window == nullptr; }
    /// The submission actually used (Auto resolved for this renderer).
    QuadSubmission submission() const { return m_submitter.submission(); }
    /// SDL calls and quads of the last frame.
    const SdlFrameStats& lastFrameStats() const { return m_submitter.stats(); }
    /// Why an output of `width` x `height` pixels is more than a renderer can hold, or ""
    /// when it fits: beyond the renderer's maximum texture size (0: none given), and on the
    /// software renderer beyond the sizes it draws triangles on safely.
    static std::string sizeProblem(int width, int height, int maxTextureWidth, int maxTextureHeight, bool software);
    static constexpr int kSoftwareMaxSide = 8192;
    /// NOTE: SDL 2.26's software renderer crashes in SDL_RenderGeometry on surfaces of about
    /// 53 million pixels and more (7300 x 7300, 8192 x 6500); 7000 x 7000 is drawn well.
    static constexpr long long kSoftwareMaxPixels = 7000LL * 7000LL;

    /// The SDL texture behind a texture made by an SdlRenderer, else nullptr.
    static SDL_Texture* sdlTexture(const TextureBackend* backend);

private:
    SdlRenderer() = default;
    bool open(const SdlRendererOptions& options);
    DecodedTexture wrapSurface(SDL_Surface* surface);
    /// The device-free half of wrapSurface (any thread): takes the surface, converts it.
    std::unique_ptr<DecodedPixels> preparePixels(SDL_Surface* surface) const;
    static SDL_Surface* loadPng(const std::vector<uint8_t>& fileBytes);
    void drawFrame(const DrawList& list, const Size& designSize, Color4B clearColor);

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;  // headless target
    bool m_videoInitialised = false;
    bool m_software = false;
    uint32_t m_opaqueFormat = 0;  // the pixel format opaque images are kept in
    std::shared_ptr<SdlContext> m_context;  // textures check it before destroying themselves
    std::string m_name;
    SdlQuadSubmitter m_submitter;

    // The last frame, so a windowed screenshot can draw it again.
    const DrawList* m_lastList = nullptr;
    Size m_lastDesign;
    Color4B m_lastClear;
};

}  // namespace eng
