#include "ui/QuestLayer.h"

#include <algorithm>
#include <iterator>

#include "audio/AudioUtil.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "quests/BasicQuest.h"
#include "quests/QuestFactory.h"
#include "quests/QuestRunHooks.h"
#include "quests/QuestSettlement.h"
#include "resources/LayoutUtil.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"
#include "resources/Utils.h"
#include "ui/LayerCreation.h"

namespace {

constexpr float SQUARE_BOX_SCALE = 0.88f;
constexpr float ICON_SCALE = 0.9f;
constexpr float REWARD_SCALE = 0.7f;
constexpr float REWARD_COIN_SCALE = 1.2f;
constexpr float REWARD_COIN_OFFSET = -45.f;
// The square box's width inside its rim, which the reward and its coin share.
constexpr float REWARD_ROOM = 74.f;
constexpr float SQUARE_BOX_RIM = 9.f;
// The quest box's art: a band across its top, BAND_DEPTH deep, inside a rim. The rows share the body
// under the band with equal room around each.
constexpr float QUEST_BOX_RIM = 36.f;
constexpr float QUEST_BOX_BAND_DEPTH = 86.f;

// Rewards of four digits and more are drawn smaller, so that they and their coin stay in the box.
float rewardScale(const engine::Node* reward) {
    const float width = reward->getContentSize().width - REWARD_COIN_OFFSET;
    return width > 0.f ? std::min(REWARD_SCALE, REWARD_ROOM / width) : REWARD_SCALE;
}

// The row (its square and the long box beside it) across the middle of the box, in its slot's share
// of the body.
void placeRow(const engine::Node* box, engine::Node* square, int slot) {
    const engine::Rect row = square->getBoundingBox();
    const float rowWidth = square->getChildren().front()->getBoundingBox().getMaxX() * square->getScaleX();
    const float body = box->getContentSize().height - QUEST_BOX_BAND_DEPTH - QUEST_BOX_RIM;
    const float gap = (body - QuestLayer::QUEST_COUNT * row.size.height) / (QuestLayer::QUEST_COUNT + 1);
    const float top = QUEST_BOX_BAND_DEPTH + gap + static_cast<float>(slot) * (row.size.height + gap);
    LayoutUtil::layoutParentLeftTop(square, (box->getContentSize().width - rowWidth) / 2.f, -top);
}

// The reward and its coin side by side in the middle of the square, on the bottom of its inside.
void placeReward(const engine::Node* square, engine::Node* reward, const engine::Node* coin) {
    const engine::Rect coinBox = coin->getBoundingBox();
    const float scale = reward->getScale();
    const float left = std::min(0.f, coinBox.getMinX()) * scale;
    const float right = std::max(reward->getContentSize().width, coinBox.getMaxX()) * scale;
    const float bottom = std::min(0.f, coinBox.getMinY()) * scale;
    const float x = (square->getContentSize().width - (right - left)) / 2.f - left;
    reward->setPosition(
        x + reward->getAnchorPoint().x * reward->getContentSize().width * scale,
        SQUARE_BOX_RIM - bottom + reward->getAnchorPoint().y * reward->getContentSize().height * scale);
}

}  // namespace

QuestLayer* QuestLayer::create(QuestRunHooks* run) {
    auto* layer = new QuestLayer();
    layer->m_run = run;
    return initOrDiscard(layer, [](QuestLayer* made) { return made->init(); });
}

QuestLayer::~QuestLayer() = default;

bool QuestLayer::init() {
    if (!Layer::init()) return false;
    ResourceManager* resources = ResourceManager::getInstance();
    engine::Sprite* box = resources->createSprite(this, ResourceName::Image::Game::GAME_QUEST_BOX);
    if (!box) return false;
    addChild(box);
    LayoutUtil::layoutParentCenter(box, 0, 0);
    for (int slot = 0; slot < QUEST_COUNT; ++slot)
        if (!buildRow(box, slot)) return false;
    return true;
}

