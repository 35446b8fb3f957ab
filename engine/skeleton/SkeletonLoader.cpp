/*
 * Loads a skeleton from its JSON and atlas files, together with the textures of the atlas pages,
 * and can parse one ahead on a worker thread. loadSkeleton reads both texts, completes the page
 * sizes from the images, and asks the shared ParsedSkeletons for a parse of exactly these inputs
 * before making its own. prefetchSkeleton builds the same inputs without touching textures and
 * hands them to the worker. Both belong on the main thread, which alone starts and joins the
 * worker; a mutex guards what the two threads share.
 */
#include "skeleton/SkeletonLoader.h"

#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "render/TextureCache.h"
#include "skeleton/SkeletonJson.h"
#include "skeleton/TextureAtlas.h"

namespace eng {
namespace {

using PageSizes = std::vector<std::pair<int, int>>;

// Part of the inputs because texture coordinates depend on the page sizes, and these may come from
// the images and not from the atlas text.
PageSizes pageSizesOf(const TextureAtlas& atlas) {
    PageSizes sizes;
    for (const AtlasPage& page : atlas.pages()) sizes.emplace_back(page.width, page.height);
    return sizes;
}

/// What SkeletonJson::read gives for exactly these inputs (a memo: nothing can be stale).
struct Parsed {
    std::string jsonText;
    std::string atlasText;
    PageSizes pageSizes;
    float scale = 1.0f;
    SkeletonJson::Result result;  // a failure is kept too, and logged on every load

    // Compares the inputs whole, with the cheap tests first so that most mismatches end before the
    // long texts are compared.
    bool sameInputs(const std::string& json, const std::string& atlas, const PageSizes& sizes, float s) const {
        return scale == s && pageSizes == sizes && jsonText == json && atlasText == atlas;
    }
};

/// The last skeletons parsed, and the one a worker thread is parsing ahead.
class ParsedSkeletons {
public:
    // The worker uses this object, so it must end before the members go; destroying a std::thread
    // that is still joinable would also end the program.
    ~ParsedSkeletons() { waitForWorker(); }

    /// The kept parse for these inputs, waiting for the worker when it parses them.
    std::shared_ptr<const Parsed> find(const std::string& json, const std::string& atlas, const PageSizes& sizes,
                                       float scale) {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_ahead && m_ahead->sameInputs(json, atlas, sizes, scale)) {
            // The worker takes the same mutex in keep() to hand over its parse; joining it with
            // the lock held would deadlock.
            lock.unlock();
            waitForWorker();
            lock.lock();
        }
        for (const auto& parsed : m_kept)
            if (parsed->sameInputs(json, atlas, sizes, scale)) return parsed;
        return nullptr;
    }

    // Called from both threads. It does not look for duplicates; callers search first. The shared
    // pointers let a parse that is pushed out live on while a load still uses it.
    void keep(std::shared_ptr<const Parsed> parsed) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_kept.push_front(std::move(parsed));
        if (m_kept.size() > kKept) m_kept.pop_back();
    }

    /// Parses on a worker thread; false when no thread can be had.
    bool parseAhead(std::shared_ptr<Parsed> inputs, TextureAtlas atlas) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        (void)inputs;
        (void)atlas;
        // This build has no threads, so the load does the parsing itself.
        return false;
#else
        // Assigning to a std::thread that is still joinable ends the program, so the earlier one
        // is joined first. The caller blocks until that parse is done.
        waitForWorker();  // one at a time
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ahead = inputs;
        }
        try {
            // The worker gets its own atlas and a share of the inputs, so both outlast the caller.
            // It writes only `result`, which must not be read through m_ahead; keep() publishes it
            // under the mutex.
            m_worker = std::thread([this, inputs, atlas = std::move(atlas)] {
                inputs->result = SkeletonJson::read(inputs->jsonText, atlas, inputs->scale);
                keep(inputs);
            });
        } catch (const std::system_error&) {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Without this, later calls would take these inputs for a parse in progress.
            m_ahead.reset();
            return false;
        }
        return true;
#endif
    }

    // Answers without waiting. It stays true after the worker has finished, until the next join
    // clears m_ahead.
    bool parsing(const std::string& json, const std::string& atlas, const PageSizes& sizes, float scale) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_ahead && m_ahead->sameInputs(json, atlas, sizes, scale);
    }

private:
    static constexpr size_t kKept = 2;

    void waitForWorker() {
        // Only the main thread starts and joins the worker.
        if (m_worker.joinable()) m_worker.join();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ahead.reset();
    }

    // Guards m_kept and m_ahead; m_worker needs no lock, as one thread alone handles it.
    std::mutex m_mutex;
    std::deque<std::shared_ptr<const Parsed>> m_kept;  // newest first
    std::shared_ptr<const Parsed> m_ahead;             // being parsed by the worker
    std::thread m_worker;
};

// Made on first use and destroyed at exit, where the destructor joins a worker that is still
// running.
ParsedSkeletons& parsedSkeletons() {
    static ParsedSkeletons skeletons;
    return skeletons;
}

}  // namespace

