package com.larkspur.jni;

/** The host's bridge class: it loads the game library and declares the host entries. */
public final class AndroidJNI {
    static {
        System.loadLibrary("game");
    }

    private AndroidJNI() {}

    public static native void ScaleMyView(String text);

    public static native void isAdColonyAdAvailable();

    public static native void AdColonyVideoShown();
}
