#pragma once
// What the benchmarks that run real content share: the repository's content folder and a
// fresh director on the back-end a case measures, in the game's 768 x 1024 design space.

#include <string>

namespace eng {
class Director;
class SdlRenderer;
}  // namespace eng

namespace bench {

/// The repository's content folder, found from this file's own path.
std::string resourcesDir();

/// Where a case draws: nowhere (the CPU of the update and the draw list alone), SDL's
/// software renderer, or OpenGL in a window (a display is needed).
enum class Back { Null, Software, OpenGL };

/// A fresh director drawing with `back` into a 768 x 1024 surface, the content read from
/// the repository, the log silenced and the random source seeded with 11. `title` names
/// the window of the OpenGL cases; `sdl` (when given) receives the SDL renderer. Returns
/// nullptr when the back-end cannot start (the director is then left without a renderer).
eng::Director* freshDirector(Back back, const char* title, eng::SdlRenderer** sdl = nullptr);

}  // namespace bench
