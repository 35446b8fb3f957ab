/*
 * Holds the values in a map that is filled from disk once, in the constructor; after that the disk
 * is touched only by flush. Reads and writes work on the map alone, and m_dirty records that
 * something changed since the last load or save. Loading goes through readFile, the JSON parser
 * and fromJson, and contents that are not a JSON object send the file to setAside. Saving goes
 * through serialize and writeAtomically, whose steps depend on their order.
 */
#include "storage/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "base/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A bare file name such as "save.json" has an empty parent path, which open cannot use, so the
// current folder "." stands in.
std::string folderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

bool pathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

/// Reads the whole file; on failure returns false with the reason in `error`.
bool readFile(const std::string& path, std::string& text, std::string& error, bool& missing) {
    missing = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // errno is read before another call can change it. Only ENOENT counts as missing, so a
        // permission error is still reported as unreadable.
        missing = errno == ENOENT;
        error = std::strerror(errno);
        return false;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

// The parser gives non-negative whole numbers the unsigned kind, so 5 arrives as number_unsigned
// and -5 as number_integer; both become int64. Null, arrays and nested objects have no StoreValue
// kind and give nothing.
std::optional<StoreValue> fromJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::boolean:
            return StoreValue(value.get<bool>());
        case Json::value_t::number_integer:
            return StoreValue(value.get<std::int64_t>());
        case Json::value_t::number_unsigned: {
            const auto u = value.get<std::uint64_t>();
            // 9223372036854775807 still fits and stays exact; 9223372036854775808 is kept as a
            // double.
            if (u <= static_cast<std::uint64_t>(INT64_MAX)) return StoreValue(static_cast<std::int64_t>(u));
            return StoreValue(static_cast<double>(u));
        }
        case Json::value_t::number_float:
            return StoreValue(value.get<double>());
        case Json::value_t::string:
            return StoreValue(value.get<std::string>());
        default:
            return std::nullopt;
    }
}

std::string serialize(const std::map<std::string, StoreValue>& values) {
    Json object = Json::object();
    for (const auto& [key, value] : values) {
        // Each kind is written as its own JSON type, so the double 3.0 appears as 3.0 and loads as
        // a double again. The alias k is there because a C++17 lambda cannot capture a structured
        // binding by name.
        std::visit([&, &k = key](const auto& v) { object[k] = v; }, value);
    }
    // A key or text that is not valid UTF-8 is written with replacement characters rather
    // than losing the whole file.
    return object.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

/// Closes a descriptor on every path out of the write sequence.
class FdGuard {
public:
    explicit FdGuard(int fd) : m_fd(fd) {}
    ~FdGuard() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

}  // namespace

FileStore::FileStore(std::string path) : m_path(std::move(path)) { load(); }

void FileStore::load() {
    // A temp file left by a flush that never finished holds nothing the real file lacks.
    ::unlink(tempPath().c_str());

    std::string text;
    std::string error;
    bool missing = false;
    if (!readFile(m_path, text, error, missing)) {
        if (!missing) setAside("unreadable: " + error);
        return;
    }
    const Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        setAside(text.empty() ? "empty" : "not valid JSON");
        return;
    }
    if (!parsed.is_object()) {
        setAside("not a JSON object");
        return;
    }
    // m_dirty stays false here, so a flush without changes leaves the file as it is, ignored keys
    // included. The first flush after a change writes only what m_values holds.
    for (const auto& [key, value] : parsed.items()) {
        if (auto stored = fromJson(value)) {
            m_values.emplace(key, std::move(*stored));
        } else {
            log("Store file \"%s\": ignoring key \"%s\" (its value is not a bool, number or text)",
                m_path.c_str(), key.c_str());
        }
    }
}

