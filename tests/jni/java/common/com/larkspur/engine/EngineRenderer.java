package com.larkspur.engine;

/**
 * The GL surface's renderer: it tells the library about the surface and draws a frame each
 * time it is asked. Its thread is the engine's main thread.
 */
public final class EngineRenderer {
    static {
        System.loadLibrary("game");
    }

    public static final float FRAME_SECONDS = 1.0f / 60.0f;

    public void onSurfaceCreated(int width, int height) {
        nativeInit(width, height);
    }

    public void onDrawFrame() {
        nativeRender(FRAME_SECONDS);
    }

    public static native void nativeSetStoreFile(String path);

    public static native void nativeInit(int width, int height);

    public static native void nativeRender(float seconds);

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesCancel(int id, float x, float y);

    public static native void nativeKeyBack();

    public static native void nativeOnPause();

    public static native void nativeOnResume();
}
