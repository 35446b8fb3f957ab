/*
 * Draws one texture as a quad and keeps the computed vertices between frames. `draw` compares the
 * world version, size and look with those stored by `buildQuad`, and rebuilds only on a
 * difference, so setters need not invalidate anything. The sprite holds one reference on its
 * texture.
 */
#include "scene/Sprite.h"

#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/Director.h"

namespace eng {
namespace {
int g_liveSprites = 0;
// Gives `imageName` something lasting to return by reference when there is no texture.
const std::string kNoImage;
}  // namespace

Sprite::Sprite() {
    m_anchor = {0.5f, 0.5f};
    ++g_liveSprites;
}

Sprite::~Sprite() {
    if (m_texture) m_texture->release();
    --g_liveSprites;
}

int Sprite::liveCount() { return g_liveSprites; }

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& imageName) {
    Sprite* sprite = create();
    sprite->setTexture(imageName);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

bool Sprite::setTexture(const std::string& imageName) {
    // A failed load passes null on, which also drops the image shown before.
    Texture2D* texture = Director::getInstance()->getTextureCache().addImage(imageName);
    setTexture(texture);
    return texture != nullptr;
}

void Sprite::setTexture(Texture2D* texture) {
    // Retained before the old one is released: setting the same texture again could otherwise
    // destroy it in between.
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
    setContentSize(texture ? Size(static_cast<float>(texture->width()), static_cast<float>(texture->height())) : Size());
}

const std::string& Sprite::imageName() const { return m_texture ? m_texture->name() : kNoImage; }

void Sprite::draw(DrawList& list, const AffineTransform& toWorld) {
    if (!m_texture || m_opacity == 0) return;
    // Only a draw from our own visit has a version to go by; any other caller gets the quad
    // computed afresh (and not kept).
    const bool fromVisit = &toWorld == &cachedWorldTransform();
    if (!fromVisit || !m_quadValid || m_quadVersion != worldVersion() || m_quadSize != quadSizeBits() ||
        m_quadLook != quadLookBits()) [[unlikely]]
        buildQuad(toWorld, fromVisit);
    list.addQuad(m_texture, m_blend, m_quad);
}

void Sprite::buildQuad(const AffineTransform& toWorld, bool keep) {
    const float w = m_contentSize.width, h = m_contentSize.height;
    // The whole image always spans the content size, so another size stretches it. Flips swap
    // texture coordinates only; the corners stay in place.
    float u0 = 0, u1 = 1, v0 = 1, v1 = 0;  // v0: bottom edge of the image, v1: top
    if (m_flipX) std::swap(u0, u1);
    if (m_flipY) std::swap(v0, v1);
    const Color4B c{m_color.r, m_color.g, m_color.b, m_opacity};
    const Vec2 p0 = toWorld.apply({0, 0}), p1 = toWorld.apply({w, 0});
    const Vec2 p2 = toWorld.apply({w, h}), p3 = toWorld.apply({0, h});
    m_quad[0] = {p0.x, p0.y, u0, v0, c};
    m_quad[1] = {p1.x, p1.y, u1, v0, c};
    m_quad[2] = {p2.x, p2.y, u1, v1, c};
    m_quad[3] = {p3.x, p3.y, u0, v1, c};
    // A quad built for another caller overwrites the kept one, so it is marked invalid and the
    // next visit rebuilds it.
    m_quadValid = keep;
    m_quadVersion = worldVersion();
    m_quadSize = quadSizeBits();
    m_quadLook = quadLookBits();
}

}  // namespace eng
