#pragma once

#include <cstdint>
#include <memory>

#include "app/Units.h"
#include "data/RunHooks.h"
#include "data/RunStage.h"
#include "engine/input/Accelerometer.h"
#include "quests/QuestRunHooks.h"
#include "run/HeroOwner.h"
#include "run/RunHud.h"
#include "run/RunPanels.h"
#include "run/RunTutorial.h"
#include "ui/Layer.h"
#include "ui/RunPanelHooks.h"
#include "world/SpawnStage.h"

class PauseLayer;
class QuestLayer;
class ResultLayer;
class SaveMeLayer;

namespace engine {
class LayerColor;
class MenuItemSprite;
class Scene;
class Sprite;
}  // namespace engine

class Background;
class MonsterSpawner;
class PropSpawner;
class StartLayer;
class SeaWater;
class SlotMachine;

// The layer a run is played on, and the only object that steps the run each frame: the loop and the
// run's states. Its display, its panels and its tutorial are parts of their own that it owns. Whether
// the world moves in a frame follows GameStatus::p_isGamePaused and GameStatus::p_isLaunchFinished.
class Game : public Layer,
             public engine::AccelerometerDelegate,
             public RunStage,
             public SpawnStage,
             public RunHooks,
             public QuestRunHooks,
             public RunPanelHooks,
             public HeroOwner {
  public:
    static constexpr int MAX_LIFE_COUNT = RunHud::MAX_LIFE_COUNT;
    static constexpr int LIFE_TAG = RunHud::LIFE_TAG;
    static constexpr float LAUNCH_BACKGROUND_SHAKE_TIME = 5.f;
    static constexpr int BLOOD_OPACITY_SPEED = RunHud::BLOOD_OPACITY_SPEED;
    static constexpr float MONSTER_SHOW_DELAY_TIME = 2500.f;
    static constexpr float NUMBER_UPDATE_TIME = RunHud::NUMBER_UPDATE_TIME;
    static constexpr float QUESTS_MOVE_TIME = RunHud::QUESTS_MOVE_TIME;
    static constexpr float QUESTS_DISPLAY_TIME = RunHud::QUESTS_DISPLAY_TIME;
    static constexpr float TIME_MOVE_TIME = RunHud::TIME_MOVE_TIME;
    static constexpr float TIME_DISPLAY_TIME = RunHud::TIME_DISPLAY_TIME;
    // Longer frames advance the world by this much only.
    static constexpr float MAX_FRAME_TIME = Units::MAX_FRAME_TIME;
    static constexpr float PANEL_MOVE_TIME = RunPanels::PANEL_MOVE_TIME;
    static constexpr int PANEL_SLIDE_TAG = RunPanels::PANEL_SLIDE_TAG;
    static constexpr int QUEST_BOX_COUNT = RunHud::QUEST_BOX_COUNT;
    static constexpr float TUTORIAL_FINGER_MOVE_TIME = RunTutorial::TUTORIAL_FINGER_MOVE_TIME;
    static constexpr float TUTORIAL_TAP_DISPLAY_TIME = RunTutorial::TUTORIAL_TAP_DISPLAY_TIME;
    static constexpr float TUTORIAL_FADE_TIME = RunTutorial::TUTORIAL_FADE_TIME;
    static constexpr float TUTORIAL_ROTATE_TIME = RunTutorial::TUTORIAL_ROTATE_TIME;
    static constexpr float TUTORIAL_ROTATE_DISPLAY_TIME = RunTutorial::TUTORIAL_ROTATE_DISPLAY_TIME;
    static constexpr float TUTORIAL_THREE_DISPLAY_TIME = RunTutorial::TUTORIAL_THREE_DISPLAY_TIME;

    static engine::Scene* scene();
    static Game* create();
    // The run layer of the running run scene, for the hosts that drive it; null between runs.
    static Game* getRunning();

    // The spawners of the monster and prop subsystems; null while a run has none.
    static void setMonsterSpawner(MonsterSpawner* spawner);
    static void setPropSpawner(PropSpawner* spawner);
    static MonsterSpawner* getMonsterSpawner();
    static PropSpawner* getPropSpawner();

    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void didAccelerate(const engine::Acceleration& acceleration) override;
    bool onKeyBackClicked() override;
    void pauseCallback(engine::Ref* sender);

    engine::Node* getStageNode() override { return this; }
    void addHeroLives(int lives) override;
    void startGame() override;
    void pauseGame() override;
    void resumeGame() override;
    void showSaveMe() override;
    void resumeSaveMe();
    void reviveHero() override;
    void showResult() override;
    bool isSwitchingLayer() const override { return m_isSwitchingLayer; }
    void endSwitchingLayer() { m_isSwitchingLayer = false; }
    // Settles the run's quests and pays their rewards.
    void saveQuest() override;
    void checkQuestCoin() override;
    engine::Vec2 getCoinPosition() const;
    void addQuestCoin(int coins) override;

    void showBlood() override;
    void shakeBackground(float seconds) override;
    void updateSpeedValue() override;
    void endUpdateSpeedValue();
    void displayAchievedQuest(int index) override;
    bool isNeedShowTime() const;

    SeaWater* getSeaWater() const override { return m_seaWater; }
    SlotMachine* getSlotMachine() const { return m_slotMachine; }

    // The first-run tutorial.
    void resetTutorialOne();
    void hideTutorialOne();
    bool isDuringTutorialTwo() const override;
    bool isDuringTutorialThree() const override;
    void finishTutorialTwo() override;
    void finishTutorialThree() override;
    void setSeaWaterFalldown() override;
    engine::Sprite* getTutorialPhone() const;
    engine::Sprite* getTutorialTiltingPhone() const;
    engine::Sprite* getTutorialFinger() const;

    QuestLayer* getQuestLayer() const;
    engine::LayerColor* getDimLayer() const;
    engine::MenuItemSprite* getPauseButton() const;
    engine::Sprite* getBloodOverlay() const;
    engine::Sprite* getDistanceDisplay() const;
    engine::Sprite* getTimerBox() const;
    engine::Sprite* getHeart(int index) const;
    engine::Sprite* getQuestBox(int index) const;
    StartLayer* getStartLayer() const;
    PauseLayer* getPauseLayer() const;
    SaveMeLayer* getSaveMeLayer() const;
    ResultLayer* getResultLayer() const;

  protected:
    Game() = default;
    ~Game() override;

  private:
    bool build();
    bool initParts();
    void addChildItems();
    void layout();
    void resetGameStatus();
    void launch();
    void enableUI();
    void updateUI();
    void dimBlood();
    void checkToCreateMonsters();
    void stepShownItems(float dt);

    Background* m_background = nullptr;
    SeaWater* m_seaWater = nullptr;
    SlotMachine* m_slotMachine = nullptr;
    std::int64_t m_lastBatchTime = 0;
    int m_batchInterval = 0;
    std::unique_ptr<RunPanels> m_panels;
    std::unique_ptr<RunHud> m_hud;
    std::unique_ptr<RunTutorial> m_tutorial;
    bool m_isSwitchingLayer = false;
    bool m_isResultShown = false;
};
