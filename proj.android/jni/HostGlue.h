#pragma once
// What the Android host's native calls do, apart from their JNI plumbing (JniEntries.cpp
// converts the arguments and calls these). The host's Java side, as this library expects
// it:
//
//   com.larkspur.jni.AndroidJNI (loads the library: System.loadLibrary("game"))
//     static native void ScaleMyView(String text);
//     static native void isAdColonyAdAvailable();
//     static native void AdColonyVideoShown();
//   com.larkspur.engine.EngineRenderer (the GL surface's renderer, on the GL thread)
//     static native void nativeSetStoreFile(String path);   before the first nativeInit
//     static native void nativeInit(int width, int height);  onSurfaceCreated
//     static native void nativeRender(float seconds);        onDrawFrame, the time since the last frame
//     static native void nativeTouchesBegin(int id, float x, float y);   pixels, y down
//     static native void nativeTouchesMove(int id, float x, float y);
//     static native void nativeTouchesEnd(int id, float x, float y);
//     static native void nativeTouchesCancel(int id, float x, float y);
//     static native void nativeKeyBack();
//     static native void nativeOnPause();
//     static native void nativeOnResume();
//   com.larkspur.engine.EngineActivity (static methods the engine calls)
//     static String getCurrentLanguage();                    the device language, "en"
//     static void showMessageBox(String title, String message);
//     static void showInterstitialAd();                      (the game's full-screen ad)
//   com.larkspur.engine.EngineAudio (the sound: effects and music, played by the host)
//     static void playBackgroundMusic(String file, boolean loop);
//     static void stopBackgroundMusic();  pauseBackgroundMusic();  resumeBackgroundMusic();
//     static boolean isBackgroundMusicPlaying();
//     static void setBackgroundMusicVolume(float volume);    0..1
//     static int playEffect(String file, boolean loop);      the effect's id, 0 when not played
//     static void stopEffect(int id);  stopAllEffects();  pauseAllEffects();  resumeAllEffects();
//     static void setEffectsVolume(float volume);            0..1
//     static void preloadEffect(String file);
//
// The GL thread is the engine's main thread: the renderer's entries run there directly.
// The AndroidJNI entries may come from any thread; their work is queued for the next frame.

#include <optional>
#include <string>

/// The native side of the host's calls.
class HostGlue {
public:
    /// The load hook's work once the host bridge is installed: makes the director (so
    /// entries from other threads never race to create it), asks the host for the device
    /// language, and shows message boxes through the host.
    static void libraryLoaded();

    /// The host's surface is ready. First call: the GL view gets the surface's size and the
    /// application launches. Later calls (the surface was made anew, as after the app comes
    /// back from the background): the renderer resets its device state and
    /// "event_come_to_foreground" is posted.
    static void surfaceCreated(int width, int height);
    /// One frame; `seconds` since the last one.
    static void drawFrame(float seconds);

    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    /// A finger in surface pixels (y down).
    static void touch(TouchPhase phase, int id, float x, float y);
    static void backKey();
    static void pause();
    static void resume();
    /// Keeps the game's settings in `path` from now on (call before the surface exists).
    static void setStoreFile(const std::string& path);

    /// Any thread: queue the host entries' work for the main thread. A missing text (a null
    /// Java string) is logged there and does nothing.
    static void postScaleMyView(std::optional<std::string> text);
    static void postAdColonyAdAvailable();
    static void postAdColonyVideoShown();

    /// True once the application has been launched.
    static bool isRunning();

    HostGlue() = delete;
};