void FileStore::setAside(const std::string& reason) {
    std::string aside;
    // rename replaces an existing target, so a free number is looked for to keep earlier copies:
    // with .corrupt-1 present, this file becomes .corrupt-2.
    for (int n = 1; n < 100000; ++n) {
        aside = m_path + ".corrupt-" + std::to_string(n);
        if (!pathExists(aside)) break;
    }
    if (::rename(m_path.c_str(), aside.c_str()) == 0) {
        log("Store file \"%s\" is %s; kept as \"%s\", starting from defaults", m_path.c_str(),
            reason.c_str(), aside.c_str());
    } else {
        log("Store file \"%s\" is %s and could not be moved aside (%s); starting from defaults",
            m_path.c_str(), reason.c_str(), std::strerror(errno));
    }
}

std::optional<StoreValue> FileStore::get(const std::string& key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

void FileStore::set(const std::string& key, StoreValue value) {
    auto it = m_values.find(key);
    // Variants compare kind as well as content, so replacing the integer 1 with the double 1.0
    // counts as a change.
    if (it != m_values.end() && it->second == value) return;
    m_values[key] = std::move(value);
    m_dirty = true;
}

bool FileStore::remove(const std::string& key) {
    if (m_values.erase(key) == 0) return false;
    m_dirty = true;
    return true;
}

std::vector<std::string> FileStore::keys() const {
    std::vector<std::string> out;
    out.reserve(m_values.size());
    for (const auto& [key, value] : m_values) out.push_back(key);
    return out;
}

bool FileStore::flush() {
    if (!m_dirty) return true;
    std::string error;
    if (!writeAtomically(serialize(m_values), error)) {
        log("Store file \"%s\" was not saved: %s", m_path.c_str(), error.c_str());
        return false;
    }
    m_dirty = false;
    return true;
}

bool FileStore::writeAtomically(const std::string& text, std::string& error) {
    const std::string temp = tempPath();
    const std::string folder = folderOf(m_path);
    // Without a hook each step is allowed. A refusal sets errno so that fail has a reason to
    // report.
    auto allowed = [this](FlushStep step) {
        if (!m_hook || m_hook(step)) return true;
        errno = EIO;
        return false;
    };
    auto fail = [&error](const char* what) {
        error = std::string(what) + ": " + std::strerror(errno);
        return false;
    };
    // The message is built first because unlink may overwrite errno.
    auto failAndRemoveTemp = [&](const char* what) {
        fail(what);
        ::unlink(temp.c_str());
        return false;
    };

    if (!allowed(FlushStep::CreateFolder)) return fail("creating its folder");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "creating its folder: " + ec.message();
        return false;
    }

    if (!allowed(FlushStep::OpenTemp)) return fail("creating the temp file");
    FdGuard file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (file.get() < 0) return fail("creating the temp file");

    if (!allowed(FlushStep::WriteTemp)) return failAndRemoveTemp("writing the temp file");
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(file.get(), text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failAndRemoveTemp("writing the temp file");
        }
        written += static_cast<size_t>(n);
    }

    // The sync has to come before the rename; otherwise a power cut could leave the real name on
    // contents that never reached the disk.
    if (!allowed(FlushStep::SyncTemp) || ::fsync(file.get()) != 0) {
        return failAndRemoveTemp("syncing the temp file");
    }
    // release empties the guard before close runs, so the descriptor is not closed twice even when
    // close fails. If the hook refuses, release is not reached and the guard closes it.
    if (!allowed(FlushStep::CloseTemp) || ::close(file.release()) != 0) {
        return failAndRemoveTemp("closing the temp file");
    }
    if (!allowed(FlushStep::Rename) || ::rename(temp.c_str(), m_path.c_str()) != 0) {
        return failAndRemoveTemp("renaming the temp file over it");
    }

    // The new file is in place; syncing the folder makes the rename itself durable.
    if (!allowed(FlushStep::SyncFolder)) return fail("syncing its folder");
    FdGuard dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // After the rename there is no temp file left to remove. The flush still reports failure, so
    // m_dirty stays set and the next one writes again.
    if (dir.get() < 0 || ::fsync(dir.get()) != 0) return fail("syncing its folder");
    return true;
}

}  // namespace eng
