#pragma once
// The Java VM the game runs in, and the calling thread's JNIEnv (see JvmHostBridge.h for
// the back-end as a whole).

#include <jni.h>

namespace eng {

/// The process's Java VM, handed over by the library load hook.
class JavaVm {
public:
    /// Called once from JNI_OnLoad; nullptr forgets the VM (every later lookup fails).
    static void setVM(JavaVM* vm);
    static JavaVM* getVM();

    /// The calling thread's JNIEnv. A native thread the VM does not know yet is attached
    /// first and detached again when the thread ends, so the VM can shut down. nullptr
    /// without a VM, or when the VM refuses to attach the thread (not asked again
    /// on that thread).
    static JNIEnv* currentEnv();
};

}  // namespace eng
