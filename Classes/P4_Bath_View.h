#pragma once
// The bath activity. Until its scene is written it shows its room and leaves on the back key.

#include "InterimActivity.h"

class P4_Bath_View {
public:
    static eng::Scene* scene() { return InterimActivity::sceneWithBackground("p4_Background.png"); }
};
