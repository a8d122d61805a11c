/*
 * Takes a run from set-up to its result. Construction registers the layer with shared objects,
 * builds the parts and leaves the run paused behind the start panel. Once the run has started, a
 * tap launches the hero and later taps attack. Each frame, update() picks the paused, pre-launch
 * or running branch from GameStatus and steps the world in a fixed order. A lost run goes through
 * showSaveMe(), then on to reviveHero() or showResult(). Many other methods only pass calls to the
 * display, the panels or the tutorial, so initParts() must have succeeded before they are used.
 */
#include "run/Game.h"

#include <algorithm>

#include "app/CurrentMillis.h"
#include "app/GameStatus.h"
#include "app/Units.h"
#include "audio/AudioUtil.h"
#include "data/GameData.h"
#include "data/GameSave.h"
#include "data/HostCalls.h"
#include "engine/director/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "monsters/MonsterFactory.h"
#include "props/PropFactory.h"
#include "resources/LayoutUtil.h"
#include "resources/ResourceName.h"
#include "run/Background.h"
#include "run/Hero.h"
#include "run/SeaWater.h"
#include "run/SlotMachine.h"
#include "ui/LayerCreation.h"
#include "ui/QuestLayer.h"
#include "ui/ResultLayer.h"
#include "ui/SaveMeLayer.h"
#include "ui/SceneSwitch.h"
#include "ui/StartLayer.h"
#include "ui/UILayerManager.h"
#include "world/BasicItem.h"
#include "world/MonsterContact.h"
#include "world/RunSpawners.h"
#include "world/ShownList.h"

namespace {

// Set in build(). The destructor clears it only while it still names the layer being destroyed, so
// a newer layer's entry survives.
Game* g_running = nullptr;

}  // namespace

namespace SceneSwitch {
engine::Scene* createRunScene() { return Game::scene(); }
}  // namespace SceneSwitch

engine::Scene* Game::scene() {
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be created, the caller still gets a scene, only without a run on it.
    if (Game* layer = Game::create()) {
        scene->addChild(layer);
        LayoutUtil::layoutParentCenter(layer, 0, 0);
    }
    HostCalls::AdMobSetAdViewVisibility(true, HostCalls::AD_POSITION_GAME);
    return scene;
}

Game* Game::create() { return initOrDiscard(new Game()); }

Game* Game::getRunning() { return g_running; }

Game::~Game() {
    // The hero, the accelerometer and the run data are let go only where they still point here,
    // since a newer run layer may have claimed them before this one is destroyed.
    Hero* hero = Hero::getInstance();
    if (hero->getParent() == this) hero->releaseAction();
    hero->forgetOwner(this);
    engine::Accelerometer& accelerometer = engine::Director::getInstance().getAccelerometer();
    if (accelerometer.getDelegate() == this) accelerometer.setDelegate(nullptr);
    // Nothing may reach a run layer that is gone, whichever way its scene was left.
    GameData* data = GameData::getInstance();
    if (data->getGame() == this) data->setGame(nullptr, nullptr);
    MonsterFactory::getInstance()->leaveStage(this);
    PropFactory::getInstance()->leaveStage(this);
    if (g_running == this) g_running = nullptr;
}

// Construction put the run layer and its panels on the layer stack; the panels of a run layer that
// could not be built must not stay there either.
bool Game::init() {
    if (build()) return true;
    // build() can fail before the panels exist, hence the test.
    if (m_panels) m_panels->leaveLayerStack();
    return false;
}

