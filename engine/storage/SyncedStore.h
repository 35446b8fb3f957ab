#pragma once

#include <functional>
#include <memory>

#include "storage/KeyValueStore.h"

namespace eng {

/// A store over another one that runs a hook after every flush that saved something new:
/// in a web page the file store lives in a memory file system, and the hook copies it to
/// the browser's lasting storage (IndexedDB), so that a flush there means what it means on
/// the desktop. A flush with nothing new, or one that failed, runs no hook.
class SyncedStore : public KeyValueStore {
public:
    using SyncHook = std::function<void()>;

    SyncedStore(std::unique_ptr<KeyValueStore> inner, SyncHook afterSave);

    std::optional<StoreValue> get(const std::string& key) const override { return m_inner->get(key); }
    void set(const std::string& key, StoreValue value) override;
    bool remove(const std::string& key) override;
    std::vector<std::string> keys() const override { return m_inner->keys(); }
    bool flush() override;

    KeyValueStore& inner() const { return *m_inner; }

private:
    std::unique_ptr<KeyValueStore> m_inner;
    SyncHook m_afterSave;
    bool m_unsaved = false;
};

}  // namespace eng
