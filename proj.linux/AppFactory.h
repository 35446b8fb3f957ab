#pragma once
// Which application the runner starts: the game, when the game library is built in and
// provides `createGameApplication()`, else the engine demo.

#include <functional>
#include <memory>
#include <string>

#include "platform/Application.h"

/// Provided by the game library (global namespace, this exact signature). The runner
/// links it when the game's sources define it.
std::unique_ptr<eng::Application> createGameApplication();

namespace autoplay {
class Driver;
}

namespace runner {

struct LaunchChoice {
    std::unique_ptr<eng::Application> app;
    bool isDemo = false;
    /// Touches that --autoplay plays (the replay format); empty when there is no bot.
    std::string autoplayScript;
    /// The game's playthrough bot for --autoplay: plays through the driver's touches and
    /// returns whether it got through. Empty for applications without one.
    std::function<bool(autoplay::Driver&)> autoplayBot;
    /// --tour: the bot through every scene (the feeding variants too); empty without one.
    std::function<bool(autoplay::Driver&)> tourBot;
    /// Extra content folders the application reads from.
    std::string contentFolder;
};

/// The game unless `demoWanted` or the game is not built in.
LaunchChoice chooseApplication(bool demoWanted);

/// Runs on this machine send usage hits only where the person running them says: to
/// `host` when given (--analytics-host), else to BABY_ANALYTICS_HOST from the environment,
/// else nowhere. The build's own collection host is for the app on the device.
void configureUsageHits(const std::string& host);

}  // namespace runner
