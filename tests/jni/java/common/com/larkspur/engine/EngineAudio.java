package com.larkspur.engine;

import com.larkspur.hostfixture.HostLog;

/**
 * The engine's sound class as the host app provides it (on a phone: a sound pool and a
 * media player). This fixture records every call, answers like a player would, and plays
 * nothing.
 */
public final class EngineAudio {
    static final String CLASS = "com/larkspur/engine/EngineAudio";

    private static boolean musicPlaying;
    private static int nextEffect = 1;

    private EngineAudio() {}

    public static synchronized void playBackgroundMusic(String file, boolean loop) {
        HostLog.record(CLASS, "playBackgroundMusic", "(Ljava/lang/String;Z)V", file, Boolean.toString(loop));
        musicPlaying = true;
    }

    public static synchronized void stopBackgroundMusic() {
        HostLog.record(CLASS, "stopBackgroundMusic", "()V");
        musicPlaying = false;
    }

    public static synchronized void pauseBackgroundMusic() {
        HostLog.record(CLASS, "pauseBackgroundMusic", "()V");
        musicPlaying = false;
    }

    public static synchronized void resumeBackgroundMusic() {
        HostLog.record(CLASS, "resumeBackgroundMusic", "()V");
        musicPlaying = true;
    }

    public static synchronized boolean isBackgroundMusicPlaying() {
        HostLog.record(CLASS, "isBackgroundMusicPlaying", "()Z");
        return musicPlaying;
    }

    public static void setBackgroundMusicVolume(float volume) {
        HostLog.record(CLASS, "setBackgroundMusicVolume", "(F)V", Float.toString(volume));
    }

    public static synchronized int playEffect(String file, boolean loop) {
        HostLog.record(CLASS, "playEffect", "(Ljava/lang/String;Z)I", file, Boolean.toString(loop));
        return nextEffect++;
    }

    public static void stopEffect(int id) {
        HostLog.record(CLASS, "stopEffect", "(I)V", Integer.toString(id));
    }

    public static void stopAllEffects() {
        HostLog.record(CLASS, "stopAllEffects", "()V");
    }

    public static void pauseAllEffects() {
        HostLog.record(CLASS, "pauseAllEffects", "()V");
    }

    public static void resumeAllEffects() {
        HostLog.record(CLASS, "resumeAllEffects", "()V");
    }

    public static void setEffectsVolume(float volume) {
        HostLog.record(CLASS, "setEffectsVolume", "(F)V", Float.toString(volume));
    }

    public static void preloadEffect(String file) {
        HostLog.record(CLASS, "preloadEffect", "(Ljava/lang/String;)V", file);
    }
}
