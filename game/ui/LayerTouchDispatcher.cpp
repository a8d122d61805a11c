/*
 * Routes touches into the layer stack. onTouchBegan keeps the first layer that claims a touch as
 * its owner, and later events go straight to that owner with no new search, until an end, a cancel
 * or the layer's removal clears it.
 */
#include "ui/LayerTouchDispatcher.h"

#include <cstdio>

#include "engine/director/Director.h"
#include "ui/Layer.h"
#include "ui/UILayerManager.h"

LayerTouchDispatcher* LayerTouchDispatcher::getInstance() {
    static LayerTouchDispatcher* instance = new LayerTouchDispatcher();
    return instance;
}

void LayerTouchDispatcher::registerTouch() {
    std::printf("m_uReference: %d\n", static_cast<int>(getReferenceCount()));
    engine::TouchDispatcher& dispatcher = engine::Director::getInstance().getTouchDispatcher();
    if (!dispatcher.hasDelegate(this)) dispatcher.addTargetedDelegate(this, 0, true);
}

void LayerTouchDispatcher::unregisterTouch() {
    engine::Director::getInstance().getTouchDispatcher().removeDelegate(this);
}

bool LayerTouchDispatcher::onTouchBegan(engine::Touch* touch) {
    UILayerManager* manager = UILayerManager::getInstance();
    for (int i = 0; static_cast<std::size_t>(i) < manager->size(); ++i) {
        Layer* layer = manager->getLayer(i);
        if (!layer) return false;
        if (layer->onTouchBegan(touch)) {
            m_touchOwner = layer;
            return true;
        }
    }
    return false;
}

void LayerTouchDispatcher::onTouchMoved(engine::Touch* touch) {
    if (m_touchOwner) m_touchOwner->onTouchMoved(touch);
}

void LayerTouchDispatcher::onTouchEnded(engine::Touch* touch) {
    Layer* owner = m_touchOwner;
    // The owner is cleared before the call, so a handler that changes the stack or asks for the
    // touch owner finds this touch already finished.
    m_touchOwner = nullptr;
    if (owner) owner->onTouchEnded(touch);
}

void LayerTouchDispatcher::onTouchCancelled(engine::Touch* touch) {
    Layer* owner = m_touchOwner;
    m_touchOwner = nullptr;
    if (owner) owner->onTouchCancelled(touch);
}

void LayerTouchDispatcher::onLayerRemoved(Layer* layer) {
    // The owner is a plain pointer that holds no reference, so it has to be dropped here before
    // the layer can be destroyed.
    if (m_touchOwner == layer) m_touchOwner = nullptr;
}
