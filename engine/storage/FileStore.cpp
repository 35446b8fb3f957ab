/*
 * Loads a JSON object into a map when the store is constructed, serves reads and writes from that
 * map, and puts the whole map back on disk in flush. Loading checks the file's type, tries the
 * lock, then reads and parses; the outcome decides whether the store owns the file, moves it aside
 * or becomes read-only. After that, m_dirty says whether a flush has work to do and m_readOnly
 * whether it may do it. Hooks can make single steps fail through errno, so injected errors take
 * the same branches as real ones.
 */
#include "storage/FileStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "base/FileUtils.h"
#include "base/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A bare file name has no parent path, so it gives "." rather than an empty string, which could
// not be opened as a folder; "save/a.json" gives "save".
std::string folderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Uses lstat, so a symbolic link counts as existing even when its target is gone.
bool pathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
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
    // Hands the descriptor to the caller and leaves -1 behind, so the destructor does not close it
    // a second time.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

/// What reading the store file gave.
enum class ReadResult { Read, Missing, Failed, TooBig };

/// Reads the whole file, at most `maxBytes` of it; on failure `error` says why.
ReadResult readFile(const std::string& path, uint64_t maxBytes, const FileStore::LoadHook& hook, std::string& text,
                    std::string& error) {
    // Sets errno just before the caller takes the -1 path, so an injected error is reported like
    // one from the system call.
    auto step = [&](FileStore::LoadStep s) {
        const int injected = hook ? hook(s) : 0;
        if (injected != 0) errno = injected;
        return injected == 0;
    };
    // Non-blocking, so that a FIFO put in its place after the check cannot hang the game.
    const int fd = step(FileStore::LoadStep::Open) ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK) : -1;
    if (fd < 0) {
        error = std::strerror(errno);
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    }
    FdGuard file(fd);
    struct stat st {};
    // Checks the descriptor rather than the path, so the answer is about the file that was opened
    // even if the path now names another.
    if (::fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        return ReadResult::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
        return ReadResult::Failed;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        error = std::to_string(st.st_size) + " bytes, over the " + std::to_string(maxBytes) + " a store file may have";
        return ReadResult::TooBig;
    }
    char buffer[16384];
    for (;;) {
        // An interrupted read (EINTR) matches none of the branches below and simply goes round
        // again.
        const ssize_t got = step(FileStore::LoadStep::Read) ? ::read(fd, buffer, sizeof buffer) : -1;
        if (got > 0) {
            text.append(buffer, static_cast<size_t>(got));
            // The file can grow after fstat, so the limit is checked again on what was really
            // read.
            if (text.size() > maxBytes) {
                error = "more than " + std::to_string(maxBytes) + " bytes, over what a store file may have";
                return ReadResult::TooBig;
            }
        } else if (got == 0) {
            return ReadResult::Read;
        } else if (errno != EINTR) {
            error = std::strerror(errno);
            return ReadResult::Failed;
        }
    }
}

