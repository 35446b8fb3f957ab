package com.larkspur.hostfixture;

/**
 * The test's window into the game library: natives of libgameprobe, which runs inside the
 * loaded libgame.so. Everything but the native-thread probes runs on the GL thread.
 */
public final class Probe {
    static {
        System.loadLibrary("game");
        System.loadLibrary("gameprobe");
    }

    private Probe() {}

    /** Captures log lines and counts foreground posts. Before the surface. */
    public static native void install();

    /** Makes a GL ES context current on this thread, as the host's GL surface does. */
    public static native boolean makeGlContext(int width, int height);

    /** Replaces the context with a fresh one, as when the host's surface is made anew. */
    public static native boolean loseGlContext();

    /** The drawing back-end's name ("gles2"). */
    public static native String rendererName();

    /** GL errors the GLES 2 back-end has seen; -1 without it. */
    public static native long glErrors();

    /** Draw calls of the last frame; -1 without the GLES 2 back-end. */
    public static native long drawCalls();

    /** The last frame's colour at a design point as 0xRRGGBB; -1 when there is none. */
    public static native int pixelAt(int x, int y);

    /** Every log line so far, "main: " or "other: " before it for the thread that wrote it. */
    public static native String[] logLines();

    /** The class name of the running scene's layer, "" when no scene runs. */
    public static native String runningLayer();

    /** The running scene's scale x, scale y, anchor x and anchor y. */
    public static native float[] sceneTransform();

    public static native boolean storeHas(String key);

    public static native float storeFloat(String key);

    public static native boolean storeBool(String key);

    public static native int foregroundPosts();

    /** Resets of the GLES 2 back-end's device state; -1 without it. */
    public static native int rendererResets();

    public static native boolean animationStopped();

    /**
     * Starts a native thread that never returns to Java and makes `rounds` rounds of host
     * calls from it; returns the rounds in which every call answered as expected.
     */
    public static native int hostCallsFromNativeThread(int rounds);

    /** Calls a host method that throws; true when the call came back empty. */
    public static native boolean callThrowingHostMethod();

    /** Whether FindClass, on a fresh native thread, finds the class. */
    public static native boolean nativeThreadFindsClass(String classPath);

    /** Makes `count` local references on a native thread without deleting them. */
    public static native void leakLocalRefsOnNativeThread(int count);

    /** Plays the whole game with the bot; the activities played, -1 when it got stuck. */
    public static native int autoplay();

    /** Every sound operation once; the effect id times 4, plus 2 if paused music plays, plus 1 if resumed music plays. */
    public static native int everySoundCall();

    /** A Java string through the library's conversions to UTF-8 and back. */
    public static native String roundTrip(String text);
}
