#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "render/Texture2D.h"

namespace eng {

class ImagePrefetcher;
class Renderer;
struct PrefetchedImage;

/// Loads each image file once and shares it by name. Textures no node holds any more are
/// released by `removeUnusedTextures()`, which the director calls after each scene change.
///
/// Images can be asked for ahead (`prefetch`): they are read and decoded on a worker
/// thread while the scene on show goes on, and become textures a few per frame
/// (`uploadPrefetched`, which the director calls once a frame), so the scene that names
/// them is built without decoding. Asking for an image that is still on its way waits for
/// it; nothing is ever drawn without its picture.
class TextureCache {
public:
    explicit TextureCache(Renderer& renderer);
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

    /// Starts decoding these content images ahead, for a scene about to be built. They
    /// belong to the scene on show: `dropPrefetched`, which the director calls when that
    /// scene goes, lets go of what no node took. Back-ends that cannot decode apart from
    /// drawing ignore it.
    void prefetch(const std::vector<std::string>& names);
    /// Makes textures of prefetched images until `budgetMs` has gone by (at least one step
    /// of one when one is ready). A missing or broken image is reported only when it is
    /// asked for.
    void uploadPrefetched(double budgetMs = kUploadBudgetMs);
    /// The same at the end of a frame that has taken `frameMs` so far: the budget shrinks
    /// so the frame stays within kFrameAimMs, and a frame already past it makes none.
    void uploadPrefetchedAfterFrame(double frameMs);
    /// Whether `uploadPrefetchedAfterFrame` has anything to do (the director times a frame
    /// only then).
    bool hasWorkAfterFrame() const { return !m_releasing.empty() || prefetchPending() > 0; }
    /// Time a frame gives to making prefetched textures at most.
    static constexpr double kUploadBudgetMs = 3.0;
    /// What a frame that makes prefetched textures may take in all: well inside 60 Hz.
    static constexpr double kFrameAimMs = 10.0;
    /// Bytes copied into a texture in one step: a big image takes several steps, and may
    /// take several frames.
    static constexpr size_t kUploadStepBytes = 256 * 1024;
    /// Prefetched images not yet textures (queued, being decoded, or decoded).
    size_t prefetchPending() const;
    /// Textures made ahead that no node has taken yet (how many depends on the worker's
    /// speed, so leak checks leave them out).
    size_t prefetchedUnclaimed() const;
    /// Decode on the calling thread only, as where there are no threads (for tests);
    /// drops what is prefetched so far.
    void setPrefetchThreaded(bool threaded);

    /// True the first time `key` is asked about until the cache is cleared: for others
    /// that load through the cache (particle descriptions) and log a broken file once.
    bool firstReport(const std::string& key) { return m_reportedMissing.insert(key).second; }

    /// Forgets the images asked for ahead: those still being decoded, and the textures made
    /// of them that no node took. Those leave the cache at once and are freed a few a frame
    /// by `uploadPrefetchedAfterFrame` (freeing many big images takes a frame's time).
    void dropPrefetched();

    /// Releases every texture no node holds, except prefetched ones not yet dropped.
    void removeUnusedTextures();
    void removeAll();
    size_t size() const { return m_textures.size(); }
    /// The names of every cached texture.
    std::vector<std::string> names() const;
    /// Pixel memory of every cached texture, at four bytes a pixel.
    size_t pixelBytes() const;
    Renderer& renderer() const { return m_renderer; }

private:
    Texture2D* adopt(PrefetchedImage image);
    enum class Unusable { Missing, Damaged, Undecodable };
    /// Logs once why the picture `name` draws nothing (until the cache is cleared); nullptr.
    Texture2D* unusable(const std::string& name, Unusable why, const std::string& damage = {});

    Renderer& m_renderer;
    std::unordered_map<std::string, Texture2D*> m_textures;  // each holds one reference
    std::unordered_set<std::string> m_reportedMissing;
    std::unique_ptr<ImagePrefetcher> m_prefetcher;  // made by the first prefetch
    std::unordered_set<std::string> m_prefetched;   // textures made ahead, kept until dropped
    std::unique_ptr<PrefetchedImage> m_uploading;   // the prefetched image being copied in
    std::vector<Texture2D*> m_releasing;             // dropped unclaimed, each holds one reference
    bool m_prefetchThreaded = true;
};

}  // namespace eng
