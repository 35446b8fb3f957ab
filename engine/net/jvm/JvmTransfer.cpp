/*
 * Carries out one HTTP transfer by driving a Java object through JNI, blocking the calling thread
 * until it finishes, is cancelled or runs out of time. `installJvmTransfer` has to succeed first:
 * it fills the shared method table, which `performTransfer` then reads without a lock. Each
 * transfer checks the URL, joins the thread to the VM, opens a frame for local references, starts
 * the Java side and waits in short steps before copying the result out. Failures come back as text
 * in the result, with pending Java exceptions cleared on the way.
 */
#include "net/jvm/JvmTransfer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>

#include "net/CurlTransfer.h"
#include "platform/jvm/JavaVm.h"
#include "platform/jvm/JniStrings.h"

namespace eng::net {
namespace {

constexpr const char* kClass = "com/larkspur/engine/EngineHttp";
constexpr int kWaitStepMs = 50;  // how quickly a cancel is seen

struct Methods {
    jclass cls = nullptr;  // global reference
    jmethodID start = nullptr, await = nullptr, cancel = nullptr;
    jmethodID code = nullptr, answered = nullptr, error = nullptr, body = nullptr, truncated = nullptr;
};
// Written once by `installJvmTransfer`; its IDs may be used only when `g_installed` is true.
Methods g_methods;
bool g_installed = false;

// Returns true when an exception was pending. Clearing it matters because most JNI calls are not
// allowed while one is.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

bool isWebUrl(const std::string& url) {
    auto startsWith = [&url](const char* prefix) {
        const size_t n = std::strlen(prefix);
        if (url.size() < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// Keeps a time-out within 1 to 2147483647 before it narrows to a Java int: 0 becomes 1, and a
// larger value cannot wrap to a negative one.
int clampToInt(long value) { return static_cast<int>(std::clamp<long>(value, 1, 0x7fffffff)); }

/// The worker thread in the VM for one transfer. NOTE: it is detached again at the end of
/// each transfer rather than when the thread ends: the shared client's worker is joined
/// from an exit handler, and a thread detaching itself while the VM shuts down would wait
/// for the VM for ever.
class TransferThread {
public:
    TransferThread() {
        m_vm = JavaVm::getVM();
        if (!m_vm) return;
        void* env = nullptr;
        const jint state = m_vm->GetEnv(&env, JNI_VERSION_1_4);
        // A thread that is already attached is used as it is and `m_attachedHere` stays false, so
        // the destructor does not detach a thread somebody else attached.
        if (state == JNI_OK) {
            m_env = static_cast<JNIEnv*>(env);
            return;
        }
        if (state != JNI_EDETACHED) return;
        JavaVMAttachArgs args{JNI_VERSION_1_4, m_name, nullptr};
#if defined(__ANDROID__)
        // Android's jni.h declares the first parameter as JNIEnv**, the desktop JDK's as void**,
        // hence the two forms of one call.
        const jint attached = m_vm->AttachCurrentThread(&m_env, &args);
#else
        const jint attached = m_vm->AttachCurrentThread(reinterpret_cast<void**>(&m_env), &args);
#endif
        if (attached != JNI_OK) {
            m_env = nullptr;
            return;
        }
        m_attachedHere = true;
    }
    ~TransferThread() {
        if (m_attachedHere) m_vm->DetachCurrentThread();
    }
    TransferThread(const TransferThread&) = delete;
    TransferThread& operator=(const TransferThread&) = delete;
    JNIEnv* env() const { return m_env; }

private:
    JavaVM* m_vm = nullptr;
    JNIEnv* m_env = nullptr;
    bool m_attachedHere = false;
    char m_name[24] = "EngineHttpWorker";  // JavaVMAttachArgs takes a mutable name on some VMs
};

/// Deletes the local references of one transfer however it ends (the worker never returns
/// to Java, so nothing else would).
class LocalFrame {
public:
    // A failed push leaves an exception pending, which the caller has to clear; `m_pushed` then
    // keeps the destructor from popping a frame that was never made.
    explicit LocalFrame(JNIEnv* env) : m_env(env), m_pushed(env->PushLocalFrame(16) == 0) {}
    ~LocalFrame() {
        if (m_pushed) m_env->PopLocalFrame(nullptr);
    }
    bool ok() const { return m_pushed; }

private:
    JNIEnv* m_env;
    bool m_pushed;
};

/// Copies the finished transfer's result out. NOTE: every call is checked for an
/// exception before the next one, as JNI requires.
void readResult(JNIEnv* env, jobject transfer, const TransferOrder& order, TransferResult& result) {
    const Methods& m = g_methods;
    // Drops whatever was already copied, so a failure halfway never leaves a half-filled answer
    // behind, only the error text.
    auto failed = [env, &result] {
        if (!clearException(env)) return false;
        result = {};
        result.error = "the Java transfer's result could not be read";
        return true;
    };
    const bool answered = env->CallBooleanMethod(transfer, m.answered) == JNI_TRUE;
    if (failed()) return;
    if (!answered) {
        auto text = static_cast<jstring>(env->CallObjectMethod(transfer, m.error));
        if (failed()) return;
        auto error = readJavaString(env, text);
        if (failed()) return;
        // A null or empty Java text still yields a reason, so a failed transfer never reports a
        // blank error.
        result.error = error && !error->empty() ? *error : "no answer";
        return;
    }
    const jint code = env->CallIntMethod(transfer, m.code);
    if (failed()) return;
    const bool truncated = env->CallBooleanMethod(transfer, m.truncated) == JNI_TRUE;
    if (failed()) return;
    auto body = static_cast<jbyteArray>(env->CallObjectMethod(transfer, m.body));
    if (failed()) return;
    result.answered = true;
    result.code = code;
    result.truncated = truncated;
    if (!body) return;
    const jsize length = env->GetArrayLength(body);
    // Applies the limit again on this side: with 1500 bytes from Java and a limit of 1000, 1000
    // are kept and the result is marked truncated below, even if Java did not say so.
    const size_t kept = std::min(static_cast<size_t>(std::max<jsize>(length, 0)), order.bodyLimit);
    result.body.resize(kept);
    if (kept) env->GetByteArrayRegion(body, 0, static_cast<jsize>(kept), reinterpret_cast<jbyte*>(result.body.data()));
    if (failed()) return;
    result.truncated = truncated || static_cast<size_t>(length) > order.bodyLimit;
}

}  // namespace

bool installJvmTransfer(JNIEnv* env) {
    if (g_installed) return true;
    jclass local = env->FindClass(kClass);
    if (clearException(env) || !local) return false;
    Methods m;
    // The local reference ends with the native call that made it, while the method IDs stay valid
    // only as long as the class is loaded; the global reference keeps it loaded for later
    // transfers on other threads.
    m.cls = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    m.start = env->GetStaticMethodID(m.cls, "start", "(Ljava/lang/String;Z[BIII)Lcom/larkspur/engine/EngineHttp;");
    m.await = env->GetMethodID(m.cls, "await", "(I)Z");
    m.cancel = env->GetMethodID(m.cls, "cancel", "()V");
    m.code = env->GetMethodID(m.cls, "code", "()I");
    m.answered = env->GetMethodID(m.cls, "answered", "()Z");
    m.error = env->GetMethodID(m.cls, "error", "()Ljava/lang/String;");
    m.body = env->GetMethodID(m.cls, "body", "()[B");
    m.truncated = env->GetMethodID(m.cls, "truncated", "()Z");
    if (clearException(env) || !m.start || !m.await || !m.cancel || !m.code || !m.answered || !m.error || !m.body ||
        !m.truncated) {
        env->DeleteGlobalRef(m.cls);
        return false;
    }
    // Published only once every ID was found, so a true `g_installed` means a complete table;
    // after a failure the function can be called again.
    g_methods = m;
    g_installed = true;
    return true;
}

// Empty because this back-end needs no set-up of its own here; the class lookup happens in
// `installJvmTransfer`.
void initTransfers() {}

TransferResult performTransfer(const TransferOrder& order, const std::atomic<bool>& cancel) {
    TransferResult result;
    if (!isWebUrl(order.url)) {
        result.error = "only http and https URLs are fetched";
        return result;
    }
    if (!g_installed) {
        result.error = "the engine's Java HTTP class (com.larkspur.engine.EngineHttp) is missing";
        return result;
    }
    TransferThread thread;
    JNIEnv* env = thread.env();
    if (!env) {
        result.error = "the worker thread could not join the Java VM";
        return result;
    }
    // Declared after `thread` so that it is destroyed first: the frame has to be popped while the
    // thread is still attached.
    LocalFrame frame(env);
    if (!frame.ok()) {
        clearException(env);
        result.error = "out of Java local references";
        return result;
    }
    const Methods& m = g_methods;
    jstring url = newJavaString(env, order.url);
    if (clearException(env) || !url) {
        result.error = "the request could not be handed to Java";
        return result;
    }
    // Stays null for a GET, while a POST with an empty body passes a zero-length array.
    jbyteArray body = nullptr;
    if (order.post) {
        body = env->NewByteArray(static_cast<jsize>(order.body.size()));
        if (clearException(env) || !body) {
            result.error = "the request's body could not be handed to Java";
            return result;
        }
        if (!order.body.empty())
            env->SetByteArrayRegion(body, 0, static_cast<jsize>(order.body.size()),
                                    reinterpret_cast<const jbyte*>(order.body.data()));
        if (clearException(env)) {
            result.error = "the request's body could not be handed to Java";
            return result;
        }
    }
    const jint limit = static_cast<jint>(std::min<size_t>(order.bodyLimit, 0x7fffffff));
    jobject transfer =
        env->CallStaticObjectMethod(m.cls, m.start, url, order.post ? JNI_TRUE : JNI_FALSE, body,
                                    clampToInt(order.connectTimeoutMs), clampToInt(order.totalTimeoutMs), limit);
    if (clearException(env) || !transfer) {
        result.error = "the Java transfer could not start";
        return result;
    }

    using Clock = std::chrono::steady_clock;
    // Counted on the steady clock, so a change of the system time neither shortens nor stretches
    // the wait.
    const auto deadline = Clock::now() + std::chrono::milliseconds(order.totalTimeoutMs);
    for (;;) {
        // Checked before the deadline, so a transfer that is both cancelled and late reports the
        // cancel.
        if (cancel.load()) {
            env->CallVoidMethod(transfer, m.cancel);
            clearException(env);
            result.error = "cancelled: the HTTP client shut down";
            return result;
        }
        // Rounds down to whole milliseconds, so less than 1 ms left counts as timed out.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            env->CallVoidMethod(transfer, m.cancel);
            clearException(env);
            result.error = "timed out after " + std::to_string(order.totalTimeoutMs) + " ms";
            return result;
        }
        // Waits for the shorter of the step and the time left: with 120 ms to go the waits are
        // about 50, 50 and 20 ms, so the last one does not overrun the deadline.
        const bool done =
            env->CallBooleanMethod(transfer, m.await, static_cast<jint>(std::min<long long>(left, kWaitStepMs))) == JNI_TRUE;
        // The exception is cleared before `cancel` is called, since no Java method may be called
        // while one is pending; the second clear discards anything `cancel` itself throws.
        if (clearException(env)) {  // InterruptedException
            env->CallVoidMethod(transfer, m.cancel);
            clearException(env);
            result.error = "the wait for the Java transfer was interrupted";
            return result;
        }
        if (done) break;
    }
    readResult(env, transfer, order, result);
    return result;
}

}  // namespace eng::net