// A saved group outside the known ones gives no quests: the rows stay empty.
bool QuestLayer::buildRow(engine::Sprite* box, int slot) {
    ResourceManager* resources = ResourceManager::getInstance();
    engine::Sprite* square = resources->createSprite(this, ResourceName::Image::Shared::SHARED_BOX_SQUARE);
    engine::Sprite* longBox = resources->createSprite(this, ResourceName::Image::Shared::SHARED_BOX_LONG);
    if (!square || !longBox) return false;
    square->setScale(SQUARE_BOX_SCALE);
    box->addChild(square);
    square->addChild(longBox);
    LayoutUtil::layoutParentLeft(longBox, 110, 0);
    placeRow(box, square, slot);

    m_quests[slot] = engine::Retained<BasicQuest>::retain(QuestFactory::getInstance()->createNewQuest(slot));
    m_bannerQuests[slot] =
        engine::Retained<BasicQuest>::retain(QuestFactory::getInstance()->createNewQuest(slot));
    BasicQuest* quest = m_quests[slot];
    if (!quest) return true;
    quest->setRunHooks(m_run);

    engine::Sprite* icon = quest->getSprite();
    icon->setScale(icon->getScale() * ICON_SCALE);
    square->addChild(icon);
    LayoutUtil::layoutParentCenter(icon, 0, 10);

    engine::LabelAtlas* reward =
        resources->createDigitLabel(this, Utils::itoa(quest->getQuestRewardCoin()).c_str(),
                                    ResourceName::Image::Shared::SHARED_NUMBER_YELLOW, '0');
    engine::Sprite* coin = resources->createSprite(this, ResourceName::Image::Shared::SHARED_COIN);
    if (!reward || !coin) return false;
    reward->setScale(rewardScale(reward));
    square->addChild(reward);
    coin->setScale(REWARD_COIN_SCALE);
    reward->addChild(coin);
    LayoutUtil::layoutParentLeft(coin, REWARD_COIN_OFFSET, 2);
    placeReward(square, reward, coin);

    longBox->addChild(quest->getQuestDescription());
    LayoutUtil::layoutParentLeft(quest->getQuestDescription(), 20, 18);
    longBox->addChild(quest->getQuestProgress());
    LayoutUtil::layoutParentLeft(quest->getQuestProgress(), 20, -16);
    return true;
}

bool QuestLayer::onTouchBegan(engine::Touch*) { return false; }

void QuestLayer::update(float dt) {
    for (int i = 0; i < QUEST_COUNT; ++i) {
        if (!m_quests[i]) continue;
        m_quests[i]->update(dt);
        if (m_quests[i]->isQuestAchieved() && m_bannerQuests[i]) m_bannerQuests[i]->setQuestAchieved();
    }
}

BasicQuest* QuestLayer::getCurrentQuest(int index) const {
    return index >= 0 && index < QUEST_COUNT ? m_bannerQuests[index].get() : nullptr;
}

void QuestLayer::refreshQuestDisplay() {
    for (BasicQuest* quest : m_quests)
        if (quest) quest->refreshQuestProgress();
}

void QuestLayer::checkQuest() {
    BasicQuest* quests[QUEST_COUNT] = {};
    std::copy(std::begin(m_quests), std::end(m_quests), quests);
    QuestSettlement::checkQuest(quests);
}

void QuestLayer::checkQuestUpgrade() { QuestSettlement::checkQuestUpgrade(); }

// Quests saved in an earlier run show their stamp from the start; the others are new in this run.
void QuestLayer::checkQuestCoin() {
    m_rewardTotal = 0;
    for (BasicQuest* quest : m_quests) {
        if (!quest || !quest->isQuestAchieved()) continue;
        engine::Sprite* stamp = quest->getQuestAchievedSprite();
        if (stamp->isVisible()) continue;
        stamp->setVisible(true);
        stamp->setOpacity(0);
        stamp->runAction(engine::FadeIn::create(QUEST_ACHIEVED_TIME));
        m_rewardTotal += quest->getQuestRewardCoin();
    }
    if (m_rewardTotal <= 0) return;
    AudioUtil::playSound(ResourceName::Audio::QUEST_FINISHED);
    runAction(engine::Sequence::create({engine::DelayTime::create(QUEST_ACHIEVED_TIME),
                                        engine::CallFunc::create(this, &QuestLayer::addQuestCoin)}));
}

void QuestLayer::addQuestCoin() {
    if (m_run) m_run->addQuestCoin(m_rewardTotal);
}
