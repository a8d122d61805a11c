/*
 * Builds and refreshes the figures shown over a run: distance, speed, hearts, quest banners, the
 * quest timer and the blood overlay. The constructor creates the nodes, the add methods attach
 * them to the run, and layout() then places them relative to those parents, so it has to come
 * after the adding. enableUI() reveals the hidden parts, and updateUI() copies the current values
 * from GameData and Hero into them. Two flags, m_isSpeedCounting and m_isTimeLeaving, keep
 * updateUI() from disturbing a running animation.
 */
#include "run/RunHud.h"

#include <array>
#include <cstdlib>

#include "app/Screen.h"
#include "audio/AudioUtil.h"
#include "data/GameData.h"
#include "data/GameSave.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "quests/BasicQuest.h"
#include "resources/LayoutUtil.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"
#include "resources/Utils.h"
#include "run/Hero.h"
#include "ui/NumberTimerFromTo.h"
#include "ui/QuestLayer.h"

namespace images = ResourceName::Image::Game;
namespace shared = ResourceName::Image::Shared;

namespace {

constexpr float NUMBER_SCALE = 0.9f;
// Cancels the timer box's scale of 0.88 for its children: 0.88 * 1.1363636 is about 1, so they
// show at their own size.
constexpr float TIMER_CHILD_SCALE = 1.1363636f;
constexpr float TIMER_SLIDE = 200.f;
// Between the hearts and the banner of an achieved quest that comes down under them.
constexpr float QUEST_BOX_GAP = 8.f;
constexpr float DISPLAY_FADE_TIME = 1.f;
constexpr float DISPLAY_HIDE_TIME = 0.25f;
constexpr std::uint8_t BLOOD_OPACITY = 200;
constexpr std::uint8_t LOST_LIFE_OPACITY = 10;
constexpr int TIMED_QUEST_GROUP = 3;
constexpr int TIMED_QUEST_MILLIS = 60000;

engine::LabelAtlas* createWhiteNumber(engine::Node* owner, const char* text) {
    return ResourceManager::getInstance()->createDigitLabel(owner, text, shared::SHARED_NUMBER_WHITE, '0');
}

void fadeIn(engine::Node* node) {
    node->setVisible(true);
    node->runAction(engine::FadeIn::create(DISPLAY_FADE_TIME));
}

int remainLifeCount() { return Hero::getInstance()->getRemainLifeCount(); }

}  // namespace

RunHud::RunHud(engine::Node* owner, QuestLayer* quests) : m_quests(quests) {
    m_blood = ResourceManager::getInstance()->createSpriteOrPlaceholder(owner, images::GAME_BLOOD_01);
    m_bloodBottom = ResourceManager::getInstance()->createSpriteOrPlaceholder(owner, images::GAME_BLOOD_02);
    m_blood->addChild(m_bloodBottom);
    m_blood->setVisible(false);
    initPauseButton(owner);
    initDisplays(owner);
    // The hearts are marked from the hero's current life count, so the hero must be initialised
    // for the run before this object is built.
    initHearts(owner);
    initQuestBoxes(owner);
    initTimerBox(owner);
}

RunHud::~RunHud() = default;

void RunHud::initPauseButton(engine::Node* owner) {
    engine::Sprite* normal =
        ResourceManager::getInstance()->createSpriteOrPlaceholder(owner, shared::SHARED_BUTTON_SQUARE_UP);
    engine::Sprite* pressed =
        ResourceManager::getInstance()->createSpriteOrPlaceholder(owner, shared::SHARED_BUTTON_SQUARE_DOWN);
    m_pauseButton = engine::MenuItemSprite::create(normal, pressed);
    m_pauseButton->addChild(
        ResourceManager::getInstance()->createSpriteOrPlaceholder(owner, images::GAME_PAUSE));
}

void RunHud::initDisplays(engine::Node* owner) {
    m_distanceDisplay =
        ResourceManager::getInstance()->createSpriteOrPlaceholder(owner, images::GAME_DISTANCE);
    m_distanceNumber = engine::Retained<engine::LabelAtlas>::retain(createWhiteNumber(owner, "0"));
    m_meter = ResourceManager::getInstance()->createSpriteOrPlaceholder(owner, images::GAME_METER);
    m_speedDisplay = ResourceManager::getInstance()->createSpriteOrPlaceholder(owner, images::GAME_SPEED);
    m_speedNumber = engine::Retained<engine::LabelAtlas>::retain(createWhiteNumber(owner, "0"));
    if (!m_distanceNumber || !m_speedNumber) return;
    m_distanceNumber->setScale(NUMBER_SCALE);
    m_speedNumber->setScale(NUMBER_SCALE);
    m_distanceDisplay->addChild(m_distanceNumber);
    // The metre sign hangs on the number, not on the display, so that it can be laid out against
    // the number's right edge as digits are added.
    m_distanceNumber->addChild(m_meter);
    m_speedDisplay->addChild(m_speedNumber);
    // These stay hidden until enableUI() fades them in.
    for (engine::Node* node : displays()) node->setVisible(false);
}

