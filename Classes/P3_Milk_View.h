#pragma once
// The milk-bottle feeding activity. Until its scene is written it shows its room and leaves on the back key.

#include "InterimActivity.h"

class P3_Milk_View {
public:
    static eng::Scene* scene() { return InterimActivity::sceneWithBackground("Phase3_Background.png"); }
};
