/*
 * Builds the panel that closes a run and moves the run's results into the save. create() keeps the
 * run layer, then init() makes the labels, sprites and buttons, hangs them under the side box and
 * lays them out. showResultData() reads GameData, writes GameSave and starts the coin count; when
 * that ends, checkQuestCoin() tells the run layer, and addQuestCoin() can carry the count further.
 * A number's place depends on its text, so a new text is followed by a new placement. The button
 * callbacks leave through SceneSwitch.
 */
#include "ui/ResultLayer.h"

#include <cstdlib>

#include "audio/AudioUtil.h"
#include "data/GameData.h"
#include "data/GameSave.h"
#include "data/HostCalls.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "resources/FontConstant.h"
#include "resources/LayoutUtil.h"
#include "resources/LocalizationManager.h"
#include "resources/ResourceName.h"
#include "resources/Utils.h"
#include "ui/LayerCreation.h"
#include "ui/NumberTimerFromTo.h"
#include "ui/PanelBuilder.h"
#include "ui/RunPanelHooks.h"
#include "ui/SceneSwitch.h"

namespace images = ResourceName::Image::Game;
namespace shared = ResourceName::Image::Shared;

namespace {

constexpr engine::Color3B CAPTION_COLOR{80, 43, 13};
constexpr engine::Color3B DISTANCE_COLOR{125, 76, 40};
constexpr float TEXT_SIZE = 36.f;
// The rim the side box's art draws.
constexpr float SIDE_BOX_RIM = 16.f;

const char* localized(const char* key) { return LocalizationManager::getInstance()->getLocalizedString(key); }

// The rows' numbers stand in two columns whatever their captions measure, in the caption's space from
// its left edge: the distances end before their unit, the coins and the crystals begin together.
constexpr float DISTANCE_COLUMN_END = 260.f;
constexpr float COUNT_COLUMN_START = 246.f;

// Pins the number's right end, so longer numbers grow to the left. A number 50 wide spans 210 to
// 260 and leaves 20 before the unit, which layout() puts at 280. Call it again after a change of
// text, once the number has a parent.
void placeDistance(engine::Node* number) {
    LayoutUtil::layout(number, 1.f, 0.5f, number->getParent(), 0.f, 0.5f, true, DISTANCE_COLUMN_END, 0.f);
}

// Pins the number's left end, so longer counts grow to the right. The icon is a child of the
// number and is placed against it, 40 to the left of its edge, so the number has to be placed for
// the pair to stand right.
void placeCount(engine::Node* number, engine::Node* icon) {
    LayoutUtil::layout(number, 0.f, 0.5f, number->getParent(), 0.f, 0.5f, true, COUNT_COLUMN_START, 0.f);
    LayoutUtil::layoutParentLeft(icon, -40, 0);
}

}  // namespace

ResultLayer* ResultLayer::create(RunPanelHooks* run) {
    // The run is stored before init() runs. The lambda stands inside a member function, which is
    // why it may call the protected init().
    auto* layer = new ResultLayer();
    layer->m_run = run;
    return initOrDiscard(layer, [](ResultLayer* made) { return made->init(); });
}

