/*
 * Picks the application the runner launches and says where its usage hits go. When the game is
 * compiled in and not passed over for the demo, it is created here with two bots that report
 * through the log; otherwise the engine demo comes back with a touch script in place of a bot.
 */
#include "AppFactory.h"

#include "base/Log.h"
#include "demo/DemoApplication.h"
#include "demo/DemoAutoplay.h"
#if BABY_HAVE_GAME_FACTORY
#include "GoogleAnalytics.h"
#include "Playthrough.h"
#include "Tour.h"
#endif

namespace runner {

LaunchChoice chooseApplication(bool demoWanted) {
    LaunchChoice choice;
#if BABY_HAVE_GAME_FACTORY
    if (!demoWanted) {
        choice.app = createGameApplication();
        choice.autoplayBot = [](autoplay::Driver& driver) {
            const autoplay::PlayResult result = autoplay::playEverything(driver);
            if (result.ok) {
                eng::log("autoplay: played %d activities to their end", result.activitiesPlayed);
            } else {
                eng::log("autoplay: stuck: %s", result.failure.c_str());
            }
            return result.ok;
        };
        choice.tourBot = [](autoplay::Driver& driver) {
            const autoplay::PlayResult result = autoplay::playTour(driver);
            // An empty failure ends the line after "scenes"; otherwise the reason follows it. The
            // result is `ok` either way.
            eng::log("autoplay: toured %d activity scenes%s%s", result.activitiesPlayed,
                     result.failure.empty() ? "" : "; not played to the end: ", result.failure.c_str());
            return result.ok;
        };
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

// An empty `host` still switches the built-in host off; it just sets no override.
void configureUsageHits(const std::string& host) {
#if BABY_HAVE_GAME_FACTORY
    GoogleAnalytics::UseBuiltHost(false);
    if (!host.empty()) GoogleAnalytics::SetCollectionHostOverride(host);
#else
    (void)host;  // the demo sends nothing
#endif
}

}  // namespace runner
