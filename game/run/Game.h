#pragma once

#include <cstdint>
#include <memory>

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

namespace engine {
class Scene;
}

class Background;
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
    static constexpr float LAUNCH_BACKGROUND_SHAKE_TIME = 5.f;
    static constexpr float MONSTER_SHOW_DELAY_TIME = 2500.f;

    static engine::Scene* scene();
    static Game* create();
    // The run layer of the running run scene, for the hosts that drive it; null between runs.
    static Game* getRunning();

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

    // Hero::hurt() calls this for each life lost, the last one included, and asks for
    // shakeBackground() right after it.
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

    // The parts, for the hosts and tests that look at what the run shows.
    const RunHud& getHud() const { return *m_hud; }
    const RunPanels& getPanels() const { return *m_panels; }
    const RunTutorial& getTutorial() const { return *m_tutorial; }
    const Background& getBackground() const { return *m_background; }

  protected:
    Game() = default;
    // Protected like the constructor, so outside code can neither construct a Game directly nor
    // delete one through a Game pointer.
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

    // These three are plain pointers, null until set. Destroying the members does not delete what
    // they point to.
    Background* m_background = nullptr;
    SeaWater* m_seaWater = nullptr;
    SlotMachine* m_slotMachine = nullptr;
    std::int64_t m_lastBatchTime = 0;
    int m_batchInterval = 0;
    // Members are destroyed in reverse order, so the tutorial goes first, then the display, then
    // the panels, all before the Layer base. A part's destructor can therefore not count on a part
    // declared after it.
    std::unique_ptr<RunPanels> m_panels;
    std::unique_ptr<RunHud> m_hud;
    std::unique_ptr<RunTutorial> m_tutorial;
    bool m_isSwitchingLayer = false;
    bool m_isResultShown = false;
};
