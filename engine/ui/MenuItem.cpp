/*
 * Holds a callback that fires on activation and, for image items, a look made of up to three child
 * sprites, of which at most one is visible. A change of state or image first updates the flags or
 * sprite slots, then goes through refreshLook(), which works out the content size and the visible
 * sprite afresh. The content size is also the area the hit test checks, so the normal image
 * decides where the button can be touched.
 */
#include "ui/MenuItem.h"

#include "scene/Sprite.h"

namespace eng {

// --- MenuItem --------------------------------------------------------------------------

MenuItem::MenuItem() { m_anchor = {0.5f, 0.5f}; }

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    item->m_callback = std::move(callback);
    item->autorelease();
    return item;
}

void MenuItem::activate() {
    // An empty std::function throws when called, so an item without a callback stops here, just as
    // a disabled one does.
    if (!m_enabled || !m_callback) return;
    // The callback may remove the item (or its whole scene); keep it alive until it returns.
    retain();
    // Calls a copy, because the callback may use setCallback() on this item, which would destroy
    // the function object while it runs.
    Callback callback = m_callback;
    callback(this);
    release();
}

void MenuItem::selected() { m_selected = true; }
void MenuItem::unselected() { m_selected = false; }
void MenuItem::setEnabled(bool enabled) { m_enabled = enabled; }

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    const AffineTransform toWorld = nodeToWorldTransform();
    // A zero determinant means the transform has no inverse. With an x scale of 0 and no rotation,
    // a and b are both 0, so the test catches it before inverted() is used.
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0.0f) return false;
    const Vec2 local = toWorld.inverted().apply(worldPoint);
    return Rect(0, 0, m_contentSize.width, m_contentSize.height).containsPoint(local);
}

// --- MenuItemImage ---------------------------------------------------------------------

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback callback) {
    return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, Callback callback) {
    return create(normal, "", "", std::move(callback));
}

MenuItemImage* MenuItemImage::create() { return create("", "", "", nullptr); }

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    auto* item = new MenuItemImage();
    if (!item->initWithImages(normal, selected, disabled, std::move(callback))) {
        // Plain delete is right only because autorelease() has not run yet; afterwards the pool
        // would still hold the pointer.
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemImage::initWithImages(const std::string& normal, const std::string& selected,
                                   const std::string& disabled, Callback callback) {
    m_callback = std::move(callback);
    setImage(m_normal, normal);
    setImage(m_selectedSprite, selected);
    setImage(m_disabled, disabled);
    refreshLook();
    return true;
}

// Works on whichever of the three slots is passed by reference. It updates neither the content
// size nor visibility, so callers follow it with refreshLook().
void MenuItemImage::setImage(Sprite*& slot, const std::string& name) {
    if (name.empty()) {
        if (slot) removeChild(slot);
        slot = nullptr;
        return;
    }
    if (!slot) {
        slot = Sprite::create();
        slot->setAnchorPoint({0, 0});
        // setOpacity() and setColor() reach only sprites that exist at the time, so a sprite made
        // later picks up the current values here.
        slot->setOpacity(m_opacity);
        slot->setColor(m_color);
        addChild(slot);
    }
    // A missing image logs its name (texture cache) and leaves an empty sprite.
    slot->setTexture(name);
}

void MenuItemImage::setNormalImage(const std::string& name) {
    setImage(m_normal, name);
    refreshLook();
}

void MenuItemImage::setSelectedImage(const std::string& name) {
    setImage(m_selectedSprite, name);
    refreshLook();
}

void MenuItemImage::setDisabledImage(const std::string& name) {
    setImage(m_disabled, name);
    refreshLook();
}

// Disabled wins over pressed: a pressed item that is disabled shows its disabled image, or the
// normal one if it has none, but not the selected one. The result is null when the chosen slot is
// the empty normal one.
Sprite* MenuItemImage::shownImage() const {
    if (!m_enabled && m_disabled) return m_disabled;
    if (m_enabled && m_selected && m_selectedSprite) return m_selectedSprite;
    return m_normal;
}

void MenuItemImage::refreshLook() {
    // Without a normal image the size becomes zero, even if the other images are set.
    setContentSize(m_normal ? m_normal->getContentSize() : Size());
    Sprite* shown = shownImage();
    for (Sprite* s : {m_normal, m_selectedSprite, m_disabled})
        if (s) s->setVisible(s == shown);
}

void MenuItemImage::selected() {
    MenuItem::selected();
    refreshLook();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    refreshLook();
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    refreshLook();
}

void MenuItemImage::setOpacity(uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    for (Sprite* s : {m_normal, m_selectedSprite, m_disabled})
        if (s) s->setOpacity(opacity);
}

void MenuItemImage::setColor(const Color3B& color) {
    MenuItem::setColor(color);
    for (Sprite* s : {m_normal, m_selectedSprite, m_disabled})
        if (s) s->setColor(color);
}

}  // namespace eng
