#include "run/Game.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/CurrentMillis.h"
#include "app/GameStatus.h"
#include "app/JniUtils.h"
#include "app/Screen.h"
#include "audio/AudioUtil.h"
#include "data/GameData.h"
#include "data/GameSave.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "monsters/MonsterFactory.h"
#include "props/PropFactory.h"
#include "quests/BasicQuest.h"
#include "quests/QuestLayer.h"
#include "resources/LayoutUtil.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"
#include "resources/Utils.h"
#include "run/Background.h"
#include "run/BasicItem.h"
#include "run/Hero.h"
#include "run/MonsterContact.h"
#include "run/RunSpawners.h"
#include "run/SeaWater.h"
#include "run/ShownList.h"
#include "run/SlotMachine.h"
#include "ui/NumberTimerFromTo.h"
#include "ui/StartLayer.h"
#include "ui/PanelBuilder.h"
#include "ui/PauseLayer.h"
#include "ui/ResultLayer.h"
#include "ui/SaveMeLayer.h"
#include "ui/UILayerManager.h"

namespace images = ResourceName::Image::Game;
namespace shared = ResourceName::Image::Shared;

namespace {

constexpr float DIGIT_WIDTH = 22.f;
constexpr float DIGIT_HEIGHT = 30.f;
constexpr float NUMBER_SCALE = 0.9f;
constexpr float TIMER_CHILD_SCALE = 1.1363636f;
constexpr float TIMER_SLIDE = 200.f;
constexpr float QUEST_BOX_SLIDE = 80.f;
constexpr float DISPLAY_FADE_TIME = 1.f;
constexpr std::uint8_t DIM_OPACITY = 100;
constexpr std::uint8_t BLOOD_OPACITY = 200;
constexpr std::uint8_t LOST_LIFE_OPACITY = 10;
constexpr int TIMED_QUEST_GROUP = 3;
constexpr int TIMED_QUEST_MILLIS = 60000;

MonsterSpawner* g_monsterSpawner = nullptr;
PropSpawner* g_propSpawner = nullptr;

// A missing picture shows nothing instead of ending the run; the engine has logged it.
engine::Sprite* createSprite(engine::Node* owner, const char* name) {
    engine::Sprite* sprite = ResourceManager::getInstance()->createSprite(owner, name);
    return sprite ? sprite : engine::Sprite::create();
}

engine::LabelAtlas* createWhiteNumber(engine::Node* owner, const char* text) {
    return ResourceManager::getInstance()->createLabelAtlas(owner, text, shared::SHARED_NUMBER_WHITE,
                                                            static_cast<int>(DIGIT_WIDTH),
                                                            static_cast<int>(DIGIT_HEIGHT), '0');
}

// Panels wait a whole screen below or above the run; a screen taller than the design is more than
// DESIGN_HEIGHT high, and a panel moved by less would still show.
float panelTravel() {
    const Screen* screen = Screen::getCurrentScreen();
    return screen ? std::max(Screen::DESIGN_HEIGHT, screen->getScaledDesignedHeight()) : Screen::DESIGN_HEIGHT;
}

void fadeIn(engine::Node* node) {
    node->setVisible(true);
    node->runAction(engine::FadeIn::create(DISPLAY_FADE_TIME));
}

}  // namespace

engine::Scene* Game::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (Game* layer = Game::create()) {
        scene->addChild(layer);
        LayoutUtil::layoutParentCenter(layer, 0, 0);
    }
    JniUtils::AdMobSetAdViewVisibility(true, JniUtils::AD_POSITION_GAME);
    return scene;
}

Game* Game::create() {
    Game* game = new Game();
    if (!game->init()) {
        // Construction put it and its panels on the layer stack; a run layer that could not be built
        // takes no input, and its panels must not outlive it there.
        for (Layer* panel : std::initializer_list<Layer*>{game->m_questLayer, game->m_startLayer, game->m_pauseLayer,
                                                          game->m_saveMeLayer, game->m_resultLayer})
            UILayerManager::getInstance()->removeLayer(panel);
        UILayerManager::getInstance()->removeLayer(game);
        game->release();
        UILayerManager::getInstance()->clearRemovedLayers();
        return nullptr;
    }
    game->autorelease();
    return game;
}