void RunHud::initHearts(engine::Node* owner) {
    const int lives = remainLifeCount();
    for (int i = 0; i < MAX_LIFE_COUNT; ++i) {
        m_hearts[i] =
            ResourceManager::getInstance()->createSpriteOrPlaceholder(owner, images::GAME_LIFE_HEART);
        m_hearts[i]->setVisible(false);
        // The tag marks the lives the run begins with. enableUI() shows only tagged hearts, so an
        // untagged one stays invisible even when updateHearts() sets its opacity.
        if (i < lives) m_hearts[i]->setTag(LIFE_TAG);
    }
}

void RunHud::initQuestBoxes(engine::Node* owner) {
    for (int i = 0; i < QUEST_BOX_COUNT; ++i) {
        engine::Sprite* box =
            ResourceManager::getInstance()->createSpriteOrPlaceholder(owner, shared::SHARED_BOX_SQUARE);
        engine::Sprite* longBox =
            ResourceManager::getInstance()->createSpriteOrPlaceholder(owner, shared::SHARED_BOX_LONG);
        box->setScale(0.6f);
        // The long box has to be the first child, since layoutQuestBoxes() finds it with front().
        // The quest's own sprite follows it.
        box->addChild(longBox);
        BasicQuest* quest = m_quests->getCurrentQuest(i);
        if (quest && quest->getSprite()) box->addChild(quest->getSprite());
        if (quest && quest->getQuestDescription()) longBox->addChild(quest->getQuestDescription());
        m_questBoxes[i] = box;
    }
}

void RunHud::initTimerBox(engine::Node* owner) {
    m_timerBox =
        ResourceManager::getInstance()->createSpriteOrPlaceholder(owner, shared::SHARED_BOX_NARROW_LONG);
    m_timerBox->setScale(0.88f);
    m_timerBox->setVisible(false);
    engine::Sprite* hourglass =
        ResourceManager::getInstance()->createSpriteOrPlaceholder(owner, images::GAME_HOURGLASS);
    hourglass->setScale(TIMER_CHILD_SCALE);
    hourglass->setRotation(-15.f);
    // Smooth texture filtering softens the edges of the picture, which is drawn tilted by 15
    // degrees.
    if (hourglass->getTexture()) hourglass->getTexture()->setAntiAliasTexParameters();
    m_secondsNumber = createWhiteNumber(owner, "60");
    engine::Sprite* second =
        ResourceManager::getInstance()->createSpriteOrPlaceholder(owner, images::GAME_SECOND);
    second->setScale(TIMER_CHILD_SCALE);
    // layout() gives these children their offsets by index, so the order hourglass, number,
    // seconds sign must match timerOffsets there.
    m_timerBox->addChild(hourglass);
    if (m_secondsNumber) {
        m_secondsNumber->setScale(TIMER_CHILD_SCALE);
        m_timerBox->addChild(m_secondsNumber);
    }
    m_timerBox->addChild(second);
}

void RunHud::addDisplays(engine::Node* run) {
    run->addChild(m_pauseButton, 2);
    run->addChild(m_distanceDisplay, 2);
    run->addChild(m_speedDisplay, 2);
    run->addChild(m_timerBox, 2);
}

void RunHud::addHeartsAndBlood(engine::Node* run) {
    for (engine::Sprite* heart : m_hearts) run->addChild(heart, 2);
    run->addChild(m_blood, 2);
}

void RunHud::addQuestBoxes(engine::Node* run, int z) {
    for (engine::Sprite* box : m_questBoxes) run->addChild(box, z);
}

