/*
 * Builds full-window layers, colour-filled layers and scenes, and ties a layer's touch and
 * back-key handling to its time in the running scene. The setters record what is wanted; a running
 * layer registers at once, any other when onEnter() runs. onExit() takes the registrations back
 * but keeps the flags, so a layer that enters again listens again. The create functions return an
 * object held by the autorelease pool, or null when its init fails.
 */
#include "scene/Layer.h"

#include "render/DrawList.h"
#include "scene/Director.h"

namespace eng {

// --- Layer -----------------------------------------------------------------------------

Layer::Layer() {
    m_anchor = {0.5f, 0.5f};
    // With this flag the position places the bottom-left corner while the anchor stays the pivot:
    // a 768x1024 layer at (0, 0) turns about (384, 512).
    m_ignoreAnchorForPosition = true;
}

Layer::~Layer() {
    Director* director = Director::getInstance();
    director->getTouchDispatcher().removeDelegate(static_cast<StandardTouchDelegate*>(this));
    director->removeKeypadLayer(this);
}

Layer* Layer::create() {
    auto* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    // Only a layer that initialised enters the pool; the caller must have it retained, for
    // instance by addChild(), before the frame's drain.
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled) return;
    m_touchEnabled = enabled;
    if (!isRunning()) return;
    TouchDispatcher& dispatcher = Director::getInstance()->getTouchDispatcher();
    if (enabled && !m_touchRegistered) {
        dispatcher.addStandardDelegate(this, 0);
        m_touchRegistered = true;
    } else if (!enabled && m_touchRegistered) {
        dispatcher.removeDelegate(static_cast<StandardTouchDelegate*>(this));
        m_touchRegistered = false;
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (m_keypadEnabled == enabled) return;
    m_keypadEnabled = enabled;
    if (!isRunning()) return;
    if (enabled) {
        Director::getInstance()->addKeypadLayer(this);
    } else {
        Director::getInstance()->removeKeypadLayer(this);
    }
}

void Layer::onEnter() {
    // Registers before the children enter, so dispatchBackKey() reaches a layer ahead of the
    // layers inside it that enter with it.
    if (m_touchEnabled && !m_touchRegistered) {
        Director::getInstance()->getTouchDispatcher().addStandardDelegate(this, 0);
        m_touchRegistered = true;
    }
    if (m_keypadEnabled) Director::getInstance()->addKeypadLayer(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (m_touchRegistered) {
        Director::getInstance()->getTouchDispatcher().removeDelegate(static_cast<StandardTouchDelegate*>(this));
        m_touchRegistered = false;
    }
    if (m_keypadEnabled) Director::getInstance()->removeKeypadLayer(this);
    Node::onExit();
}

// --- LayerColor ------------------------------------------------------------------------

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    m_color = {color.r, color.g, color.b};
    m_opacity = color.a;
    // Replaces the window size that Layer::init() has just set, so it has to come after that call.
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(DrawList& list, const AffineTransform& toWorld) {
    if (m_opacity == 0) return;  // fully transparent: a container only
    const Color4B c{m_color.r, m_color.g, m_color.b, m_opacity};
    const float w = m_contentSize.width, h = m_contentSize.height;
    // Corners run counter-clockwise from the bottom left: for w = 100 and h = 50 they are (0, 0),
    // (100, 0), (100, 50) and (0, 50) before the transform.
    const Vec2 p[4] = {toWorld.apply({0, 0}), toWorld.apply({w, 0}), toWorld.apply({w, h}), toWorld.apply({0, h})};
    const Vertex v[4] = {{p[0].x, p[0].y, 0, 1, c}, {p[1].x, p[1].y, 1, 1, c},
                         {p[2].x, p[2].y, 1, 0, c}, {p[3].x, p[3].y, 0, 0, c}};
    list.addQuad(nullptr, BlendMode::Alpha, v);
}

// --- Scene -----------------------------------------------------------------------------

Scene* Scene::create() {
    auto* scene = new Scene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    m_anchor = {0.5f, 0.5f};
    m_ignoreAnchorForPosition = true;
    // Reads the design size once; a later change of it does not resize the scene.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace eng
