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
/// software renderer, OpenGL in a window (a display is needed), or OpenGL ES 2, the phone's
/// back-end, on an EGL pbuffer: decoding each picture when a scene asks for it and drawing
/// quads whole (`Gles2Plain`), decoding ahead (`Gles2Ahead`), or decoding ahead and cutting
/// quads to their pictures' visible rectangles (`Gles2`, as on the phone).
enum class Back { Null, Software, OpenGL, Gles2Plain, Gles2Ahead, Gles2 };

/// One of the GLES 2 back-ends.
bool isGles2(Back back);

/// The GLES 2 cases can run: the build has the back-end and an EGL pbuffer can be made.
bool gles2Available();

/// Waits until GL has drawn the frame on a GLES 2 back-end, so that a frame's time
/// includes the drawing; nothing on the others.
void finishDrawing(Back back);

/// A fresh director drawing with `back` into a 768 x 1024 surface, the content read from
/// the repository, the log silenced and the random source seeded with 11. `title` names
/// the window of the OpenGL cases; `sdl` (when given) receives the SDL renderer. Returns
/// nullptr when the back-end cannot start (the director is then left without a renderer).
eng::Director* freshDirector(Back back, const char* title, eng::SdlRenderer** sdl = nullptr);

}  // namespace bench
