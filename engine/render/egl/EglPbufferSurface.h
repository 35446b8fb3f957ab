#pragma once
// render/egl: a GL ES 2 context with no display at all, for headless runs and tests of the
// GLES 2 back-end on the desktop: Mesa's surfaceless EGL platform with a pbuffer of a
// fixed size (llvmpipe where there is no GPU). Android never needs it: there the host's
// GLSurfaceView makes the context.

#include <memory>

#include "render/gles2/Gles2Renderer.h"

namespace eng {

class EglPbufferSurface : public Gles2Surface {
public:
    /// Makes the context and its pbuffer current on this thread. Returns nullptr, after one
    /// log line saying why, when EGL cannot provide them.
    static std::unique_ptr<EglPbufferSurface> create(int width, int height);
    ~EglPbufferSurface() override;
    EglPbufferSurface(const EglPbufferSurface&) = delete;
    EglPbufferSurface& operator=(const EglPbufferSurface&) = delete;

    Size pixelSize() const override;

    /// Throws the context away with everything made in it and makes a fresh one current,
    /// as Android does when the app comes back from the background. False when that fails.
    bool recreateContext();

private:
    EglPbufferSurface() = default;
    bool makeContext();
    void destroyContext();

    void* m_display = nullptr;  // EGLDisplay
    void* m_config = nullptr;   // EGLConfig
    void* m_surface = nullptr;  // EGLSurface
    void* m_context = nullptr;  // EGLContext
    int m_width = 0, m_height = 0;
};

}  // namespace eng
