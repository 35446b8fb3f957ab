/*
 * Implements the reference count and the pool that holds handed-over references until drain drops
 * them.
 */
#include "base/Ref.h"

#include "base/AutoreleasePool.h"

namespace eng {

Ref::~Ref() = default;

void Ref::retain() {
    assert(m_refCount > 0 && "retain on a released object");
    ++m_refCount;
}

void Ref::release() {
    assert(m_refCount > 0 && "release on a released object");
    if (--m_refCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // A release can run a destructor that autoreleases more objects; they land in the emptied
    // m_objects and the next round releases them.
    while (!m_objects.empty()) {
        m_draining.swap(m_objects);
        for (Ref* object : m_draining) object->release();
        m_draining.clear();
    }
}

}  // namespace eng
