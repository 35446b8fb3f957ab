#include "Gles2Display.h"

#include "base/Log.h"
#include "render/Renderer.h"

#ifdef BABY_HAVE_GLES2
#include "render/egl/EglPbufferSurface.h"
#include "render/gles2/Gles2Renderer.h"
#endif

namespace runner {

#ifdef BABY_HAVE_GLES2
namespace {

/// An SDL window with its GL ES context; the renderer owns it and presents by swapping.
class SdlGlesWindow : public eng::Gles2Surface {
public:
    // Tears down in the reverse order of `open`. Each member is tested because `open` may have
    // stopped half way, and this is what cleans up after it.
    ~SdlGlesWindow() override {
        if (m_context) SDL_GL_DeleteContext(m_context);
        if (m_window) SDL_DestroyWindow(m_window);
        if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool open(int width, int height, bool vsync) {
        // EGL rather than GLX, so the context is the same kind the phone and the headless
        // runs get.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        // Both hints have to be in place before video starts and the window is created, since SDL
        // reads them then.
        SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            eng::log("video could not start: %s", SDL_GetError());
            return false;
        }
        m_videoStarted = true;
        // SDL picks the window's pixel format from these attributes, so they come before
        // SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        m_window = SDL_CreateWindow("Baby", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE |
                                        SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_window) {
            eng::log("window could not be opened: %s", SDL_GetError());
            return false;
        }
        m_context = SDL_GL_CreateContext(m_window);
        if (!m_context) {
            eng::log("no OpenGL ES 2 context for the window: %s", SDL_GetError());
            return false;
        }
        SDL_GL_MakeCurrent(m_window, m_context);
        // The swap interval applies to the current context, hence after SDL_GL_MakeCurrent.
        SDL_GL_SetSwapInterval(vsync ? 1 : 0);
        return true;
    }

    // Pixels, not window points: on a display scaled by 2, a 576 x 768 window gives 1152 x 1536.
    eng::Size pixelSize() const override {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(m_window, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    void present() override { SDL_GL_SwapWindow(m_window); }
    SDL_Window* window() const { return m_window; }

private:
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    bool m_videoStarted = false;
};

}  // namespace

bool haveGles2() { return true; }

Gles2Display openGles2Display(bool headless, int width, int height, bool vsync) {
    Gles2Display display;
    std::unique_ptr<eng::Gles2Surface> surface;
    if (headless) {
        surface = eng::EglPbufferSurface::create(width, height);
    } else {
        auto window = std::make_unique<SdlGlesWindow>();
        if (window->open(width, height, vsync)) {
            // Read before the move below, which leaves `window` null.
            display.window = window->window();
            surface = std::move(window);
        }
    }
    if (!surface) return {};
    display.renderer = eng::Gles2Renderer::create(std::move(surface));
    // Without a renderer there is no owner to keep the window open, so the borrowed pointer must
    // not leave here.
    if (!display.renderer) display.window = nullptr;
    return display;
}

#else

bool haveGles2() { return false; }

Gles2Display openGles2Display(bool, int, int, bool) {
    eng::log("runner: this build has no GLES 2 back-end (install libgles-dev and libegl-dev, then configure again)");
    return {};
}

#endif

}  // namespace runner
