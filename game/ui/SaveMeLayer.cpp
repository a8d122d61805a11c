/*
 * Offers a paid revive against the clock. showCountdown() starts a sequence on the bar that ends
 * in showResult(); paying, closing or the back key can come before it. The price follows the
 * revive count in GameData, and the crystals come from two purses, the saved ones in GameSave and
 * those collected in this run. Both ways out of the panel, revive and result, call the run layer
 * and reset the countdown, so that a pending sequence cannot fire afterwards.
 */
#include "ui/SaveMeLayer.h"

#include <algorithm>
#include <string>

#include "app/GameStatus.h"
#include "audio/AudioUtil.h"
#include "data/GameData.h"
#include "data/GameSave.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/ProgressActions.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "resources/FontConstant.h"
#include "resources/LayoutUtil.h"
#include "resources/LocalizationManager.h"
#include "resources/ResourceName.h"
#include "resources/Utils.h"
#include "ui/LayerCreation.h"
#include "ui/PanelBuilder.h"
#include "ui/RunPanelHooks.h"
#include "ui/SceneSwitch.h"

namespace images = ResourceName::Image::Game;
namespace shared = ResourceName::Image::Shared;

namespace {

constexpr engine::Color3B TEXT_COLOR{47, 21, 3};
// Small enough that the title's ink stands clear inside the band in every script.
constexpr float TITLE_SIZE = 30.f;
constexpr float PRICE_SIZE = 34.f;
constexpr float OWNED_SIZE = 24.f;
constexpr float BAR_SCALE = 0.5f;
constexpr float FULL = 100.f;
// The box's art: a band across its top, whose lower line is BAND_DEPTH under the top edge, inside a
// rim. The title is written in the band; the rest shares the body above the button.
constexpr float BOX_RIM = 28.f;
constexpr float BAND_DEPTH = 62.f;
constexpr float PRICE_ICON_GAP = 8.f;

// Looked up afresh at each use, because the revive count changes with a paid continue. The label
// and the payment both use it and so agree on the price.
int nextContinuePrice() {
    return GameSave::getInstance()->getCrystalNeedCount(GameData::getInstance()->getReviveCount());
}

const char* localized(const char* key) { return LocalizationManager::getInstance()->getLocalizedString(key); }

std::string ownedCrystals() {
    return std::string(localized("crystals_owned")) + " " +
           Utils::itoa(GameSave::getInstance()->getCrystal() + GameData::getInstance()->getGameCrystal());
}

}  // namespace

SaveMeLayer* SaveMeLayer::create(RunPanelHooks* run) {
    auto* layer = new SaveMeLayer();
    // Stored before init() runs; the callbacks test it, so a null run is allowed.
    layer->m_run = run;
    return initOrDiscard(layer, [](SaveMeLayer* made) { return made->init(); });
}

bool SaveMeLayer::init() {
    if (!Layer::init()) return false;
    PanelBuilder build(this);
    m_box = build.sprite(images::GAME_SAVE_BOX);
    m_saveButton = build.button(shared::SHARED_BUTTON_UP, shared::SHARED_BUTTON_DOWN, images::GAME_SAVE, this,
                                &SaveMeLayer::saveCallbabck);
    m_closeButton = build.button(shared::SHARED_BUTTON_SQUARE_UP, shared::SHARED_BUTTON_SQUARE_DOWN,
                                 shared::SHARED_CLOSE, this, &SaveMeLayer::closeCallback);
    // The offer says what it offers; the price and the crystal icon follow on the next line.
    m_titleLabel = build.label(localized("continue_offer"), FontConstant::DOM_BOLD, TITLE_SIZE, TEXT_COLOR);
    // Fills the label with the price for a revive count of 1. setCostCrystalCount() puts in the
    // price that applies to the current run.
    m_priceLabel = build.label(Utils::itoa(GameSave::getInstance()->getCrystalNeedCount(1)).c_str(),
                               FontConstant::DOM_BOLD, PRICE_SIZE, TEXT_COLOR);
    m_ownedLabel = build.label(ownedCrystals().c_str(), FontConstant::DOM_BOLD, OWNED_SIZE, TEXT_COLOR);
    m_crystalIcon = build.sprite(shared::SHARED_CRYSTAL);
    m_countdownBar = engine::ProgressTimer::create(build.sprite(images::GAME_PROGRESSBAR));
    engine::Sprite* barBackground = build.sprite(images::GAME_PROGRESS_BACKGROUND);
    // The pieces are first dereferenced below this line, so a failed one leads to false here.
    if (!build.isComplete() || !m_saveButton || !m_closeButton || !m_countdownBar) return false;

    m_countdownBar->setType(engine::ProgressTimerType::BAR);
    // Midpoint at the left and change along x alone: the bar keeps its height and shrinks towards
    // its left end. At 40 percent its left 40 percent remain.
    m_countdownBar->setMidpoint({0.f, 0.f});
    m_countdownBar->setBarChangeRate({1.f, 0.f});
    m_countdownBar->setPercentage(FULL);
    m_countdownBar->setScale(BAR_SCALE);
    // As a child of the bar the background takes on the bar's position and half scale.
    m_countdownBar->addChild(barBackground);
    addChild(m_box);
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{m_saveButton, m_closeButton, m_titleLabel, m_priceLabel,
                                              m_ownedLabel, m_crystalIcon, m_countdownBar}) {
        m_box->addChild(node);
    }
    registerMenuItem(m_saveButton);
    registerMenuItem(m_closeButton);
    layout();
    return true;
}

