#pragma once

#include "ui/Layer.h"

class RunPanelHooks;

namespace engine {
class Sprite;
}

// The panel that waits on a new run layer with the quests heading and a blinking start prompt. While
// it is on top of the layer stack a tap anywhere starts the run, once.
class StartLayer : public Layer {
  public:
    static constexpr float START_BLINK_TIME = 0.6f;

    static StartLayer* create(RunPanelHooks* run);

    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;
    bool onKeyBackClicked() override;

    engine::Sprite* getQuestsHeading() const { return m_questsHeading; }
    engine::Sprite* getStartPrompt() const { return m_startPrompt; }

  protected:
    StartLayer() = default;
    ~StartLayer() override;

  private:
    engine::Sprite* m_questsHeading = nullptr;
    engine::Sprite* m_startPrompt = nullptr;
    RunPanelHooks* m_run = nullptr;
};
