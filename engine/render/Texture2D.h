#pragma once

#include <memory>
#include <string>

#include "base/Ref.h"

namespace eng {

/// Back-end data behind a texture (an SDL_Texture, or nothing for the null back-end).
class TextureBackend {
public:
    virtual ~TextureBackend() = default;
};

/// An image loaded once and shared by every sprite that shows it. Sizes are in pixels,
/// which are design units.
class Texture2D : public Ref {
public:
    Texture2D(std::string name, int width, int height, std::unique_ptr<TextureBackend> backend);
    ~Texture2D() override;

    const std::string& name() const { return m_name; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    TextureBackend* backend() const { return m_backend.get(); }

    static int liveCount();

private:
    std::string m_name;
    int m_width;
    int m_height;
    std::unique_ptr<TextureBackend> m_backend;
};

}  // namespace eng