void Game::setMonsterSpawner(MonsterSpawner* spawner) { g_monsterSpawner = spawner; }

void Game::setPropSpawner(PropSpawner* spawner) { g_propSpawner = spawner; }

MonsterSpawner* Game::getMonsterSpawner() { return g_monsterSpawner; }

PropSpawner* Game::getPropSpawner() { return g_propSpawner; }

Game::~Game() {
    for (engine::Sprite* animated : {m_tutorialFinger, m_tutorialTiltingPhone}) {
        if (animated) animated->stopAllActions();
    }
    Hero* hero = Hero::getInstance();
    if (hero->getParent() == this) hero->releaseAction();
    if (m_distanceNumber) m_distanceNumber->release();
    if (m_speedNumber) m_speedNumber->release();
    engine::Accelerometer& accelerometer = engine::Director::getInstance().getAccelerometer();
    if (accelerometer.getDelegate() == this) accelerometer.setDelegate(nullptr);
    // Nothing may reach a run layer that is gone, whichever way its scene was left.
    GameData* data = GameData::getInstance();
    if (data->getGame() == this) data->setGame(nullptr, nullptr);
}

bool Game::init() {
    if (!Layer::init()) return false;
    engine::Director::getInstance().getAccelerometer().setDelegate(this);
    GameData::getInstance()->setGame(this, this);
    m_background = Background::create();
    m_seaWater = SeaWater::create();
    m_slotMachine = SlotMachine::create();
    if (!m_background || !m_seaWater || !m_slotMachine) return false;
    m_blood = createSprite(this, images::GAME_BLOOD_01);
    m_bloodBottom = createSprite(this, images::GAME_BLOOD_02);
    m_blood->addChild(m_bloodBottom);
    m_blood->setVisible(false);
    Hero* hero = Hero::getInstance();
    if (hero->getParent()) hero->releaseAction();
    hero->init();
    MonsterFactory::getInstance()->cacheAllMonsters();
    if (!g_monsterSpawner) g_monsterSpawner = MonsterFactory::getInstance();
    PropFactory::getInstance()->cacheAllProps();
    scheduleUpdate();
    if (!initPanels()) return false;
    initUI();
    if (!m_distanceNumber || !m_speedNumber || !m_secondsNumber) return false;
    addChildItems();
    layout();
    resetGameStatus();
    GameStatus::p_isGameStarted = false;
    GameStatus::p_isGamePaused = true;
    UILayerManager::getInstance()->moveLayerToTop(m_startLayer);
    return true;
}

void Game::initUI() {
    engine::Sprite* normal = createSprite(this, shared::SHARED_BUTTON_SQUARE_UP);
    engine::Sprite* pressed = createSprite(this, shared::SHARED_BUTTON_SQUARE_DOWN);
    m_pauseButton = engine::MenuItemSprite::create(normal, pressed, this, &Game::pauseCallback);
    m_pauseButton->addChild(createSprite(this, images::GAME_PAUSE));
    registerMenuItem(m_pauseButton);
    initDisplays();
    initHearts();
    m_dimLayer =
        engine::LayerColor::create({0, 0, 0, DIM_OPACITY}, 2 * Screen::DESIGN_WIDTH, Screen::DESIGN_HEIGHT);
    initQuestBoxes();
    initTimerBox();
    initTutorial();
}

void Game::initDisplays() {
    m_distanceDisplay = createSprite(this, images::GAME_DISTANCE);
    m_distanceNumber = createWhiteNumber(this, "0");
    m_meter = createSprite(this, images::GAME_METER);
    m_speedDisplay = createSprite(this, images::GAME_SPEED);
    m_speedNumber = createWhiteNumber(this, "0");
    if (!m_distanceNumber || !m_speedNumber) return;
    m_distanceNumber->retain();
    m_speedNumber->retain();
    m_distanceNumber->setScale(NUMBER_SCALE);
    m_speedNumber->setScale(NUMBER_SCALE);
    m_distanceDisplay->addChild(m_distanceNumber);
    m_distanceNumber->addChild(m_meter);
    m_speedDisplay->addChild(m_speedNumber);
    for (engine::Node* node :
         {static_cast<engine::Node*>(m_distanceDisplay), static_cast<engine::Node*>(m_speedDisplay),
          static_cast<engine::Node*>(m_distanceNumber), static_cast<engine::Node*>(m_speedNumber),
          static_cast<engine::Node*>(m_meter)}) {
        node->setVisible(false);
    }
}

