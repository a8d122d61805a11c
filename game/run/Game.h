#pragma once

#include <cstdint>

#include "data/RunHooks.h"
#include "data/RunStage.h"
#include "engine/input/Accelerometer.h"
#include "quests/QuestRunHooks.h"
#include "run/HeroOwner.h"
#include "ui/Layer.h"
#include "ui/RunPanelHooks.h"

class PauseLayer;
class QuestLayer;
class ResultLayer;
class SaveMeLayer;

namespace engine {
class LabelAtlas;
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

// The layer a run is played on, and the only object that steps the run each frame. Whether the world
// moves in a frame follows GameStatus::p_isGamePaused and GameStatus::p_isLaunchFinished.
class Game : public Layer,
             public engine::AccelerometerDelegate,
             public RunStage,
             public RunHooks,
             public QuestRunHooks,
             public RunPanelHooks,
             public HeroOwner {
  public:
    static constexpr int MAX_LIFE_COUNT = 7;
    static constexpr int LIFE_TAG = 1;
    static constexpr float LAUNCH_BACKGROUND_SHAKE_TIME = 5.f;
    static constexpr int BLOOD_OPACITY_SPEED = 5;
    static constexpr float MONSTER_SHOW_DELAY_TIME = 2500.f;
    static constexpr float NUMBER_UPDATE_TIME = 0.4f;
    static constexpr float QUESTS_MOVE_TIME = 0.5f;
    static constexpr float QUESTS_DISPLAY_TIME = 4.f;
    static constexpr float TIME_MOVE_TIME = 0.5f;
    static constexpr float TIME_DISPLAY_TIME = 2.f;
    // Longer frames advance the world by this much only.
    static constexpr float MAX_FRAME_TIME = 0.025f;
    static constexpr float PANEL_MOVE_TIME = 0.25f;
    static constexpr int PANEL_SLIDE_TAG = 0x51de;
    static constexpr int QUEST_BOX_COUNT = 3;
    static constexpr float TUTORIAL_FINGER_MOVE_TIME = 0.7f;
    static constexpr float TUTORIAL_TAP_DISPLAY_TIME = 0.1f;
    static constexpr float TUTORIAL_FADE_TIME = 0.5f;
    static constexpr float TUTORIAL_ROTATE_TIME = 1.2f;
    static constexpr float TUTORIAL_ROTATE_DISPLAY_TIME = 6.f;
    static constexpr float TUTORIAL_THREE_DISPLAY_TIME = 6.f;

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
    void endUpdateSpeedValue() { m_isSpeedCounting = false; }
    void displayAchievedQuest(int index) override;
    bool isNeedShowTime() const;

    SeaWater* getSeaWater() const override { return m_seaWater; }
    Background* getBackground() const { return m_background; }
    SlotMachine* getSlotMachine() const { return m_slotMachine; }

    // The first-run tutorial.
    void resetTutorialOne();
    void hideTutorialOne();
    bool isDuringTutorialTwo() const override { return m_isDuringTutorialTwo; }
    bool isDuringTutorialThree() const override { return m_isDuringTutorialThree; }
    void finishTutorialTwo() override;
    void finishTutorialThree() override;
    void setSeaWaterFalldown() override;
    engine::Sprite* getTutorialPhone() const { return m_tutorialPhone; }
    engine::Sprite* getTutorialTiltingPhone() const { return m_tutorialTiltingPhone; }
    engine::Sprite* getTutorialFinger() const { return m_tutorialFinger; }
    engine::Sprite* getTutorialTap() const { return m_tutorialTap; }
    engine::Sprite* getTutorialArrow() const { return m_tutorialArrow; }
    engine::Sprite* getTutorialText(int stage) const { return m_tutorialTexts[stage]; }

    QuestLayer* getQuestLayer() const { return m_questLayer; }
    engine::LayerColor* getDimLayer() const { return m_dimLayer; }
    engine::MenuItemSprite* getPauseButton() const { return m_pauseButton; }
    engine::Sprite* getBloodOverlay() const { return m_blood; }
    engine::Sprite* getDistanceDisplay() const { return m_distanceDisplay; }
    engine::LabelAtlas* getDistanceNumber() const { return m_distanceNumber; }
    engine::LabelAtlas* getSpeedNumber() const { return m_speedNumber; }
    engine::Sprite* getTimerBox() const { return m_timerBox; }
    engine::LabelAtlas* getSecondsNumber() const { return m_secondsNumber; }
    engine::Sprite* getHeart(int index) const { return m_hearts[index]; }
    engine::Sprite* getQuestBox(int index) const { return m_questBoxes[index]; }
    StartLayer* getStartLayer() const { return m_startLayer; }
    PauseLayer* getPauseLayer() const { return m_pauseLayer; }
    SaveMeLayer* getSaveMeLayer() const { return m_saveMeLayer; }
    ResultLayer* getResultLayer() const { return m_resultLayer; }

  protected:
    Game() = default;
    ~Game() override;

  private:
    void initUI();
    void initDisplays();
    void initTimerBox();
    void initHearts();
    void initQuestBoxes();
    void layoutQuestBoxes();
    void initTutorial();
    void layoutTutorial();
    void showTutorialOne();
    void showTutorialTap();
    void resetTutorialTwo();
    void showTutorialTwo();
    void rotateTutorialPhone();
    void hideTutorialTwo();
    void resetTutorialThree();
    void showTutorialThree();
    void finishTutorial();
    void strokeTutorialFinger();
    void addChildItems();
    void layout();
    void layoutHearts();
    void resetGameStatus();
    void launch();
    void enableUI();
    void updateUI();
    void updateSeconds();
    void updateHearts();
    void dimBlood();
    void checkToCreateMonsters();
    void stepShownItems(float dt);
    void endGameTimeDisappearing();
    void fadeDimLayer(std::uint8_t opacity);
    bool initPanels();
    void layoutPanels();
    // Places the panel's centre at that offset from the layer's centre and slides it down by a screen.
    void slidePanelIn(engine::Node* panel, float centerX, float centerY, void (Game::*then)() = nullptr);
    void slidePanel(engine::Node* panel, float dy, void (Game::*then)() = nullptr);
    void finishPanelSlide(engine::Node* panel);
    int remainLifeCount() const;

    Background* m_background = nullptr;
    SeaWater* m_seaWater = nullptr;
    SlotMachine* m_slotMachine = nullptr;
    std::int64_t m_lastBatchTime = 0;
    int m_batchInterval = 0;

    engine::Sprite* m_blood = nullptr;
    engine::Sprite* m_bloodBottom = nullptr;
    engine::MenuItemSprite* m_pauseButton = nullptr;
    engine::Sprite* m_distanceDisplay = nullptr;
    engine::LabelAtlas* m_distanceNumber = nullptr;
    engine::Sprite* m_meter = nullptr;
    engine::Sprite* m_speedDisplay = nullptr;
    engine::LabelAtlas* m_speedNumber = nullptr;
    bool m_isSpeedCounting = false;
    engine::Sprite* m_hearts[MAX_LIFE_COUNT] = {};
    engine::LayerColor* m_dimLayer = nullptr;
    QuestLayer* m_questLayer = nullptr;
    engine::Sprite* m_questBoxes[QUEST_BOX_COUNT] = {};
    StartLayer* m_startLayer = nullptr;
    engine::Sprite* m_timerBox = nullptr;
    engine::LabelAtlas* m_secondsNumber = nullptr;
    bool m_isTimeLeaving = false;
    engine::Sprite* m_tutorialPhone = nullptr;
    engine::Sprite* m_tutorialTiltingPhone = nullptr;
    engine::Sprite* m_tutorialFinger = nullptr;
    engine::Sprite* m_tutorialTap = nullptr;
    engine::Sprite* m_tutorialArrow = nullptr;
    engine::Sprite* m_tutorialTexts[3] = {};
    bool m_isDuringTutorialTwo = false;
    bool m_isDuringTutorialThree = false;
    bool m_isSwitchingLayer = false;
    PauseLayer* m_pauseLayer = nullptr;
    SaveMeLayer* m_saveMeLayer = nullptr;
    ResultLayer* m_resultLayer = nullptr;
    bool m_isResultShown = false;
};
