/*
 * Finds host classes and static methods by name and calls them over JNI. At creation it tries to
 * keep the app's class loader, and later lookups go through it, or through FindClass when there is
 * none. Each call fetches the thread's JNIEnv, resolves class and method afresh, converts the
 * arguments, calls, and converts the result back. Java exceptions are cleared at the step that
 * raised them, since few JNI functions may run while one is pending.
 */
#include "platform/jvm/JvmHostBridge.h"

#include <algorithm>

#include "base/Log.h"
#include "platform/JniSignature.h"
#include "platform/jvm/JavaVm.h"
#include "platform/jvm/JniStrings.h"

namespace eng {
namespace {

/// Clears a pending Java exception; true when there was one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

/// The class loader of `anchor`, as a global reference, with its loadClass method.
jobject appClassLoader(JNIEnv* env, const std::string& anchor, jmethodID& loadClass) {
    // From here on, each failure returns null, which the caller takes as "use FindClass".
    if (!isPlainJniName(anchor)) return nullptr;
    LocalRef<jclass> cls(env, env->FindClass(anchor.c_str()));
    if (clearException(env) || !cls) return nullptr;
    LocalRef<jclass> classClass(env, env->FindClass("java/lang/Class"));
    LocalRef<jclass> loaderClass(env, env->FindClass("java/lang/ClassLoader"));
    if (clearException(env) || !classClass || !loaderClass) return nullptr;
    const jmethodID getClassLoader = env->GetMethodID(classClass.get(), "getClassLoader", "()Ljava/lang/ClassLoader;");
    loadClass = env->GetMethodID(loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (clearException(env) || !getClassLoader || !loadClass) return nullptr;
    LocalRef<jobject> loader(env, env->CallObjectMethod(cls.get(), getClassLoader));
    if (clearException(env) || !loader) return nullptr;  // null: the boot loader, which FindClass reaches anyway
    // A local reference is valid only on this thread and until the native call returns, while the
    // bridge needs the loader later and from other threads.
    jobject global = env->NewGlobalRef(loader.get());
    clearException(env);
    return global;
}

}  // namespace

std::unique_ptr<JvmHostBridge> JvmHostBridge::create(JNIEnv* env, const std::string& anchorClassPath) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<JvmHostBridge> bridge(new JvmHostBridge());
    if (env) bridge->m_loader = appClassLoader(env, anchorClassPath, bridge->m_loadClass);
    if (!bridge->m_loader) {
        log("JvmHostBridge: no class loader from \"%s\"; host classes are looked up with FindClass, which sees "
            "only system classes on native threads", anchorClassPath.c_str());
    }
    return bridge;
}

LocalRef<jclass> JvmHostBridge::findClass(JNIEnv* env, const std::string& classPath) const {
    // A dotted or empty path would mean something else to loadClass than to FindClass.
    if (classPath.empty() || classPath.find('.') != std::string::npos || !isPlainJniName(classPath)) return {};
    // m_loader alone decides the route: m_loadClass may already be set when a later step of the
    // loader lookup failed.
    if (!m_loader) {
        LocalRef<jclass> cls(env, env->FindClass(classPath.c_str()));
        if (clearException(env)) return {};
        return cls;
    }
    // loadClass wants the dotted binary name, so "java/lang/String" becomes "java.lang.String".
    std::string binaryName = classPath;
    std::replace(binaryName.begin(), binaryName.end(), '/', '.');
    LocalRef<jstring> name(env, newJavaString(env, binaryName));
    if (!name) return {};
    LocalRef<jclass> cls(env, static_cast<jclass>(env->CallObjectMethod(m_loader, m_loadClass, name.get())));
    if (clearException(env)) return {};  // ClassNotFoundException
    return cls;
}

jmethodID JvmHostBridge::findMethod(JNIEnv* env, jclass cls, const HostMethod& method) const {
    if (!isPlainJniName(method.name) || !isPlainJniName(method.signature)) return nullptr;
    // Also runs the class's static initialiser on first use.
    const jmethodID id = env->GetStaticMethodID(cls, method.name.c_str(), method.signature.c_str());
    if (clearException(env)) return nullptr;  // NoSuchMethodError, or the initialiser threw
    return id;
}

// Also false when the thread has no JNIEnv, so false does not prove that the host lacks the
// method.
bool JvmHostBridge::hasMethod(const HostMethod& method) {
    JNIEnv* env = JavaVm::currentEnv();
    if (!env) return false;
    const LocalRef<jclass> cls = findClass(env, method.classPath);
    return cls && findMethod(env, cls.get(), method) != nullptr;
}

std::optional<HostValue> JvmHostBridge::callStatic(const HostMethod& method, const std::vector<HostValue>& args) {
    JNIEnv* env = JavaVm::currentEnv();
    const auto sig = JniSignature::parse(method.signature);
    // The count must match because the Call...MethodA functions take no length: they read one
    // jvalue for each parameter in the signature.
    if (!env || !sig || sig->params.size() != args.size()) return std::nullopt;

    const LocalRef<jclass> cls = findClass(env, method.classPath);
    if (!cls) return std::nullopt;
    const jmethodID id = findMethod(env, cls.get(), method);
    if (!id) return std::nullopt;

    std::vector<jvalue> values(args.size());
    // Owns the Java strings until the call is over, as values holds only bare handles to them.
    std::vector<LocalRef<jstring>> strings;
    strings.reserve(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        if (const bool* b = std::get_if<bool>(&args[i])) {
            values[i].z = *b ? JNI_TRUE : JNI_FALSE;
        } else if (const int* n = std::get_if<int>(&args[i])) {
            values[i].i = *n;
        } else if (const float* f = std::get_if<float>(&args[i])) {
            values[i].f = *f;
        } else {
            strings.emplace_back(env, newJavaString(env, std::get<std::string>(args[i])));
            // Gives up before the method runs; the strings made so far are deleted on the way out.
            if (!strings.back()) return std::nullopt;
            values[i].l = strings.back().get();
        }
    }

    // Stays empty for void and object methods and for a null String, so an empty answer does not
    // by itself mean the call failed.
    std::optional<HostValue> result;
    switch (sig->result) {
        case HostType::Float: return std::nullopt;  // refused by the parser
        case HostType::Void: env->CallStaticVoidMethodA(cls.get(), id, values.data()); break;
        case HostType::Boolean: result = env->CallStaticBooleanMethodA(cls.get(), id, values.data()) == JNI_TRUE; break;
        case HostType::Int: result = static_cast<int>(env->CallStaticIntMethodA(cls.get(), id, values.data())); break;
        case HostType::String:
        case HostType::Object: {
            // Deleted at the end of this block, perhaps with an exception still pending, which JNI
            // permits for DeleteLocalRef.
            const LocalRef<jobject> object(env, env->CallStaticObjectMethodA(cls.get(), id, values.data()));
            // A string must not be read while an exception is pending; the check after the switch
            // then clears and logs it.
            if (sig->result == HostType::String && !env->ExceptionCheck()) {
                if (auto text = readJavaString(env, static_cast<jstring>(object.get()))) result = std::move(*text);
            }
            break;
        }
    }
    // Checked before the result is used, because the value returned by a method that threw is
    // meaningless.
    if (clearException(env)) {
        log("JvmHostBridge: %s threw a Java exception; ignored", describe(HostCall{method, args}).c_str());
        return std::nullopt;
    }
    return result;
}

}  // namespace eng