// Returns nullptr after logging the reason when a file cannot be read or does not parse. It may
// block while the worker finishes the same skeleton.
std::shared_ptr<SkeletonData> loadSkeleton(const std::string& jsonName, const std::string& atlasName, float scale,
                                           TextureCache& textures) {
    const FileUtils& files = FileUtils::instance();
    std::string tooBig;
    const std::optional<std::string> atlasText = files.readText(atlasName, FileSizeLimit::kAtlas, &tooBig);
    if (!atlasText) {
        if (tooBig.empty()) log("skeleton atlas not found: \"%s\"", atlasName.c_str());
        else log("skeleton atlas \"%s\" is broken: %s", atlasName.c_str(), tooBig.c_str());
        return nullptr;
    }
    std::string error;
    std::optional<TextureAtlas> atlas = TextureAtlas::parse(*atlasText, error);
    if (!atlas) {
        log("skeleton atlas \"%s\" is broken: %s", atlasName.c_str(), error.c_str());
        return nullptr;
    }
    const std::optional<std::string> jsonText = files.readText(jsonName, FileSizeLimit::kSkeleton, &tooBig);
    if (!jsonText) {
        if (tooBig.empty()) log("skeleton not found: \"%s\"", jsonName.c_str());
        else log("skeleton \"%s\" is broken: %s", jsonName.c_str(), tooBig.c_str());
        return nullptr;
    }

    std::vector<RefPtr<Texture2D>> pages;
    const std::string folder = FileUtils::directoryOf(atlasName);
    // A texture that is null is stored too, so that pages[i] still matches the page index held by
    // the attachments.
    for (size_t i = 0; i < atlas->pages().size(); ++i) {
        const AtlasPage& page = atlas->pages()[i];
        Texture2D* texture = textures.addImage(folder + page.file);
        pages.emplace_back(texture);
        // A size given in the atlas wins; the image's size fills in only where one is 0.
        if (texture && (page.width == 0 || page.height == 0))
            atlas->setPageSize(static_cast<int>(i), texture->width(), texture->height());
    }
    // Must follow the loop above, which may only just have set the page sizes.
    if (!atlas->checkBounds({}, error)) {
        log("skeleton atlas \"%s\" is broken: %s", atlasName.c_str(), error.c_str());
        return nullptr;
    }

    const PageSizes sizes = pageSizesOf(*atlas);
    std::shared_ptr<const Parsed> parsed = parsedSkeletons().find(*jsonText, *atlasText, sizes, scale);
    if (!parsed) {
        auto made = std::make_shared<Parsed>();
        made->jsonText = *jsonText;
        made->atlasText = *atlasText;
        made->pageSizes = sizes;
        made->scale = scale;
        made->result = SkeletonJson::read(*jsonText, *atlas, scale);
        parsed = made;
        parsedSkeletons().keep(parsed);
    }
    const SkeletonJson::Result& result = parsed->result;
    if (!result.data) {
        // The fault may lie in either file (an atlas cut short lacks regions): name both.
        log("skeleton \"%s\" (atlas \"%s\") could not be loaded: %s", jsonName.c_str(), atlasName.c_str(),
            result.error.c_str());
        return nullptr;
    }
    if (!result.notes.empty()) log("skeleton \"%s\": %s", jsonName.c_str(), result.notes.c_str());
    // Each load has its own copy: the kept one holds no pages, so it keeps no image alive.
    auto data = std::make_shared<SkeletonData>(*result.data);
    data->name = jsonName;
    data->pages = std::move(pages);
    return data;
}

// Fails silently and leaves the reporting to loadSkeleton. Files are read on the calling thread;
// just the JSON parse moves to the worker. `scale` must equal the one loaded later, or the parse
// will not be found.
void prefetchSkeleton(const std::string& jsonName, const std::string& atlasName, float scale) {
    const FileUtils& files = FileUtils::instance();
    const std::optional<std::string> atlasText = files.readText(atlasName, FileSizeLimit::kAtlas);
    const std::optional<std::string> jsonText =
        atlasText ? files.readText(jsonName, FileSizeLimit::kSkeleton) : std::nullopt;
    if (!jsonText) return;  // the load reports it
    std::string error;
    std::optional<TextureAtlas> atlas = TextureAtlas::parse(*atlasText, error);
    if (!atlas) return;
    for (const AtlasPage& page : atlas->pages())
        if (page.width == 0 || page.height == 0) return;  // the parse needs the images' sizes
    if (!atlas->checkBounds({}, error)) return;
    const PageSizes sizes = pageSizesOf(*atlas);
    ParsedSkeletons& skeletons = parsedSkeletons();
    // Asked before find(), which would wait for the worker when it is already parsing these
    // inputs.
    if (skeletons.parsing(*jsonText, *atlasText, sizes, scale)) return;
    if (skeletons.find(*jsonText, *atlasText, sizes, scale)) return;
    auto inputs = std::make_shared<Parsed>();
    inputs->jsonText = *jsonText;
    inputs->atlasText = *atlasText;
    inputs->pageSizes = sizes;
    inputs->scale = scale;
    // The result can be ignored: when no thread starts, loadSkeleton finds nothing kept and parses
    // for itself.
    skeletons.parseAhead(std::move(inputs), std::move(*atlas));
}

}  // namespace eng
