#pragma once
// The game's bridge to the host app: each operation calls one static Java method of a fixed
// host class. A host without the method makes the call a silent no-op.

class demoClass {
public:
    /// The app's main activity class, which offers promotion, language and back-key methods.
    static constexpr const char* kMainActivity = "com/pebblon/quillnest/quillberry";
    /// The engine's Java activity base class, which offers the full-screen advertisement.
    static constexpr const char* kEngineActivity = "com/larkspur/engine/EngineActivity";
    /// The host bridge class that declares the game's native entries.
    static constexpr const char* kBridgeClass = "com/larkspur/jni/AndroidJNI";

    static void ZELPromotion_ShowMoreButton();
    static void ZELPromotion_HideMoreButton();
    static void ZELPromotion_ShowHomeScreenPopup(bool show);
    static void ShowFullScreenAd();
    static void My_LanguageCodeIs(int number);
    /// Hands a screen's name to the host app's own analytics (beside the usage hit, which
    /// the collection service no longer processes). A host without the method ignores it.
    static void LogScreenView(const char* screenName);
    static constexpr const char* kLogScreenView = "logScreenView";
    static constexpr const char* kLogScreenViewSignature = "(Ljava/lang/String;)V";
    /// The main screen's back key: the host decides what happens (usually leaving the app).
    static void HandBackKeyToHost();

    /// Squeezes the running scene to `ScalePixels` percent of the screen height, keeping
    /// its top edge in place (room for a banner at the bottom).
    static void ScaleMyView_Global();

    demoClass() = delete;
};