// Works in three steps: make the pieces, check them together, then join and place them. Placement
// comes last because the helpers measure a node against its parent.
bool ResultLayer::init() {
    if (!Layer::init()) return false;
    PanelBuilder build(this);
    m_sideBox = build.sprite(images::GAME_RESULT_SIDE_BOX);
    m_resultTitle = build.sprite(images::GAME_RESULT);
    m_questsHeading = build.sprite(images::GAME_QUESTS);
    m_retryButton = build.button(shared::SHARED_BUTTON_UP, shared::SHARED_BUTTON_DOWN, images::GAME_RETRY,
                                 this, &ResultLayer::retryCallback);
    m_shopButton = build.button(shared::SHARED_BUTTON_UP, shared::SHARED_BUTTON_DOWN, images::GAME_STORE,
                                this, &ResultLayer::shopCallback);
    m_continueButton = build.button(shared::SHARED_BUTTON_UP, shared::SHARED_BUTTON_DOWN,
                                    images::GAME_CONTINUE, this, &ResultLayer::continueCallback);
    m_newRecordBadge = build.sprite(images::GAME_NEW_RECORD);
    m_coinIcon = build.sprite(shared::SHARED_COIN);
    m_crystalIcon = build.sprite(shared::SHARED_CRYSTAL);
    m_distanceCaption = build.label(localized("distance"), FontConstant::DOM_BOLD, TEXT_SIZE, CAPTION_COLOR);
    m_recordCaption = build.label(localized("record"), FontConstant::DOM_BOLD, TEXT_SIZE, CAPTION_COLOR);
    m_coinsCaption = build.label(localized("coins"), FontConstant::DOM_BOLD, TEXT_SIZE, CAPTION_COLOR);
    m_crystalsCaption = build.label(localized("crystals"), FontConstant::DOM_BOLD, TEXT_SIZE, CAPTION_COLOR);
    m_distanceNumber = build.label("0", FontConstant::DOM_BOLD, TEXT_SIZE, DISTANCE_COLOR);
    // The record as saved before this run; showResultData() writes the text again once the run has
    // been compared with it.
    m_recordNumber = build.label(Utils::itoa(GameSave::getInstance()->getDistanceRecord()).c_str(),
                                 FontConstant::DOM_BOLD, TEXT_SIZE, DISTANCE_COLOR);
    m_distanceMeter = build.label(localized("meter"), FontConstant::DOM_BOLD, TEXT_SIZE, DISTANCE_COLOR);
    m_recordMeter = build.label(localized("meter"), FontConstant::DOM_BOLD, TEXT_SIZE, DISTANCE_COLOR);
    m_coinNumber = build.number("0", shared::SHARED_NUMBER_YELLOW, '0');
    m_crystalNumber = build.number("0", shared::SHARED_NUMBER_BLUE, '.');
    // Nothing built above is dereferenced before this test, so a piece that could not be made ends
    // in false and not in a null access below.
    if (!build.isComplete() || !m_retryButton || !m_shopButton || !m_continueButton) return false;

    m_newRecordBadge->setRotation(NEW_RECORD_ROTATION);
    // Stays hidden unless showNewRecord() runs, so a run without a record shows no badge.
    m_newRecordBadge->setVisible(false);
    addChild(m_sideBox);
    addChild(m_questsHeading);
    for (engine::Node* button : {m_shopButton, m_retryButton, m_continueButton}) addChild(button);
    m_sideBox->addChild(m_resultTitle);
    assembleRows();
    m_sideBox->addChild(m_newRecordBadge);
    registerMenuItem(m_retryButton);
    registerMenuItem(m_shopButton);
    registerMenuItem(m_continueButton);
    layout();
    return true;
}

// Makes a chain for a row: box, caption, number, icon. Moving a caption therefore moves its whole
// row, and a number's position is in its caption's space, which placeDistance(), placeCount() and
// getCoinPosition() rely on.
void ResultLayer::assembleRows() {
    for (engine::Node* caption : {m_distanceCaption, m_recordCaption, m_coinsCaption, m_crystalsCaption})
        m_sideBox->addChild(caption);
    m_distanceCaption->addChild(m_distanceNumber);
    m_distanceCaption->addChild(m_distanceMeter);
    m_recordCaption->addChild(m_recordNumber);
    m_recordCaption->addChild(m_recordMeter);
    m_coinsCaption->addChild(m_coinNumber);
    m_coinNumber->addChild(m_coinIcon);
    m_crystalsCaption->addChild(m_crystalNumber);
    m_crystalNumber->addChild(m_crystalIcon);
}

