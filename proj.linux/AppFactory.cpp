#include "AppFactory.h"

#include "base/Log.h"
#include "demo/DemoApplication.h"
#include "demo/DemoAutoplay.h"

namespace runner {

LaunchChoice chooseApplication(bool demoWanted) {
    LaunchChoice choice;
#if BABY_HAVE_GAME_FACTORY
    if (!demoWanted) {
        choice.app = createGameApplication();
        if (choice.app) return choice;
        eng::log("runner: the game made no application; showing the engine demo");
    }
#else
    (void)demoWanted;
#endif
    choice.app = std::make_unique<demo::DemoApplication>();
    choice.isDemo = true;
    choice.autoplayScript = demo::autoplayScript();
    return choice;
}

}  // namespace runner