void RunHud::layout() {
    LayoutUtil::fitScreen(m_blood);
    LayoutUtil::layoutParentCenter(m_blood, 0, 51);
    LayoutUtil::layoutParentBottom(m_bloodBottom, 0, -102);
    LayoutUtil::layoutParentRightTop(m_pauseButton, -20, -20);
    for (engine::Node* image : m_pauseButton->getChildren()) LayoutUtil::layoutParentCenter(image, 0, 0);
    LayoutUtil::layoutParentLeftTop(m_distanceDisplay, 20, -25);
    LayoutUtil::layoutParentLeftTop(m_speedDisplay, 20, -65);
    LayoutUtil::layoutParentLeft(m_distanceNumber, 120, 0);
    LayoutUtil::layoutParentRight(m_meter, 22, 0);
    LayoutUtil::layoutParentLeft(m_speedNumber, 90, 0);
    // This is the timer's parked place on the left. enableUI() moves it 200 to the right, to -330,
    // and updateSeconds() later moves it back by the same amount.
    LayoutUtil::layoutParentLeftTop(m_timerBox, -530, -130);
    const auto& timerParts = m_timerBox->getChildren();
    const float timerOffsets[] = {-95, -42, -18};
    for (std::size_t i = 0; i < timerParts.size() && i < 3; ++i) {
        LayoutUtil::layoutParentRight(timerParts[i], timerOffsets[i], 0);
    }
    layoutHearts();
    layoutQuestBoxes();
}

void RunHud::layoutQuestBoxes() {
    for (int i = 0; i < QUEST_BOX_COUNT; ++i) {
        engine::Sprite* box = m_questBoxes[i];
        // Parks the box above its parent's top edge, the position from which questBoxSlide()
        // measures the way down.
        LayoutUtil::layout(box, .5f, 0.f, box->getParent(), .5f, 1.f, true, -135, 0);
        engine::Node* longBox = box->getChildren().front();
        LayoutUtil::layoutParentLeft(longBox, 110, 0);
        BasicQuest* quest = m_quests->getCurrentQuest(i);
        if (!quest) continue;
        if (quest->getSprite()) LayoutUtil::layoutParentCenter(quest->getSprite(), 0, 0);
        if (quest->getQuestDescription()) LayoutUtil::layoutParentLeft(quest->getQuestDescription(), 24, 0);
    }
}

// The banner of an achieved quest waits wholly above the frame and comes down to stand just under the
// hearts, which it must not hide.
float RunHud::questBoxSlide(const engine::Sprite* box) const {
    const engine::Rect parked = box->getBoundingBox();
    const float heartsBottom = m_hearts[0]->getBoundingBox().getMinY();
    // With a parked box whose lower edge is at 480 and height 60, and hearts ending at 420, the
    // slide is 480 - 420 + 8 + 60 = 128. The box then spans 352 to 412, which is 8 below the
    // hearts. Boxes and hearts must share a parent, or the two edges could not be compared.
    return parked.getMinY() - heartsBottom + QUEST_BOX_GAP + parked.size.height;
}

void RunHud::layoutHearts() {
    const float lives = static_cast<float>(remainLifeCount());
    for (int i = 0; i < MAX_LIFE_COUNT; ++i) {
        // Centres the row for the current number of lives, 44 apart: three lives give -44, 0 and
        // 44, two give -22 and 22.
        LayoutUtil::layoutParentTop(m_hearts[i], 44.f * static_cast<float>(i) - 22.f * lives + 22.f, -25);
    }
}

void RunHud::enableUI() {
    for (engine::Node* node : displays()) fadeIn(node);
    if (isNeedShowTime()) {
        m_timerBox->setVisible(true);
        m_timerBox->runAction(engine::MoveBy::create(TIME_MOVE_TIME, {TIMER_SLIDE, 0}));
    }
    for (engine::Sprite* heart : m_hearts) {
        if (heart->getTag() == LIFE_TAG) fadeIn(heart);
    }
}

std::array<engine::Node*, 5> RunHud::displays() const {
    // The numbers and the metre sign are listed beside the displays that hold them, so each node
    // gets its own fade.
    return {m_distanceDisplay, m_speedDisplay, m_distanceNumber.get(), m_speedNumber.get(), m_meter};
}

// The result panel shows the distance itself; the run's figures would peek out around its box.
void RunHud::hideDisplays() {
    for (engine::Node* node : displays()) node->runAction(engine::FadeOut::create(DISPLAY_HIDE_TIME));
}

void RunHud::updateUI() {
    GameData* data = GameData::getInstance();
    m_distanceNumber->setString(Utils::itoa(static_cast<int>(data->getDistance())));
    LayoutUtil::layoutParentLeft(m_distanceNumber, 120, 0);
    LayoutUtil::layoutParentRight(m_meter, 22, 0);
    // While the speed counts towards a new value, the animation owns the label, and writing the
    // final speed here would spoil it.
    if (!m_isSpeedCounting) {
        m_speedNumber->setString(Utils::itoa(static_cast<int>(data->getSpeed())));
        LayoutUtil::layoutParentLeft(m_speedNumber, 90, 0);
    }
    // Once the box is leaving, updateSeconds() must not run again, or each refresh would start
    // another slide to the left.
    if (m_timerBox->isVisible() && !m_isTimeLeaving) updateSeconds();
    updateHearts();
}