// Needs the finished tree. With the banner up the box and the heading sit 30 higher and the
// buttons 40 higher than without it: the box's top is 5 under the area's top and not 35, the
// buttons stand at 100 and not 60.
void ResultLayer::layout() {
    const bool bannerUp = PanelBuilder::isBannerUp();
    // On the design area, where the quest panel opens beside the box.
    const engine::Rect area = LayoutUtil::designArea(this, .5f, .5f);
    LayoutUtil::layoutInRect(m_sideBox, 0.f, 1.f, area, 0.f, 1.f, 40, bannerUp ? -5 : -35);
    LayoutUtil::layoutInRect(m_questsHeading, .5f, 1.f, area, .5f, 1.f, 200, bannerUp ? -16 : -46);
    const float buttonY = bannerUp ? 100 : 60;
    LayoutUtil::layoutInRect(m_shopButton, .5f, 0.f, area, .5f, 0.f, -240, buttonY);
    LayoutUtil::layoutInRect(m_retryButton, .5f, 0.f, area, .5f, 0.f, 0, buttonY);
    LayoutUtil::layoutInRect(m_continueButton, .5f, 0.f, area, .5f, 0.f, 240, buttonY);
    LayoutUtil::layoutParentTop(m_resultTitle, 0, -15);
    // The rows step down by 70, from 110 to 320 under the box's top.
    LayoutUtil::layoutParentLeftTop(m_distanceCaption, 36, -110);
    LayoutUtil::layoutParentLeftTop(m_recordCaption, 36, -180);
    LayoutUtil::layoutParentLeftTop(m_coinsCaption, 36, -250);
    LayoutUtil::layoutParentLeftTop(m_crystalsCaption, 36, -320);
    placeDistance(m_distanceNumber);
    placeDistance(m_recordNumber);
    LayoutUtil::layoutParentLeft(m_distanceMeter, 280, 0);
    LayoutUtil::layoutParentLeft(m_recordMeter, 280, 0);
    layoutCoinNumber();
    placeCount(m_crystalNumber, m_crystalIcon);
    // Inside the box's rim, clear of the quest panel beside it.
    LayoutUtil::layoutParentRightTop(m_newRecordBadge, -(SIDE_BOX_RIM + 4.f), -70);
}

void ResultLayer::layoutCoinNumber() { placeCount(m_coinNumber, m_coinIcon); }

// Must run once per run: a second call would add the same coins and crystals to the save again.
// The amounts are banked at once and the coin count is display alone, so leaving the panel in the
// middle of it loses nothing.
void ResultLayer::showResultData() {
    GameSave* save = GameSave::getInstance();
    GameData* data = GameData::getInstance();
    // The cast drops the fraction: 1234.9 is shown, compared and saved as 1234.
    const int meters = static_cast<int>(data->getDistance());
    showDistance(meters);
    // Equalling the record is no new record. With 900 saved, a run of 1234 stores 1234 and shows
    // the badge; a run of 900 does neither.
    if (save->getDistanceRecord() < meters) {
        save->setDistanceRecord(meters);
        showNewRecord();
    }
    // Read back after the possible update, so the row shows the new record in the run that set it.
    m_recordNumber->setString(Utils::itoa(save->getDistanceRecord()));
    placeDistance(m_recordNumber);

    const int coins = data->getTotalCoinCount();
    save->increaseCoin(coins);
    // The final amount is written first so that the number is placed with its final width; the
    // text then goes back to 0 for the count. Nothing here places it again while the digits grow.
    m_coinNumber->setString(Utils::itoa(coins));
    layoutCoinNumber();
    m_coinNumber->setString("0");
    m_coinNumber->stopAllActions();
    // The callback is chained behind the count, so quest rewards are asked for when the run's own
    // coins have been counted, also when there were none.
    m_coinNumber->runAction(
        engine::Sequence::create({NumberTimerFromTo::create(COIN_COUNT_TIME, 0, coins),
                                  engine::CallFunc::create(this, &ResultLayer::checkQuestCoin)}));

    const int crystals = data->getGameCrystal();
    m_crystalNumber->setString(Utils::itoa(crystals));
    placeCount(m_crystalNumber, m_crystalIcon);
    save->increaseCrystal(crystals);
}

