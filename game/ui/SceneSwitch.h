#pragma once

#include "engine/scene/TransitionScene.h"

// The screens the panels lead to, and the 0.25-second slide that takes the player there.
class SceneSwitch {
  public:
    static constexpr float TRANSITION_TIME = 0.25f;

    // Null while the equipment screen is not part of the game yet: a button leading there then
    // leaves the player where he is.
    static engine::Scene* createEquipScene();
    static engine::Scene* createStoreScene();

    // Marks the change of scene (GameStatus::p_isSwitchingScene) and slides `scene` in from `edge`,
    // in place of the running scene or over it. A null scene changes nothing.
    static void replaceScene(engine::Scene* scene, engine::MoveInFrom edge);
    static void pushScene(engine::Scene* scene, engine::MoveInFrom edge);
};
