#pragma once

#include "ui/Layer.h"

namespace engine {
class MenuItemSprite;
class Scene;
}  // namespace engine

class SwitchButton;

// The title screen and the first scene of the game. It loads the sprite sheets every later screen
// relies on; start leads a new player straight into a first run and others to the equipment screen.
class Cover : public Layer {
  public:
    static constexpr int MUSIC_TAG = 0;
    static constexpr int SOUND_TAG = 1;

    static engine::Scene* scene();
    static Cover* create();

    bool init() override;
    bool onKeyBackClicked() override;
    const Cover* asCover() const override { return this; }

    // A switch shows its selected (off) image exactly while its setting is off.
    void setAudioButtonImage();
    void audioCallback(engine::Ref* sender);
    void startCallback(engine::Ref* sender);
    void rateCallback(engine::Ref* sender);
    void moreCallback(engine::Ref* sender);

    engine::MenuItemSprite* getStartButton() const { return m_startButton; }
    engine::MenuItemSprite* getRateButton() const { return m_rateButton; }
    engine::MenuItemSprite* getMoreButton() const { return m_moreButton; }
    SwitchButton* getMusicSwitch() const { return m_musicSwitch; }
    SwitchButton* getSoundSwitch() const { return m_soundSwitch; }

  protected:
    Cover() = default;

  private:
    bool loadSheets();
    bool initBackground();
    bool initTitle();
    bool initButtons();
    bool initSwitches();
    engine::MenuItemSprite* createButton(const char* caption, void (Cover::*callback)(engine::Ref*),
                                         float offsetY);
    SwitchButton* createSwitch(const char* on, const char* off, int tag, float offsetX);

    engine::MenuItemSprite* m_startButton = nullptr;
    engine::MenuItemSprite* m_rateButton = nullptr;
    engine::MenuItemSprite* m_moreButton = nullptr;
    SwitchButton* m_musicSwitch = nullptr;
    SwitchButton* m_soundSwitch = nullptr;
};
