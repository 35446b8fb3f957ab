#pragma once
// The application delegate (see platform/Platform.h for the module as a whole).

namespace eng {

/// The game's entry object. The platform (desktop runner, Android surface entry, test
/// harness) creates one and calls these as the app starts, leaves and returns.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The one live application (the one constructed last), or nullptr.
    static Application* getInstance();

    /// Runs the start-up; false stops the app.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace eng