void Game::initHearts() {
    const int lives = remainLifeCount();
    for (int i = 0; i < MAX_LIFE_COUNT; ++i) {
        m_hearts[i] = createSprite(this, images::GAME_LIFE_HEART);
        m_hearts[i]->setVisible(false);
        if (i < lives) m_hearts[i]->setTag(LIFE_TAG);
    }
}

void Game::initQuestBoxes() {
    for (int i = 0; i < QUEST_BOX_COUNT; ++i) {
        engine::Sprite* box = createSprite(this, shared::SHARED_BOX_SQUARE);
        engine::Sprite* longBox = createSprite(this, shared::SHARED_BOX_LONG);
        box->setScale(0.6f);
        box->addChild(longBox);
        BasicQuest* quest = m_questLayer ? m_questLayer->getCurrentQuest(i) : nullptr;
        if (quest && quest->getSprite()) box->addChild(quest->getSprite());
        if (quest && quest->getQuestDescription()) longBox->addChild(quest->getQuestDescription());
        m_questBoxes[i] = box;
    }
}

void Game::initTimerBox() {
    m_timerBox = createSprite(this, shared::SHARED_BOX_NARROW_LONG);
    m_timerBox->setScale(0.88f);
    m_timerBox->setVisible(false);
    engine::Sprite* hourglass = createSprite(this, images::GAME_HOURGLASS);
    hourglass->setScale(TIMER_CHILD_SCALE);
    hourglass->setRotation(-15.f);
    if (hourglass->getTexture()) hourglass->getTexture()->setAntiAliasTexParameters();
    m_secondsNumber = createWhiteNumber(this, "60");
    engine::Sprite* second = createSprite(this, images::GAME_SECOND);
    second->setScale(TIMER_CHILD_SCALE);
    m_timerBox->addChild(hourglass);
    if (m_secondsNumber) {
        m_secondsNumber->setScale(TIMER_CHILD_SCALE);
        m_timerBox->addChild(m_secondsNumber);
    }
    m_timerBox->addChild(second);
}

void Game::addChildItems() {
    addChild(m_background, 0);
    addChild(Hero::getInstance(), 0);
    addChild(m_slotMachine, 0);
    addChild(m_pauseButton, 2);
    addChild(m_distanceDisplay, 2);
    addChild(m_speedDisplay, 2);
    addChild(m_timerBox, 2);
    addChild(m_tutorialPhone, 2);
    for (engine::Sprite* heart : m_hearts) addChild(heart, 2);
    addChild(m_blood, 2);
    addChild(m_seaWater, 2);
    addChild(m_dimLayer, 3);
    for (engine::Sprite* box : m_questBoxes) addChild(box, 4);
}

void Game::layout() {
    LayoutUtil::fitScreen(m_background);
    LayoutUtil::fitScreen(m_seaWater);
    LayoutUtil::fitScreen(m_blood);
    LayoutUtil::fitScreen(m_dimLayer);
    LayoutUtil::layoutParentCenter(m_blood, 0, 51);
    LayoutUtil::layoutParentBottom(m_bloodBottom, 0, -102);
    LayoutUtil::layoutParentCenter(m_startLayer, 0, 0);
    LayoutUtil::layoutParentRightTop(m_pauseButton, -20, -20);
    for (engine::Node* image : m_pauseButton->getChildren()) LayoutUtil::layoutParentCenter(image, 0, 0);
    LayoutUtil::layoutParentLeftTop(m_distanceDisplay, 20, -25);
    LayoutUtil::layoutParentLeftTop(m_speedDisplay, 20, -65);
    LayoutUtil::layoutParentLeft(m_distanceNumber, 120, 0);
    LayoutUtil::layoutParentRight(m_meter, 22, 0);
    LayoutUtil::layoutParentLeft(m_speedNumber, 90, 0);
    LayoutUtil::layoutParentLeftTop(m_timerBox, -530, -130);
    const auto& timerParts = m_timerBox->getChildren();
    const float timerOffsets[] = {-95, -42, -18};
    for (std::size_t i = 0; i < timerParts.size() && i < 3; ++i) {
        LayoutUtil::layoutParentRight(timerParts[i], timerOffsets[i], 0);
    }
    layoutTutorial();
    layoutHearts();
    LayoutUtil::layoutParentCenter(m_questLayer, 0, PanelBuilder::isBannerUp() ? 60 : 40);
    layoutQuestBoxes();
    layoutPanels();
}

