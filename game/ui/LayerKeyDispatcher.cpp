/*
 * Walks the layer stack from index 0, the top, and passes the back key down until a handler
 * returns true.
 */
#include "ui/LayerKeyDispatcher.h"

#include "app/GameStatus.h"
#include "engine/director/Director.h"
#include "ui/Layer.h"
#include "ui/UILayerManager.h"

LayerKeyDispatcher* LayerKeyDispatcher::getInstance() {
    static LayerKeyDispatcher* instance = new LayerKeyDispatcher();
    return instance;
}

void LayerKeyDispatcher::registerUIKeyDispatcher() {
    engine::KeypadDispatcher& dispatcher = engine::Director::getInstance().getKeypadDispatcher();
    if (!dispatcher.hasDelegate(this)) dispatcher.addDelegate(this);
}

void LayerKeyDispatcher::keyBackClicked() {
    UILayerManager* manager = UILayerManager::getInstance();
    for (int i = 0; static_cast<std::size_t>(i) < manager->size(); ++i) {
        Layer* layer = manager->getLayer(i);
        // The flag is read again before each layer, so a handler that starts a scene change
        // without consuming the key still ends the walk.
        if (!layer || GameStatus::p_isSwitchingScene) return;
        if (layer->onKeyBackClicked()) return;
    }
}
