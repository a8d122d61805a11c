#pragma once

#include "ui/Layer.h"

namespace engine {
class MenuItemSprite;
class Sprite;
}  // namespace engine

class RunPanelHooks;
class SwitchButton;

// The pause panel of a run: music and sound switches, and back, retry and resume. It talks to the
// run layer that created it.
class PauseLayer : public Layer {
  public:
    static PauseLayer* create(RunPanelHooks* run);

    // Switches and icons show the saved settings: selected while that setting is off.
    void setAudioButtonImage();
    void audioCallback(engine::Ref* sender);
    void audioNullCallback(engine::Ref* sender);
    void resumeCallback(engine::Ref* sender);
    void backCallback(engine::Ref* sender);
    void retryCallback(engine::Ref* sender);
    // The back key resumes the run.
    bool onKeyBackClicked() override;

    engine::Sprite* getTitle() const { return m_title; }
    SwitchButton* getMusicSwitch() const { return m_musicSwitch; }
    SwitchButton* getSoundSwitch() const { return m_soundSwitch; }
    SwitchButton* getMusicIcon() const { return m_musicIcon; }
    SwitchButton* getSoundIcon() const { return m_soundIcon; }
    engine::MenuItemSprite* getBackButton() const { return m_backButton; }
    engine::MenuItemSprite* getRetryButton() const { return m_retryButton; }
    engine::MenuItemSprite* getResumeButton() const { return m_resumeButton; }

    static constexpr int MUSIC_TAG = 0;
    static constexpr int SOUND_TAG = 1;

  protected:
    PauseLayer() = default;
    bool init() override;

  private:
    void layout();

    engine::Sprite* m_title = nullptr;
    SwitchButton* m_musicSwitch = nullptr;
    SwitchButton* m_soundSwitch = nullptr;
    SwitchButton* m_musicIcon = nullptr;
    SwitchButton* m_soundIcon = nullptr;
    engine::MenuItemSprite* m_backButton = nullptr;
    engine::MenuItemSprite* m_retryButton = nullptr;
    engine::MenuItemSprite* m_resumeButton = nullptr;
    RunPanelHooks* m_run = nullptr;
};
