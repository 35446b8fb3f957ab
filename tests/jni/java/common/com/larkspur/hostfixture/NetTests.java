package com.larkspur.hostfixture;

/** The HTTP client's own test cases, run natively inside this VM against a loopback server. */
public final class NetTests {
    static {
        System.loadLibrary("game");
        System.loadLibrary("netprobe");
    }

    private NetTests() {}

    /** Runs the cases matching a gtest filter; 0 when all pass. */
    public static native int runAll(String filter);
}
