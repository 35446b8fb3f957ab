#pragma once

#include <vector>

#include "scene/Node.h"
#include "scene/TouchDispatcher.h"

namespace eng {

/// A full-window node that can take multi-touch events and the back key. It is placed by
/// its bottom-left corner and scales and rotates about its anchor (the centre by default).
class Layer : public Node, public StandardTouchDelegate {
public:
    static Layer* create();
    ~Layer() override;
    bool init() override;

    /// Turns the multi-touch handler on or off (registered while the layer is running).
    /// Virtual: menus and scroll views switch their single-touch handler instead.
    virtual void setTouchEnabled(bool enabled);
    virtual bool isTouchEnabled() const { return m_touchEnabled; }
    /// Turns back-key delivery on or off.
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }
    /// Called for the back key while keypad delivery is on and the layer is running.
    virtual void keyBackClicked() {}

    void onEnter() override;
    void onExit() override;

protected:
    Layer();

private:
    bool m_touchEnabled = false;
    bool m_keypadEnabled = false;
    bool m_touchRegistered = false;
};

/// A layer filled with one colour (a transparent one serves as a container).
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color, float width, float height);
    static LayerColor* create(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(DrawList& list, const AffineTransform& toWorld) override;

protected:
    LayerColor() = default;
};

/// The root of what is shown. Exactly one scene runs at a time.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

/// Allocates a T, runs its `init()` and hands it to the autorelease pool; nullptr, with
/// nothing left behind, when `init()` fails. The create functions of layer classes use it.
template <class T>
T* createInitialised() {
    T* node = new T();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

/// A new scene holding a new layer of class T (made by `T::create()`); the scene stays
/// empty when the layer fails to build.
template <class T>
Scene* sceneWith() {
    Scene* scene = Scene::create();
    if (T* layer = T::create()) scene->addChild(layer);
    return scene;
}

}  // namespace eng
