// libnetprobe: the HTTP client's tests (tests/engine/Net_HttpClientTest.cpp, the same cases
// the libcurl transfer passes) compiled against the loaded libgame.so, whose transfers go
// over the VM's own network stack (EngineHttp). Run from com.larkspur.hostfixture.NetTests.

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "platform/jvm/JniStrings.h"

extern "C" JNIEXPORT jint JNICALL Java_com_larkspur_hostfixture_NetTests_runAll(JNIEnv* env, jclass, jstring filter) {
    std::vector<std::string> args = {"jvm-net-tests", "--gtest_filter=" + eng::readJavaString(env, filter).value_or("*")};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    int argc = static_cast<int>(argv.size());
    argv.push_back(nullptr);  // argv[argc], which gtest reads and moves
    testing::InitGoogleTest(&argc, argv.data());
    return RUN_ALL_TESTS();
}
