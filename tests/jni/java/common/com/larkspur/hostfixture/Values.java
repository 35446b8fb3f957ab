package com.larkspur.hostfixture;

/** Host methods with boolean and int parameters and results, and one that throws. */
public final class Values {
    private Values() {}

    public static boolean flip(boolean value) {
        return !value;
    }

    public static int twice(int value) {
        return value * 2;
    }

    public static void fail() {
        throw new IllegalStateException("thrown by the fixture host on purpose");
    }
}
