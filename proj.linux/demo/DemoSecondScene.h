#pragma once
// The demo's second scene: balls bouncing in a box at dusk. The back key returns to the
// playground.

#include "scene/Layer.h"

namespace eng {
class Scene;
}

namespace demo {

class DemoSecondScene : public eng::Layer {
public:
    static eng::Scene* scene();
    static DemoSecondScene* create();
    bool init() override;
    void keyBackClicked() override;
};

}  // namespace demo
