/*
 * Hands out one shared texture per name, making it when absent from a half-uploaded image, a
 * prefetched one or the file itself. prefetch queues names with the ImagePrefetcher;
 * uploadPrefetchedAfterFrame then uses what a frame has left, first to release dropped textures,
 * then to copy decoded pixels through m_uploading until adopt stores the texture. The cache owns
 * one reference to each texture, so a reference count of 1 means that nothing else holds it.
 * m_prefetched names the textures made ahead, which removeUnusedTextures spares until
 * dropPrefetched forgets them.
 */
#include "render/TextureCache.h"

#include <algorithm>
#include <chrono>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "render/ImagePrefetcher.h"
#include "render/PngCheck.h"
#include "render/Renderer.h"

namespace eng {

TextureCache::TextureCache(Renderer& renderer) : m_renderer(renderer) {}

TextureCache::~TextureCache() {
    m_uploading.reset();
    m_prefetcher.reset();  // joins the worker before the renderer it decodes for can go
    removeAll();
}

// The pointer is lent: no reference is added for the caller.
Texture2D* TextureCache::find(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (Texture2D* known = find(name)) return known;
    if (name.empty()) return nullptr;
    // The scene needs the image before its stepwise copy is complete, so it is adopted at once and
    // textureFromPixels has to finish the job. m_uploading is emptied first, so the next upload
    // step starts on another image.
    if (m_uploading && m_uploading->name == name) {
        PrefetchedImage image = std::move(*m_uploading);
        m_uploading.reset();
        return adopt(std::move(image));
    }
    if (m_prefetcher) {
        // A picture that was not there when it was decoded ahead is looked for again now: on
        // a page, content fetched in the background may have come since.
        if (std::optional<PrefetchedImage> image = m_prefetcher->take(name);
            image && image->status != PrefetchedImage::Status::Missing)
            return adopt(std::move(*image));
    }
    std::string tooBig;
    auto bytes = FileUtils::instance().readBytes(name, FileSizeLimit::kImage, &tooBig);
    if (!bytes && !tooBig.empty()) return unusable(name, Unusable::Damaged, tooBig);
    if (!bytes) return unusable(name, Unusable::Missing);
    // A damaged file never reaches the decoder (a cut PNG can hang it); it draws nothing.
    if (const std::string damage = pngDamage(bytes->data(), bytes->size()); !damage.empty())
        return unusable(name, Unusable::Damaged, damage);
    DecodedTexture decoded = m_renderer.decodeImage(*bytes);
    if (!decoded.backend || decoded.width <= 0 || decoded.height <= 0)
        return unusable(name, Unusable::Undecodable);
    // The reference that comes with new is the cache's own; it is given back by release() when the
    // entry is dropped.
    auto* texture = new Texture2D(name, decoded.width, decoded.height, std::move(decoded.backend));
    m_textures.emplace(name, texture);
    return texture;
}

// Turns a prefetched result into a stored texture, or reports its failure just as a direct load
// would. It takes the image by value, so name stays valid after the pixels are moved out.
Texture2D* TextureCache::adopt(PrefetchedImage image) {
    const std::string& name = image.name;
    if (image.status == PrefetchedImage::Status::Missing) return unusable(name, Unusable::Missing);
    if (image.status == PrefetchedImage::Status::Damaged) return unusable(name, Unusable::Damaged, image.damage);
    if (image.status != PrefetchedImage::Status::Ready) return unusable(name, Unusable::Undecodable);
    DecodedTexture made = m_renderer.textureFromPixels(std::move(image.pixels));
    if (!made.backend || made.width <= 0 || made.height <= 0)
        return unusable(name, Unusable::Undecodable);
    auto* texture = new Texture2D(name, made.width, made.height, std::move(made.backend));
    m_textures.emplace(name, texture);
    return texture;
}

// Returns nullptr in every case, so callers can return its result directly. The name set limits
// only the log and later prefetches: addImage still tries the file again on each call.
Texture2D* TextureCache::unusable(const std::string& name, Unusable why, const std::string& damage) {
    if (!m_reportedMissing.insert(name).second) return nullptr;  // said once already
    if (why == Unusable::Missing) {
        log("image not found: \"%s\"", name.c_str());
    } else if (why == Unusable::Damaged) {
        log("image is damaged: \"%s\" (%s)", name.c_str(), damage.c_str());
    } else {
        log("image could not be decoded: \"%s\"", name.c_str());
    }
    return nullptr;
}

void TextureCache::prefetch(const std::vector<std::string>& names) {
    if (!m_renderer.decodesOffThread()) return;
    if (!m_prefetcher) m_prefetcher = std::make_unique<ImagePrefetcher>(m_renderer, m_prefetchThreaded);
    for (const std::string& name : names) {
        // Names that already failed are not decoded ahead again until removeAll clears the set.
        if (!find(name) && !m_reportedMissing.count(name)) m_prefetcher->request(name);
    }
}

void TextureCache::uploadPrefetched(double budgetMs) {
    if (!m_prefetcher) return;
    const auto start = std::chrono::steady_clock::now();
    // The time is checked after each step, so at least one step is tried even on a tiny budget.
    // Each continue below also goes through that check, so neither skipped images nor partial
    // copies can outrun the budget by more than a step.
    do {
        if (!m_uploading) {
            std::optional<PrefetchedImage> image = m_prefetcher->takeReady();
            if (!image) return;
            // The name may have gained a texture since it was queued, for example when it was
            // requested again while its first copy was still uploading. The second decode is
            // dropped here.
            if (find(image->name)) continue;
            m_uploading = std::make_unique<PrefetchedImage>(std::move(*image));
        }
        if (!m_renderer.uploadSome(*m_uploading->pixels, kUploadStepBytes)) continue;
        // The name is copied because image is moved into adopt before the name is recorded.
        const std::string name = m_uploading->name;
        PrefetchedImage image = std::move(*m_uploading);
        m_uploading.reset();
        if (adopt(std::move(image))) m_prefetched.insert(name);
    } while (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() < budgetMs);
}

void TextureCache::uploadPrefetchedAfterFrame(double frameMs) {
    const auto start = std::chrono::steady_clock::now();
    // A frame that overran its aim by 3 ms gives a budget of -3: one dropped texture is still
    // released, then the loop ends and nothing is uploaded.
    const double budget = std::min(kUploadBudgetMs, kFrameAimMs - frameMs);
    // At least one dropped texture a frame, so they all go within a few frames.
    do {
        if (m_releasing.empty()) break;
        m_releasing.back()->release();
        m_releasing.pop_back();
    } while (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() < budget);
    const double left = budget - std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (left > 0) uploadPrefetched(left);
}

size_t TextureCache::prefetchPending() const {
    return (m_prefetcher ? m_prefetcher->pending() : 0) + (m_uploading ? 1 : 0);
}

size_t TextureCache::prefetchedUnclaimed() const {
    size_t count = 0;
    for (const std::string& name : m_prefetched) {
        const Texture2D* texture = find(name);
        // Adds 1 for a texture that only the cache holds, and 0 for one that is gone or in use.
        count += texture && texture->referenceCount() == 1;
    }
    return count;
}

// Resetting the prefetcher joins its worker, so this can wait for a decode in progress. The next
// prefetch creates a new one with the new setting.
void TextureCache::setPrefetchThreaded(bool threaded) {
    dropPrefetched();
    m_prefetcher.reset();
    m_prefetchThreaded = threaded;
}

std::vector<std::string> TextureCache::names() const {
    std::vector<std::string> out;
    out.reserve(m_textures.size());
    for (const auto& [name, texture] : m_textures) out.push_back(name);
    return out;
}

// A known key returns its existing texture without looking at the new pixels, so changed pixels
// need a different key.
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
    // The bytes come from the caller instead of a file, but they pass the same check before
    // decoding. Failures are logged on each call, since m_reportedMissing is not used here.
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

// Counts 4 bytes a pixel, so a 2048 x 1024 texture adds 8,388,608. Widening before the
// multiplication keeps the product out of int range limits. Textures waiting in m_releasing and
// pixels not yet adopted are left out.
size_t TextureCache::pixelBytes() const {
    size_t bytes = 0;
    for (const auto& [name, texture] : m_textures)
        bytes += static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height()) * 4;
    return bytes;
}

