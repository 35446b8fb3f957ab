#pragma once
// The demo's playground: a sky with a turning sun, drifting clouds and bobbing balloons, a
// duck on the grass, a star wherever the finger lands, a menu of three buttons and a strip
// of tiles that scrolls sideways.

#include <vector>

#include "scene/Layer.h"

namespace eng {
class MenuItem;
class Scene;
class ScrollView;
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
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void keyBackClicked() override;

private:
    void spawnStar(eng::Vec2 at);
    void buildMenu();
    void buildStrip();
    void buttonPressed(eng::MenuItem* item);
    /// The strip's tile under a design point, or -1.
    int tileAt(eng::Vec2 at) const;

    eng::Sprite* m_sun = nullptr;
    eng::Sprite* m_duck = nullptr;
    std::vector<eng::Sprite*> m_clouds;
    std::vector<eng::Sprite*> m_balloons;
    eng::ScrollView* m_strip = nullptr;
    std::vector<eng::Sprite*> m_tiles;
    int m_starsMade = 0;
};

}  // namespace demo
