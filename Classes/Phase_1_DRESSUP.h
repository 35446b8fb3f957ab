#pragma once
// The dress-up activity. Until its scene is written it shows its room and leaves on the back key.

#include "InterimActivity.h"

class Phase_1_DRESSUP {
public:
    static eng::Scene* scene() { return InterimActivity::sceneWithBackground("Background_phase1.png"); }
};