bool Game::build() {
    if (!Layer::init()) return false;
    // These registrations come before the steps that can fail. When build() returns false they are
    // still in place, and the destructor is what withdraws them.
    engine::Director::getInstance().getAccelerometer().setDelegate(this);
    GameData::getInstance()->setGame(this, this);
    g_running = this;
    m_background = Background::create();
    m_seaWater = SeaWater::create();
    m_slotMachine = SlotMachine::create();
    if (!m_background || !m_seaWater || !m_slotMachine) return false;
    Hero* hero = Hero::getInstance();
    // The hero is one shared object and may still hang in an earlier layer, so he is released from
    // there before being set up for this one.
    if (hero->getParent()) hero->releaseAction();
    hero->init(this);
    MonsterFactory::getInstance()->cacheAllMonsters(this);
    // A monster spawner installed beforehand stays in place; the factory is only the fallback.
    if (!RunSpawners::getMonsterSpawner()) RunSpawners::setMonsterSpawner(MonsterFactory::getInstance());
    PropFactory::getInstance()->cacheAllProps(this);
    scheduleUpdate();
    if (!initParts()) return false;
    addChildItems();
    layout();
    resetGameStatus();
    GameStatus::p_isGameStarted = false;
    // Must follow resetGameStatus(), which clears this flag. Otherwise the world would run behind
    // the start panel.
    GameStatus::p_isGamePaused = true;
    // Comes last, because initParts() raised the run layer itself and the start panel has to end
    // up above it.
    UILayerManager::getInstance()->moveLayerToTop(m_panels->getStartLayer());
    return true;
}

// The panels come first: the display's quest boxes show the quest panel's quests.
bool Game::initParts() {
    m_panels = std::make_unique<RunPanels>(this, this);
    if (!m_panels->isComplete()) return false;
    m_panels->addPanels(this, 4);
    UILayerManager::getInstance()->moveLayerToTop(this);
    m_hud = std::make_unique<RunHud>(this, m_panels->getQuestLayer());
    m_hud->getPauseButton()->setTarget(this, &Game::pauseCallback);
    registerMenuItem(m_hud->getPauseButton());
    m_tutorial = std::make_unique<RunTutorial>(this);
    return m_hud->isComplete();
}

// The order of addition decides the drawing order among equal z.
void Game::addChildItems() {
    addChild(m_background, 0);
    addChild(Hero::getInstance(), 0);
    addChild(m_slotMachine, 0);
    m_hud->addDisplays(this);
    addChild(m_tutorial->getTutorialPhone(), 2);
    m_hud->addHeartsAndBlood(this);
    // The higher z draws the water over the hero.
    addChild(m_seaWater, 2);
    m_panels->addDimLayer(this, 3);
    m_hud->addQuestBoxes(this, 4);
}

void Game::layout() {
    LayoutUtil::fitScreen(m_background);
    LayoutUtil::fitScreen(m_seaWater);
    m_hud->layout();
    m_tutorial->layout();
    m_panels->layout();
}

void Game::resetGameStatus() {
    GameStatus::p_isLaunchFinished = false;
    GameStatus::p_isGamePaused = false;
    GameData::getInstance()->resetData();
    m_panels->getQuestLayer()->refreshQuestDisplay();
    m_isSwitchingLayer = false;
}

void Game::update(float dt) {
    // Caps the step, so that after a long stall the world does not jump ahead by the whole missed
    // time at once.
    dt = std::min(dt, Units::MAX_FRAME_TIME);
    GameData* data = GameData::getInstance();
    if (GameStatus::p_isGamePaused) {
        data->continueGameTime();
        m_background->updatePause(dt);
        m_seaWater->updatePause(dt);
        return;
    }
    m_background->update(dt);
    // Until the launch only the background and the slot machine move; hero, monsters and sea wait.
    if (!GameStatus::p_isLaunchFinished) {
        m_slotMachine->update(dt);
        return;
    }
    // The background has already moved by this point; everything below stands still once the run
    // is over.
    if (data->isGameOver()) return;
    Hero::getInstance()->update(dt);
    // Runs before stepShownItems(), so a monster it puts on the shown list gets its first step in
    // the same frame.
    checkToCreateMonsters();
    stepShownItems(dt);
    if (m_hud->isBloodShown()) dimBlood();
    m_seaWater->update(dt);
    updateUI();
    data->updateGameTime();
    m_panels->getQuestLayer()->update(dt);
}

