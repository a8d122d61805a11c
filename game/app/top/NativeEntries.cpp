/*
 * Turns the host's calls into calls on the application object, the Director and the shared
 * managers. The existence of the AppDelegate tells a first launch from a surface that replaces a
 * lost one: the first builds the game, the second only rebuilds GL state. Input and frames pass
 * straight to the Director, so a surface must have been created before them. Pause and resume may
 * come earlier and then do nothing.
 */
#include "app/top/NativeEntries.h"

#include "app/ExceptionHandler.h"
#include "app/top/AppDelegate.h"
#include "audio/AudioUtil.h"
#include "data/GameSave.h"
#include "effects/ShaderManager.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/GLContextGeneration.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"
#include "resources/CoreAssets.h"
#include "ui/UILayerManager.h"

bool NativeEntries::surfaceCreated(int width, int height, std::string* problem) {
    // With the game already launched, the new width and height are ignored.
    if (AppDelegate::getInstance()) {
        reloadGLState();
        return true;
    }
    // Checked before the AppDelegate is created, so after a refusal the next surface tries a full
    // launch again. The caller may pass a null problem and learn only the false answer.
    if (const std::string damaged = firstDamagedCoreAsset(); !damaged.empty()) {
        if (problem) *problem = "the game's file " + damaged + " is missing or damaged";
        return false;
    }
    initExceptionHandler();
    // Set before launch, which reads the frame size back to lay out the screen.
    engine::Director::getInstance().setFrameSize(static_cast<float>(width), static_cast<float>(height));
    AppDelegate::create()->applicationDidFinishLaunching();
    return true;
}

void NativeEntries::prepareAssets() { startDecodingCoreAssets(); }

void NativeEntries::reloadGLState() {
    // Names made in the lost context mean nothing in the new one; objects must not delete them.
    engine::advanceGLContextGeneration();
    if (engine::GLRenderer* renderer = AppDelegate::getInstance()->getRenderer())
        renderer->onContextRecreated();
    engine::ShaderCache::getInstance().reloadDefaultPrograms();
    ShaderManager::getInstance()->init();
    engine::TextureCache::getInstance().reloadAllTextures();
    // Posted last, so that observers are told only after the renderer, the shaders and the
    // textures have been through their reload.
    engine::NotificationCenter::getInstance().postNotification(EVENT_COME_TO_FOREGROUND);
}

bool NativeEntries::shouldShowAd() { return GameSave::getInstance()->isAdStatusEnabled(); }

void NativeEntries::drawFrame() { engine::Director::getInstance().mainLoop(); }

void NativeEntries::touchesBegin(const std::vector<engine::TouchPoint>& points) {
    engine::Director::getInstance().handleTouchesBegin(points);
}

void NativeEntries::touchesMove(const std::vector<engine::TouchPoint>& points) {
    engine::Director::getInstance().handleTouchesMove(points);
}

void NativeEntries::touchesEnd(const std::vector<engine::TouchPoint>& points) {
    engine::Director::getInstance().handleTouchesEnd(points);
}

void NativeEntries::touchesCancel(const std::vector<engine::TouchPoint>& points) {
    engine::Director::getInstance().handleTouchesCancel(points);
}

// Must accept the same keys as handlesKey(), which the JNI entry asks before it delivers a key.
// Other codes answer false and never reach the Director.
bool NativeEntries::keyDown(int keyCode) {
    if (keyCode == KEYCODE_BACK) {
        engine::Director::getInstance().handleKey(engine::KeypadKey::BACK);
        return true;
    }
    if (keyCode == KEYCODE_MENU) {
        engine::Director::getInstance().handleKey(engine::KeypadKey::MENU);
        return true;
    }
    return false;
}

void NativeEntries::accelerometer(float x, float y, float z, double timestamp) {
    engine::Director::getInstance().handleAcceleration({x, y, z, timestamp});
}

void NativeEntries::pause() {
    if (AppDelegate* app = AppDelegate::getInstance()) app->applicationDidEnterBackground();
}

void NativeEntries::resume() {
    if (AppDelegate* app = AppDelegate::getInstance()) app->applicationWillEnterForeground();
}

// The order matters: the loop runs once more after end() while the renderer is still attached,
// then the layers and sounds go, and the GL objects go last.
void NativeEntries::quit() {
    engine::Director& director = engine::Director::getInstance();
    director.end();
    director.mainLoop();
    UILayerManager::getInstance()->clear();
    AudioUtil::stopAll();
    if (AppDelegate* app = AppDelegate::getInstance()) app->detachGLView();
}
