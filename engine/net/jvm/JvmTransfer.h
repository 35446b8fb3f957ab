#pragma once
// net/jvm: the HTTP client's transfers over the host's Java network stack, for Android
// (and the JVM host test), in place of libcurl. Each transfer is one
// com.larkspur.engine.EngineHttp (proj.android/java), an HttpURLConnection on a Java
// thread of its own; the client's worker thread starts it, waits for it in short steps so a
// shutdown or the total time-out can cancel it, and copies the result out. The same rules
// as the libcurl transfer hold: http and https only, no redirects, bounded time-outs, the
// body cut at the client's limit. Like that transfer it never logs and touches no Ref.
//
// This file replaces net/CurlTransfer.cpp in the build: it defines the same
// `initTransfers` and `performTransfer`.

#include <jni.h>

namespace eng::net {

/// Finds the engine's Java HTTP class. Call from JNI_OnLoad, where the app's classes are
/// visible (a native worker thread's FindClass would not see them). False when the class
/// is missing: every transfer then fails with that reason.
bool installJvmTransfer(JNIEnv* env);

}  // namespace eng::net
