/*
 * Keeps the values in a sorted map and counts flushes; a write sets m_dirty and flush clears it.
 */
#include "storage/MemoryStore.h"

namespace eng {

std::optional<StoreValue> MemoryStore::get(const std::string& key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

// Unlike in FileStore, setting the value a key already holds still counts as an unflushed write.
void MemoryStore::set(const std::string& key, StoreValue value) {
    m_values[key] = std::move(value);
    m_dirty = true;
}

bool MemoryStore::remove(const std::string& key) {
    if (m_values.erase(key) == 0) return false;
    m_dirty = true;
    return true;
}

std::vector<std::string> MemoryStore::keys() const {
    std::vector<std::string> out;
    out.reserve(m_values.size());
    for (const auto& [key, value] : m_values) out.push_back(key);
    return out;
}

bool MemoryStore::flush() {
    ++m_flushes;
    m_dirty = false;
    return true;
}

}  // namespace eng