void Game::stepShownItems(float dt) {
    auto step = [dt](BasicItem* item) { item->update(dt); };
    // Spawners are looked up anew each frame, and either may be absent, in which case its list is
    // skipped.
    if (MonsterSpawner* monsters = RunSpawners::getMonsterSpawner())
        walkShownList(monsters->getShownMonsters(), step);
    if (PropSpawner* props = RunSpawners::getPropSpawner()) walkShownList(props->getShownProps(), step);
}

void Game::checkToCreateMonsters() {
    const std::int64_t now = getCurrentMillis();
    // The wait is measured from the last batch, or from the launch for the first one. A launch at
    // 10000 ms with the interval of 2500 brings the first batch in the first running frame at
    // 12500 or later.
    if (now - m_lastBatchTime < static_cast<std::int64_t>(m_batchInterval)) return;
    MonsterSpawner* monsters = RunSpawners::getMonsterSpawner();
    // Returning before the time is stored means the next frame tries again.
    if (!monsters) return;
    monsters->createNextBatchMonsters();
    m_lastBatchTime = now;
    // Asked for after the batch is created, so the answer reflects the spawner's state at that
    // moment.
    m_batchInterval = monsters->getNextBatchMonstersInterval();
}

void Game::onEnter() {
    Layer::onEnter();
    GameData* data = GameData::getInstance();
    // An ordinary entry ends here; only a pending revive needs the continue panel raised and the
    // updates and music started again. The flag is cleared next, so a later entry does not repeat
    // this.
    if (!data->isWaitingForRevive()) return;
    data->setWaitingForRevive(false);
    resumeSaveMe();
    scheduleUpdate();
    AudioUtil::resumeBgm();
}

bool Game::onTouchBegan(engine::Touch* touch) {
    // Menu buttons get the touch first, so pressing pause does not also launch the hero or make
    // him attack.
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
    // Starts the batch clock. With both values left at zero, the first batch would appear in the
    // very next running frame.
    m_lastBatchTime = getCurrentMillis();
    m_batchInterval = static_cast<int>(MONSTER_SHOW_DELAY_TIME);
}

void Game::didAccelerate(const engine::Acceleration& acceleration) {
    // Tilt that arrives before the launch is dropped, not stored for later.
    if (GameStatus::p_isLaunchFinished) Hero::getInstance()->setMoveSpeed(static_cast<float>(acceleration.x));
}

void Game::enableUI() {
    m_hud->enableUI();
    // The counterpart of resetTutorialOne() in startGame(), under the same saved flag.
    if (!GameSave::getInstance()->isTutorialShowed()) hideTutorialOne();
}

void Game::updateUI() { m_hud->updateUI(); }

bool Game::isNeedShowTime() const { return m_hud->isNeedShowTime(); }

void Game::updateSpeedValue() { m_hud->updateSpeedValue(); }

void Game::endUpdateSpeedValue() { m_hud->endUpdateSpeedValue(); }

void Game::addHeroLives(int lives) { Hero::getInstance()->addLife(lives); }

void Game::showBlood() { m_hud->showBlood(); }

void Game::dimBlood() { m_hud->dimBlood(); }

void Game::shakeBackground(float) {}

void Game::displayAchievedQuest(int index) { m_hud->displayAchievedQuest(index); }

void Game::startGame() {
    m_panels->closeStart();
    UILayerManager::getInstance()->moveLayerToTop(this);
    GameStatus::p_isGameStarted = true;
    GameStatus::p_isGamePaused = false;
    if (!GameSave::getInstance()->isTutorialShowed()) resetTutorialOne();
    HostCalls::AdMobSetAdViewVisibility(false, HostCalls::AD_POSITION_GAME);
    AudioUtil::playMusic(ResourceName::Audio::BACKGROUND);
}

void Game::pauseCallback(engine::Ref*) { onKeyBackClicked(); }

void Game::pauseGame() { onKeyBackClicked(); }

