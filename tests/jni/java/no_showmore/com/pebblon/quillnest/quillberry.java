package com.pebblon.quillnest;

import com.larkspur.hostfixture.HostLog;

/** The app's main activity of an older host that has neither "showMore" nor "logScreenView": everything else records its call. */
public class quillberry {
    static final String CLASS = "com/pebblon/quillnest/quillberry";
    static final String RETURNS_ACTIVITY = "()Lcom/pebblon/quillnest/quillberry;";
    private static final quillberry instance = new quillberry();

    private static quillberry record(String method) {
        HostLog.record(CLASS, method, RETURNS_ACTIVITY);
        return instance;
    }

    public static quillberry hideMore() {
        return record("hideMore");
    }

    public static quillberry mainScreenTrue() {
        return record("mainScreenTrue");
    }

    public static quillberry mainScreenFalse() {
        return record("mainScreenFalse");
    }

    public static quillberry getInstance() {
        return record("getInstance");
    }

    public static void call_multilang(String number) {
        HostLog.record(CLASS, "call_multilang", "(Ljava/lang/String;)V", number);
    }
}