void TextureCache::dropPrefetched() {
    if (m_prefetcher) m_prefetcher->clear();
    m_uploading.reset();
    for (const std::string& name : m_prefetched) {
        auto it = m_textures.find(name);
        // A texture that something else holds stays in the cache and becomes an ordinary one once
        // m_prefetched is cleared.
        if (it == m_textures.end() || it->second->referenceCount() != 1) continue;
        // The cache's reference moves to m_releasing, which spreads the releases over later
        // frames. With the entry erased, a new request for the name loads it afresh.
        m_releasing.push_back(it->second);
        m_textures.erase(it);
    }
    m_prefetched.clear();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A prefetched texture also has a count of 1 while it waits for its scene, so the name set
        // is what keeps it from being released too early.
        if (it->second->referenceCount() == 1 && !m_prefetched.count(it->first)) {
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAll() {
    // This has to come first, because it moves unclaimed textures into m_releasing, which the next
    // loop empties.
    dropPrefetched();
    for (Texture2D* texture : m_releasing) texture->release();
    m_releasing.clear();
    // Only the cache's own reference is given up, so a texture held elsewhere outlives its entry.
    for (auto& [name, texture] : m_textures) texture->release();
    m_textures.clear();
    // Names that failed before can be prefetched, and logged, again.
    m_reportedMissing.clear();
}

}  // namespace eng
