/*
 * Builds target scenes and hands them to the director inside a quarter-second move-in transition.
 */
#include "ui/SceneSwitch.h"

#include "app/GameStatus.h"
#include "engine/director/Director.h"
#include "ui/Equip.h"
#include "ui/store/IAPStoreScene.h"

namespace SceneSwitch {

engine::Scene* createEquipScene() { return Equip::scene(); }

engine::Scene* createStoreScene() { return IAPStoreScene::create(); }

void replaceScene(engine::Scene* scene, engine::MoveInFrom edge) {
    if (!scene) return;
    // Set after the null test: without a new scene no old layer would leave, and the back key
    // would stay at rest.
    GameStatus::p_isSwitchingScene = true;
    engine::Director::getInstance().replaceScene(
        engine::TransitionMoveIn::create(TRANSITION_TIME, scene, edge));
}

void pushScene(engine::Scene* scene, engine::MoveInFrom edge) {
    if (!scene) return;
    GameStatus::p_isSwitchingScene = true;
    engine::Director::getInstance().pushScene(engine::TransitionMoveIn::create(TRANSITION_TIME, scene, edge));
}

void goToStore() { replaceScene(createStoreScene(), engine::MoveInFrom::TOP); }

}  // namespace SceneSwitch
