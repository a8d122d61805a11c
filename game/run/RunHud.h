#pragma once

#include <array>
#include <cstdint>

#include "engine/base/Retained.h"

namespace engine {
class LabelAtlas;
class Layer;
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace engine

class QuestLayer;

// The heads-up display of a run layer: the pause button, distance and speed, the hearts, the blood
// overlay, the 60-second timer box and the three boxes that announce achieved quests. Its sprites are
// children of the run layer; the run layer owns this part and steps it while the run is playing.
class RunHud {
  public:
    static constexpr int MAX_LIFE_COUNT = 7;
    static constexpr int LIFE_TAG = 1;
    static constexpr int BLOOD_OPACITY_SPEED = 5;
    static constexpr float NUMBER_UPDATE_TIME = 0.4f;
    static constexpr float QUESTS_MOVE_TIME = 0.5f;
    static constexpr float QUESTS_DISPLAY_TIME = 4.f;
    static constexpr float TIME_MOVE_TIME = 0.5f;
    static constexpr float TIME_DISPLAY_TIME = 2.f;
    static constexpr int QUEST_BOX_COUNT = 3;

    // The sprites are registered with the owner's resources; the quest boxes show the quest panel's
    // current quests.
    RunHud(engine::Node* owner, QuestLayer* quests);
    ~RunHud();
    RunHud(const RunHud&) = delete;
    RunHud& operator=(const RunHud&) = delete;

    // A number missing from the digit atlas leaves the display unusable.
    bool isComplete() const { return m_distanceNumber && m_speedNumber && m_secondsNumber; }
    // Children of the run at z 2, in drawing order: the displays above the tutorial, then the rest.
    void addDisplays(engine::Node* run);
    void addHeartsAndBlood(engine::Node* run);
    void addQuestBoxes(engine::Node* run, int z);
    void layout();

    // At launch: the displays and the hearts of the life count fade in; the timer box slides in
    // while the timed quest is open.
    void enableUI();
    void hideDisplays();
    void updateUI();
    bool isNeedShowTime() const;
    void updateSpeedValue();
    void endUpdateSpeedValue() { m_isSpeedCounting = false; }
    void showBlood();
    bool isBloodShown() const;
    void dimBlood();
    void displayAchievedQuest(int index);

    engine::MenuItemSprite* getPauseButton() const { return m_pauseButton; }
    engine::Sprite* getBloodOverlay() const { return m_blood; }
    engine::Sprite* getDistanceDisplay() const { return m_distanceDisplay; }
    engine::Sprite* getTimerBox() const { return m_timerBox; }
    engine::Sprite* getHeart(int index) const { return m_hearts[index]; }
    engine::Sprite* getQuestBox(int index) const { return m_questBoxes[index]; }

  private:
    void initPauseButton(engine::Node* owner);
    void initDisplays(engine::Node* owner);
    void initHearts(engine::Node* owner);
    void initQuestBoxes(engine::Node* owner);
    void initTimerBox(engine::Node* owner);
    void layoutHearts();
    void layoutQuestBoxes();
    float questBoxSlide(const engine::Sprite* box) const;
    std::array<engine::Node*, 5> displays() const;
    void updateSeconds();
    void updateHearts();
    void endGameTimeDisappearing();

    QuestLayer* m_quests = nullptr;
    engine::Sprite* m_blood = nullptr;
    engine::Sprite* m_bloodBottom = nullptr;
    engine::MenuItemSprite* m_pauseButton = nullptr;
    engine::Sprite* m_distanceDisplay = nullptr;
    // Kept apart from the scene graph: the display is rebuilt around them.
    engine::Retained<engine::LabelAtlas> m_distanceNumber;
    engine::Sprite* m_meter = nullptr;
    engine::Sprite* m_speedDisplay = nullptr;
    engine::Retained<engine::LabelAtlas> m_speedNumber;
    bool m_isSpeedCounting = false;
    engine::Sprite* m_hearts[MAX_LIFE_COUNT] = {};
    engine::Sprite* m_questBoxes[QUEST_BOX_COUNT] = {};
    engine::Sprite* m_timerBox = nullptr;
    engine::LabelAtlas* m_secondsNumber = nullptr;
    bool m_isTimeLeaving = false;
};
