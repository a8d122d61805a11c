/*
 * Empties the UI layer manager's removed layers once per Director frame.
 */
#include "app/top/Updater.h"

#include "ui/UILayerManager.h"

Updater* Updater::getInstance() {
    static Updater instance;
    return &instance;
}

void Updater::onEveryFrame(float) { UILayerManager::getInstance()->clearRemovedLayers(); }
