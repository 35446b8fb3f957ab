#pragma once

#include <map>

#include "storage/KeyValueStore.h"

namespace eng {

/// A store that lives only as long as the object (tests, and the default before the
/// platform installs a file store). `flush` always succeeds and counts the calls.
class MemoryStore : public KeyValueStore {
public:
    std::optional<StoreValue> get(const std::string& key) const override;
    void set(const std::string& key, StoreValue value) override;
    bool remove(const std::string& key) override;
    std::vector<std::string> keys() const override;
    bool flush() override;

    /// How many times `flush` was called (tests check that writes are flushed).
    int flushCount() const { return m_flushes; }
    /// True when a write happened after the last flush.
    bool hasUnflushedWrites() const { return m_dirty; }

private:
    std::map<std::string, StoreValue> m_values;
    int m_flushes = 0;
    bool m_dirty = false;
};

}  // namespace eng
