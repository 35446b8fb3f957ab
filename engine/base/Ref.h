#pragma once
// Intrusive reference counting. An object starts with one reference owned by whoever
// created it; `autorelease()` hands that reference to the pool, which drops it at the end
// of the frame unless somebody (a parent node, an action) has retained the object.

#include <cassert>
#include <cstdint>
#include <utility>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    /// Drops one reference; the object deletes itself when none is left.
    void release();
    /// Gives the creator's reference to the current autorelease pool.
    Ref* autorelease();
    uint32_t referenceCount() const { return m_refCount; }

protected:
    Ref() = default;

private:
    uint32_t m_refCount = 1;
};

/// Owning smart pointer for Ref objects (retains on copy, releases on destruction).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : m_ptr(p) { if (m_ptr) m_ptr->retain(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : RefPtr(o.m_ptr) {}
    RefPtr(RefPtr&& o) noexcept : m_ptr(std::exchange(o.m_ptr, nullptr)) {}
    ~RefPtr() { if (m_ptr) m_ptr->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(m_ptr, o.m_ptr); return *this; }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(m_ptr, o.m_ptr); }

private:
    T* m_ptr = nullptr;
};

}  // namespace eng
