/*
 * Keeps the ordered layer stack, with the top at index 0, and delays the release of layers taken
 * off it. removeLayer() only moves the reference to a second list, and clearRemovedLayers() drops
 * it later, so a layer can remove itself from inside its own handler.
 */
#include "ui/UILayerManager.h"

#include <algorithm>

#include "ui/Layer.h"
#include "ui/LayerTouchDispatcher.h"

UILayerManager* UILayerManager::getInstance() {
    static UILayerManager instance;
    return &instance;
}

UILayerManager::~UILayerManager() { clear(); }

void UILayerManager::clear() {
    clearRemovedLayers();
    // A layer released here may still ask the stack about itself.
    std::vector<engine::Retained<Layer>> layers;
    // Swapping first means a destructor that calls back finds an empty stack, not a vector halfway
    // through destruction.
    layers.swap(m_layers);
    layers.clear();
    clearRemovedLayers();
}

void UILayerManager::addLayerToTop(Layer* layer) {
    if (!layer || containsLayer(layer)) return;
    m_layers.insert(m_layers.begin(), engine::Retained<Layer>::retain(layer));
}

void UILayerManager::removeLayer(Layer* layer) {
    auto it = std::find(m_layers.begin(), m_layers.end(), layer);
    if (it == m_layers.end()) return;
    // The reference moves to the removed list before the erase, so the layer is still alive when
    // the dispatcher is told.
    m_removed.push_back(std::move(*it));
    m_layers.erase(it);
    LayerTouchDispatcher::getInstance()->onLayerRemoved(layer);
}

bool UILayerManager::moveLayerToTop(Layer* layer) {
    auto it = std::find(m_layers.begin(), m_layers.end(), layer);
    if (it == m_layers.end()) return false;
    // The other layers keep their order: A B C with C moved becomes C A B.
    std::rotate(m_layers.begin(), it, it + 1);
    return true;
}

void UILayerManager::clearRemovedLayers() {
    // A released layer may take others off the stack from its destructor; they wait for the next call.
    std::vector<engine::Retained<Layer>> removed;
    removed.swap(m_removed);
}

Layer* UILayerManager::getTopLayer() const { return m_layers.empty() ? nullptr : m_layers.front().get(); }

Layer* UILayerManager::getLayer(int position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= m_layers.size()) return nullptr;
    return m_layers[static_cast<std::size_t>(position)];
}

bool UILayerManager::containsLayer(Layer* layer) const {
    return std::find(m_layers.begin(), m_layers.end(), layer) != m_layers.end();
}
