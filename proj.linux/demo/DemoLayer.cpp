/*
 * Runs the playground. Initialisation builds the scenery, the menu and the tile strip and starts
 * endless actions on the sun, balloons and duck, while the per-frame update drifts the clouds.
 * Touches that begin off the tiles make stars, long drags scatter more, and a short tap on a tile
 * makes it bounce; beginning and ending touches share one tile hit test. Menu items report by tag
 * to a single handler, which can also replace the scene. The sprites kept in members are children
 * of the layer or its strip, and nothing here deletes them.
 */
#include "demo/DemoLayer.h"

#include <cmath>

#include "actions/Actions.h"
#include "base/Log.h"
#include "base/Random.h"
#include "demo/DemoArt.h"
#include "demo/DemoSecondScene.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"
#include "ui/Menu.h"
#include "ui/MenuItem.h"
#include "ui/ScrollView.h"

namespace demo {
namespace {

constexpr eng::Color4B kSky{150, 212, 255, 255};
constexpr eng::Color4B kGrass{120, 205, 110, 255};
constexpr float kStarLife = 1.0f;
constexpr float kTapSlop = 12.0f;  // a touch that moves further is a drag, not a tap
constexpr int kTiles = 12;
constexpr float kTileStep = 130.0f;
constexpr eng::Size kStripView{728, 130};
enum ButtonTag { kStarsButton = 1, kBalloonsButton, kNextButton };

const eng::Color3B kBalloonColours[] = {{255, 110, 120}, {255, 200, 80}, {140, 130, 255}, {90, 200, 160}};

eng::Color3B randomColour() {
    static const eng::Color3B kColours[] = {{255, 90, 90}, {255, 170, 60}, {255, 230, 80}, {120, 220, 120},
                                            {90, 180, 255}, {200, 120, 255}, {255, 130, 200}};
    // The bounds match the seven colours above, so the table and this range must change together.
    return kColours[eng::randomInt(0, 6)];
}

}  // namespace

eng::Scene* DemoLayer::scene() {
    eng::Scene* scene = eng::Scene::create();
    // If the layer can't be set up, the caller still gets a scene, only an empty one.
    if (DemoLayer* layer = DemoLayer::create()) scene->addChild(layer);
    return scene;
}

DemoLayer* DemoLayer::create() {
    auto* layer = new DemoLayer();
    // A layer that fails here was never put on autorelease, so it is deleted directly. One that
    // succeeds is, and callers must not delete it.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool DemoLayer::init() {
    if (!Layer::init()) return false;
    // Must come before buildMenu, whose items load the button pictures by name. It runs for each
    // new playground because the cache may have dropped pictures at a scene change.
    registerArt();
    // Depth is set by the z values, not by the order of these calls: sky -10, sun -8, clouds -7,
    // grass -5, balloons 1, duck 2, stars 5, strip 8, menu 10.
    addChild(eng::LayerColor::create(kSky), -10);
    addChild(eng::LayerColor::create(kGrass, 768, 230), -5);

    m_sun = artSprite("demo-sun.png");
    m_sun->setPosition(640, 900);
    addChild(m_sun, -8);
    // Each pass adds 120 degrees, so a full turn takes three passes.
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
        // The moves of +30 and -30 cancel out, so repeating them never makes a balloon creep.
        // Beats of 1, 1.17, 1.34 and 1.51 let the four slip out of step.
        auto* bob = eng::Sequence::create(eng::EaseSineInOut::create(eng::MoveBy::create(beat, {0, 30})),
                                          eng::EaseSineInOut::create(eng::MoveBy::create(beat, {0, -30})));
        balloon->runAction(eng::RepeatForever::create(bob));
        m_balloons.push_back(balloon);
    }
    m_duck = artSprite("demo-duck.png");
    m_duck->setPosition(160, 190);
    addChild(m_duck, 2);
    // Waddles along the grass and back, turning round at each end.
    auto* waddle = eng::Sequence::create(
        eng::JumpBy::create(4.0f, {440, 0}, 10, 8), eng::CallFuncN::create([](eng::Node* n) {
            // The cast holds because this action runs only on m_duck, which is a sprite.
            static_cast<eng::Sprite*>(n)->setFlipX(true);
        }),
        eng::JumpBy::create(4.0f, {-440, 0}, 10, 8), eng::CallFuncN::create([](eng::Node* n) {
            static_cast<eng::Sprite*>(n)->setFlipX(false);
        }));
    m_duck->runAction(eng::RepeatForever::create(waddle));

    buildMenu();
    buildStrip();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    scheduleUpdate();
    return true;
}

void DemoLayer::buildMenu() {
    // Three buttons, each with a picture on it: a burst of stars, jumping balloons, and the
    // way to the second scene.
    struct Button {
        ButtonTag tag;
        const char* icon;
        eng::Color3B colour;
    };
    const Button buttons[] = {{kStarsButton, "demo-star.png", {255, 150, 170}},
                              {kBalloonsButton, "demo-balloon.png", {150, 200, 255}},
                              {kNextButton, "demo-ball.png", {160, 230, 150}}};
    std::vector<eng::MenuItem*> items;
    for (const Button& b : buttons) {
        // The callback keeps a bare pointer to the layer, so an item must not be pressed after the
        // layer is gone; the menu is the layer's child.
        auto* item = eng::MenuItemImage::create("demo-button.png", "demo-button-down.png",
                                                [this](eng::MenuItem* pressed) { buttonPressed(pressed); });
        item->setTag(b.tag);
        item->setColor(b.colour);
        eng::Sprite* icon = artSprite(b.icon);
        icon->setScale(0.6f);
        // The button's body spans rows 6 to 72 of an 84 px picture, so its middle is row 39, or 45
        // up from the bottom.
        icon->setPosition(75, 45);
        if (b.tag == kNextButton) icon->setColor({255, 120, 90});
        item->addChild(icon, 1);
        items.push_back(item);
    }
    eng::Menu* menu = eng::Menu::createWithArray(items);
    menu->alignItemsHorizontally(40);
    menu->setPosition(384, 360);  // the items sit around the menu's origin
    addChild(menu, 10);
}

