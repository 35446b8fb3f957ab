#pragma once
// Posts named notifications to the observers registered for that name, in the order
// they registered. Observers are identified by an owner pointer so they can be removed
// together (a node removes its observers when it is destroyed).

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class NotificationCenter {
public:
    using Handler = std::function<void(const std::string& name)>;

    static NotificationCenter& instance();

    void addObserver(const void* owner, const std::string& name, Handler handler);
    void removeObserver(const void* owner, const std::string& name);
    void removeAllObservers(const void* owner);
    /// Calls every observer of `name`; observers added or removed meanwhile take effect
    /// for the next post.
    void post(const std::string& name);
    size_t observerCount() const { return m_observers.size(); }
    void clear() { m_observers.clear(); }

private:
    struct Observer {
        const void* owner;
        std::string name;
        Handler handler;
        bool removed = false;
    };
    std::vector<Observer> m_observers;
    int m_posting = 0;
};

}  // namespace eng
