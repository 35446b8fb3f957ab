#pragma once
// A bare activity for the shared scene parts: a background, the panel at z 100000, a hint
// node and a particle node at the origin, and the layer's own touch handler, which only
// remembers where fingers landed and moved (as an activity's drag code would see them).
// Tests add touch-down menus to it the way the activities do.

#include <vector>

#include "GlobalState.h"
#include "HintAnimation.h"
#include "ParticleSetup.h"
#include "SettingPanal.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"

namespace test {

class SharedPartsScene : public eng::Layer {
public:
    static eng::Scene* scene() {
        eng::Scene* scene = eng::Scene::create();
        auto* layer = new SharedPartsScene();
        if (layer->init()) {
            layer->autorelease();
            scene->addChild(layer);
        } else {
            delete layer;
        }
        return scene;
    }

    bool init() override {
        if (!Layer::init()) return false;
        eng::Sprite* background = eng::Sprite::create("Background_phase1.png");
        background->setPosition(DesignPoint(384, 512));
        SetStretchedScale(background, 1.0f);
        addChild(background, 0);
        particle = ParticleSetup::create();
        addChild(particle, 10);
        hint = HintAnimation::create();
        addChild(hint, 10);
        panel = SettingPanal::create();
        addChild(panel, 100000);
        setTouchEnabled(true);
        return true;
    }

    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override {
        for (eng::Touch* t : touches) began.push_back(t->location());
    }
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override {
        for (eng::Touch* t : touches) moved.push_back(t->location());
    }

    SettingPanal* panel = nullptr;
    HintAnimation* hint = nullptr;
    ParticleSetup* particle = nullptr;
    std::vector<eng::Vec2> began;  // every touch the layer saw land
    std::vector<eng::Vec2> moved;
};

}  // namespace test