// The save button has to be placed before layoutBody(), which takes the button's upper edge as the
// floor of the free space.
void SaveMeLayer::layout() {
    LayoutUtil::layoutParentCenter(m_box, 0, 0);
    LayoutUtil::layoutParentBottom(m_saveButton, 0, 35);
    LayoutUtil::layoutParentRightTop(m_closeButton, 20, 20);
    // The title's middle lies halfway between the rim and the band's lower line: (28 + 62) / 2 =
    // 45 under the box's top.
    LayoutUtil::layout(m_titleLabel, .5f, .5f, m_box, .5f, 1.f, true, 0, -(BOX_RIM + BAND_DEPTH) / 2.f);
    for (engine::Node* bar : m_countdownBar->getChildren()) LayoutUtil::layoutParentCenter(bar, 0, 0);
    layoutBody();
}

// The price with its crystal, the countdown bar and the crystals owned, one under the other with equal
// room around each between the band and the button, whatever their texts measure.
void SaveMeLayer::layoutBody() {
    // Bounding boxes and not content sizes, so that scaling counts: the bar is drawn at half its
    // size.
    const float priceWidth = m_priceLabel->getBoundingBox().size.width;
    const float iconWidth = m_crystalIcon->getBoundingBox().size.width;
    const float rowHeight =
        std::max(m_priceLabel->getBoundingBox().size.height, m_crystalIcon->getBoundingBox().size.height);
    const float barHeight = m_countdownBar->getBoundingBox().size.height;
    const float ownedHeight = m_ownedLabel->getBoundingBox().size.height;
    const float top = m_box->getContentSize().height - BAND_DEPTH;
    const float bottom = m_saveButton->getBoundingBox().getMaxY();
    // Three items leave four gaps. With top 300, bottom 110 and heights of 40, 20 and 30, the gap
    // is (190 - 90) / 4 = 25; the middles come to 255, 200 and 150, and the last item ends at 135,
    // again 25 above the button.
    const float gap = (top - bottom - rowHeight - barHeight - ownedHeight) / 4.f;
    const float centreX = m_box->getContentSize().width / 2.f;
    const float rowY = top - gap - rowHeight / 2.f;
    // Centres price and icon as one piece. With the centre at 200, a price of 60 and an icon of
    // 40, the row is 108 wide, starts at 146 and has its icon at 214.
    const float rowLeft = centreX - (priceWidth + PRICE_ICON_GAP + iconWidth) / 2.f;
    // A rectangle of no size serves as a point: the label's left middle is put exactly there.
    LayoutUtil::layoutInRect(m_priceLabel, 0.f, .5f, {rowLeft, rowY, 0, 0}, 0.f, 0.f, 0, 0);
    LayoutUtil::layoutInRect(m_crystalIcon, 0.f, .5f, {rowLeft + priceWidth + PRICE_ICON_GAP, rowY, 0, 0},
                             0.f, 0.f, 0, 0);
    const float barY = rowY - rowHeight / 2.f - gap - barHeight / 2.f;
    LayoutUtil::layoutInRect(m_countdownBar, .5f, .5f, {centreX, barY, 0, 0}, 0.f, 0.f, 0, 0);
    const float ownedY = barY - barHeight / 2.f - gap - ownedHeight / 2.f;
    LayoutUtil::layoutInRect(m_ownedLabel, .5f, .5f, {centreX, ownedY, 0, 0}, 0.f, 0.f, 0, 0);
}

