/*
 * Builds the waiting panel over a new run and turns one tap into the start of that run. init()
 * creates both sprites first, then places them according to whether the ad banner is up and leaves
 * the prompt blinking until the layer is destroyed. A tap goes to the RunPanelHooks object passed
 * to create(), while the back key leaves for the equipment scene.
 */
#include "ui/StartLayer.h"

#include "app/GameStatus.h"
#include "audio/AudioUtil.h"
#include "data/GameSave.h"
#include "data/HostCalls.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "resources/LayoutUtil.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"
#include "ui/Equip.h"
#include "ui/LayerCreation.h"
#include "ui/RunPanelHooks.h"
#include "ui/SceneSwitch.h"

namespace run = ResourceName::Image::Game;

StartLayer* StartLayer::create(RunPanelHooks* run) {
    auto* layer = new StartLayer();
    layer->m_run = run;
    return initOrDiscard(layer);
}

StartLayer::~StartLayer() {
    // The prompt is null when init() stopped before creating it.
    if (m_startPrompt) m_startPrompt->stopAllActions();
}

bool StartLayer::init() {
    if (!Layer::init()) return false;
    ResourceManager& resources = *ResourceManager::getInstance();
    m_questsHeading = resources.createSprite(this, run::GAME_QUESTS);
    m_startPrompt = resources.createSprite(this, run::GAME_START);
    if (!m_questsHeading || !m_startPrompt) return false;
    // The run layer shows the banner above the panel and the quest panel under the heading.
    const bool bannerUp = GameSave::getInstance()->isAdStatusEnabled() && GameStatus::p_isAdLoaded;
    // On the design area, where the quest panel opens under the heading.
    const engine::Rect area = LayoutUtil::designArea(this, .5f, .5f);
    addChild(m_questsHeading);
    // A banner adds 20 to both vertical offsets, -60 to -40 here and 90 to 110 for the prompt, so
    // the two shift together.
    LayoutUtil::layoutInRect(m_questsHeading, .5f, 1.f, area, .5f, 1.f, 0, bannerUp ? -40 : -60);
    addChild(m_startPrompt);
    LayoutUtil::layoutInRect(m_startPrompt, .5f, 0.f, area, .5f, 0.f, 0, bannerUp ? 110 : 90);
    m_startPrompt->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeIn::create(START_BLINK_TIME), engine::FadeOut::create(START_BLINK_TIME)})));
    return true;
}

bool StartLayer::onTouchBegan(engine::Touch*) {
    // Refused before the click sound, so a tap during a run is silent and starts nothing again.
    if (GameStatus::p_isGameStarted) return false;
    if (!m_run) return false;
    AudioUtil::playSound(ResourceName::Audio::BUTTON_CLICK);
    m_run->startGame();
    return true;
}

bool StartLayer::onKeyBackClicked() {
    AudioUtil::playSound(ResourceName::Audio::BUTTON_CLICK);
    HostCalls::AdMobSetAdViewVisibility(false, HostCalls::AD_POSITION_GAME);
    SceneSwitch::replaceScene(Equip::scene(), engine::MoveInFrom::LEFT);
    return true;
}
