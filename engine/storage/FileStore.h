#pragma once

#include <functional>
#include <map>

#include "storage/KeyValueStore.h"

namespace eng {

/// Keeps the values in one JSON file (a single object of keys and values, indented, keys
/// sorted) that a person can read and edit. A flush rewrites the whole file: it writes a
/// temp file beside it, syncs it, renames it over the old one and syncs the folder, so a
/// crash or power cut at any moment leaves the old file or the new one, never a mix.
/// A file that cannot be read or parsed is renamed to "<file>.corrupt-<n>", logged in one
/// line, and the store starts empty.
/// The store file's name in whatever folder a platform keeps it (the desktop's user data
/// folder, the page's IndexedDB-backed folder).
inline constexpr const char* kStoreFileName = "UserDefault.json";

class FileStore : public KeyValueStore {
public:
    /// The steps of a flush, in order.
    enum class FlushStep { CreateFolder, OpenTemp, WriteTemp, SyncTemp, CloseTemp, Rename, SyncFolder };
    /// Called before each step; returning false makes that step fail as its system call
    /// would (tests use it to fail, or to end the process, at every point of a flush).
    using FlushHook = std::function<bool(FlushStep)>;

    /// Loads `path` if it exists (a missing file is an empty store, as on first launch).
    explicit FileStore(std::string path);

    std::optional<StoreValue> get(const std::string& key) const override;
    void set(const std::string& key, StoreValue value) override;
    bool remove(const std::string& key) override;
    std::vector<std::string> keys() const override;
    /// Does nothing when nothing changed since the last successful flush.
    bool flush() override;

    const std::string& path() const { return m_path; }
    /// The temp file a flush writes before renaming it over `path()`.
    std::string tempPath() const { return m_path + ".tmp"; }
    void setFlushHook(FlushHook hook) { m_hook = std::move(hook); }

private:
    void load();
    void setAside(const std::string& reason);
    bool writeAtomically(const std::string& text, std::string& error);

    std::string m_path;
    std::map<std::string, StoreValue> m_values;
    bool m_dirty = false;
    FlushHook m_hook;
};

}  // namespace eng
