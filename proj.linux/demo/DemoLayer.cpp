#include "demo/DemoLayer.h"

#include <cmath>

#include "actions/Actions.h"
#include "base/Log.h"
#include "base/Random.h"
#include "demo/DemoArt.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"

namespace demo {
namespace {

constexpr eng::Color4B kSky{150, 212, 255, 255};
constexpr eng::Color4B kGrass{120, 205, 110, 255};
constexpr float kStarLife = 1.0f;

const eng::Color3B kBalloonColours[] = {{255, 110, 120}, {255, 200, 80}, {140, 130, 255}, {90, 200, 160}};

eng::Color3B randomColour() {
    static const eng::Color3B kColours[] = {{255, 90, 90}, {255, 170, 60}, {255, 230, 80}, {120, 220, 120},
                                            {90, 180, 255}, {200, 120, 255}, {255, 130, 200}};
    return kColours[eng::randomInt(0, 6)];
}

}  // namespace

eng::Scene* DemoLayer::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (DemoLayer* layer = DemoLayer::create()) scene->addChild(layer);
    return scene;
}

DemoLayer* DemoLayer::create() {
    auto* layer = new DemoLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool DemoLayer::init() {
    if (!Layer::init()) return false;
    registerArt();
    addChild(eng::LayerColor::create(kSky), -10);
    addChild(eng::LayerColor::create(kGrass, 768, 230), -5);

    m_sun = artSprite("demo-sun.png");
    m_sun->setPosition(640, 900);
    addChild(m_sun, -8);
    m_sun->runAction(eng::RepeatForever::create(eng::RotateBy::create(6.0f, 120.0f)));

    for (int i = 0; i < 3; ++i) {
        eng::Sprite* cloud = artSprite("demo-cloud.png");
        cloud->setPosition(120.0f + 260.0f * static_cast<float>(i), 800.0f - 90.0f * static_cast<float>(i % 2));
        cloud->setScale(0.8f + 0.2f * static_cast<float>(i % 2));
        addChild(cloud, -7);
        m_clouds.push_back(cloud);
    }
    for (int i = 0; i < 4; ++i) {
        eng::Sprite* balloon = artSprite("demo-balloon.png");
        balloon->setColor(kBalloonColours[i]);
        balloon->setPosition(110.0f + 180.0f * static_cast<float>(i), 560.0f);
        addChild(balloon, 1);
        // Each bobs up and down on its own beat.
        const float beat = 1.0f + 0.17f * static_cast<float>(i);
        auto* bob = eng::Sequence::create(eng::EaseSineInOut::create(eng::MoveBy::create(beat, {0, 30})),
                                          eng::EaseSineInOut::create(eng::MoveBy::create(beat, {0, -30})));
        balloon->runAction(eng::RepeatForever::create(bob));
    }
    m_duck = artSprite("demo-duck.png");
    m_duck->setPosition(160, 190);
    addChild(m_duck, 2);
    // Waddles along the grass and back, turning round at each end.
    auto* waddle = eng::Sequence::create(
        eng::JumpBy::create(4.0f, {440, 0}, 10, 8), eng::CallFuncN::create([](eng::Node* n) {
            static_cast<eng::Sprite*>(n)->setFlipX(true);
        }),
        eng::JumpBy::create(4.0f, {-440, 0}, 10, 8), eng::CallFuncN::create([](eng::Node* n) {
            static_cast<eng::Sprite*>(n)->setFlipX(false);
        }));
    m_duck->runAction(eng::RepeatForever::create(waddle));

    setTouchEnabled(true);
    setKeypadEnabled(true);
    scheduleUpdate();
    return true;
}

void DemoLayer::update(float dt) {
    // The clouds drift by a per-frame update rather than an action, and wrap round.
    for (size_t i = 0; i < m_clouds.size(); ++i) {
        eng::Sprite* cloud = m_clouds[i];
        float x = cloud->getPositionX() + dt * (14.0f + 6.0f * static_cast<float>(i));
        if (x > 900) x = -130;
        cloud->setPositionX(x);
    }
}

void DemoLayer::spawnStar(eng::Vec2 at) {
    eng::Sprite* star = artSprite("demo-star.png");
    const eng::Color3B colour = randomColour();
    star->setColor(colour);
    star->setPosition(at);
    addChild(star, 5);
    // A hop to one side, turning and fading, then it goes.
    const eng::Vec2 hop{eng::randomMinus1To1() * 160.0f, -60.0f - eng::random01() * 80.0f};
    star->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::JumpBy::create(kStarLife, hop, 140, 1), eng::RotateBy::create(kStarLife, 360),
                           eng::Sequence::create(eng::DelayTime::create(kStarLife * 0.5f), eng::FadeOut::create(kStarLife * 0.5f))),
        eng::CallFuncN::create([](eng::Node* n) { n->removeFromParent(); })));
    ++m_starsMade;
    eng::log("demo: star %d at (%.0f, %.0f), colour %02x%02x%02x", m_starsMade, at.x, at.y, colour.r, colour.g, colour.b);
}

void DemoLayer::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* touch : touches) spawnStar(touch->location());
}

void DemoLayer::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    // A trail while dragging: one star every few units of travel.
    for (eng::Touch* touch : touches)
        if (touch->location().distance(touch->startLocation()) > 40.0f && eng::random32() % 4 == 0) spawnStar(touch->location());
}

void DemoLayer::keyBackClicked() { eng::log("demo: back key"); }

}  // namespace demo