void ResultLayer::showDistance(int meters) {
    m_distanceNumber->setString(Utils::itoa(meters));
    placeDistance(m_distanceNumber);
}

// The badge shrinks from five times its size while fading in for 1 second, rests for 0.5, then
// turns 5 back and 5 forth in 0.1 each. The two turns cancel out, so it ends at the rotation
// init() gave it. It starts at opacity 0 so that the oversized badge does not flash up.
void ResultLayer::showNewRecord() {
    m_newRecordBadge->setVisible(true);
    m_newRecordBadge->setScale(NEW_RECORD_SCALE);
    m_newRecordBadge->setOpacity(0);
    m_newRecordBadge->runAction(
        engine::Sequence::create({engine::Spawn::create({engine::ScaleTo::create(NEW_RECORD_SHOW_TIME, 1.f),
                                                         engine::FadeIn::create(NEW_RECORD_SHOW_TIME)}),
                                  engine::DelayTime::create(NEW_RECORD_WAIT_TIME),
                                  engine::RotateBy::create(NEW_RECORD_SHAKE_TIME, -NEW_RECORD_SHAKE_ANGLE),
                                  engine::RotateBy::create(NEW_RECORD_SHAKE_TIME, NEW_RECORD_SHAKE_ANGLE)}));
    AudioUtil::playSound(ResourceName::Audio::QUEST_FINISHED);
}

void ResultLayer::checkQuestCoin() {
    // A panel made without a run layer has nobody to ask and ends its count here.
    if (m_run) m_run->checkQuestCoin();
}

// The text itself is the current count; no field holds it. With 120 shown and 50 coming, the
// number is placed as 170, set back to 120 and counted up to 170. Call it after the first count:
// stopping the actions would also drop that sequence's checkQuestCoin() step.
void ResultLayer::addQuestCoin(int coins) {
    m_coinNumber->stopAllActions();
    const int shown = std::atoi(m_coinNumber->getString().c_str());
    m_coinNumber->setString(Utils::itoa(shown + coins));
    layoutCoinNumber();
    m_coinNumber->setString(Utils::itoa(shown));
    m_coinNumber->runAction(NumberTimerFromTo::create(QUEST_COIN_COUNT_TIME, shown, shown + coins));
    AudioUtil::playSound(ResourceName::Audio::RESULT_COIN);
}

engine::Vec2 ResultLayer::getCoinPosition() const {
    // The number is the caption's child, so its position has to be converted from the caption's
    // space, not from the box's or the layer's.
    return m_coinsCaption->convertToWorldSpace(m_coinNumber->getPosition());
}

void ResultLayer::retryCallback(engine::Ref*) {
    AudioUtil::playSound(ResourceName::Audio::BUTTON_CLICK);
    // If the run scene could not be built, replaceScene() does nothing and this panel stays
    // usable.
    SceneSwitch::replaceScene(SceneSwitch::createRunScene(), engine::MoveInFrom::RIGHT);
}

void ResultLayer::shopCallback(engine::Ref*) {
    AudioUtil::playSound(ResourceName::Audio::BUTTON_CLICK);
    // Hidden by hand before leaving, as replaceScene() does not touch the ad view.
    HostCalls::AdMobSetAdViewVisibility(false, HostCalls::AD_POSITION_RESULT);
    SceneSwitch::replaceScene(SceneSwitch::createStoreScene(), engine::MoveInFrom::TOP);
}

void ResultLayer::continueCallback(engine::Ref*) {
    AudioUtil::playSound(ResourceName::Audio::BUTTON_CLICK);
    HostCalls::AdMobSetAdViewVisibility(false, HostCalls::AD_POSITION_RESULT);
    SceneSwitch::replaceScene(SceneSwitch::createEquipScene(), engine::MoveInFrom::LEFT);
}

bool ResultLayer::onKeyBackClicked() {
    // The back key takes the same way out as the continue button. The callback ignores its sender,
    // so the layer can pass itself.
    continueCallback(this);
    return true;
}
