#pragma once

#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"

class Layer;

// The game's only touch delegate: offers each touch to the layers of the stack from the top down and
// sends the rest of the touch to the layer that claimed it.
class LayerTouchDispatcher : public engine::Ref, public engine::TouchDelegate {
  public:
    static LayerTouchDispatcher* getInstance();

    void registerTouch();
    void unregisterTouch();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // The rest of a touch owned by a layer that leaves the stack is dropped.
    void onLayerRemoved(Layer* layer);
    Layer* getTouchOwner() const { return m_touchOwner; }

  private:
    LayerTouchDispatcher() = default;

    Layer* m_touchOwner = nullptr;
};
