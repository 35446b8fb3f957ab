#pragma once
// The sleep activity. Until its scene is written it shows its room and leaves on the back key.

#include "InterimActivity.h"

class Phase6_sleep_view {
public:
    static eng::Scene* scene() { return InterimActivity::sceneWithBackground("P6_bg.png"); }
};
