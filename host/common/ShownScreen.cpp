/*
 * Works out which screen the player sees by asking the engine and the layer stack afresh on each
 * call, with no state of its own. The cover, equipment and store lookups share one search and
 * differ only in the conversion method they pass to it. currentScreen puts their answers and the
 * running game together into one value, which screenName turns into text.
 */
#include "common/ShownScreen.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "run/Game.h"
#include "ui/Layer.h"
#include "ui/UILayerManager.h"

namespace {

// Every layer of a shown scene is on the layer stack, so the stack answers what the scene shows.
template <typename Screen>
const Screen* shownLayer(const Screen* (Layer::*as)() const) {
    const engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return nullptr;
    const UILayerManager& layers = *UILayerManager::getInstance();
    // Walks up from position 0 and ends at the first null layer.
    for (int position = 0; Layer* layer = layers.getLayer(position); ++position) {
        // The stack may also hold layers that belong to another scene.
        if (layer->getParent() != scene) continue;
        // The conversion gives null for a layer of another kind, and the search goes on.
        if (const Screen* screen = (layer->*as)()) return screen;
    }
    return nullptr;
}

}  // namespace

const Cover* shownCover() { return shownLayer(&Layer::asCover); }

const Equip* shownEquip() { return shownLayer(&Layer::asEquip); }

const IAPStoreLayer* shownStore() { return shownLayer(&Layer::asStore); }

ShownScreen currentScreen() {
    Game* game = Game::getRunning();
    // A running game is tested before anything else, so RUN wins whatever layers are up. After it
    // the first match counts: with both a store and a cover in the scene the answer is STORE.
    if (game && game->isRunning()) return ShownScreen::RUN;
    if (!engine::Director::getInstance().getRunningScene()) return ShownScreen::NONE;
    if (shownStore()) return ShownScreen::STORE;
    if (shownCover()) return ShownScreen::TITLE;
    if (shownEquip()) return ShownScreen::EQUIPMENT;
    return ShownScreen::OTHER;
}

const char* screenName(ShownScreen screen) {
    switch (screen) {
        case ShownScreen::NONE:
            return "none";
        case ShownScreen::TITLE:
            return "title";
        case ShownScreen::EQUIPMENT:
            return "equipment";
        case ShownScreen::STORE:
            return "store";
        case ShownScreen::RUN:
            return "run";
        case ShownScreen::OTHER:
            return "other";
    }
    // Reached only by a value outside the enumerators.
    return "other";
}
