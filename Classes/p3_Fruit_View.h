#pragma once
// The fruit feeding activity. Until its scene is written it shows its room and leaves on the back key.

#include "InterimActivity.h"

class p3_Fruit_View {
public:
    static eng::Scene* scene() { return InterimActivity::sceneWithBackground("Phase3_Background.png"); }
};
