#pragma once
// platform: what the game needs to know about the device and the host app. The
// application delegate (launched, background, foreground), the device language code, the
// native message box, and the bridge for calling the host app's static Java methods
// (JniHelper), each with a real back-end and a recording one for tests. Depends on base only.

namespace eng {

/// The game's entry object. The platform (desktop runner, Android surface entry, test
/// harness) creates one and calls these as the app starts, leaves and returns.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The one live application, or nullptr.
    static Application* getInstance();

    /// Runs the start-up; false stops the app.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace eng
