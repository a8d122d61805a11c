/*
 * Builds the pause panel of a run and turns its button presses into changes of the saved audio
 * settings, calls to the run, or a change of scene. Creation stores the run pointer, builds and
 * checks the nodes, then attaches, registers and places them. The switches hold no setting of
 * their own: a press writes to GameSave, and the display is then read back from there. Without a
 * run the buttons still work, but skip the calls to it.
 */
#include "ui/PauseLayer.h"

#include "audio/AudioUtil.h"
#include "data/GameSave.h"
#include "data/HostCalls.h"
#include "engine/scene/Sprite.h"
#include "resources/LayoutUtil.h"
#include "resources/ResourceName.h"
#include "ui/LayerCreation.h"
#include "ui/PanelBuilder.h"
#include "ui/RunPanelHooks.h"
#include "ui/SceneSwitch.h"
#include "ui/SwitchButton.h"

namespace images = ResourceName::Image::Game;
namespace shared = ResourceName::Image::Shared;

// Gives null when init fails, after the layer has left the layer stack. The lambda is written here
// because init is protected, which the one-argument initOrDiscard could not call.
PauseLayer* PauseLayer::create(RunPanelHooks* run) {
    auto* layer = new PauseLayer();
    layer->m_run = run;
    return initOrDiscard(layer, [](PauseLayer* made) { return made->init(); });
}

bool PauseLayer::init() {
    if (!Layer::init()) return false;
    PanelBuilder build(this);
    m_title = build.sprite(images::GAME_PAUSE_TITLE);
    m_musicSwitch = SwitchButton::createWithSpriteFrame(build.sprite(shared::SHARED_BUTTON_SQUARE_UP),
                                                        build.sprite(shared::SHARED_BUTTON_SQUARE_DOWN), this,
                                                        &PauseLayer::audioCallback);
    m_soundSwitch = SwitchButton::createWithSpriteFrame(build.sprite(shared::SHARED_BUTTON_SQUARE_UP),
                                                        build.sprite(shared::SHARED_BUTTON_SQUARE_DOWN), this,
                                                        &PauseLayer::audioCallback);
    // The icons are switches only to have two images to flip between. They are never registered as
    // menu items, so a press on one goes to the square switch beneath it.
    m_musicIcon = SwitchButton::createWithSpriteFrame(build.sprite(shared::SHARED_MUSIC_ON),
                                                      build.sprite(shared::SHARED_MUSIC_OFF), this,
                                                      &PauseLayer::audioNullCallback);
    m_soundIcon = SwitchButton::createWithSpriteFrame(build.sprite(shared::SHARED_SOUND_ON),
                                                      build.sprite(shared::SHARED_SOUND_OFF), this,
                                                      &PauseLayer::audioNullCallback);
    m_backButton = build.button(shared::SHARED_BUTTON_UP, shared::SHARED_BUTTON_DOWN, images::GAME_BACK, this,
                                &PauseLayer::backCallback);
    m_retryButton = build.button(shared::SHARED_BUTTON_UP, shared::SHARED_BUTTON_DOWN, images::GAME_RETRY,
                                 this, &PauseLayer::retryCallback);
    m_resumeButton = build.button(shared::SHARED_BUTTON_UP, shared::SHARED_BUTTON_DOWN, images::GAME_RESUME,
                                  this, &PauseLayer::resumeCallback);
    // A missing image yields an empty sprite instead of stopping the build, so one check here
    // covers all the images above.
    if (!build.isComplete() || !m_backButton || !m_retryButton || !m_resumeButton) return false;

    m_musicSwitch->setTag(MUSIC_TAG);
    m_soundSwitch->setTag(SOUND_TAG);
    addChild(m_title);
    m_title->addChild(m_musicSwitch);
    m_title->addChild(m_soundSwitch);
    m_musicSwitch->addChild(m_musicIcon);
    m_soundSwitch->addChild(m_soundIcon);
    for (engine::Node* button : {m_backButton, m_retryButton, m_resumeButton}) addChild(button);
    // The list type is spelled out because the items are of two pointer types, from which a plain
    // braced list could not deduce one.
    for (engine::MenuItem* item : std::initializer_list<engine::MenuItem*>{
             m_musicSwitch, m_soundSwitch, m_backButton, m_retryButton, m_resumeButton}) {
        registerMenuItem(item);
    }
    // Placement relative to a parent needs the addChild calls above to have run.
    layout();
    setAudioButtonImage();
    return true;
}

