/*
 * Builds the application object and follows it from launch to teardown. The first surface creates
 * it, and launch attaches the renderer, fits the screen to the frame, loads the save and only then
 * runs the first scene. The Director draws through a raw pointer to the renderer owned here, so
 * detaching clears that pointer before the renderer is deleted. Going to the background pauses a
 * run in progress, and coming back restarts only the animation.
 */
#include "app/top/AppDelegate.h"

#include "app/GameStatus.h"
#include "app/Screen.h"
#include "app/Units.h"
#include "app/top/Updater.h"
#include "audio/AudioUtil.h"
#include "data/GameData.h"
#include "data/GameSave.h"
#include "data/RunStage.h"
#include "effects/ShaderManager.h"
#include "engine/director/Director.h"
#include "engine/render/ArrivingAssets.h"
#include "engine/render/GLRenderer.h"
#include "resources/GlobalSheets.h"
#include "run/Game.h"
#include "ui/Cover.h"
#include "ui/LayerKeyDispatcher.h"
#include "ui/LayerTouchDispatcher.h"

namespace {

// Returned by reference so that create() can fill the pointer which getInstance() only reads.
std::unique_ptr<AppDelegate>& instance() {
    static std::unique_ptr<AppDelegate> app;
    return app;
}

}  // namespace

AppDelegate* AppDelegate::getInstance() { return instance().get(); }

AppDelegate* AppDelegate::create() {
    // The constructor is private, so std::make_unique could not reach it. A second call returns
    // the object already made.
    if (!instance()) instance().reset(new AppDelegate());
    return instance().get();
}

AppDelegate::~AppDelegate() { detachGLView(); }

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::getInstance();
    attachGLView();
    // The frame size must already be set on the Director; NativeEntries::surfaceCreated does so
    // just before launch.
    const engine::Size frame = director.getFrameSize();
    Screen* screen = Screen::init(frame.width, frame.height);
    director.setDesignResolutionSize(screen->getScaledDesignedWidth(), screen->getScaledDesignedHeight());
    LayerTouchDispatcher::getInstance()->registerTouch();
    LayerKeyDispatcher::getInstance()->registerUIKeyDispatcher();
    director.setDisplayStats(false);
    director.setAnimationInterval(Units::FRAME_INTERVAL);
    // Before the first screen: the title makes ready the hero of the run it leads to, as saved.
    GameSave::getInstance()->initSave();
    runFirstScene();
    director.registerUpdater(Updater::getInstance());
    AudioUtil::preload();
    ShaderManager::getInstance()->init();
    GameData::getInstance()->resetData();
    return true;
}

void AppDelegate::attachGLView() {
    m_renderer = std::make_unique<engine::GLRenderer>();
    engine::Director::getInstance().setRenderer(m_renderer.get());
    engine::Director::getInstance().setLoader(engine::loadArrivedAssets);
    engine::Director::getInstance().setProjection(engine::Projection::TWO_D);
}

void AppDelegate::detachGLView() {
    // Clears the Director's renderer and loader only if they are still this object's, so a
    // renderer set by someone else stays. After quit() has detached, the destructor's second call
    // has no renderer left to delete.
    if (engine::Director::getInstance().getRenderer() == m_renderer.get()) {
        engine::Director::getInstance().setRenderer(nullptr);
        engine::Director::getInstance().setLoader({});
    }
    m_renderer.reset();
}

void AppDelegate::runFirstScene() {
    engine::Director& director = engine::Director::getInstance();
    if (!GameStatus::p_isDebug) {
        director.runWithScene(Cover::scene());
        return;
    }
    // The title screen loads the sheets a run draws from; a debug start goes around it.
    loadGlobalSheets();
    director.runWithScene(Game::scene());
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance().stopAnimation();
    RunStage* game = GameData::getInstance()->getGame();
    // A run waiting for a revive is not paused, but its death sound stops all the same. Without a
    // run, or with one already paused, only the animation and the music are halted.
    if (!GameStatus::p_isGamePaused && game) {
        if (!GameData::getInstance()->isWaitingForRevive()) game->pauseGame();
        AudioUtil::stopDeathSound();
    }
    AudioUtil::pauseBgm();
}

// Nothing here unpauses the run or restarts the music that going to the background paused.
void AppDelegate::applicationWillEnterForeground() { engine::Director::getInstance().startAnimation(); }