void Game::layoutQuestBoxes() {
    for (int i = 0; i < QUEST_BOX_COUNT; ++i) {
        engine::Sprite* box = m_questBoxes[i];
        LayoutUtil::layoutParentTop(box, -135, 75);
        engine::Node* longBox = box->getChildren().front();
        LayoutUtil::layoutParentLeft(longBox, 110, 0);
        BasicQuest* quest = m_questLayer->getCurrentQuest(i);
        if (!quest) continue;
        if (quest->getSprite()) LayoutUtil::layoutParentCenter(quest->getSprite(), 0, 0);
        if (quest->getQuestDescription()) LayoutUtil::layoutParentLeft(quest->getQuestDescription(), 24, 0);
    }
}

void Game::layoutHearts() {
    const float lives = static_cast<float>(remainLifeCount());
    for (int i = 0; i < MAX_LIFE_COUNT; ++i) {
        LayoutUtil::layoutParentTop(m_hearts[i], 44.f * static_cast<float>(i) - 22.f * lives + 22.f, -25);
    }
}

void Game::resetGameStatus() {
    GameStatus::p_isLaunchFinished = false;
    GameStatus::p_isGamePaused = false;
    GameData::getInstance()->resetData();
    m_questLayer->refreshQuestDisplay();
    m_isTimeLeaving = false;
    m_isSwitchingLayer = false;
}

int Game::remainLifeCount() const { return Hero::getInstance()->getRemainLifeCount(); }

void Game::update(float dt) {
    dt = std::min(dt, MAX_FRAME_TIME);
    GameData* data = GameData::getInstance();
    if (GameStatus::p_isGamePaused) {
        data->continueGameTime();
        m_background->updatePause(dt);
        m_seaWater->updatePause(dt);
        return;
    }
    m_background->update(dt);
    if (!GameStatus::p_isLaunchFinished) {
        m_slotMachine->update(dt);
        return;
    }
    if (data->isGameOver()) return;
    Hero::getInstance()->update(dt);
    checkToCreateMonsters();
    stepShownItems(dt);
    if (m_blood->isVisible()) dimBlood();
    m_seaWater->update(dt);
    updateUI();
    data->updateGameTime();
    m_questLayer->update(dt);
}

void Game::stepShownItems(float dt) {
    auto step = [dt](BasicItem* item) { item->update(dt); };
    if (g_monsterSpawner) walkShownList(g_monsterSpawner->getShownMonsters(), step);
    if (g_propSpawner) walkShownList(g_propSpawner->getShownProps(), step);
}

void Game::checkToCreateMonsters() {
    const std::int64_t now = getCurrentMillis();
    if (now - m_lastBatchTime < static_cast<std::int64_t>(m_batchInterval)) return;
    if (!g_monsterSpawner) return;
    g_monsterSpawner->createNextBatchMonsters();
    m_lastBatchTime = now;
    m_batchInterval = g_monsterSpawner->getNextBatchMonstersInterval();
}

void Game::onEnter() {
    Layer::onEnter();
    GameData* data = GameData::getInstance();
    if (!data->isWaitingForRevive()) return;
    data->setWaitingForRevive(false);
    resumeSaveMe();
    scheduleUpdate();
    AudioUtil::resumeBgm();
}

bool Game::onTouchBegan(engine::Touch* touch) {
    if (m_menuDispatcher.onTouchBegan(touch)) return true;
    // The start panel claims this tap while it is on top of the layer stack; a run without one starts here.
    if (!GameStatus::p_isGameStarted) {
        startGame();
    } else if (GameStatus::p_isLaunchFinished) {
        Hero::getInstance()->attack();
    } else {
        launch();
    }
    return true;
}

