#include "support/Stage.h"

#include <memory>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Random.h"
#include "render/NullRenderer.h"
#include "render/sdl/SdlRenderer.h"
#include "scene/Director.h"
#include "scene/GLView.h"

namespace bench {

std::string resourcesDir() {
    std::string here = __FILE__;
    const size_t bench = here.rfind("/bench/");
    return (bench == std::string::npos ? std::string(".") : here.substr(0, bench)) + "/Resources";
}

eng::Director* freshDirector(Back back, const char* title, eng::SdlRenderer** sdl) {
    eng::setLogSink([](const std::string&) {});
    eng::seedRandom(11);
    eng::FileUtils::instance().setSearchPaths({resourcesDir()});
    eng::Director::destroyInstance();
    eng::Director* director = eng::Director::getInstance();
    if (back == Back::Null) {
        director->setRenderer(std::make_unique<eng::NullRenderer>());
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
        if (sdl) *sdl = made.get();
        director->setRenderer(std::move(made));
    }
    director->getOpenGLView()->setFrameSize({768, 1024});
    director->getOpenGLView()->setDesignResolutionSize({768, 1024});
    return director;
}

}  // namespace bench
