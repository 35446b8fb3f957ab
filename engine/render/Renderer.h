#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"

namespace eng {

class DrawList;
struct DrawCommand;
class TextureBackend;

/// A decoded image as the back-end keeps it, with its pixel size.
struct DecodedTexture {
    std::unique_ptr<TextureBackend> backend;
    int width = 0;
    int height = 0;
};

/// An image file decoded to pixels that are not yet a texture (see `Renderer::decodePixels`).
class DecodedPixels {
public:
    virtual ~DecodedPixels() = default;
    int width = 0;
    int height = 0;
};

/// The drawing back-end. The scene graph only ever talks to it through this interface.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// Decodes an encoded image file (PNG). Returns an empty `backend` and zero size when the
    /// bytes are not a readable image; the caller logs the failure.
    virtual DecodedTexture decodeImage(const std::vector<uint8_t>& fileBytes) = 0;
    /// Makes a texture from straight-alpha RGBA pixels, row 0 at the top.
    virtual DecodedTexture createTexture(const uint8_t* rgba, int width, int height) = 0;

    /// Decoding in two halves, so that the first can run ahead on another thread: where
    /// `decodesOffThread()`, `decodePixels` turns PNG file bytes into pixels without
    /// touching the device (safe on any thread; nullptr for unreadable bytes), and
    /// `textureFromPixels` makes the texture from them on the drawing thread. Together they
    /// give what `decodeImage` gives.
    virtual bool decodesOffThread() const { return false; }
    virtual std::unique_ptr<DecodedPixels> decodePixels(const std::vector<uint8_t>& fileBytes);
    virtual DecodedTexture textureFromPixels(std::unique_ptr<DecodedPixels> pixels);
    /// Copies up to about `maxBytes` more of `pixels` into the texture it becomes, so a big
    /// image is not copied in one frame; true once all is copied (`textureFromPixels` then
    /// copies nothing more). Drawing thread only. Back-ends that copy at once say true.
    virtual bool uploadSome(DecodedPixels& pixels, size_t maxBytes);
    /// Called on a decoding thread just before it ends, to free what the back-end keeps
    /// for each thread (SDL's error text).
    virtual void decodingThreadEnds() {}

    /// Draws one frame: clears to `clearColor`, then maps `designSize` onto the whole output
    /// (each axis stretched on its own) and draws the list in order.
    virtual void render(const DrawList& list, const Size& designSize, Color4B clearColor) = 0;

    /// Output size in pixels (the window, or the headless surface).
    virtual Size outputSize() const = 0;
    /// Writes the last frame to a PNG file; false where the back-end has no pixels.
    virtual bool saveScreenshot(const std::string& path) { (void)path; return false; }
    /// The platform's drawing surface was made anew (on Android the GL context goes with
    /// it): forget cached device state, reload shaders and restore the drawing defaults.
    /// Back-ends that keep no device state have nothing to do.
    virtual void resetDeviceState() {}
    virtual const char* name() const = 0;
};

}  // namespace eng
