// libgameprobe: natives of com.larkspur.hostfixture.Probe, the JVM host test's window into
// the loaded libgame.so (it links against it, so both share one engine). Test-only: the
// game library itself carries no query entries.

#include <jni.h>

#include <cxxabi.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "HostGlue.h"
#include "Playthrough.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "platform/JniHelper.h"
#include "platform/jvm/JavaVm.h"
#include "platform/jvm/JniStrings.h"
#include "platform/jvm/LocalRef.h"
#include "render/NullRenderer.h"
#include "render/egl/EglPbufferSurface.h"
#include "render/gles2/Gles2Renderer.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/Layer.h"
#include "storage/UserDefault.h"

namespace {

// JNI wants class names with slashes, not dots. kReturnsActivity spells the same class again
// inside a method descriptor (no arguments, returns that class), so a renamed activity has to be
// changed in both lines.
constexpr const char* kMainActivity = "com/pebblon/quillnest/quillberry";
constexpr const char* kEngineActivity = "com/larkspur/engine/EngineActivity";
constexpr const char* kReturnsActivity = "()Lcom/pebblon/quillnest/quillberry;";
constexpr const char* kValues = "com/larkspur/hostfixture/Values";

/// The GL thread's context, as the host's GLSurfaceView would make it: an EGL pbuffer of
/// the surface's size without a display. The library finds it current and draws into it.
class HostContext : public eng::Gles2Surface {
public:
    // Takes over the surface and does not check it: pixelSize and recreate dereference it straight
    // away, so the pointer must not be null. makeGlContext tests for that before it builds one.
    explicit HostContext(std::unique_ptr<eng::EglPbufferSurface> egl) : m_egl(std::move(egl)) {}
    eng::Size pixelSize() const override { return m_egl->pixelSize(); }
    bool recreate() { return m_egl->recreateContext(); }

private:
    std::unique_ptr<eng::EglPbufferSurface> m_egl;
};

struct Captured {
    // Guards lines, which the log sink appends to on whichever thread is logging while logLines
    // copies them out.
    std::mutex mutex;
    std::vector<std::string> lines;  // "main: ..." or "other: ..."
    // Set by install before the sink is registered, so the sink has a thread to compare with from
    // its first line on.
    std::thread::id mainThread;
    int foregroundPosts = 0;
    // Held here because the context must outlive the makeGlContext call that creates it.
    std::unique_ptr<HostContext> context;
};

// Null when there is no renderer or it is of another kind. The probes below turn that into -1,
// which no real count or colour can be.
eng::Gles2Renderer* gles2() { return dynamic_cast<eng::Gles2Renderer*>(eng::Director::getInstance()->getRenderer()); }
Captured g_captured;

// __cxa_demangle returns a malloc'd buffer, so the text is copied into the string before the
// buffer is freed. When it fails the mangled name is used instead, and freeing the null pointer
// does nothing.
std::string demangled(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}

eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

jstring javaString(JNIEnv* env, const std::string& text) { return eng::newJavaString(env, text); }

// A string that yields no value becomes the empty string, so the store probes then look up an
// empty key instead of failing.
std::string cppString(JNIEnv* env, jstring text) { return eng::readJavaString(env, text).value_or(std::string()); }

/// Runs `work` on a new native thread (attached by the engine on its first JNI use) and
/// waits for it; the thread never returns to Java.
template <typename Work>
void onNativeThread(Work work) {
    // The join is also what lets callers capture their locals by reference: the locals outlive the
    // thread, and what it wrote to them is visible once join returns. With a detached thread
    // neither would hold.
    std::thread thread(work);
    thread.join();
}

/// The playthrough bot's finger and clock inside the VM: touches go in through the glue's
/// touch entry in surface pixels and frames through its draw entry, as the host sends them.
class HostDriver : public autoplay::Driver {
public:
    void touchDown(eng::Vec2 p, int finger) override { touch(HostGlue::TouchPhase::Began, p, finger); }
    void touchMove(eng::Vec2 p, int finger) override { touch(HostGlue::TouchPhase::Moved, p, finger); }
    void touchUp(eng::Vec2 p, int finger) override { touch(HostGlue::TouchPhase::Ended, p, finger); }
    void backKey() override { HostGlue::backKey(); }
    void advance(float seconds) override {
        // Rounded, not truncated: a float quotient that lands just below a whole number would
        // otherwise lose a frame. A span shorter than half a frame runs none.
        const long frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i) HostGlue::drawFrame(kFrame);
    }

private:
    // The bot aims in design points while the glue takes view coordinates, so each point is
    // converted through the director's GL view. That view has to exist before the first touch.
    static void touch(HostGlue::TouchPhase phase, eng::Vec2 design, int finger) {
        const eng::Vec2 view = eng::Director::getInstance()->getOpenGLView()->designToView(design);
        HostGlue::touch(phase, finger, view.x, view.y);
    }
};

}  // namespace

