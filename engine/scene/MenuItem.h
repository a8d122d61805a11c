#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

using SEL_MenuHandler = void (Ref::*)(Ref* sender);

// A touchable item. Whoever routes touches calls selected() when a finger lands on it,
// unselected() when it leaves, and activate() when it is released on it; activate runs the
// callback with the item as sender, only while the item is enabled.
class MenuItem : public Node {
  public:
    static MenuItem* create();
    template <typename T>
    static MenuItem* create(T* target, void (T::*selector)(Ref*)) {
        MenuItem* item = create();
        item->setTarget(target, selector);
        return item;
    }

    bool init() override;
    void setCallback(std::function<void(Ref*)> callback) { m_callback = std::move(callback); }
    // The target is not retained: it is normally the layer that owns the item.
    template <typename T>
    void setTarget(T* target, void (T::*selector)(Ref*)) {
        setCallback(target && selector ? std::function<void(Ref*)>(
                                             [target, selector](Ref* sender) { (target->*selector)(sender); })
                                       : nullptr);
    }

    virtual void activate();
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }
    // Where the item is, in its parent's space: what a touch must hit.
    Rect rect() const { return getBoundingBox(); }

  protected:
    MenuItem() = default;

  private:
    std::function<void(Ref*)> m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

// A menu item showing one of three nodes: normal, selected (while pressed) and disabled. A missing
// selected or disabled node shows the normal one instead.
class MenuItemSprite : public MenuItem {
  public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    template <typename T>
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, T* target,
                                  void (T::*selector)(Ref*)) {
        MenuItemSprite* item = create(normal, selected, disabled);
        if (item) item->setTarget(target, selector);
        return item;
    }
    template <typename T>
    static MenuItemSprite* create(Node* normal, Node* selected, T* target, void (T::*selector)(Ref*)) {
        return create(normal, selected, nullptr, target, selector);
    }

    bool initWithImages(Node* normal, Node* selected, Node* disabled);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  protected:
    MenuItemSprite() = default;
    void replaceImage(Node*& slot, Node* image);
    void updateShownImage();

  private:
    Node* m_normal = nullptr;
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

// A menu item of sprites made from image files (an empty name means none).
class MenuItemImage : public MenuItemSprite {
  public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = {});
    template <typename T>
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, T* target, void (T::*selector)(Ref*)) {
        MenuItemImage* item = create(normal, selected, disabled);
        if (item) item->setTarget(target, selector);
        return item;
    }
    template <typename T>
    static MenuItemImage* create(const std::string& normal, const std::string& selected, T* target,
                                 void (T::*selector)(Ref*)) {
        return create(normal, selected, {}, target, selector);
    }

    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

  protected:
    MenuItemImage() = default;
};

}  // namespace engine
