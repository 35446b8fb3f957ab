#pragma once
// The engine demo: what the runner shows until the game's own application exists. One
// playground scene (sprites, actions, a menu, a scroll view, touches) and a second scene
// to show scene changes and the back key.

#include "platform/Application.h"

namespace demo {

class DemoApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace demo
