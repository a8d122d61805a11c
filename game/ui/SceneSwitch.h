#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {
class Scene;
}

// Every change of scene a screen starts: the back key rests until the first layer of the old scene has
// left (Layer::onExit). A scene that could not be built leaves the current one running.
namespace SceneSwitch {

constexpr float TRANSITION_TIME = 0.25f;

void replaceScene(engine::Scene* scene, engine::MoveInFrom edge);
// Slides `scene` in over the running one, which comes back when it is popped.
void pushScene(engine::Scene* scene, engine::MoveInFrom edge);
// The in-app store, sliding in from the top.
void goToStore();
engine::Scene* createEquipScene();
engine::Scene* createStoreScene();

}  // namespace SceneSwitch
