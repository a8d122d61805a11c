#pragma once

#include "engine/input/TouchDelegate.h"
#include "engine/scene/LayerColor.h"
#include "ui/InLayerMenuTouchDispatcher.h"

namespace engine {
class MenuItem;
}

class Cover;
class Equip;
class IAPStoreLayer;

// Base of every screen and panel. A layer joins the layer stack when it is constructed, never the
// engine's own input dispatch: the stack's dispatchers hand it touches inside its rectangle and the
// back key. Its buttons are menu items registered with its own menu dispatcher.
class Layer : public engine::LayerColor, public engine::TouchDelegate {
  public:
    using engine::LayerColor::initWithColor;

    // Transparent black, the window's size.
    bool init() override;
    bool initWithColor(const engine::Color4B& color) override;

    void onEnter() override;
    void onExit() override;

    // Claims every touch inside (0, 0)-(content size), edges included, and lets its buttons see it.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    void registerMenuItem(engine::MenuItem* item);
    // True when the key was consumed; false passes it to the next layer down.
    virtual bool onKeyBackClicked() { return false; }
    // Which screen this layer is, for code that drives the game from outside it; none for panels and
    // the other layers.
    virtual const Cover* asCover() const { return nullptr; }
    virtual const Equip* asEquip() const { return nullptr; }
    virtual const IAPStoreLayer* asStore() const { return nullptr; }

  protected:
    Layer();
    ~Layer() override = default;

    InLayerMenuTouchDispatcher m_menuDispatcher;
};
