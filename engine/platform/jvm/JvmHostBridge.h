#pragma once
// platform/jvm: the host app reached over a real Java VM (JNI), for the Android build and
// the JVM host test. It owns the VM handle (`JavaVm`, set by the library load hook), the
// host bridge over it (`JvmHostBridge`), the message box that asks the host to show it
// (`JvmMessageBox`) and the string conversions in between. Depends on platform and a
// JDK's or the NDK's jni.h; nothing else in the engine sees JNI.
//
// Class lookup and threads: FindClass searches the class loader of the Java method that
// is running on the thread, and on a native thread the system class loader, which on
// Android does not see the app's classes. So the bridge keeps a global reference to the
// class loader of one app class, taken at load time, and looks every class up through
// ClassLoader.loadClass, from whatever thread calls. FindClass is used only when no app
// class was found at load time.
//
// Local references: every class, string and returned object a call creates is deleted
// before the call returns (see LocalRef), so the bridge can be called any number of times
// from a native thread that never returns to Java.

#include <jni.h>

#include <memory>
#include <string>

#include "platform/HostBridge.h"
#include "platform/jvm/LocalRef.h"

namespace eng {

/// Calls the host app's static Java methods through JNI.
class JvmHostBridge : public HostBridge {
public:
    /// Call from JNI_OnLoad (or any thread that can see the app's classes), after
    /// `JavaVm::setVM`. Classes are then looked up through the class loader of
    /// `anchorClassPath` ("com/larkspur/jni/AndroidJNI"); when that class cannot be found,
    /// through FindClass, with a log line.
    static std::unique_ptr<JvmHostBridge> create(JNIEnv* env, const std::string& anchorClassPath);
    /// NOTE: the class loader's global reference is kept: a bridge lives as long as the
    /// library, and reaching into the VM from a static destructor at exit is not safe.
    ~JvmHostBridge() override = default;

    bool hasMethod(const HostMethod& method) override;
    /// Any thread the VM can attach. Void and object methods are called through the
    /// static void and object calls (an object result is dropped), boolean, int and String
    /// methods return their value. A missing class or method, and a Java exception thrown
    /// by the method, are cleared; only the exception is logged.
    std::optional<HostValue> callStatic(const HostMethod& method, const std::vector<HostValue>& args) override;

    /// True when classes are looked up through the app's class loader.
    bool usesAppClassLoader() const { return m_loader != nullptr; }

private:
    JvmHostBridge() = default;
    LocalRef<jclass> findClass(JNIEnv* env, const std::string& classPath) const;
    jmethodID findMethod(JNIEnv* env, jclass cls, const HostMethod& method) const;

    jobject m_loader = nullptr;  // global reference
    jmethodID m_loadClass = nullptr;
};

}  // namespace eng
