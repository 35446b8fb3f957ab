// The store file lies on the device's disk, where anything may have happened to it: any
// bytes must load (or be set aside for an empty store), take a write and flush to a file
// that loads again with the same values, never crash.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/Log.h"
#include "storage/FileStore.h"

namespace {

std::filesystem::path folder() {
    static const std::filesystem::path dir = [] {
        // A memory-backed folder where there is one: a flush syncs, and runs are many.
        std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::filesystem::path d = base / ("baby_store_fuzz_" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

/// Removes the folder when the program ends (it keeps its own copy of the path: the
/// folder's static may be gone by then).
struct CleanUp {
    std::filesystem::path dir = folder();
    ~CleanUp() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    static CleanUp cleanUp;
    const std::filesystem::path path = folder() / "UserDefault.json";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::vector<std::string> keys;
    {
        eng::FileStore store(path.string());
        keys = store.keys();
        for (const std::string& key : keys) (void)store.get(key);
        store.set("Completlevel", eng::StoreValue(std::int64_t{3}));
        if (!store.flush()) std::abort();
        keys = store.keys();
    }
    {
        eng::FileStore again(path.string());
        if (again.keys() != keys) std::abort();  // what was flushed reads back whole
        const auto level = again.get("Completlevel");
        if (!level || *level != eng::StoreValue(std::int64_t{3})) std::abort();
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ec)) std::filesystem::remove(entry.path(), ec);
    return 0;
}
