#include "render/TextureCache.h"

#include "base/FileUtils.h"
#include "base/Log.h"
#include "render/PngCheck.h"
#include "render/Renderer.h"

namespace eng {

TextureCache::~TextureCache() { removeAll(); }

Texture2D* TextureCache::find(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (Texture2D* known = find(name)) return known;
    if (name.empty()) return nullptr;
    auto bytes = FileUtils::instance().readBytes(name);
    if (!bytes) {
        if (m_reportedMissing.insert(name).second) log("image not found: \"%s\"", name.c_str());
        return nullptr;
    }
    // A damaged file never reaches the decoder (a cut PNG can hang it); it draws nothing.
    if (const std::string damage = pngDamage(bytes->data(), bytes->size()); !damage.empty()) {
        if (m_reportedMissing.insert(name).second) log("image is damaged: \"%s\" (%s)", name.c_str(), damage.c_str());
        return nullptr;
    }
    DecodedTexture decoded = m_renderer.decodeImage(*bytes);
    if (!decoded.backend || decoded.width <= 0 || decoded.height <= 0) {
        if (m_reportedMissing.insert(name).second) log("image could not be decoded: \"%s\"", name.c_str());
        return nullptr;
    }
    auto* texture = new Texture2D(name, decoded.width, decoded.height, std::move(decoded.backend));
    m_textures.emplace(name, texture);
    return texture;
}

Texture2D* TextureCache::addPixels(const std::string& key, const uint8_t* rgba, int width, int height) {
    if (Texture2D* known = find(key)) return known;
    DecodedTexture made = m_renderer.createTexture(rgba, width, height);
    if (!made.backend) {
        log("texture could not be created: \"%s\"", key.c_str());
        return nullptr;
    }
    auto* texture = new Texture2D(key, width, height, std::move(made.backend));
    m_textures.emplace(key, texture);
    return texture;
}

Texture2D* TextureCache::addEncoded(const std::string& key, const std::vector<uint8_t>& bytes) {
    if (Texture2D* known = find(key)) return known;
    if (const std::string damage = pngDamage(bytes.data(), bytes.size()); !damage.empty()) {
        log("embedded image is damaged: \"%s\" (%s)", key.c_str(), damage.c_str());
        return nullptr;
    }
    DecodedTexture decoded = m_renderer.decodeImage(bytes);
    if (!decoded.backend || decoded.width <= 0 || decoded.height <= 0) {
        log("embedded image could not be decoded: \"%s\"", key.c_str());
        return nullptr;
    }
    auto* texture = new Texture2D(key, decoded.width, decoded.height, std::move(decoded.backend));
    m_textures.emplace(key, texture);
    return texture;
}

size_t TextureCache::pixelBytes() const {
    size_t bytes = 0;
    for (const auto& [name, texture] : m_textures)
        bytes += static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height()) * 4;
    return bytes;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second->referenceCount() == 1) {
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAll() {
    for (auto& [name, texture] : m_textures) texture->release();
    m_textures.clear();
    m_reportedMissing.clear();
}

}  // namespace eng