void Game::launch() {
    GameStatus::p_isLaunchFinished = true;
    enableUI();
    m_slotMachine->displayResult();
    Hero::getInstance()->launch();
    shakeBackground(LAUNCH_BACKGROUND_SHAKE_TIME);
    m_lastBatchTime = getCurrentMillis();
    m_batchInterval = static_cast<int>(MONSTER_SHOW_DELAY_TIME);
}

void Game::didAccelerate(const engine::Acceleration& acceleration) {
    if (GameStatus::p_isLaunchFinished) Hero::getInstance()->setMoveSpeed(static_cast<float>(acceleration.x));
}

void Game::enableUI() {
    for (engine::Node* node :
         {static_cast<engine::Node*>(m_distanceDisplay), static_cast<engine::Node*>(m_speedDisplay),
          static_cast<engine::Node*>(m_distanceNumber), static_cast<engine::Node*>(m_speedNumber),
          static_cast<engine::Node*>(m_meter)}) {
        fadeIn(node);
    }
    if (!GameSave::getInstance()->isTutorialShowed()) hideTutorialOne();
    if (isNeedShowTime()) {
        m_timerBox->setVisible(true);
        m_timerBox->runAction(engine::MoveBy::create(TIME_MOVE_TIME, {TIMER_SLIDE, 0}));
    }
    for (engine::Sprite* heart : m_hearts) {
        if (heart->getTag() == LIFE_TAG) fadeIn(heart);
    }
}

void Game::updateUI() {
    GameData* data = GameData::getInstance();
    m_distanceNumber->setString(Utils::itoa(static_cast<int>(data->getDistance())));
    LayoutUtil::layoutParentLeft(m_distanceNumber, 120, 0);
    LayoutUtil::layoutParentRight(m_meter, 22, 0);
    if (!m_isSpeedCounting) {
        m_speedNumber->setString(Utils::itoa(static_cast<int>(data->getSpeed())));
        LayoutUtil::layoutParentLeft(m_speedNumber, 90, 0);
    }
    if (m_timerBox->isVisible() && !m_isTimeLeaving) updateSeconds();
    updateHearts();
}

void Game::updateSeconds() {
    const int seconds = GameData::getInstance()->getGameTotalTime() / 1000;
    m_secondsNumber->setString(Utils::itoa(seconds > 59 ? 0 : 60 - seconds));
    LayoutUtil::layoutParentRight(m_secondsNumber, -42, 0);
    if (isNeedShowTime()) return;
    m_isTimeLeaving = true;
    m_timerBox->runAction(
        engine::Sequence::create({engine::DelayTime::create(TIME_DISPLAY_TIME),
                                  engine::MoveBy::create(TIME_MOVE_TIME, {-TIMER_SLIDE, 0}),
                                  engine::CallFunc::create(this, &Game::endGameTimeDisappearing)}));
}

void Game::endGameTimeDisappearing() {
    m_timerBox->setVisible(false);
    m_isTimeLeaving = false;
}

void Game::updateHearts() {
    const int lives = remainLifeCount();
    for (int i = 0; i < MAX_LIFE_COUNT; ++i) {
        if (i < lives) {
            m_hearts[i]->setOpacity(255);
        } else if (m_hearts[i]->getTag() == LIFE_TAG) {
            m_hearts[i]->setOpacity(LOST_LIFE_OPACITY);
        }
    }
}

bool Game::isNeedShowTime() const {
    const BasicQuest* timed = m_questLayer->getCurrentQuest(1);
    return GameSave::getInstance()->getCurrentQuestGroup() == TIMED_QUEST_GROUP && timed &&
           !timed->isQuestAchieved() && GameData::getInstance()->getGameTotalTime() <= TIMED_QUEST_MILLIS;
}

void Game::updateSpeedValue() {
    m_isSpeedCounting = true;
    m_speedNumber->stopAllActions();
    const int from = std::atoi(m_speedNumber->getString().c_str());
    const int to = static_cast<int>(GameData::getInstance()->getSpeed());
    m_speedNumber->runAction(
        engine::Sequence::create({NumberTimerFromTo::create(NUMBER_UPDATE_TIME, from, to),
                                  engine::CallFunc::create(this, &Game::endUpdateSpeedValue)}));
}

