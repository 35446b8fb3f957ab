#pragma once
// The sick-baby care activity. Until its scene is written it shows its room and leaves on the back key.

#include "InterimActivity.h"

class P5_CleanUp_view {
public:
    static eng::Scene* scene() { return InterimActivity::sceneWithBackground("P5_Background.png"); }
};