void SaveMeLayer::resetCountdown() {
    // Stopping the actions also removes the waiting showResult() step; refilling the bar alone
    // would not prevent it.
    m_countdownBar->stopAllActions();
    m_countdownBar->setPercentage(FULL);
}

void SaveMeLayer::showCountdown() {
    resetCountdown();
    // The bar stays full for 1 second, drains for 5 and then gives up the offer, 6 seconds after
    // the call. The reset before it keeps a second call from running two countdowns at once.
    m_countdownBar->runAction(
        engine::Sequence::create({engine::DelayTime::create(COUNTDOWN_DELAY_TIME),
                                  engine::ProgressFromTo::create(COUNTDOWN_TIME, FULL, 0.f),
                                  engine::CallFunc::create(this, &SaveMeLayer::showResult)}));
}

// Both texts can change width, so the body is laid out again. This also brings back the owned
// crystals and their place after showUnsaved().
void SaveMeLayer::setCostCrystalCount() {
    m_priceLabel->setString(Utils::itoa(nextContinuePrice()));
    m_ownedLabel->setString(ownedCrystals());
    layoutBody();
}

// Saved crystals go first. With 3 saved, 4 from the run and a price of 5, the save pays 3 and the
// run 2. The save's part is also the one that can fail, so it is taken before anything else
// changes: on failure the run's crystals and the revive count are untouched.
void SaveMeLayer::saveCallbabck(engine::Ref*) {
    AudioUtil::playSound(ResourceName::Audio::BUTTON_CLICK);
    const int price = nextContinuePrice();
    GameSave* save = GameSave::getInstance();
    GameData* data = GameData::getInstance();
    const int saved = save->getCrystal();
    if (saved + data->getGameCrystal() >= price) {
        // A payment the store could not keep was never taken: the continue would be free.
        const int fromSaved = std::min(saved, price);
        // With nothing saved the save is not asked at all, and the run's crystals pay the whole
        // price.
        if (fromSaved > 0 && !save->decreaseCrystal(fromSaved)) {
            showUnsaved();
            return;
        }
        if (price > fromSaved) data->decreaseGameCrystal(price - fromSaved);
        data->addReviveCount();
        if (m_run) m_run->reviveHero();
        resetCountdown();
    } else if (m_countdownBar->getPercentage() >= STORE_MIN_PERCENTAGE) {
        engine::Scene* store = SceneSwitch::createStoreScene();
        if (!store) return;
        // Set once a store scene exists, so a failed store does not leave the run marked as
        // waiting. The scene is pushed and not replaced, which keeps the run underneath to come
        // back to.
        data->setWaitingForRevive(true);
        SceneSwitch::pushScene(store, engine::MoveInFrom::TOP);
    }
}

void SaveMeLayer::showUnsaved() {
    m_ownedLabel->setString(localized("progress_unsaved"));
    LayoutUtil::layoutParentTop(m_ownedLabel, 0, -150);
}

void SaveMeLayer::closeCallback(engine::Ref*) {
    AudioUtil::playSound(ResourceName::Audio::BUTTON_CLICK);
    showResult();
}

// Reached from the close button, the back key and the end of the countdown. The reset comes first,
// so closing by hand cannot be followed by a second call from the bar.
void SaveMeLayer::showResult() {
    resetCountdown();
    if (m_run) m_run->showResult();
}

bool SaveMeLayer::onKeyBackClicked() {
    // While the panel is still moving the key is swallowed: nothing is declined, yet true is
    // returned.
    if (m_run && !m_run->isSwitchingLayer()) closeCallback(this);
    return true;
}
