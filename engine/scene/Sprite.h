#pragma once

#include <cstring>
#include <string>

#include "render/DrawList.h"
#include "scene/Node.h"

namespace eng {

class Texture2D;

/// An image. Its content size is the image size in pixels and follows every texture change;
/// a missing or corrupt image leaves an empty sprite (content size 0, nothing drawn).
class Sprite : public Node {
public:
    static Sprite* create(const std::string& imageName);
    static Sprite* create();
    static Sprite* createWithTexture(Texture2D* texture);
    ~Sprite() override;

    /// Shows the named image; the content size becomes its size. Returns false (and shows
    /// nothing) when the image cannot be loaded.
    bool setTexture(const std::string& imageName);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }
    /// The image name the sprite shows ("" when empty).
    const std::string& imageName() const;

    void setFlipX(bool flip) { m_flipX = flip; }
    void setFlipY(bool flip) { m_flipY = flip; }
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }
    void setBlendMode(BlendMode mode) { m_blend = mode; }
    BlendMode blendMode() const { return m_blend; }

    void draw(DrawList& list, const AffineTransform& toWorld) override;

    /// Sprites alive in the process, to find leaks.
    static int liveCount();

protected:
    Sprite();

private:
    void buildQuad(const AffineTransform& toWorld, bool keep);

    Texture2D* m_texture = nullptr;  // retained
    bool m_flipX = false;
    bool m_flipY = false;
    BlendMode m_blend = BlendMode::Alpha;

    // The quad as last drawn from the sprite's own visit, and what it was made from (the
    // world transform's version, the size, the look): a sprite that did not move or change
    // hands the same vertices over again.
    // The size bit for bit, and the colour, opacity and flips in one word: each compared at once.
    uint64_t quadSizeBits() const {
        uint64_t bits;
        static_assert(sizeof bits == sizeof m_contentSize);
        std::memcpy(&bits, &m_contentSize, sizeof bits);
        return bits;
    }
    uint64_t quadLookBits() const {
        return uint64_t{m_opacity} | uint64_t{m_color.r} << 8 | uint64_t{m_color.g} << 16 |
               uint64_t{m_color.b} << 24 | uint64_t{m_flipX} << 32 | uint64_t{m_flipY} << 40;
    }

    bool m_quadValid = false;
    uint64_t m_quadVersion = 0;
    uint64_t m_quadSize = 0;  // quadSizeBits() when it was made
    uint64_t m_quadLook = 0;  // quadLookBits() when it was made
    Vertex m_quad[4];
};

}  // namespace eng