void Game::showBlood() {
    m_blood->setOpacity(BLOOD_OPACITY);
    m_bloodBottom->setOpacity(BLOOD_OPACITY);
    m_blood->setVisible(true);
}

void Game::dimBlood() {
    if (m_blood->getOpacity() < 6) {
        m_blood->setVisible(false);
        return;
    }
    const auto dimmed = static_cast<std::uint8_t>(m_blood->getOpacity() - BLOOD_OPACITY_SPEED);
    m_blood->setOpacity(dimmed);
    m_bloodBottom->setOpacity(dimmed);
}

void Game::shakeBackground(float) {}

void Game::fadeDimLayer(std::uint8_t opacity) {
    m_dimLayer->runAction(engine::FadeTo::create(PANEL_MOVE_TIME, opacity));
}

void Game::startGame() {
    fadeDimLayer(0);
    slidePanel(m_questLayer, -panelTravel());
    slidePanel(m_startLayer, -panelTravel());
    UILayerManager::getInstance()->moveLayerToTop(this);
    GameStatus::p_isGameStarted = true;
    GameStatus::p_isGamePaused = false;
    if (!GameSave::getInstance()->isTutorialShowed()) resetTutorialOne();
    JniUtils::AdMobSetAdViewVisibility(false, JniUtils::AD_POSITION_GAME);
    AudioUtil::playMusic(ResourceName::Audio::BACKGROUND);
}

void Game::pauseCallback(engine::Ref*) { onKeyBackClicked(); }

void Game::pauseGame() { onKeyBackClicked(); }

bool Game::onKeyBackClicked() {
    if (Hero::getInstance()->isDying()) return true;
    AudioUtil::playSound(ResourceName::Audio::BUTTON_CLICK);
    GameStatus::p_isGamePaused = true;
    fadeDimLayer(DIM_OPACITY);
    slidePanelIn(m_questLayer, 0, panelTravel() + (PanelBuilder::isBannerUp() ? 80 : 45));
    slidePanelIn(m_pauseLayer, 0, panelTravel());
    UILayerManager::getInstance()->moveLayerToTop(m_pauseLayer);
    m_questLayer->refreshQuestDisplay();
    JniUtils::AdMobSetAdViewVisibility(true, JniUtils::AD_POSITION_PAUSE);
    AudioUtil::pauseBgm();
    return true;
}

void Game::resumeGame() {
    fadeDimLayer(0);
    slidePanel(m_questLayer, panelTravel());
    slidePanel(m_pauseLayer, panelTravel());
    UILayerManager::getInstance()->moveLayerToTop(this);
    GameStatus::p_isGamePaused = false;
    JniUtils::AdMobSetAdViewVisibility(false, JniUtils::AD_POSITION_PAUSE);
    AudioUtil::resumeBgm();
}

// The hero's fall and the sea can both end the run in one frame; the first one counts.
void Game::showSaveMe() {
    GameData* data = GameData::getInstance();
    if (data->isGameOver()) return;
    GameStatus::p_isGamePaused = true;
    m_isSwitchingLayer = true;
    fadeDimLayer(DIM_OPACITY);
    slidePanelIn(m_saveMeLayer, 0, panelTravel(), &Game::endSwitchingLayer);
    UILayerManager::getInstance()->moveLayerToTop(m_saveMeLayer);
    data->gameOver();
    m_saveMeLayer->showCountdown();
    m_saveMeLayer->setCostCrystalCount();
}

void Game::resumeSaveMe() { UILayerManager::getInstance()->moveLayerToTop(m_saveMeLayer); }

void Game::reviveHero() {
    GameStatus::p_isGamePaused = false;
    fadeDimLayer(0);
    slidePanel(m_saveMeLayer, -panelTravel());
    UILayerManager::getInstance()->moveLayerToTop(this);
    GameData::getInstance()->reviveGame();
    Hero* hero = Hero::getInstance();
    hero->reborn();
    hero->relaunch();
    m_seaWater->setFalldown();
    if (!g_monsterSpawner) return;
    walkShownList(g_monsterSpawner->getShownMonsters(), [](BasicItem* item) {
        if (auto* monster = dynamic_cast<MonsterContact*>(item)) monster->commitSuicide();
    });
}

