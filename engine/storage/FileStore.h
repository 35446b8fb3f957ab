#pragma once

#include <functional>
#include <map>

#include "storage/KeyValueStore.h"

namespace eng {

/// The store file's name in whatever folder a platform keeps it (the desktop's user data
/// folder, the page's IndexedDB-backed folder).
inline constexpr const char* kStoreFileName = "UserDefault.json";

/// Keeps the values in one JSON file (a single object of keys and values, indented, keys
/// sorted) that a person can read and edit. A flush rewrites the whole file: it writes a
/// temp file beside it, syncs it, renames it over the old one and syncs the folder, so a
/// crash or power cut at any moment leaves the old file or the new one, never a mix.
/// A file whose content does not parse (or that is too big to be one) is renamed to
/// "<file>.corrupt-<n>", logged in one line, and the store starts empty. A file that
/// cannot be opened or read, or that is not a plain file, is left as it is: the store
/// says so in one line and keeps this run's values in memory only, never writing over it.
/// While a store is open it holds an advisory lock on "<file>.lock"; a second store on the
/// same file (another instance of the game) reads it but never writes it, and says so.
class FileStore : public KeyValueStore {
public:
    /// The steps of opening the store, in order (Lock is taking the lock on "<file>.lock").
    enum class LoadStep { Lock, Open, Read };
    /// Called before each step; returning an errno value makes that step fail with it as
    /// its system call would (tests use it for passing errors such as EMFILE), 0 goes on.
    using LoadHook = std::function<int(LoadStep)>;

    /// The steps of a flush, in order.
    enum class FlushStep { CreateFolder, OpenTemp, WriteTemp, SyncTemp, CloseTemp, Rename, SyncFolder };
    /// Called before each step; returning false makes that step fail as its system call
    /// would (tests use it to fail, or to end the process, at every point of a flush).
    using FlushHook = std::function<bool(FlushStep)>;

    /// Loads `path` if it exists (a missing file is an empty store, as on first launch).
    explicit FileStore(std::string path, LoadHook hook = {});
    ~FileStore() override;
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;


    std::optional<StoreValue> get(const std::string& key) const override;
    void set(const std::string& key, StoreValue value) override;
    bool remove(const std::string& key) override;
    std::vector<std::string> keys() const override;
    /// Does nothing when nothing changed since the last successful flush. A read-only
    /// store writes nothing and returns false (its one line at opening said why).
    bool flush() override;

    /// True when this store never writes its file (see the class comment).
    bool readOnly() const { return m_readOnly; }

    const std::string& path() const { return m_path; }
    /// The temp file a flush writes before renaming it over `path()`.
    std::string tempPath() const { return m_path + ".tmp"; }
    /// The file whose lock marks the store as open.
    std::string lockPath() const { return m_path + ".lock"; }
    void setFlushHook(FlushHook hook) { m_hook = std::move(hook); }

private:
    void load(const LoadHook& hook);
    bool lock(const LoadHook& hook);
    void keepInMemory(const std::string& why);
    /// Takes the values of the file's text; false when it is damaged (and dealt with).
    bool parse(const std::string& text, bool owner);
    void setAside(const std::string& reason);
    bool writeAtomically(const std::string& text, std::string& error);

    std::string m_path;
    std::map<std::string, StoreValue> m_values;
    bool m_dirty = false;
    bool m_readOnly = false;
    int m_lockFd = -1;
    FlushHook m_hook;
};

}  // namespace eng
