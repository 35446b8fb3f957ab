/*
 * Keeps the observers in one list in registration order and calls those whose name matches.
 * Removal marks entries and erases them at once only when no post is running. Otherwise the
 * outermost post erases them as it ends, so indexes stay valid while handlers add, remove or post.
 */
#include "base/NotificationCenter.h"

#include <algorithm>

namespace eng {

NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* owner, const std::string& name, Handler handler) {
    m_observers.push_back({owner, name, std::move(handler)});
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    for (Observer& o : m_observers)
        if (o.owner == owner && o.name == name) o.removed = true;
    if (m_posting == 0) std::erase_if(m_observers, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::removeAllObservers(const void* owner) {
    for (Observer& o : m_observers)
        if (o.owner == owner) o.removed = true;
    if (m_posting == 0) std::erase_if(m_observers, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::post(const std::string& name) {
    ++m_posting;
    // Observers added by a handler land past this count and wait for the next post.
    const size_t count = m_observers.size();
    for (size_t i = 0; i < count; ++i) {
        // An observer removed earlier in this same post is skipped.
        if (m_observers[i].removed || m_observers[i].name != name) continue;
        Handler handler = m_observers[i].handler;  // the vector may grow while it runs
        handler(name);
    }
    if (--m_posting == 0) std::erase_if(m_observers, [](const Observer& o) { return o.removed; });
}

}  // namespace eng