// Null, arrays and objects have no StoreValue form and give nullopt, which makes parse skip the
// key.
std::optional<StoreValue> fromJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::boolean:
            return StoreValue(value.get<bool>());
        case Json::value_t::number_integer:
            return StoreValue(value.get<std::int64_t>());
        // The parser reports non-negative integers as unsigned, so a plain 5 arrives here and
        // becomes an int64. One past INT64_MAX, 9223372036854775808, becomes a double instead, and
        // large values can lose their low digits that way.
        case Json::value_t::number_unsigned: {
            const auto u = value.get<std::uint64_t>();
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
    // Starting from an explicit object makes an empty map come out as {} and not null, which parse
    // would treat as damaged.
    Json object = Json::object();
    for (const auto& [key, value] : values) {
        std::visit([&, &k = key](const auto& v) { object[k] = v; }, value);
    }
    // A key or text that is not valid UTF-8 is written with replacement characters rather
    // than losing the whole file.
    return object.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace

FileStore::FileStore(std::string path, LoadHook hook) : m_path(std::move(path)) { load(hook); }

// Values not flushed by now are not written here.
FileStore::~FileStore() {
    if (m_lockFd >= 0) ::close(m_lockFd);  // which lets the lock go
}

// Sets the flag that makes flush refuse to write; get, set and remove go on working on the map.
void FileStore::keepInMemory(const std::string& why) {
    m_readOnly = true;
    log("Store file \"%s\" %s; it is left as it is, and this run's progress is kept in memory only", m_path.c_str(),
        why.c_str());
}

// Returns whether this instance may act as the file's owner. Only a lock held elsewhere
// (EWOULDBLOCK) gives false; any other locking error still counts as owner, just without a lock
// held.
bool FileStore::lock(const LoadHook& hook) {
    // The lock file sits beside the store, which a first launch has not made yet.
    std::error_code ec;
    fs::create_directories(folderOf(m_path), ec);
    m_lockFd = ::open(lockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lockFd < 0) return true;  // a folder we cannot write to: flushes fail and say so
    const int injected = hook ? hook(LoadStep::Lock) : 0;
    if (injected == 0 && ::flock(m_lockFd, LOCK_EX | LOCK_NB) == 0) return true;
    // Saved before close, which may change errno.
    const int why = injected ? injected : errno;
    ::close(m_lockFd);
    m_lockFd = -1;
    return why != EWOULDBLOCK;
}

// The order matters: a path that is not a plain file is turned away before a lock file is created,
// and the lock is tried before the temp file is removed or a damaged store is moved.
void FileStore::load(const LoadHook& hook) {
    if (const std::string what = FileUtils::notAPlainFile(m_path); !what.empty()) {
        keepInMemory("is " + what + ", not a store file");
        return;
    }
    const bool owner = lock(hook);
    // A temp file left by a flush that never finished holds nothing the real file lacks;
    // one beside another instance's store may be that instance's flush under way.
    if (owner) ::unlink(tempPath().c_str());

    std::string text;
    std::string error;
    switch (readFile(m_path, FileSizeLimit::kStore, hook, text, error)) {
        case ReadResult::Missing:
            break;
        // A read error says nothing about the content, which may be intact, so the file is neither
        // moved nor overwritten.
        case ReadResult::Failed:
            keepInMemory("could not be read (" + error + ")");
            return;
        case ReadResult::TooBig:
            if (owner) {
                setAside("too big (" + error + ")");
            } else {
                keepInMemory("is too big (" + error + ")");
            }
            return;
        case ReadResult::Read:
            if (!parse(text, owner)) return;
            break;
    }
    // Reached after a missing file or a good parse. A second instance keeps the values it read but
    // must not write over the owner's.
    if (!owner) {
        m_readOnly = true;
        log("Store file \"%s\" is open in another instance of the game: reading it only, this run's progress is "
            "not saved",
            m_path.c_str());
    }
}

bool FileStore::parse(const std::string& text, bool owner) {
    auto damaged = [&](const std::string& reason) {
        // Only the instance that owns the file moves it; the other one leaves it to it.
        if (owner) {
            setAside(reason);
        } else {
            keepInMemory("is " + reason);
        }
        return false;
    };
    // The false turns exceptions off, so bad text comes back as a discarded value.
    const Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return damaged(text.empty() ? "empty" : "not valid JSON");
    if (!parsed.is_object()) return damaged("not a JSON object");
    for (const auto& [key, value] : parsed.items()) {
        if (auto stored = fromJson(value)) {
            m_values.emplace(key, std::move(*stored));
        } else {
            // A skipped key never enters m_values, so the next flush that writes leaves it out of
            // the file.
            log("Store file \"%s\": ignoring key \"%s\" (its value is not a bool, number or text)",
                m_path.c_str(), key.c_str());
        }
    }
    return true;
}

// Looks for the first free number, because rename would replace an earlier kept file: with
// .corrupt-1 present it uses .corrupt-2. The store stays writable, so a later flush with changes
// creates a fresh file at m_path.
void FileStore::setAside(const std::string& reason) {
    std::string aside;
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
    // Equality includes the stored type, so integer 1 and double 1.0 differ and replacing one with
    // the other marks the store dirty.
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
    // Tested before m_readOnly, so a read-only store with no changes reports success.
    if (!m_dirty) return true;
    if (m_readOnly) return false;
    std::string error;
    // On failure m_dirty stays set, so the next flush tries the whole write again.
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
    auto allowed = [this](FlushStep step) {
        if (!m_hook || m_hook(step)) return true;
        // Gives fail an errno to describe when the hook, not a system call, refused the step.
        errno = EIO;
        return false;
    };
    auto fail = [&error](const char* what) {
        error = std::string(what) + ": " + std::strerror(errno);
        return false;
    };
    auto failAndRemoveTemp = [&](const char* what) {
        // Builds the message first, since unlink may overwrite errno.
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
    // O_TRUNC drops whatever an earlier unfinished flush left in the temp file.
    FdGuard file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (file.get() < 0) return fail("creating the temp file");

    if (!allowed(FlushStep::WriteTemp)) return failAndRemoveTemp("writing the temp file");
    size_t written = 0;
    // write may take only part of the data: of 10000 bytes, a first call that takes 4096 leaves
    // the next to start at 4096 with 5904 to go.
    while (written < text.size()) {
        const ssize_t n = ::write(file.get(), text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failAndRemoveTemp("writing the temp file");
        }
        written += static_cast<size_t>(n);
    }

    // The data must be on disk before the rename; otherwise a power cut could leave the real name
    // pointing at an incomplete file.
    if (!allowed(FlushStep::SyncTemp) || ::fsync(file.get()) != 0) {
        return failAndRemoveTemp("syncing the temp file");
    }
    // Closed by hand because close can report a write error that the guard would ignore. If the
    // hook refuses the step, release never runs and the guard closes the descriptor.
    if (!allowed(FlushStep::CloseTemp) || ::close(file.release()) != 0) {
        return failAndRemoveTemp("closing the temp file");
    }
    // The temp file sits in the same folder, so rename can replace the old file in one step; if it
    // fails, the old file is still whole.
    if (!allowed(FlushStep::Rename) || ::rename(temp.c_str(), m_path.c_str()) != 0) {
        return failAndRemoveTemp("renaming the temp file over it");
    }

    // The new file is in place; syncing the folder makes the rename itself durable.
    if (!allowed(FlushStep::SyncFolder)) return fail("syncing its folder");
    // A failure from here on returns false although the new file is already in place. There is no
    // temp file left to remove, and the store stays dirty, so the next flush writes it again.
    FdGuard dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0) return fail("syncing its folder");
    return true;
}

}  // namespace eng
