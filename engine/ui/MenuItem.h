#pragma once

#include <functional>
#include <string>

#include "scene/Node.h"

namespace eng {

class Sprite;

/// Something a Menu can fire. It is centred on its position (anchor 0.5, 0.5); the menu
/// finds it under a finger through its content rectangle in its own node space.
class MenuItem : public Node {
public:
    /// Called with the item that fired, so one function can serve several items (by tag).
    using Callback = std::function<void(MenuItem*)>;

    static MenuItem* create(Callback callback = nullptr);

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    /// Runs the callback if the item is enabled.
    virtual void activate();

    /// Shows the item as pressed (a finger is on it) or not.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return m_selected; }

    /// A disabled item shows its disabled look and never fires or claims a touch.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    /// The item's content rectangle in its parent's (the menu's) space.
    Rect rect() const { return boundingBox(); }
    /// True when `worldPoint` lies on the item (its own node space, so parents' scale,
    /// rotation and scroll offsets all count). An item squashed to scale 0 covers nothing.
    bool containsWorldPoint(const Vec2& worldPoint) const;

protected:
    MenuItem();

    Callback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

/// A button of up to three images: normal, selected (while pressed) and disabled. Each may
/// be changed by name at run time; the content size is that of the normal image. Without a
/// selected or disabled image the normal one is shown in that state. Opacity and colour
/// apply to all its images.
class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 Callback callback = nullptr);
    /// An item with only a normal image.
    static MenuItemImage* create(const std::string& normal, Callback callback);
    /// An item with no image yet.
    static MenuItemImage* create();

    void setNormalImage(const std::string& name);
    void setSelectedImage(const std::string& name);
    void setDisabledImage(const std::string& name);
    Sprite* normalImage() const { return m_normal; }
    Sprite* selectedImage() const { return m_selectedSprite; }
    Sprite* disabledImage() const { return m_disabled; }
    /// The image showing now.
    Sprite* shownImage() const;

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setOpacity(uint8_t opacity) override;
    void setColor(const Color3B& color) override;

protected:
    MenuItemImage() = default;
    bool initWithImages(const std::string& normal, const std::string& selected, const std::string& disabled,
                        Callback callback);

private:
    /// Puts `name` on `slot` (made on first use); an empty name removes the image.
    void setImage(Sprite*& slot, const std::string& name);
    void refreshLook();

    Sprite* m_normal = nullptr;  // children; the child list owns them
    Sprite* m_selectedSprite = nullptr;
    Sprite* m_disabled = nullptr;
};

}  // namespace eng
