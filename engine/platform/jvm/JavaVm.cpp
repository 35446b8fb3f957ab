#include "platform/jvm/JavaVm.h"

#include <atomic>

namespace eng {
namespace {

std::atomic<JavaVM*> g_vm{nullptr};

/// Detaches a thread this file attached, when the thread ends. Threads that came from Java
/// (the host's renderer and UI threads) are never detached here: the VM owns them.
struct Attachment {
    JavaVM* vm = nullptr;
    bool refused = false;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local Attachment t_attachment;

char g_threadName[] = "engine-native";  // JavaVMAttachArgs takes a mutable name on some VMs

}  // namespace

void JavaVm::setVM(JavaVM* vm) { g_vm.store(vm); }

JavaVM* JavaVm::getVM() { return g_vm.load(); }

JNIEnv* JavaVm::currentEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_4);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED || t_attachment.refused) return nullptr;

    JavaVMAttachArgs args{JNI_VERSION_1_4, g_threadName, nullptr};
    JNIEnv* attached = nullptr;
#if defined(__ANDROID__)
    const jint result = vm->AttachCurrentThread(&attached, &args);  // the NDK's jni.h takes JNIEnv**
#else
    const jint result = vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), &args);
#endif
    if (result != JNI_OK) {
        // Not logged: this may be any thread, and the engine log is for the main thread.
        t_attachment.refused = true;
        return nullptr;
    }
    t_attachment.vm = vm;
    return attached;
}

}  // namespace eng
