#pragma once

#include "engine/base/Retained.h"
#include "ui/Layer.h"
#include "ui/UILayerManager.h"

// A screen or panel that could not be built leaves the layer stack it joined on construction, so no
// touch or back key reaches it; the stack's list of removed layers lets it go with the frame's end,
// as it does for every layer taken off.
inline void discardLayer(Layer* layer) {
    const engine::Retained<Layer> created = engine::Retained<Layer>::adopt(layer);
    UILayerManager::getInstance()->removeLayer(layer);
}

// The two-phase creation of a screen or panel: the new layer comes back autoreleased once `initialise`
// accepts it, or is discarded and null comes back.
template <typename T, typename Initialise>
T* initOrDiscard(T* layer, Initialise initialise) {
    if (!initialise(layer)) {
        discardLayer(layer);
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

template <typename T>
T* initOrDiscard(T* layer) {
    return initOrDiscard(layer, [](T* made) { return made->init(); });
}
