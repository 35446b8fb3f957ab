#pragma once

#include <string>

namespace demo {

/// The touches --autoplay plays on the demo, in the replay format: taps on the menu, a
/// drag of the scroll view, taps on the sky, a visit to the second scene and back.
std::string autoplayScript();

}  // namespace demo
