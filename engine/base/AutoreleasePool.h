#pragma once
// The pool that owns freshly created objects until the end of the frame.

#include <cstddef>
#include <vector>

namespace eng {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* object) { m_objects.push_back(object); }
    /// Releases every object added since the last drain (objects may autorelease others
    /// while being released; those are drained too).
    void drain();
    size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
    std::vector<Ref*> m_draining;
};

}  // namespace eng
