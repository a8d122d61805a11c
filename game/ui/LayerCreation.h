#pragma once

#include "ui/UILayerManager.h"

// The two-phase creation of a screen: a layer whose initialisation fails also leaves the layer stack,
// so no input is routed to it and nothing of it outlives the frame.
template <typename T>
T* initOrDiscard(T* layer) {
    if (!layer->init()) {
        UILayerManager::getInstance()->removeLayer(layer);
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}