void DemoLayer::buildStrip() {
    m_strip = eng::ScrollView::create(kStripView);
    // Comes to 130 * 12 + 10 = 1570 wide behind a 728 wide view. The first tile starts at 70 - 56
    // = 14 and the last ends at 1556, which leaves the same 14 at both ends.
    m_strip->setContentSize({kTileStep * kTiles + 10, kStripView.height});
    m_strip->setPosition(20, 20);
    for (int i = 0; i < kTiles; ++i) {
        eng::Sprite* tile = artSprite("demo-tile.png");
        tile->setColor(kBalloonColours[i % 4]);
        tile->setPosition(kTileStep * static_cast<float>(i) + 70, kStripView.height / 2);
        eng::Sprite* face = artSprite(i % 3 == 0 ? "demo-duck.png" : i % 3 == 1 ? "demo-star.png" : "demo-ball.png");
        face->setScale(i % 3 == 0 ? 0.5f : 0.8f);
        face->setPosition(56, 56);
        tile->addChild(face);
        m_strip->addChild(tile);
        m_tiles.push_back(tile);
    }
    addChild(m_strip, 8);
}

void DemoLayer::buttonPressed(eng::MenuItem* item) {
    switch (item->getTag()) {
        case kStarsButton:
            eng::log("demo: button stars");
            // Stars are children of the layer, not of the button, so the button's local point is
            // converted first. All five start there and their random hops spread them.
            for (int i = 0; i < 5; ++i) spawnStar(item->convertToWorldSpace({75, 60}));
            break;
        case kBalloonsButton:
            eng::log("demo: button balloons");
            for (eng::Sprite* balloon : m_balloons)
                if (balloon->getActionByTag(1) == nullptr) {
                    // Tag 1 marks a jump in progress, so pressing again adds no second one to that
                    // balloon. With no net movement, the jump leaves the bobbing where it was.
                    eng::Action* jump = eng::JumpBy::create(0.8f, {0, 0}, 120, 1);
                    jump->setTag(1);
                    balloon->runAction(jump);
                }
            break;
        case kNextButton:
            eng::log("demo: button next scene");
            eng::Director::getInstance()->replaceScene(DemoSecondScene::scene());
            break;
        default: break;
    }
}

int DemoLayer::tileAt(eng::Vec2 at) const {
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        const eng::Sprite* tile = m_tiles[i];
        // Testing in the tile's own space lets one plain rectangle check serve wherever the strip
        // has scrolled.
        const eng::Vec2 local = tile->convertToNodeSpace(at);
        const eng::Size size = tile->getContentSize();
        if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) return static_cast<int>(i);
    }
    return -1;
}

void DemoLayer::update(float dt) {
    // The clouds drift by a per-frame update rather than an action, and wrap round.
    for (size_t i = 0; i < m_clouds.size(); ++i) {
        eng::Sprite* cloud = m_clouds[i];
        // Speeds are 14, 20 and 26 units per unit of dt, so the clouds' spacing keeps changing.
        float x = cloud->getPositionX() + dt * (14.0f + 6.0f * static_cast<float>(i));
        // Both limits hide the jump: the widest cloud reaches 90 to either side of its centre, so
        // it is past 768 at the right and still below 0 at the left.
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
    // The spawned actions run together and the removal waits for them all; without it, faded stars
    // would pile up as children.
    star->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::JumpBy::create(kStarLife, hop, 140, 1), eng::RotateBy::create(kStarLife, 360),
                           eng::Sequence::create(eng::DelayTime::create(kStarLife * 0.5f), eng::FadeOut::create(kStarLife * 0.5f))),
        eng::CallFuncN::create([](eng::Node* n) { n->removeFromParent(); })));
    ++m_starsMade;
    eng::log("demo: star %d at (%.0f, %.0f), colour %02x%02x%02x", m_starsMade, at.x, at.y, colour.r, colour.g, colour.b);
}

void DemoLayer::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    // The strip shares its touches with the layer: a touch on it makes no star.
    for (eng::Touch* touch : touches)
        if (tileAt(touch->location()) < 0) spawnStar(touch->location());
}

void DemoLayer::onTouchesEnded(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* touch : touches) {
        // Drags of the strip end here too, so only a touch that stays close counts as a tap: 5
        // across and 10 up is about 11.2 and passes.
        if (touch->location().distance(touch->startLocation()) > kTapSlop) continue;
        const int tile = tileAt(touch->location());
        if (tile < 0) continue;
        eng::log("demo: tile %d", tile + 1);
        eng::Sprite* sprite = m_tiles[static_cast<size_t>(tile)];
        // A second tap may come in mid-bounce; stopping and resetting the scale keeps the two from
        // mixing.
        sprite->stopAllActions();
        sprite->setScale(1.0f);
        sprite->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.15f), eng::EaseBounceOut::create(eng::ScaleTo::create(0.4f, 1.0f))));
    }
}

// The start must lie above y 200, which rules out drags of the strip (y 20 to 150), and about one
// move in four past 40 units makes a star.
void DemoLayer::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    // A trail while dragging in the sky: now and then a star.
    for (eng::Touch* touch : touches)
        if (touch->startLocation().y > 200 && touch->location().distance(touch->startLocation()) > 40.0f &&
            eng::random32() % 4 == 0)
            spawnStar(touch->location());
}

void DemoLayer::keyBackClicked() { eng::log("demo: back key"); }

}  // namespace demo
