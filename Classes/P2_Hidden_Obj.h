#pragma once
// The hidden-objects activity. Until its scene is written it shows its room and leaves on the back key.

#include "InterimActivity.h"

class P2_Hidden_Obj {
public:
    static eng::Scene* scene() { return InterimActivity::sceneWithBackground("p2_Background.png"); }
};
