/*
 * Builds the dusk scene, where balls fall in one by one and then bounce without end. Actions drive
 * all the movement, so the layer needs no update of its own. The back key builds a new playground
 * instead of returning to the old one, so nothing carries over between visits.
 */
#include "demo/DemoSecondScene.h"

#include "actions/Actions.h"
#include "base/Log.h"
#include "base/Random.h"
#include "demo/DemoArt.h"
#include "demo/DemoLayer.h"
#include "scene/Director.h"
#include "scene/Sprite.h"

namespace demo {
namespace {

constexpr int kBalls = 9;
const eng::Color3B kBallColours[] = {{255, 110, 120}, {255, 200, 80}, {140, 130, 255}, {90, 200, 160}, {255, 150, 60}};

}  // namespace

eng::Scene* DemoSecondScene::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (DemoSecondScene* layer = DemoSecondScene::create()) scene->addChild(layer);
    return scene;
}

DemoSecondScene* DemoSecondScene::create() {
    auto* layer = new DemoSecondScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool DemoSecondScene::init() {
    if (!Layer::init()) return false;
    addChild(eng::LayerColor::create({70, 60, 130, 255}), -10);
    addChild(eng::LayerColor::create({110, 90, 170, 255}, 768, 300), -5);
    eng::Sprite* moon = artSprite("demo-sun.png");
    moon->setColor({230, 230, 255});
    moon->setPosition(150, 880);
    moon->setScale(0.8f);
    addChild(moon);
    // Balls drop in one after another and bounce for ever, each at its own height.
    for (int i = 0; i < kBalls; ++i) {
        eng::Sprite* ball = artSprite("demo-ball.png");
        ball->setColor(kBallColours[i % 5]);
        const float x = 80.0f + 76.0f * static_cast<float>(i);
        // Starts above the 1024 high design area, so the ball enters from out of sight.
        ball->setPosition(x, 1100);
        addChild(ball, 1);
        // A multiple of 40 added to 160: a draw of 3 gives 280.
        const float height = 160.0f + 40.0f * static_cast<float>(eng::randomInt(0, 8));
        auto* drop = eng::EaseBounceOut::create(eng::MoveTo::create(1.0f, {x, 330}));
        // The waits grow by 0.15, so the ninth ball starts after 1.2.
        ball->runAction(eng::Sequence::create(eng::DelayTime::create(0.15f * static_cast<float>(i)), drop,
                                              eng::CallFuncN::create([height](eng::Node* n) {
                                                  // Started from a callback so that it begins only
                                                  // when the ball has landed at y 330. The height is
                                                  // captured by value, since the loop's variable is
                                                  // gone by then.
                                                  n->runAction(eng::RepeatForever::create(
                                                      eng::JumpBy::create(1.2f, {0, 0}, height, 1)));
                                              })));
    }
    setKeypadEnabled(true);
    eng::log("demo: second scene");
    return true;
}

void DemoSecondScene::keyBackClicked() {
    eng::log("demo: back to the playground");
    eng::Director::getInstance()->replaceScene(DemoLayer::scene());
}

}  // namespace demo
