#pragma once
// The demo's playground: a sky with a turning sun, drifting clouds and bobbing balloons, a
// duck on the grass, and a star wherever the finger lands.

#include <vector>

#include "scene/Layer.h"

namespace eng {
class Scene;
class Sprite;
class Touch;
}  // namespace eng

namespace demo {

class DemoLayer : public eng::Layer {
public:
    /// A new scene holding a new playground.
    static eng::Scene* scene();
    static DemoLayer* create();
    bool init() override;

    void update(float dt) override;
    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

private:
    void spawnStar(eng::Vec2 at);

    eng::Sprite* m_sun = nullptr;
    eng::Sprite* m_duck = nullptr;
    std::vector<eng::Sprite*> m_clouds;
    int m_starsMade = 0;
};

}  // namespace demo
