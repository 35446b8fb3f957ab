// The library's JNI surface: the load hook and the native methods of the host's Java
// classes (listed in HostGlue.h). Each entry converts its arguments and hands over to
// HostGlue; Java strings become std::string here, before any work is queued.

#include <jni.h>

#include "HostGlue.h"
#include "demoClass.h"
#include "base/Log.h"
#include "net/jvm/JvmTransfer.h"
#include "platform/JniHelper.h"
#include "platform/jvm/JavaVm.h"
#include "platform/jvm/JniStrings.h"
#include "platform/jvm/JvmHostBridge.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_4) != JNI_OK) return JNI_ERR;
    eng::JavaVm::setVM(vm);
    // The load hook runs in the context of the class that loads the library, so its class
    // loader sees the app's classes; the bridge keeps it for calls from any thread.
    eng::JniHelper::setHostBridge(eng::JvmHostBridge::create(static_cast<JNIEnv*>(env), demoClass::kBridgeClass));
    // The HTTP client's transfers go through the host's Java network stack.
    if (!eng::net::installJvmTransfer(static_cast<JNIEnv*>(env)))
        eng::log("JNI_OnLoad: com.larkspur.engine.EngineHttp is missing; HTTP requests will fail");
    HostGlue::libraryLoaded();
    return JNI_VERSION_1_4;
}

// com.larkspur.jni.AndroidJNI: the host's calls, from any thread.

JNIEXPORT void JNICALL Java_com_larkspur_jni_AndroidJNI_ScaleMyView(JNIEnv* env, jclass, jstring text) {
    HostGlue::postScaleMyView(eng::readJavaString(env, text));
}

JNIEXPORT void JNICALL Java_com_larkspur_jni_AndroidJNI_isAdColonyAdAvailable(JNIEnv*, jclass) {
    HostGlue::postAdColonyAdAvailable();
}

JNIEXPORT void JNICALL Java_com_larkspur_jni_AndroidJNI_AdColonyVideoShown(JNIEnv*, jclass) {
    HostGlue::postAdColonyVideoShown();
}

// com.larkspur.engine.EngineRenderer: the GL thread, which is the engine's main thread.

JNIEXPORT void JNICALL Java_com_larkspur_engine_EngineRenderer_nativeSetStoreFile(JNIEnv* env, jclass, jstring path) {
    HostGlue::setStoreFile(eng::readJavaString(env, path).value_or(std::string()));
}

JNIEXPORT void JNICALL Java_com_larkspur_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    HostGlue::surfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_com_larkspur_engine_EngineRenderer_nativeRender(JNIEnv*, jclass, jfloat seconds) {
    HostGlue::drawFrame(seconds);
}

JNIEXPORT void JNICALL Java_com_larkspur_engine_EngineRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x,
                                                                                  jfloat y) {
    HostGlue::touch(HostGlue::TouchPhase::Began, id, x, y);
}

JNIEXPORT void JNICALL Java_com_larkspur_engine_EngineRenderer_nativeTouchesMove(JNIEnv*, jclass, jint id, jfloat x,
                                                                                 jfloat y) {
    HostGlue::touch(HostGlue::TouchPhase::Moved, id, x, y);
}

JNIEXPORT void JNICALL Java_com_larkspur_engine_EngineRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x,
                                                                                jfloat y) {
    HostGlue::touch(HostGlue::TouchPhase::Ended, id, x, y);
}

JNIEXPORT void JNICALL Java_com_larkspur_engine_EngineRenderer_nativeTouchesCancel(JNIEnv*, jclass, jint id, jfloat x,
                                                                                   jfloat y) {
    HostGlue::touch(HostGlue::TouchPhase::Cancelled, id, x, y);
}

JNIEXPORT void JNICALL Java_com_larkspur_engine_EngineRenderer_nativeKeyBack(JNIEnv*, jclass) { HostGlue::backKey(); }

JNIEXPORT void JNICALL Java_com_larkspur_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) { HostGlue::pause(); }

JNIEXPORT void JNICALL Java_com_larkspur_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) { HostGlue::resume(); }

}  // extern "C"
