#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class LayerColor;
class Node;
}  // namespace engine

class Layer;
class PauseLayer;
class QuestLayer;
class QuestRunHooks;
class ResultLayer;
class RunPanelHooks;
class SaveMeLayer;
class StartLayer;

// The five panels of a run layer (quest, start, pause, continue, result) and the dim layer behind
// them: how each one comes in and leaves. The panels are children of the run layer and answer to it
// through the hooks it hands them; the run layer owns this part and decides when a panel moves.
class RunPanels {
  public:
    static constexpr int PANEL_SLIDE_TAG = 0x51de;

    // Created in the order quest, start, pause, continue, result, each pushed on the layer stack;
    // a run layer whose panels are not all there cannot be played.
    RunPanels(QuestRunHooks* quests, RunPanelHooks* run);
    RunPanels(const RunPanels&) = delete;
    RunPanels& operator=(const RunPanels&) = delete;

    bool isComplete() const;
    // A run layer that could not be built takes its panels off the layer stack with it.
    void leaveLayerStack();
    // Children of the run: the panels above the dim layer.
    void addPanels(engine::Node* run, int z);
    void addDimLayer(engine::Node* run, int z);
    void layout();

    void closeStart();
    void openPause();
    void closePause();
    // `arrived` is called once the continue panel is on the screen.
    void openSaveMe(std::function<void()> arrived);
    // The continue panel goes to the top of the layer stack again, after the store.
    void raiseSaveMe();
    void closeSaveMe();
    void openResult();

    QuestLayer* getQuestLayer() const { return m_questLayer; }
    StartLayer* getStartLayer() const { return m_startLayer; }
    PauseLayer* getPauseLayer() const { return m_pauseLayer; }
    SaveMeLayer* getSaveMeLayer() const { return m_saveMeLayer; }
    ResultLayer* getResultLayer() const { return m_resultLayer; }
    engine::LayerColor* getDimLayer() const { return m_dimLayer; }

  private:
    void fadeDimLayer(std::uint8_t opacity);
    // Places the panel's centre at that offset from the run's centre and slides it down by a screen.
    void slidePanelIn(engine::Node* panel, float centerX, float centerY, std::function<void()> then = {});
    void slidePanel(engine::Node* panel, float dy, std::function<void()> then = {});
    void finishPanelSlide(engine::Node* panel);

    QuestLayer* m_questLayer = nullptr;
    StartLayer* m_startLayer = nullptr;
    PauseLayer* m_pauseLayer = nullptr;
    SaveMeLayer* m_saveMeLayer = nullptr;
    ResultLayer* m_resultLayer = nullptr;
    engine::LayerColor* m_dimLayer = nullptr;
};
