#pragma once
// The cereal-bowl feeding activity. Until its scene is written it shows its room and leaves on the back key.

#include "InterimActivity.h"

class Phase_3_Flake_View {
public:
    static eng::Scene* scene() { return InterimActivity::sceneWithBackground("Phase3_Background.png"); }
};