// With the banner up, the title sits 35 units higher (-20 against -55) and the button row 40
// higher (100 against 60).
void PauseLayer::layout() {
    const bool bannerUp = PanelBuilder::isBannerUp();
    // On the design area, where the quest panel opens between the title and the buttons.
    const engine::Rect area = LayoutUtil::designArea(this, .5f, .5f);
    LayoutUtil::layoutInRect(m_title, .5f, 1.f, area, .5f, 1.f, 0, bannerUp ? -20 : -55);
    const float buttonY = bannerUp ? 100 : 60;
    LayoutUtil::layoutInRect(m_backButton, .5f, 0.f, area, .5f, 0.f, -190, buttonY);
    LayoutUtil::layoutInRect(m_retryButton, .5f, 0.f, area, .5f, 0.f, 0, buttonY);
    LayoutUtil::layoutInRect(m_resumeButton, .5f, 0.f, area, .5f, 0.f, 190, buttonY);
    LayoutUtil::layoutParentRight(m_musicSwitch, 80, 0);
    LayoutUtil::layoutParentRight(m_soundSwitch, 160, 0);
    LayoutUtil::layoutParentCenter(m_musicIcon, 0, 0);
    LayoutUtil::layoutParentCenter(m_soundIcon, 0, 0);
}

void PauseLayer::setAudioButtonImage() {
    const GameSave* save = GameSave::getInstance();
    const bool musicOff = !save->isMusicEnabled();
    const bool soundOff = !save->isSoundEnabled();
    m_musicSwitch->setSelected(musicOff);
    m_musicIcon->setSelected(musicOff);
    m_soundSwitch->setSelected(soundOff);
    m_soundIcon->setSelected(soundOff);
}

// Serves both switches and tells them apart by tag; any sender without the music tag toggles
// sound. With music on, a press saves it as off, and the refresh then selects both the switch and
// its icon.
void PauseLayer::audioCallback(engine::Ref* sender) {
    AudioUtil::playSound(ResourceName::Audio::BUTTON_CLICK);
    GameSave* save = GameSave::getInstance();
    const auto* button = dynamic_cast<engine::Node*>(sender);
    if (button && button->getTag() == MUSIC_TAG) {
        save->enableMusic(!save->isMusicEnabled());
    } else {
        save->enableSound(!save->isSoundEnabled());
    }
    setAudioButtonImage();
}

void PauseLayer::audioNullCallback(engine::Ref*) {}

void PauseLayer::resumeCallback(engine::Ref*) {
    AudioUtil::playSound(ResourceName::Audio::BUTTON_CLICK);
    if (m_run) m_run->resumeGame();
}

void PauseLayer::backCallback(engine::Ref*) {
    AudioUtil::playSound(ResourceName::Audio::BUTTON_CLICK);
    // Quests are saved before the scene is replaced, while the run is still there to do it.
    if (m_run) m_run->saveQuest();
    HostCalls::AdMobSetAdViewVisibility(false, HostCalls::AD_POSITION_PAUSE);
    SceneSwitch::replaceScene(SceneSwitch::createEquipScene(), engine::MoveInFrom::LEFT);
}

void PauseLayer::retryCallback(engine::Ref*) {
    AudioUtil::playSound(ResourceName::Audio::BUTTON_CLICK);
    if (m_run) m_run->saveQuest();
    SceneSwitch::replaceScene(SceneSwitch::createRunScene(), engine::MoveInFrom::RIGHT);
}

bool PauseLayer::onKeyBackClicked() {
    resumeCallback(this);
    // Consumes the key even without a run, so layers further down never see it.
    return true;
}
