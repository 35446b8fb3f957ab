/*
 * Makes an OpenGL ES 2 context that draws into an off-screen pbuffer, so a GL renderer can run
 * without a window. create() opens the display and picks a configuration, then makeContext()
 * builds the pbuffer and the context and makes them current on the calling thread.
 * recreateContext() repeats only that second half, on the stored display and configuration and at
 * the same size. GL names from the old context mean nothing in the new one, so whoever holds them
 * has to rebuild afterwards.
 */
#include "render/egl/EglPbufferSurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "base/Log.h"

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

namespace eng {

std::unique_ptr<EglPbufferSurface> EglPbufferSurface::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("egl: a pbuffer of %d x %d pixels cannot be made", width, height);
        return nullptr;
    }
    // Each early return below drops this pointer, and the destructor then frees whatever had been
    // made by that point.
    std::unique_ptr<EglPbufferSurface> surface(new EglPbufferSurface());
    surface->m_width = width;
    surface->m_height = height;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        log("egl: eglGetPlatformDisplayEXT is missing (is libegl-mesa0 installed?)");
        return nullptr;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        log("egl: the surfaceless Mesa display does not start (error 0x%04x)", static_cast<unsigned>(eglGetError()));
        return nullptr;
    }
    // Stored only once eglInitialize has succeeded, because destroyContext() takes a null
    // m_display to mean there is nothing to undo.
    surface->m_display = display;
    // eglCreateContext makes a context for the API bound on this thread, so this has to come
    // before makeContext().
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        log("egl: no OpenGL ES API");
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,     8,               EGL_GREEN_SIZE,      8,
                                       EGL_BLUE_SIZE,    8,               EGL_ALPHA_SIZE,      8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // A search that matches nothing still succeeds with found at 0, so both are checked. The
    // colour sizes are minimums, not exact matches.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &found) || found < 1) {
        log("egl: no RGBA8 pbuffer configuration for OpenGL ES 2");
        return nullptr;
    }
    surface->m_config = config;
    if (!surface->makeContext()) return nullptr;
    return surface;
}

bool EglPbufferSurface::makeContext() {
    EGLDisplay display = m_display;
    const EGLint pbufferAttributes[] = {EGL_WIDTH, m_width, EGL_HEIGHT, m_height, EGL_NONE};
    m_surface = eglCreatePbufferSurface(display, static_cast<EGLConfig>(m_config), pbufferAttributes);
    if (m_surface == EGL_NO_SURFACE) {
        log("egl: the %d x %d pbuffer cannot be made (error 0x%04x)", m_width, m_height,
            static_cast<unsigned>(eglGetError()));
        m_surface = nullptr;
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    m_context = eglCreateContext(display, static_cast<EGLConfig>(m_config), EGL_NO_CONTEXT, contextAttributes);
    if (m_context == EGL_NO_CONTEXT) {
        log("egl: no OpenGL ES 2 context (error 0x%04x)", static_cast<unsigned>(eglGetError()));
        m_context = nullptr;
        return false;
    }
    if (!eglMakeCurrent(display, m_surface, m_surface, m_context)) {
        // The pbuffer and the context stay in the members here; destroyContext() frees them later.
        log("egl: the context cannot be made current (error 0x%04x)", static_cast<unsigned>(eglGetError()));
        return false;
    }
    return true;
}

void EglPbufferSurface::destroyContext() {
    if (!m_display) return;
    // EGL only marks a context for deletion while it is current, so it is released first and then
    // really goes away.
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_context) eglDestroyContext(m_display, m_context);
    if (m_surface) eglDestroySurface(m_display, m_surface);
    m_context = nullptr;
    m_surface = nullptr;
}

bool EglPbufferSurface::recreateContext() {
    destroyContext();
    return makeContext();
}

EglPbufferSurface::~EglPbufferSurface() {
    destroyContext();
    // NOTE: the display is not terminated: EGL hands every caller the same one, and
    // terminating it would end other surfaces' contexts too.
    eglReleaseThread();
}

Size EglPbufferSurface::pixelSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }

}  // namespace eng
