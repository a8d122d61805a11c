#include "ui/SceneSwitch.h"

#include "app/GameStatus.h"
#include "engine/director/Director.h"
#include "ui/store/IAPStoreScene.h"

namespace SceneSwitch {

void replaceScene(engine::Scene* scene, engine::MoveInFrom edge) {
    if (!scene) return;
    GameStatus::p_isSwitchingScene = true;
    engine::Director::getInstance().replaceScene(
        engine::TransitionMoveIn::create(TRANSITION_TIME, scene, edge));
}

void goToStore() { replaceScene(IAPStoreScene::create(), engine::MoveInFrom::TOP); }

}  // namespace SceneSwitch
