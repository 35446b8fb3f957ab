#pragma once
// The runner's `--renderer gles2`: the GLES 2 back-end in an SDL window with an OpenGL ES
// 2 context (under Xvfb as well), or headless in an EGL pbuffer without any display.

#include <SDL.h>

#include <memory>

namespace eng {
class Renderer;
}

namespace runner {

struct Gles2Display {
    std::unique_ptr<eng::Renderer> renderer;  // nullptr when GLES 2 could not start
    SDL_Window* window = nullptr;             // owned by the renderer's surface; nullptr headless
};

/// Opens the display: a window of `width` x `height` points, or a pbuffer of that many
/// pixels when `headless`. Logs why when it cannot.
Gles2Display openGles2Display(bool headless, int width, int height, bool vsync);

/// False when the runner was built without the GLES 2 back-end.
bool haveGles2();

}  // namespace runner