void RunHud::updateSeconds() {
    const int seconds = GameData::getInstance()->getGameTotalTime() / 1000;
    // Counts down from 60: at 0 ms it shows 60, at 59,999 ms it shows 1, and from 60,000 ms on it
    // stays at 0.
    m_secondsNumber->setString(Utils::itoa(seconds > 59 ? 0 : 60 - seconds));
    LayoutUtil::layoutParentRight(m_secondsNumber, -42, 0);
    if (isNeedShowTime()) return;
    m_isTimeLeaving = true;
    // The last figure stands for a moment, then the box slides back and the callback hides it.
    // Being hidden also stops further calls from updateUI().
    m_timerBox->runAction(
        engine::Sequence::create({engine::DelayTime::create(TIME_DISPLAY_TIME),
                                  engine::MoveBy::create(TIME_MOVE_TIME, {-TIMER_SLIDE, 0}),
                                  engine::CallFunc::create(this, &RunHud::endGameTimeDisappearing)}));
}

void RunHud::endGameTimeDisappearing() {
    m_timerBox->setVisible(false);
    m_isTimeLeaving = false;
}

void RunHud::updateHearts() {
    const int lives = remainLifeCount();
    for (int i = 0; i < MAX_LIFE_COUNT; ++i) {
        if (i < lives) {
            // Full opacity is set again on each refresh, so a heart that was dimmed for a lost
            // life recovers when addLife() gives one back.
            m_hearts[i]->setOpacity(255);
        } else if (m_hearts[i]->getTag() == LIFE_TAG) {
            m_hearts[i]->setOpacity(LOST_LIFE_OPACITY);
        }
    }
}

// The timer belongs to the second quest of one particular group. It is wanted only while that
// quest exists, is not achieved and at most 60,000 ms have passed, so achieving the quest early
// also sends the box away.
bool RunHud::isNeedShowTime() const {
    const BasicQuest* timed = m_quests->getCurrentQuest(1);
    return GameSave::getInstance()->getCurrentQuestGroup() == TIMED_QUEST_GROUP && timed &&
           !timed->isQuestAchieved() && GameData::getInstance()->getGameTotalTime() <= TIMED_QUEST_MILLIS;
}

void RunHud::updateSpeedValue() {
    m_isSpeedCounting = true;
    // Stops an earlier count before starting a new one. The new count begins at the number now on
    // the label: if it has reached 350 and the speed is 300, it runs from 350 to 300 without a
    // jump.
    m_speedNumber->stopAllActions();
    const int from = std::atoi(m_speedNumber->getString().c_str());
    const int to = static_cast<int>(GameData::getInstance()->getSpeed());
    m_speedNumber->runAction(
        engine::Sequence::create({NumberTimerFromTo::create(NUMBER_UPDATE_TIME, from, to),
                                  engine::CallFunc::create(this, &RunHud::endUpdateSpeedValue)}));
}

void RunHud::showBlood() {
    // Setting the full value again means that a new hurt during the fade restarts it from 200.
    m_blood->setOpacity(BLOOD_OPACITY);
    m_bloodBottom->setOpacity(BLOOD_OPACITY);
    m_blood->setVisible(true);
}

bool RunHud::isBloodShown() const { return m_blood->isVisible(); }

void RunHud::dimBlood() {
    // Stopping below 6 keeps the subtraction from going under zero and wrapping round in the 8-bit
    // opacity, as long as BLOOD_OPACITY_SPEED is no more than 6.
    if (m_blood->getOpacity() < 6) {
        m_blood->setVisible(false);
        return;
    }
    const auto dimmed = static_cast<std::uint8_t>(m_blood->getOpacity() - BLOOD_OPACITY_SPEED);
    m_blood->setOpacity(dimmed);
    m_bloodBottom->setOpacity(dimmed);
}

void RunHud::displayAchievedQuest(int index) {
    if (index < 0 || index >= QUEST_BOX_COUNT) return;
    // The distance is measured once, while the box is still parked, and the same value takes it
    // down and back up, so it ends where it began.
    const float slide = questBoxSlide(m_questBoxes[index]);
    m_questBoxes[index]->runAction(
        engine::Sequence::create({engine::MoveBy::create(QUESTS_MOVE_TIME, {0, -slide}),
                                  engine::DelayTime::create(QUESTS_DISPLAY_TIME),
                                  engine::MoveBy::create(QUESTS_MOVE_TIME, {0, slide})}));
    AudioUtil::playSound(ResourceName::Audio::QUEST_FINISHED);
}
