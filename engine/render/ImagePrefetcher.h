#pragma once
// Reads and decodes image files ahead of the scene that shows them, on one worker thread,
// so that building a scene finds its pictures decoded. Only the decoding happens here
// (file bytes to pixels, which touches no device); the texture cache makes the textures
// on the main thread. Where threads are not to be had (a web build without them, or a
// thread that cannot start) the same work is done on the main thread, one image at a
// time, by `takeReady`, which the cache calls once a frame.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "render/Renderer.h"

namespace eng {

/// One image read and decoded, or the reason it could not be.
struct PrefetchedImage {
    enum class Status { Ready, Missing, Damaged, Undecodable };
    std::string name;
    Status status = Status::Missing;
    std::string damage;  // why a damaged file is damaged
    std::unique_ptr<DecodedPixels> pixels;
};

class ImagePrefetcher {
public:
    /// `threaded` false decodes on the calling thread only (as a build without threads does).
    ImagePrefetcher(Renderer& renderer, bool threaded);
    ~ImagePrefetcher();
    ImagePrefetcher(const ImagePrefetcher&) = delete;
    ImagePrefetcher& operator=(const ImagePrefetcher&) = delete;

    /// Queues a content image unless it is already queued, being decoded or decoded.
    void request(const std::string& name);
    /// The image `name`, if it was requested: waits while the worker decodes it, and
    /// decodes it here when it is still queued. Nothing when it was never requested (or
    /// was dropped by `clear`).
    std::optional<PrefetchedImage> take(const std::string& name);
    /// Any image decoded without fault (decoding one queued image here where there is no
    /// worker), or nothing. Images that failed stay until `take` asks for them, so the
    /// one who needs the image reports it.
    std::optional<PrefetchedImage> takeReady();
    /// Forgets every queued and decoded image; the one being decoded is dropped when done.
    void clear();
    /// Images queued, being decoded or decoded and not yet taken.
    size_t pending() const;
    bool threaded() const { return m_worker.joinable(); }

    /// Reads and decodes one image on the calling thread. `path` is the file's full path
    /// (empty when no search folder holds it).
    static PrefetchedImage load(Renderer& renderer, const std::string& name, const std::string& path);

private:
    struct Job {
        std::string name;
        std::string path;
    };
    void run();
    bool knows(const std::string& name) const;  // with m_mutex held

    Renderer& m_renderer;
    mutable std::mutex m_mutex;
    std::condition_variable m_work;  // a job was queued, or the worker is to stop
    std::condition_variable m_done;  // the worker finished a job
    std::deque<Job> m_queue;
    std::string m_decoding;  // the job the worker holds ("" when none)
    uint64_t m_generation = 0;  // bumped by clear(): what the worker holds then is dropped
    std::vector<PrefetchedImage> m_decoded;
    bool m_stop = false;
    std::thread m_worker;
};

}  // namespace eng
