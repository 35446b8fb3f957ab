#pragma once
// Which application the runner starts: the game, when the game library is built in and
// provides `createGameApplication()`, else the engine demo.

#include <memory>
#include <string>

#include "platform/Application.h"

/// Provided by the game library (global namespace, this exact signature). The runner
/// links it when the game's sources define it.
std::unique_ptr<eng::Application> createGameApplication();

namespace runner {

struct LaunchChoice {
    std::unique_ptr<eng::Application> app;
    bool isDemo = false;
    /// Touches that --autoplay plays (the replay format); empty when there is no bot.
    std::string autoplayScript;
    /// Extra content folders the application reads from.
    std::string contentFolder;
};

/// The game unless `demoWanted` or the game is not built in.
LaunchChoice chooseApplication(bool demoWanted);

}  // namespace runner