extern "C" {

/// Plays the whole game with the bot; the activities played to their end, -1 when it got
/// stuck (the reason is logged).
JNIEXPORT jint JNICALL Java_com_larkspur_hostfixture_Probe_autoplay(JNIEnv*, jclass) {
    HostDriver driver;
    const autoplay::PlayResult result = autoplay::playEverything(driver);
    if (!result.ok) {
        eng::log("probe: the bot got stuck: %s", result.failure.c_str());
        return -1;
    }
    return result.activitiesPlayed;
}

/// Every sound operation once, through the engine's audio entry, in a fixed order (the
/// game itself uses only some of them).
JNIEXPORT jint JNICALL Java_com_larkspur_hostfixture_Probe_everySoundCall(JNIEnv*, jclass) {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.preloadEffect("Other button.mp3");
    const unsigned id = audio.playEffect("Other button.mp3", true);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    // Stopped singly while it is still there to stop; after stopAllEffects the id would have
    // nothing left to act on.
    audio.stopEffect(id);
    audio.stopAllEffects();
    audio.setEffectsVolume(0.5f);
    audio.pauseBackgroundMusic();
    // Sampled between the pause and the resume, and again after the resume, so the two answers
    // show whether each call changed the music's state.
    const bool pausedPlays = audio.isBackgroundMusicPlaying();
    audio.resumeBackgroundMusic();
    const bool resumedPlays = audio.isBackgroundMusicPlaying();
    audio.setBackgroundMusicVolume(0.25f);
    audio.stopBackgroundMusic();
    audio.playEffect("", false);  // refused here, never reaches the host
    // Undoes the 0.5 set above, so that later effects are not played at half volume.
    audio.setEffectsVolume(1.0f);
    // Packs three answers into one int: bit 0 is playing after the resume, bit 1 playing after the
    // pause, and the rest is the effect id. Id 3 with music that paused and resumed properly gives
    // 3 * 4 + 0 + 1 = 13.
    return static_cast<jint>(id) * 4 + (pausedPlays ? 2 : 0) + (resumedPlays ? 1 : 0);
}

// Call this before the code whose log lines or foreground posts are to be seen, and from the
// thread that should count as main: the calling thread's id is what later lines are compared with.
JNIEXPORT void JNICALL Java_com_larkspur_hostfixture_Probe_install(JNIEnv*, jclass) {
    g_captured.mainThread = std::this_thread::get_id();
    eng::setLogSink([](const std::string& line) {
        const bool main = std::this_thread::get_id() == g_captured.mainThread;
        {
            // The lock covers only the append. The write to stdout comes after it is released, so
            // slow output does not hold up other threads that log or read the lines. Only the
            // stored copy carries the thread prefix.
            std::lock_guard<std::mutex> lock(g_captured.mutex);
            g_captured.lines.push_back((main ? "main: " : "other: ") + line);
        }
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        // Flushed line by line, so that what was logged before a crash of the process is already
        // out.
        std::fflush(stdout);
    });
    eng::NotificationCenter::instance().addObserver(&g_captured, "event_come_to_foreground",
                                                     [](const std::string&) { ++g_captured.foregroundPosts; });
}

JNIEXPORT jobjectArray JNICALL Java_com_larkspur_hostfixture_Probe_logLines(JNIEnv* env, jclass) {
    std::vector<std::string> lines;
    {
        // Copies the lines and lets go of the lock before any JNI work. The sink takes the same
        // non-recursive mutex, so a line logged on this thread while it was held would deadlock.
        std::lock_guard<std::mutex> lock(g_captured.mutex);
        lines = g_captured.lines;
    }
    eng::LocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass.get(), nullptr);
    // A failed allocation leaves a Java exception pending, so return at once and let Java throw
    // it.
    if (!array) return nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Released on each pass, so a long log does not pile up one local reference per line until
        // the method returns.
        eng::LocalRef<jstring> line(env, javaString(env, lines[i]));
        env->SetObjectArrayElement(array, static_cast<jsize>(i), line.get());
    }
    return array;
}

JNIEXPORT jstring JNICALL Java_com_larkspur_hostfixture_Probe_runningLayer(JNIEnv* env, jclass) {
    eng::Scene* scene = runningScene();
    std::string name;
    if (scene) {
        // The game's layer is the first child that is not an engine node.
        for (eng::Node* child : scene->getChildren()) {
            // typeid on the dereferenced node gives its real class, not eng::Node.
            const std::string type = demangled(typeid(*child));
            // An engine name is only provisional: the next child overwrites it, and the first name
            // outside eng:: ends the loop. Children eng::A, eng::B, Menu give "Menu"; with engine
            // nodes alone the last one's name is returned, and without a scene or children an
            // empty string.
            if (name.empty() || name.rfind("eng::", 0) == 0) name = type;
            if (type.rfind("eng::", 0) != 0) break;
        }
    }
    return javaString(env, name);
}

