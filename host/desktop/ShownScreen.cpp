/*
 * Works out which screen is shown from the running game and the director's running scene.
 * currentScreen tries the game first, then the type of the scene, then the scene's children, and
 * screenName turns the answer into a word.
 */
#include "desktop/ShownScreen.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "run/Game.h"
#include "ui/Cover.h"
#include "ui/Equip.h"
#include "ui/store/IAPStoreScene.h"

namespace {

// Searches the direct children only, not deeper levels, and returns the first of the wanted type.
// The result is null without a scene or a match.
template <typename LayerType>
LayerType* childOfRunningScene() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<LayerType*>(child)) return layer;
    }
    return nullptr;
}

}  // namespace

Cover* shownCover() { return childOfRunningScene<Cover>(); }

Equip* shownEquip() { return childOfRunningScene<Equip>(); }

ShownScreen currentScreen() {
    Game* game = Game::getRunning();
    // A game that exists but is not running falls through to the scene tests.
    if (game && game->isRunning()) return ShownScreen::RUN;
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return ShownScreen::NONE;
    // The store is recognised by the scene's own type, the title and the equipment by a layer
    // inside the scene.
    if (dynamic_cast<IAPStoreScene*>(scene)) return ShownScreen::STORE;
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
    // Reached only for a value outside the enumeration, as each named one returns above.
    return "other";
}
