#include "ui/SceneSwitch.h"

#include "app/GameStatus.h"
#include "engine/director/Director.h"
#include "ui/store/IAPStoreScene.h"

// The equipment screen is not built yet.
engine::Scene* SceneSwitch::createEquipScene() { return nullptr; }

engine::Scene* SceneSwitch::createStoreScene() { return IAPStoreScene::create(); }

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
