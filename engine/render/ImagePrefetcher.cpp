/*
 * Moves each image name through three places guarded by one mutex: waiting in m_queue, in the
 * worker's hands as m_decoding, and finished in m_decoded. request fills the queue, run or a
 * calling thread passes the job through load, and take and takeReady remove the results. The mutex
 * is released around each load, so the lists stay usable during a decode. clear raises
 * m_generation to disown a decode that is still running.
 */
#include "render/ImagePrefetcher.h"

#include <algorithm>
#include <system_error>

#include "base/FileUtils.h"
#include "render/PngCheck.h"

namespace eng {

ImagePrefetcher::ImagePrefetcher(Renderer& renderer, bool threaded) : m_renderer(renderer) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    threaded = false;
#endif
    // Without a worker m_worker stays not joinable, which is what threaded(), takeReady and the
    // destructor test.
    if (!threaded) return;
    try {
        m_worker = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // No thread to be had: takeReady decodes on the main thread instead.
    }
}

ImagePrefetcher::~ImagePrefetcher() {
    {
        // Setting the flag under the mutex keeps the worker from finding it false and then missing
        // the notification before it sleeps. A decode in progress still runs to its end before
        // join returns.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_work.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

// Uses no member state and is called with m_mutex released, so the worker and a caller can both be
// in it at once. The status starts as Missing, which is what an empty path returns.
PrefetchedImage ImagePrefetcher::load(Renderer& renderer, const std::string& name, const std::string& path) {
    PrefetchedImage image;
    image.name = name;
    std::optional<std::vector<uint8_t>> bytes;
    std::string tooBig;
    if (!path.empty()) bytes = FileUtils::readFileAt(path, FileSizeLimit::kImage, &tooBig);
    // The text in tooBig tells a file over the size limit from one that could not be read.
    if (!bytes && !tooBig.empty()) {
        image.status = PrefetchedImage::Status::Damaged;
        image.damage = tooBig;
        return image;
    }
    if (!bytes) return image;  // Missing
    // A damaged file never reaches the decoder (a cut PNG can hang it).
    image.damage = pngDamage(bytes->data(), bytes->size());
    if (!image.damage.empty()) {
        image.status = PrefetchedImage::Status::Damaged;
        return image;
    }
    image.pixels = renderer.decodePixels(*bytes);
    image.status = image.pixels && image.pixels->width > 0 && image.pixels->height > 0
                       ? PrefetchedImage::Status::Ready
                       : PrefetchedImage::Status::Undecodable;
    // Only a Ready image carries pixels, so TextureCache::uploadPrefetched can dereference them
    // without a null test.
    if (image.status != PrefetchedImage::Status::Ready) image.pixels.reset();
    return image;
}

bool ImagePrefetcher::knows(const std::string& name) const {
    if (m_decoding == name) return true;
    if (std::any_of(m_queue.begin(), m_queue.end(), [&](const Job& job) { return job.name == name; })) return true;
    return std::any_of(m_decoded.begin(), m_decoded.end(), [&](const PrefetchedImage& i) { return i.name == name; });
}

void ImagePrefetcher::request(const std::string& name) {
    if (name.empty()) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (knows(name)) return;
        // The path is found here, so the worker never reads the search folders while the
        // main thread might change them.
        m_queue.push_back({name, FileUtils::instance().fullPathFor(name)});
    }
    m_work.notify_one();
}

// Checks all three places under one lock and starts over after each wake. The finished list comes
// first because the worker may already have begun another job by the time this thread wakes.
std::optional<PrefetchedImage> ImagePrefetcher::take(const std::string& name) {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        auto done = std::find_if(m_decoded.begin(), m_decoded.end(),
                                 [&](const PrefetchedImage& i) { return i.name == name; });
        if (done != m_decoded.end()) {
            PrefetchedImage image = std::move(*done);
            m_decoded.erase(done);
            return image;
        }
        auto queued = std::find_if(m_queue.begin(), m_queue.end(), [&](const Job& job) { return job.name == name; });
        if (queued != m_queue.end()) {
            const Job job = *queued;
            m_queue.erase(queued);
            // The job has left the queue, so the worker cannot pick it too; it can go on with
            // other jobs while this thread decodes.
            lock.unlock();
            return load(m_renderer, job.name, job.path);
        }
        // After a clear() m_decoding no longer matches, so a waiting caller gets nothing instead
        // of sleeping on.
        if (m_decoding != name) return std::nullopt;
        m_done.wait(lock);
    }
}

std::optional<PrefetchedImage> ImagePrefetcher::takeReady() {
    std::unique_lock<std::mutex> lock(m_mutex);
    auto ready = std::find_if(m_decoded.begin(), m_decoded.end(),
                              [](const PrefetchedImage& i) { return i.status == PrefetchedImage::Status::Ready; });
    if (ready != m_decoded.end()) {
        PrefetchedImage image = std::move(*ready);
        m_decoded.erase(ready);
        return image;
    }
    // With a worker, queued jobs are left to it. Without one, each call decodes at most one job,
    // the oldest.
    if (m_worker.joinable() || m_queue.empty()) return std::nullopt;
    const Job job = m_queue.front();
    m_queue.pop_front();
    lock.unlock();
    PrefetchedImage image = load(m_renderer, job.name, job.path);
    if (image.status == PrefetchedImage::Status::Ready) return image;
    lock.lock();
    m_decoded.push_back(std::move(image));  // kept for whoever asks for it, who reports it
    return std::nullopt;
}

void ImagePrefetcher::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.clear();
    m_decoded.clear();
    ++m_generation;
    // The worker's current job would otherwise be waited for by a take() of its name.
    m_decoding.clear();
}

size_t ImagePrefetcher::pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.size() + m_decoded.size() + (m_decoding.empty() ? 0 : 1);
}

void ImagePrefetcher::run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_work.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        // Stopping wins over jobs still queued.
        if (m_stop) break;
        const Job job = m_queue.front();
        m_queue.pop_front();
        m_decoding = job.name;
        const uint64_t generation = m_generation;
        lock.unlock();
        PrefetchedImage image = load(m_renderer, job.name, job.path);
        lock.lock();
        // If the job started at generation 4 and clear() made it 5 meanwhile, the image is dropped
        // here. Waiters are notified either way, so that they look again.
        if (generation == m_generation) {
            m_decoding.clear();
            m_decoded.push_back(std::move(image));
        }
        m_done.notify_all();
    }
    lock.unlock();
    m_renderer.decodingThreadEnds();
}

}  // namespace eng
