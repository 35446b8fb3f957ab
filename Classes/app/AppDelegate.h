#pragma once
// The game's application object: the start-up sequence, and what happens when the app
// goes to the background and comes back.

#include <memory>
#include <string>

#include "platform/Application.h"

class AppDelegate : public eng::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// The device language index: the code's place in the fixed table of 55 codes, 13 when absent.
    static int DeviceLanguageIndex(const std::string& code);
};

/// The application the platform starts (the desktop runner and the Android glue call it).
std::unique_ptr<eng::Application> createGameApplication();
