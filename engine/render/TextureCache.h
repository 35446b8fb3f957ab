#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "render/Texture2D.h"

namespace eng {

class Renderer;

/// Loads each image file once and shares it by name. Textures no node holds any more are
/// released by `removeUnusedTextures()`, which the director calls after each scene change.
class TextureCache {
public:
    explicit TextureCache(Renderer& renderer) : m_renderer(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture for a content file name, loading it on first use. A missing or corrupt
    /// file logs one line naming it (once until the cache is cleared) and returns nullptr.
    Texture2D* addImage(const std::string& name);
    /// Registers a texture made from pixels under a key (particle textures embedded in a
    /// description); returns the existing one when the key is known.
    Texture2D* addPixels(const std::string& key, const uint8_t* rgba, int width, int height);
    /// Registers a texture decoded from in-memory file bytes under a key.
    Texture2D* addEncoded(const std::string& key, const std::vector<uint8_t>& bytes);
    Texture2D* find(const std::string& name) const;

    /// True the first time `key` is asked about until the cache is cleared: for others
    /// that load through the cache (particle descriptions) and log a broken file once.
    bool firstReport(const std::string& key) { return m_reportedMissing.insert(key).second; }

    void removeUnusedTextures();
    void removeAll();
    size_t size() const { return m_textures.size(); }
    /// Pixel memory of every cached texture, at four bytes a pixel.
    size_t pixelBytes() const;
    Renderer& renderer() const { return m_renderer; }

private:
    Renderer& m_renderer;
    std::unordered_map<std::string, Texture2D*> m_textures;  // each holds one reference
    std::unordered_set<std::string> m_reportedMissing;
};

}  // namespace eng
