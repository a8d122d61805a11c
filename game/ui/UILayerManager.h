#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Retained.h"

class Layer;

// The stack of layers that input is routed through, top first. The stack holds one reference on
// each layer in it; layers taken off wait in the removed list, still referenced, until released.
class UILayerManager {
  public:
    static UILayerManager* getInstance();
    ~UILayerManager();

    // A layer already on the stack keeps its place.
    void addLayerToTop(Layer* layer);
    void removeLayer(Layer* layer);
    // False, and nothing changes, for a layer that is not on the stack.
    bool moveLayerToTop(Layer* layer);
    void clearRemovedLayers();
    // Lets go of every layer, on the stack or removed, while what they hold is still alive.
    void clear();

    Layer* getTopLayer() const;
    // Counted from the top; null past the end.
    Layer* getLayer(int position) const;
    std::size_t size() const { return m_layers.size(); }
    bool empty() const { return m_layers.empty(); }
    bool containsLayer(Layer* layer) const;

  private:
    UILayerManager() = default;

    std::vector<engine::Retained<Layer>> m_layers;
    std::vector<engine::Retained<Layer>> m_removed;
};
