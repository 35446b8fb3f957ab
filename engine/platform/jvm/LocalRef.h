#pragma once

#include <jni.h>

#include <utility>

namespace eng {

/// Owns one JNI local reference and deletes it when it goes out of scope.
/// NOTE: a native thread that never returns to Java (an attached worker, or a loop that
/// calls the host many times inside one native call) never gets its local references
/// freed by the VM; without this every class, string and returned object would stay in
/// the thread's local-reference table until it overflows.
template <typename T>
class LocalRef {
public:
    LocalRef() = default;
    LocalRef(JNIEnv* env, T ref) : m_env(env), m_ref(ref) {}
    ~LocalRef() { reset(); }
    LocalRef(LocalRef&& other) noexcept : m_env(other.m_env), m_ref(std::exchange(other.m_ref, nullptr)) {}
    LocalRef& operator=(LocalRef&& other) noexcept {
        if (this != &other) {
            reset();
            m_env = other.m_env;
            m_ref = std::exchange(other.m_ref, nullptr);
        }
        return *this;
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    T get() const { return m_ref; }
    explicit operator bool() const { return m_ref != nullptr; }

    void reset() {
        if (m_ref) m_env->DeleteLocalRef(m_ref);
        m_ref = nullptr;
    }

private:
    JNIEnv* m_env = nullptr;
    T m_ref = nullptr;
};

}  // namespace eng