JNIEXPORT jfloatArray JNICALL Java_com_larkspur_hostfixture_Probe_sceneTransform(JNIEnv* env, jclass) {
    // The order is fixed for the Java side: scale x, scale y, anchor x, anchor y. Four zeros mean
    // that no scene is running.
    jfloat values[4] = {0, 0, 0, 0};
    if (eng::Scene* scene = runningScene()) {
        values[0] = scene->getScaleX();
        values[1] = scene->getScaleY();
        values[2] = scene->getAnchorPoint().x;
        values[3] = scene->getAnchorPoint().y;
    }
    jfloatArray array = env->NewFloatArray(4);
    if (array) env->SetFloatArrayRegion(array, 0, 4, values);
    return array;
}

JNIEXPORT jboolean JNICALL Java_com_larkspur_hostfixture_Probe_storeHas(JNIEnv* env, jclass, jstring key) {
    // Asks the store beneath the typed getters, since a plain float or bool cannot show that a key
    // is missing.
    return eng::UserDefault::getInstance()->store().get(cppString(env, key)).has_value() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jfloat JNICALL Java_com_larkspur_hostfixture_Probe_storeFloat(JNIEnv* env, jclass, jstring key) {
    return eng::UserDefault::getInstance()->getFloatForKey(cppString(env, key));
}

JNIEXPORT jboolean JNICALL Java_com_larkspur_hostfixture_Probe_storeBool(JNIEnv* env, jclass, jstring key) {
    return eng::UserDefault::getInstance()->getBoolForKey(cppString(env, key)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_com_larkspur_hostfixture_Probe_foregroundPosts(JNIEnv*, jclass) {
    // A running total that is not reset between reads, so a test should compare two readings.
    return g_captured.foregroundPosts;
}

JNIEXPORT jboolean JNICALL Java_com_larkspur_hostfixture_Probe_makeGlContext(JNIEnv*, jclass, jint width,
                                                                            jint height) {
    // The new surface is made before the old one is let go: if creation fails, the context from an
    // earlier call stays in place.
    auto egl = eng::EglPbufferSurface::create(width, height);
    if (!egl) return JNI_FALSE;
    g_captured.context = std::make_unique<HostContext>(std::move(egl));
    return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_com_larkspur_hostfixture_Probe_loseGlContext(JNIEnv*, jclass) {
    // False both when makeGlContext has not yet succeeded and when the context could not be
    // recreated.
    return g_captured.context && g_captured.context->recreate() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_com_larkspur_hostfixture_Probe_rendererResets(JNIEnv*, jclass) {
    eng::Gles2Renderer* renderer = gles2();
    return renderer ? static_cast<jint>(renderer->resetCount()) : -1;
}

JNIEXPORT jstring JNICALL Java_com_larkspur_hostfixture_Probe_rendererName(JNIEnv* env, jclass) {
    eng::Renderer* renderer = eng::Director::getInstance()->getRenderer();
    return javaString(env, renderer ? renderer->name() : "");
}

JNIEXPORT jlong JNICALL Java_com_larkspur_hostfixture_Probe_glErrors(JNIEnv*, jclass) {
    eng::Gles2Renderer* renderer = gles2();
    return renderer ? static_cast<jlong>(renderer->glErrorCount()) : -1;
}

JNIEXPORT jlong JNICALL Java_com_larkspur_hostfixture_Probe_drawCalls(JNIEnv*, jclass) {
    eng::Gles2Renderer* renderer = gles2();
    return renderer ? static_cast<jlong>(renderer->lastFrameStats().drawCalls) : -1;
}

/// The last frame's pixel at a design point (y up) as 0xRRGGBB, -1 when nothing is drawn.
JNIEXPORT jint JNICALL Java_com_larkspur_hostfixture_Probe_pixelAt(JNIEnv*, jclass, jint x, jint y) {
    eng::Gles2Renderer* renderer = gles2();
    if (!renderer) return -1;
    int w = 0, h = 0;
    const std::vector<uint8_t> frame = renderer->readFrame(w, h);
    // Scales from the 768 x 1024 design space to the frame and flips y, because row 0 of the frame
    // is its top. In a 1536 x 2048 frame the design point (384, 0) becomes column 768, row 2047,
    // the bottom row.
    const int px = x * w / 768, py = h - 1 - y * h / 1024;
    // The far edges are already outside: x = 768 gives px = w, and y = 1024 gives py = -1. Both
    // return -1, as an empty frame does.
    if (frame.empty() || px < 0 || py < 0 || px >= w || py >= h) return -1;
    // Four bytes per pixel, of which the fourth is left out. Bytes 12, 34, 56 (hex) give 0x123456,
    // so a colour is never negative and cannot be mistaken for -1.
    const uint8_t* p = &frame[static_cast<size_t>((py * w + px) * 4)];
    return (p[0] << 16) | (p[1] << 8) | p[2];
}

JNIEXPORT jboolean JNICALL Java_com_larkspur_hostfixture_Probe_animationStopped(JNIEnv*, jclass) {
    return eng::Director::getInstance()->isAnimationStopped() ? JNI_TRUE : JNI_FALSE;
}

// The calls go through JniHelper as the game's do. JniHelper is the main thread's; the GL
// thread is idle meanwhile, so this thread has it to itself.
JNIEXPORT jint JNICALL Java_com_larkspur_hostfixture_Probe_hostCallsFromNativeThread(JNIEnv*, jclass, jint rounds) {
    std::atomic<int> good{0};
    onNativeThread([&] {
        using eng::JniHelper;
        for (jint i = 0; i < rounds; ++i) {
            JniHelper::callStaticMethod(kMainActivity, "call_multilang", "(Ljava/lang/String;)V", {std::string("7")});
            JniHelper::callStaticMethod(kMainActivity, "showMore", kReturnsActivity);
            JniHelper::callStaticMethod(kEngineActivity, "showInterstitialAd", "()V");
            const auto language = JniHelper::callStaticMethod(kEngineActivity, "getCurrentLanguage", "()Ljava/lang/String;");
            // Failed lookups: each leaves a Java exception that must be cleared.
            JniHelper::callStaticMethod(kMainActivity, "noSuchMethod", "()V");
            JniHelper::callStaticMethod("com/larkspur/NoSuchClass", "showMore", "()V");
            // These calls come after the two failed lookups on purpose: an exception left pending
            // by those would spoil the answers here.
            const auto flipped = JniHelper::callStaticMethod(kValues, "flip", "(Z)Z", {true});
            // The argument changes with the round, so a stale or constant result is noticed: round
            // 3 must return 6.
            const auto doubled = JniHelper::callStaticMethod(kValues, "twice", "(I)I", {i});
            const bool has = JniHelper::hasStaticMethod(kMainActivity, "call_multilang", "(Ljava/lang/String;)V");
            // A round counts only when all four answers are right, so the caller expects exactly
            // the number of rounds back.
            if (has && language == eng::HostValue(std::string("en")) && flipped == eng::HostValue(false) &&
                doubled == eng::HostValue(2 * i))
                ++good;
        }
    });
    return good.load();
}

JNIEXPORT jboolean JNICALL Java_com_larkspur_hostfixture_Probe_callThrowingHostMethod(JNIEnv*, jclass) {
    // The answer is inverted: JNI_TRUE means that the call came back without a value.
    return eng::JniHelper::callStaticMethod(kValues, "fail", "()V").has_value() ? JNI_FALSE : JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_com_larkspur_hostfixture_Probe_nativeThreadFindsClass(JNIEnv* env, jclass,
                                                                                     jstring classPath) {
    // Converted before the thread starts, because a JNIEnv and its local references belong to one
    // thread. The lambda may use the std::string, but not env or classPath.
    const std::string path = cppString(env, classPath);
    bool found = false;
    onNativeThread([&] {
        JNIEnv* threadEnv = eng::JavaVm::currentEnv();
        if (!threadEnv) return;
        // With no Java caller on its stack, an attached native thread searches through the system
        // class loader, so the result can differ from the same lookup made on a Java thread.
        eng::LocalRef<jclass> cls(threadEnv, threadEnv->FindClass(path.c_str()));
        // A failed lookup leaves an exception pending, and this thread has no Java caller that
        // would receive it.
        if (threadEnv->ExceptionCheck()) threadEnv->ExceptionClear();
        found = static_cast<bool>(cls);
    });
    return found ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_larkspur_hostfixture_Probe_leakLocalRefsOnNativeThread(JNIEnv*, jclass, jint count) {
    onNativeThread([count] {
        JNIEnv* env = eng::JavaVm::currentEnv();
        if (!env) return;
        // Local references are normally freed when a native method returns to Java. Here there is
        // no such return, so they stay until the thread is detached.
        for (jint i = 0; i < count; ++i) env->NewStringUTF("leaked on purpose");  // never deleted
    });
}

JNIEXPORT jstring JNICALL Java_com_larkspur_hostfixture_Probe_roundTrip(JNIEnv* env, jclass, jstring text) {
    return javaString(env, cppString(env, text));
}

}  // extern "C"
