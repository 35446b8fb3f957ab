#pragma once
// render/gles2: the OpenGL ES 2 drawing back-end, the one the Android host's GL surface
// draws through (and the desktop runner's `--renderer gles2`). It draws into whatever GL ES
// context is current on the engine's main thread; who made the context (the host's
// GLSurfaceView, an EGL pbuffer, an SDL window) is the `Gles2Surface`'s business.
//
// One shader pair draws textured and flat quads alike (flat quads sample a white texel).
// Each frame's vertices are streamed into one buffer, then each run of quads with one
// texture and blend mode is one draw call; clips are scissor rectangles. Textures are
// uploaded once, premultiplied, and keep their pixels so that a re-created context
// (`resetDeviceState`) re-uploads them on first use. Images are decoded by PngCodec (zlib
// only), ahead on the texture cache's worker where the cache asks for it, and copied into
// their textures a band of rows at a time. Each quad is cut to its picture's visible
// rectangle, so clear margins cost no fill. GL headers appear only in this folder.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/DrawList.h"
#include "render/Renderer.h"
#include "render/VisibleRect.h"

namespace eng {

/// Where the frames go: the size of the drawing surface and how a frame is shown.
class Gles2Surface {
public:
    virtual ~Gles2Surface() = default;
    /// The drawable's size in pixels.
    virtual Size pixelSize() const = 0;
    /// Shows the frame just drawn (a buffer swap); nothing where the host swaps itself.
    virtual void present() {}
};

/// A surface whose size someone else keeps and who presents by itself (the Android host's
/// GLSurfaceView swaps after its draw callback returns).
class FixedSizeSurface : public Gles2Surface {
public:
    explicit FixedSizeSurface(Size size) : m_size(size) {}
    Size pixelSize() const override { return m_size; }
    void setPixelSize(Size size) { m_size = size; }

private:
    Size m_size;
};

/// What one frame sent to GL.
struct Gles2FrameStats {
    uint32_t quads = 0;
    uint32_t drawCalls = 0;       // glDrawElements
    uint32_t textureUploads = 0;  // glTexImage2D, first uploads and re-uploads after a reset
    uint32_t skippedQuads = 0;    // clipped away, or of a foreign texture
    uint32_t trimmedQuads = 0;    // cut to their picture's visible rectangle
};

struct Gles2Context;

class Gles2Renderer : public Renderer {
public:
    /// Sets up the shaders and buffers in the current GL ES context. Returns nullptr, after
    /// one log line saying why, when there is no context or the shaders do not build.
    static std::unique_ptr<Gles2Renderer> create(std::unique_ptr<Gles2Surface> surface);
    ~Gles2Renderer() override;
    Gles2Renderer(const Gles2Renderer&) = delete;
    Gles2Renderer& operator=(const Gles2Renderer&) = delete;

    DecodedTexture decodeImage(const std::vector<uint8_t>& fileBytes) override;
    DecodedTexture createTexture(const uint8_t* rgba, int width, int height) override;
    /// Pictures are decoded (and premultiplied) on the texture cache's worker ahead of the
    /// scene that shows them, then copied into their textures a band of rows a frame.
    bool decodesOffThread() const override { return m_decodesAhead; }
    std::unique_ptr<DecodedPixels> decodePixels(const std::vector<uint8_t>& fileBytes) override;
    DecodedTexture textureFromPixels(std::unique_ptr<DecodedPixels> pixels) override;
    bool uploadSome(DecodedPixels& pixels, size_t maxBytes) override;
    void render(const DrawList& list, const Size& designSize, Color4B clearColor) override;
    Size outputSize() const override;
    /// Draws the last frame again and reads it back. NOTE: call it between frames, while
    /// the textures the last list names are still alive (right after `Director::mainLoop`).
    bool saveScreenshot(const std::string& path) override;
    /// The context was lost with the surface: GL names held are void. Builds the shaders
    /// and buffers anew in the current context; textures re-upload when next drawn.
    void resetDeviceState() override;
    const char* name() const override { return m_name.c_str(); }

    /// Reads the last frame's pixels back, RGBA, row 0 at the top. Empty on failure.
    std::vector<uint8_t> readFrame(int& width, int& height);
    const Gles2FrameStats& lastFrameStats() const { return m_stats; }
    /// GL errors seen since start-up (each one is logged, the first few in full).
    uint64_t glErrorCount() const { return m_glErrors; }
    /// "OpenGL ES ... / renderer": what the context says it is.
    const std::string& glDescription() const { return m_description; }
    /// How often `resetDeviceState` has run.
    uint32_t resetCount() const { return m_resets; }
    Gles2Surface& surface() const { return *m_surface; }

    /// Both on by default; off, the back-end works as it did before them (benchmarks
    /// measure the two side by side). Decoding ahead off: pictures are decoded when a
    /// scene asks for them. Trimming off: quads are drawn whole, clear margins included.
    void setDecodesAhead(bool ahead) { m_decodesAhead = ahead; }
    void setTrimsToVisible(bool trim) { m_trimsToVisible = trim; }

private:
    explicit Gles2Renderer(std::unique_ptr<Gles2Surface> surface);
    bool buildDeviceObjects();
    void releaseDeviceObjects();
    void drawFrame(const DrawList& list, const Size& designSize, Color4B clearColor);
    void drawRun(const DrawList& list, const DrawCommand& cmd);
    void setScissor(const std::vector<int>& clips);
    /// The list's vertices with each textured quad cut to its picture's visible rectangle.
    const Vertex* trimmedVertices(const DrawList& list);
    void checkErrors(const char* where);

    std::unique_ptr<Gles2Surface> m_surface;
    std::shared_ptr<Gles2Context> m_context;
    std::string m_name = "gles2";
    std::string m_description;
    Gles2FrameStats m_stats;
    uint64_t m_glErrors = 0;
    uint32_t m_resets = 0;

    // GL names, valid for the context generation they were made in.
    unsigned m_program = 0;
    unsigned m_vertexBuffer = 0;
    unsigned m_indexBuffer = 0;
    unsigned m_whiteTexture = 0;
    int m_scaleLocation = -1;
    int m_samplerLocation = -1;
    size_t m_vertexCapacity = 0;  // bytes allocated in the vertex buffer

    // Per-frame state.
    float m_scaleX = 1, m_scaleY = 1;
    int m_outWidth = 0, m_outHeight = 0;
    std::vector<int> m_clips;  // x, y, w, h per pushed clip, in framebuffer pixels (y up)
    bool m_clipEmpty = false;
    int m_boundBlend = -1;
    unsigned m_boundTexture = 0;

    // The last frame, so a screenshot can draw it again.
    bool m_decodesAhead = true;
    bool m_trimsToVisible = true;
    std::vector<Vertex> m_trimmed;  // this frame's vertices, trimmed

    const DrawList* m_lastList = nullptr;
    Size m_lastDesign;
    Color4B m_lastClear;
};

}  // namespace eng
