#pragma once
// A stand-in for an activity whose scene is not built yet: it shows the activity's
// background and returns to the level screen on the back key. Each activity class replaces
// it as its scene is written.

#include "scene/Layer.h"

class InterimActivity : public eng::Layer {
public:
    /// A scene holding one stand-in layer that shows `background`.
    static eng::Scene* sceneWithBackground(const char* background);
    void keyBackClicked() override;

private:
    bool initWithBackground(const char* background);
};
