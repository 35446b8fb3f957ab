#pragma once

#include "render/Renderer.h"

namespace eng {

/// Draws nothing. It reads image sizes from PNG headers (checking the signature and the
/// header chunk's CRC) so sprites have their real content sizes in tests, and it keeps the
/// last frame's draw statistics for assertions.
class NullRenderer : public Renderer {
public:
    DecodedTexture decodeImage(const std::vector<uint8_t>& fileBytes) override;
    DecodedTexture createTexture(const uint8_t* rgba, int width, int height) override;
    bool decodesOffThread() const override { return true; }
    std::unique_ptr<DecodedPixels> decodePixels(const std::vector<uint8_t>& fileBytes) override;
    DecodedTexture textureFromPixels(std::unique_ptr<DecodedPixels> pixels) override;
    void render(const DrawList& list, const Size& designSize, Color4B clearColor) override;
    Size outputSize() const override { return m_outputSize; }
    const char* name() const override { return "null"; }

    void setOutputSize(Size size) { m_outputSize = size; }
    size_t lastQuadCount() const { return m_lastQuads; }
    size_t lastCommandCount() const { return m_lastCommands; }
    uint64_t framesRendered() const { return m_frames; }

private:
    Size m_outputSize{768, 1024};
    size_t m_lastQuads = 0;
    size_t m_lastCommands = 0;
    uint64_t m_frames = 0;
};

/// Reads width and height from a PNG file's header; false when the bytes are not a PNG
/// with an intact header chunk.
bool readPngSize(const std::vector<uint8_t>& bytes, int& width, int& height);

}  // namespace eng
