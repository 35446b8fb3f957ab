#include "demo/DemoLayer.h"

#include <cmath>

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
constexpr float kStarLife = 1.2f;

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

    m_sun = eng::Sprite::create("demo-sun.png");
    m_sun->setPosition(640, 900);
    addChild(m_sun, -8);

    for (int i = 0; i < 3; ++i) {
        eng::Sprite* cloud = eng::Sprite::create("demo-cloud.png");
        cloud->setPosition(120.0f + 260.0f * static_cast<float>(i), 800.0f - 90.0f * static_cast<float>(i % 2));
        cloud->setScale(0.8f + 0.2f * static_cast<float>(i % 2));
        addChild(cloud, -7);
        m_clouds.push_back(cloud);
    }
    for (int i = 0; i < 4; ++i) {
        eng::Sprite* balloon = eng::Sprite::create("demo-balloon.png");
        balloon->setColor(kBalloonColours[i]);
        balloon->setPosition(110.0f + 180.0f * static_cast<float>(i), 560.0f);
        addChild(balloon, 1);
        m_balloons.push_back(balloon);
    }
    eng::Sprite* duck = eng::Sprite::create("demo-duck.png");
    duck->setPosition(200, 200);
    addChild(duck, 2);

    setTouchEnabled(true);
    setKeypadEnabled(true);
    scheduleUpdate();
    return true;
}

void DemoLayer::update(float dt) {
    m_time += dt;
    m_sun->setRotation(std::fmod(m_time * 20.0f, 360.0f));
    for (size_t i = 0; i < m_clouds.size(); ++i) {
        eng::Sprite* cloud = m_clouds[i];
        float x = cloud->getPositionX() + dt * (14.0f + 6.0f * static_cast<float>(i));
        if (x > 900) x = -130;
        cloud->setPositionX(x);
    }
    for (size_t i = 0; i < m_balloons.size(); ++i) {
        const float phase = m_time * 1.7f + static_cast<float>(i) * 1.3f;
        m_balloons[i]->setPositionY(560.0f + 18.0f * std::sin(phase));
        m_balloons[i]->setRotation(6.0f * std::sin(phase * 0.5f));
    }
    for (auto it = m_stars.begin(); it != m_stars.end();) {
        it->age += dt;
        it->velocity.y -= 900.0f * dt;
        it->sprite->setPosition(it->sprite->getPosition() + it->velocity * dt);
        it->sprite->setRotation(it->age * 360.0f);
        const float left = 1.0f - it->age / kStarLife;
        it->sprite->setOpacity(static_cast<uint8_t>(std::lround(255.0f * std::fmax(left, 0.0f))));
        if (left <= 0) {
            it->sprite->removeFromParent();
            it = m_stars.erase(it);
        } else {
            ++it;
        }
    }
}

void DemoLayer::spawnStar(eng::Vec2 at) {
    eng::Sprite* star = eng::Sprite::create("demo-star.png");
    const eng::Color3B colour = randomColour();
    star->setColor(colour);
    star->setPosition(at);
    addChild(star, 5);
    const eng::Vec2 velocity{eng::randomMinus1To1() * 220.0f, 380.0f + eng::random01() * 200.0f};
    m_stars.push_back({star, velocity, 0});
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
