/*
 * Prepares the program-wide state a benchmark case starts from: a silenced log, a seeded random
 * source, the content path, and a director holding the renderer that the Back value selects. A
 * caller has to check freshDirector for nullptr before using the result, since a back-end may fail
 * to start. After drawing, finishDrawing makes a GLES 2 case wait for GL. BABY_BENCH_GLES2 decides
 * at build time whether those cases can run.
 */
#include "support/Stage.h"

#include <memory>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Random.h"
#include "render/NullRenderer.h"
#include "render/sdl/SdlRenderer.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#ifdef BABY_BENCH_GLES2
#include <GLES2/gl2.h>

#include "render/egl/EglPbufferSurface.h"
#include "render/gles2/Gles2Renderer.h"
#endif

namespace bench {

std::string resourcesDir() {
    std::string here = __FILE__;
    // Searching from the right picks the innermost match: /a/bench/b/bench/support/Stage.cpp gives
    // /a/bench/b/Resources. Without a match the result is ./Resources, relative to the working
    // directory.
    const size_t bench = here.rfind("/bench/");
    return (bench == std::string::npos ? std::string(".") : here.substr(0, bench)) + "/Resources";
}

bool isGles2(Back back) { return back == Back::Gles2Plain || back == Back::Gles2Ahead || back == Back::Gles2; }

bool gles2Available() {
#ifdef BABY_BENCH_GLES2
    // The 16 x 16 surface is only a probe and is dropped again at the end of this statement.
    return eng::EglPbufferSurface::create(16, 16) != nullptr;
#else
    return false;
#endif
}

void finishDrawing(Back back) {
#ifdef BABY_BENCH_GLES2
    if (isGles2(back)) glFinish();
#else
    (void)back;
#endif
}

eng::Director* freshDirector(Back back, const char* title, eng::SdlRenderer** sdl) {
    eng::setLogSink([](const std::string&) {});
    eng::seedRandom(11);
    eng::FileUtils::instance().setSearchPaths({resourcesDir()});
    eng::Director::destroyInstance();
    eng::Director* director = eng::Director::getInstance();
    if (back == Back::Null) {
        director->setRenderer(std::make_unique<eng::NullRenderer>());
    } else if (isGles2(back)) {
#ifdef BABY_BENCH_GLES2
        auto made = eng::Gles2Renderer::create(eng::EglPbufferSurface::create(768, 1024));
        if (!made) return nullptr;
        made->setDecodesAhead(back != Back::Gles2Plain);
        made->setTrimsToVisible(back == Back::Gles2);
        director->setRenderer(std::move(made));
#else
        return nullptr;
#endif
    } else {
        eng::SdlRendererOptions options;
        options.headless = back == Back::Software;
        options.width = 768;
        options.height = 1024;
        options.vsync = false;
        options.resizable = false;
        options.driver = back == Back::OpenGL ? "opengl" : "";
        options.title = title;
        auto made = eng::SdlRenderer::create(options);
        if (!made) return nullptr;
        // Taken before the move empties `made`. The caller only borrows this pointer, and on a
        // failed start `*sdl` stays untouched.
        if (sdl) *sdl = made.get();
        director->setRenderer(std::move(made));
    }
    director->getOpenGLView()->setFrameSize({768, 1024});
    director->getOpenGLView()->setDesignResolutionSize({768, 1024});
    return director;
}

}  // namespace bench
