package com.larkspur.engine;

import com.larkspur.hostfixture.HostLog;

/** The engine's activity base class, as far as the game and the engine call it. */
public class EngineActivity {
    static final String CLASS = "com/larkspur/engine/EngineActivity";

    public static void showInterstitialAd() {
        HostLog.record(CLASS, "showInterstitialAd", "()V");
    }

    public static String getCurrentLanguage() {
        HostLog.record(CLASS, "getCurrentLanguage", "()Ljava/lang/String;");
        return HostLog.language;
    }

    public static void showMessageBox(String title, String message) {
        HostLog.record(CLASS, "showMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V", title, message);
    }
}