// Declining and the countdown's end can both reach here while the continue panel slides away.
void Game::showResult() {
    if (m_isResultShown) return;
    m_isResultShown = true;
    GameStatus::p_isGamePaused = true;
    slidePanel(m_saveMeLayer, -panelTravel());
    slidePanelIn(m_questLayer, 200, panelTravel() + (PanelBuilder::isBannerUp() ? 83 : 53));
    slidePanelIn(m_resultLayer, 0, panelTravel());
    UILayerManager::getInstance()->moveLayerToTop(m_resultLayer);
    {
        // The run's coins and the quests' rewards are banked together.
        const GameSave::Batch banking;
        m_resultLayer->showResultData();
        m_questLayer->refreshQuestDisplay();
        m_questLayer->checkQuest();
    }
    JniUtils::AdMobSetAdViewVisibility(true, JniUtils::AD_POSITION_RESULT);
    JniUtils::ShowAd();
    AudioUtil::pauseBgm();
}

void Game::saveQuest() { m_questLayer->checkQuest(); }

void Game::checkQuestCoin() { m_questLayer->checkQuestCoin(); }

engine::Vec2 Game::getCoinPosition() const { return m_resultLayer->getCoinPosition(); }

void Game::addQuestCoin(int coins) { m_resultLayer->addQuestCoin(coins); }

// Created in the order quest, start, pause, continue, result; parked panels take no input until they open.
bool Game::initPanels() {
    m_questLayer = QuestLayer::create(this);
    m_startLayer = StartLayer::create();
    m_pauseLayer = PauseLayer::create();
    m_saveMeLayer = SaveMeLayer::create();
    m_resultLayer = ResultLayer::create();
    if (!m_questLayer || !m_startLayer || !m_pauseLayer || !m_saveMeLayer || !m_resultLayer) return false;
    for (Layer* panel : std::initializer_list<Layer*>{m_questLayer, m_startLayer, m_pauseLayer, m_saveMeLayer,
                                                      m_resultLayer})
        addChild(panel, 4);
    UILayerManager::getInstance()->moveLayerToTop(this);
    return true;
}

void Game::layoutPanels() {
    for (Layer* panel : std::initializer_list<Layer*>{m_saveMeLayer, m_resultLayer, m_pauseLayer})
        LayoutUtil::layoutParentBottom(panel, 0, -panelTravel());
}

void Game::slidePanelIn(engine::Node* panel, float centerX, float centerY, void (Game::*then)()) {
    finishPanelSlide(panel);
    LayoutUtil::layoutParentCenter(panel, centerX, centerY);
    slidePanel(panel, -panelTravel(), then);
}

void Game::slidePanel(engine::Node* panel, float dy, void (Game::*then)()) {
    finishPanelSlide(panel);
    engine::FiniteTimeAction* move = engine::MoveBy::create(PANEL_MOVE_TIME, {0, dy});
    engine::NodeAction* slide =
        then ? engine::Sequence::create({move, engine::CallFunc::create(this, then)}) : move;
    slide->setTag(PANEL_SLIDE_TAG);
    panel->runAction(slide);
}

// A slide starts where the previous one was going: one still under way (a quick second tap) ends at once.
void Game::finishPanelSlide(engine::Node* panel) {
    engine::NodeAction* running = panel->getActionByTag(PANEL_SLIDE_TAG);
    if (!running) return;
    running->update(1.f);
    panel->stopAction(running);
}

void Game::displayAchievedQuest(int index) {
    if (index < 0 || index >= QUEST_BOX_COUNT) return;
    m_questBoxes[index]->runAction(
        engine::Sequence::create({engine::MoveBy::create(QUESTS_MOVE_TIME, {0, -QUEST_BOX_SLIDE}),
                                  engine::DelayTime::create(QUESTS_DISPLAY_TIME),
                                  engine::MoveBy::create(QUESTS_MOVE_TIME, {0, QUEST_BOX_SLIDE})}));
    AudioUtil::playSound(ResourceName::Audio::QUEST_FINISHED);
}

void Game::setSeaWaterFalldown() { m_seaWater->setFalldown(); }