bool Game::onKeyBackClicked() {
    // No pause panel opens while the hero is dying, yet the key is still reported as handled. The
    // pause button and pauseGame() come through here too, so the same rule covers them.
    if (Hero::getInstance()->isDying()) return true;
    AudioUtil::playSound(ResourceName::Audio::BUTTON_CLICK);
    GameStatus::p_isGamePaused = true;
    m_panels->openPause();
    HostCalls::AdMobSetAdViewVisibility(true, HostCalls::AD_POSITION_PAUSE);
    AudioUtil::pauseBgm();
    return true;
}

// Mirrors onKeyBackClicked(): the panel, the pause flag, the ad view and the music each go back to
// their playing state.
void Game::resumeGame() {
    m_panels->closePause();
    UILayerManager::getInstance()->moveLayerToTop(this);
    GameStatus::p_isGamePaused = false;
    HostCalls::AdMobSetAdViewVisibility(false, HostCalls::AD_POSITION_PAUSE);
    AudioUtil::resumeBgm();
}

// The hero's fall and the sea can both end the run in one frame; the first one counts.
void Game::showSaveMe() {
    GameData* data = GameData::getInstance();
    if (data->isGameOver()) return;
    GameStatus::p_isGamePaused = true;
    // Set before the panel opens, so that even a callback arriving at once leaves the flag
    // cleared.
    m_isSwitchingLayer = true;
    m_panels->openSaveMe([this] { endSwitchingLayer(); });
    data->gameOver();
    SaveMeLayer* saveMe = m_panels->getSaveMeLayer();
    saveMe->showCountdown();
    saveMe->setCostCrystalCount();
}

void Game::resumeSaveMe() { m_panels->raiseSaveMe(); }

void Game::reviveHero() {
    GameStatus::p_isGamePaused = false;
    m_panels->closeSaveMe();
    UILayerManager::getInstance()->moveLayerToTop(this);
    GameData::getInstance()->reviveGame();
    Hero* hero = Hero::getInstance();
    hero->reborn();
    hero->relaunch();
    // checkWaterCollision() ends the run again for as long as the crest stands above the hero's
    // top, so the sea is told to fall as part of the revive.
    m_seaWater->setFalldown();
    MonsterSpawner* monsters = RunSpawners::getMonsterSpawner();
    if (!monsters) return;
    // Monsters still on the list are ended, so the hero does not come back among them. Items
    // without a MonsterContact are passed over.
    walkShownList(monsters->getShownMonsters(), [](BasicItem* item) {
        if (MonsterContact* monster = item->asMonsterContact()) monster->commitSuicide();
    });
}

// Declining and the countdown's end can both reach here while the continue panel slides away.
void Game::showResult() {
    // Nothing in this class clears the flag again, so a layer shows its result at most once.
    if (m_isResultShown) return;
    m_isResultShown = true;
    GameStatus::p_isGamePaused = true;
    m_hud->hideDisplays();
    m_panels->openResult();
    HostCalls::AdMobSetAdViewVisibility(true, HostCalls::AD_POSITION_RESULT);
    HostCalls::ShowAd();
    AudioUtil::pauseBgm();
}

void Game::saveQuest() { m_panels->getQuestLayer()->checkQuest(); }

void Game::checkQuestCoin() { m_panels->getQuestLayer()->checkQuestCoin(); }

engine::Vec2 Game::getCoinPosition() const { return m_panels->getResultLayer()->getCoinPosition(); }

void Game::addQuestCoin(int coins) { m_panels->getResultLayer()->addQuestCoin(coins); }

void Game::setSeaWaterFalldown() { m_seaWater->setFalldown(); }

// Tutorial progress is kept in RunTutorial. The calls from here on only hand over to it and keep
// no copy in this layer.
void Game::resetTutorialOne() { m_tutorial->resetTutorialOne(); }

void Game::hideTutorialOne() { m_tutorial->hideTutorialOne(); }

bool Game::isDuringTutorialTwo() const { return m_tutorial->isDuringTutorialTwo(); }

bool Game::isDuringTutorialThree() const { return m_tutorial->isDuringTutorialThree(); }

void Game::finishTutorialTwo() { m_tutorial->finishTutorialTwo(); }

void Game::finishTutorialThree() { m_tutorial->finishTutorialThree(); }
