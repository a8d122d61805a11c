#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {
class Scene;
}

// Every change of scene a screen starts: the back key rests until the first layer of the old scene has
// left (Layer::onExit). A scene that could not be built leaves the current one running.
namespace SceneSwitch {

constexpr float TRANSITION_TIME = 0.25f;

engine::Scene* createEquipScene();
// A new run; the run layer provides it.
engine::Scene* createRunScene();
engine::Scene* createStoreScene();

// Marks the change of scene (GameStatus::p_isSwitchingScene) and slides `scene` in from `edge`, in
// place of the running scene or over it.
void replaceScene(engine::Scene* scene, engine::MoveInFrom edge);
void pushScene(engine::Scene* scene, engine::MoveInFrom edge);
// The in-app store, sliding in from the top.
void goToStore();

}  // namespace SceneSwitch
