/*
 * Passes reads and writes to the inner store and remembers in m_unsaved that something changed, so
 * that flush knows when to run the hook.
 */
#include "storage/SyncedStore.h"

namespace eng {

SyncedStore::SyncedStore(std::unique_ptr<KeyValueStore> inner, SyncHook afterSave)
    : m_inner(std::move(inner)), m_afterSave(std::move(afterSave)) {}

void SyncedStore::set(const std::string& key, StoreValue value) {
    // Writing the value a key already holds changes nothing worth saving.
    const std::optional<StoreValue> old = m_inner->get(key);
    if (old && *old == value) return;
    m_inner->set(key, std::move(value));
    m_unsaved = true;
}

bool SyncedStore::remove(const std::string& key) {
    if (!m_inner->remove(key)) return false;
    m_unsaved = true;
    return true;
}

bool SyncedStore::flush() {
    if (!m_inner->flush()) return false;
    if (m_unsaved) {
        // Cleared before the hook runs, so a flush made from inside it does not run it again.
        m_unsaved = false;
        if (m_afterSave) m_afterSave();
    }
    return true;
}

}  // namespace eng
