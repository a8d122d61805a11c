/*
 * Builds a menu item from two nodes and a typed callback, and keeps which of the two states it is
 * in. Creation runs the base init, then sets the target, then attaches the images; after that the
 * owner calls setSelected, usually from the callback.
 */
#pragma once

#include "engine/scene/MenuItem.h"

// A two-image toggle. Pressing it only runs its callback; the owner sets the state it shows.
class SwitchButton : public engine::MenuItem {
  public:
    template <typename T>
    static SwitchButton* createWithSpriteFrame(engine::Node* normal, engine::Node* selected, T* target,
                                               void (T::*selector)(engine::Ref*)) {
        SwitchButton* button = new SwitchButton();
        button->initWithSpriteFrame(normal, selected, target, selector);
        // The caller gets no reference of its own: the button must be added to a parent or
        // retained to outlive the autorelease pool.
        button->autorelease();
        return button;
    }

    template <typename T>
    bool initWithSpriteFrame(engine::Node* normal, engine::Node* selected, T* target,
                             void (T::*selector)(engine::Ref*)) {
        init();
        setTarget(target, selector);
        return initImages(normal, selected);
    }

    virtual engine::Node* getNormalSpriteFrame() const { return m_normalImage; }
    virtual void setNormalSpriteFrame(engine::Node* node);
    virtual engine::Node* getSelectedSpriteFrame() const { return m_selectedImage; }
    virtual void setSelectedSpriteFrame(engine::Node* node);

    void setSelected(bool selected);
    bool getSelected() const { return m_isSelected; }

  protected:
    SwitchButton() = default;

  private:
    bool initImages(engine::Node* normal, engine::Node* selected);
    // Takes the member by reference, so one routine swaps either image.
    void replaceImage(engine::Node*& slot, engine::Node* node, bool visible);

    engine::Node* m_normalImage = nullptr;
    engine::Node* m_selectedImage = nullptr;
    bool m_isSelected = false;
};
