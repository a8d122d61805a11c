#include "ui/SceneSwitch.h"

#include "app/GameStatus.h"
#include "engine/director/Director.h"

// The equipment screen is not built yet.
engine::Scene* SceneSwitch::createEquipScene() { return nullptr; }

// The store is not part of the game yet.
engine::Scene* SceneSwitch::createStoreScene() { return nullptr; }

void SceneSwitch::replaceScene(engine::Scene* scene, engine::MoveInFrom edge) {
    if (!scene) return;
    GameStatus::p_isSwitchingScene = true;
    engine::Director::getInstance().replaceScene(
        engine::TransitionMoveIn::create(TRANSITION_TIME, scene, edge));
}

void SceneSwitch::pushScene(engine::Scene* scene, engine::MoveInFrom edge) {
    if (!scene) return;
    GameStatus::p_isSwitchingScene = true;
    engine::Director::getInstance().pushScene(engine::TransitionMoveIn::create(TRANSITION_TIME, scene, edge));
}
