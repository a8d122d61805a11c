#pragma once

// What the panels of a run (start, pause, continue, result) ask of the run layer that created them;
// the run layer implements it.
class RunPanelHooks {
  public:
    virtual void startGame() = 0;
    virtual void resumeGame() = 0;
    // A continue has been paid.
    virtual void reviveHero() = 0;
    virtual void showResult() = 0;
    // True while the continue panel is still sliding in.
    virtual bool isSwitchingLayer() const = 0;
    // Settles the run's quests before the run is left.
    virtual void saveQuest() = 0;
    // The result panel's coin count has finished; the quest rewards follow.
    virtual void checkQuestCoin() = 0;

  protected:
    ~RunPanelHooks() = default;
};
