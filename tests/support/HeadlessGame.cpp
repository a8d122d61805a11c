#include "support/HeadlessGame.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "app/Host.h"
#include "app/top/AppDelegate.h"
#include "app/top/NativeEntries.h"
#include "data/GameSave.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "support/KeptFrameRenderer.h"
#include "ui/UILayerManager.h"

namespace {

// Destroyed at exit, after the game's singletons, so that the driver's threads end before the process.
std::unique_ptr<engine::HeadlessContext> g_context;
// Set only where frames are drawn when a test reads them.
KeptFrameRenderer* g_keptFrame = nullptr;
// The store the launch and the time between tests see; each test brings its own.
InMemoryHost g_launchHost;

bool drawsOnlyShownFrames() {
    const char* value = std::getenv("KORVALO_TEST_FEW_FRAMES");
    return value && *value && std::string(value) != "0";
}

void keepFramesUndrawn() {
    g_keptFrame = new KeptFrameRenderer(*AppDelegate::getInstance()->getRenderer());
    engine::Director::getInstance().setRenderer(g_keptFrame);
}

void endTheScenes() {
    engine::Director& director = engine::Director::getInstance();
    director.end();
    director.mainLoop();
    engine::AutoreleasePool::getInstance().drain();
}

}  // namespace

// The launch shows the title screen for one frame, which loads the progress and the sheets a run
// draws from; it ends at once, its layers leaving the stack, so that the first test starts on an
// empty stage like the others.
void HeadlessGame::SetUpTestSuite() {
    if (g_context) return;
    g_context = engine::HeadlessContext::create(static_cast<int>(WIDTH), static_cast<int>(HEIGHT));
    ASSERT_NE(g_context, nullptr);
    g_context->makeCurrent();
    engine::FileUtils::getInstance().setSearchPaths({KORVALO_ASSET_DIR});
    Host::setInstance(&g_launchHost);
    NativeEntries::surfaceCreated(static_cast<int>(WIDTH), static_cast<int>(HEIGHT));
    if (drawsOnlyShownFrames()) keepFramesUndrawn();
    NativeEntries::drawFrame();
    endTheScenes();
    ASSERT_EQ(UILayerManager::getInstance()->size(), 0u) << "the title screen left layers behind";
}

void HeadlessGame::SetUp() {
    srand48(7);
    Host::setInstance(&host);
    engine::AudioPlayer::setInstance(&audio);
    GameSave::getInstance()->initSave();
}

void HeadlessGame::TearDown() {
    endTheScenes();
    engine::AudioPlayer::setInstance(nullptr);
    Host::setInstance(&g_launchHost);
}

void HeadlessGame::frames(int count) {
    for (int i = 0; i < count; ++i) {
        clock.advanceSeconds(engine::Director::getInstance().getAnimationInterval());
        drawOneFrame();
    }
}

void HeadlessGame::frame(std::int64_t millis) {
    clock.advance(millis);
    drawOneFrame();
}

// Ended as the host ends it, so the driver never holds more than a frame of work.
void HeadlessGame::drawOneFrame() {
    NativeEntries::drawFrame();
    if (!g_keptFrame) context().endFrame();
}

engine::Image HeadlessGame::shownFrame() {
    if (g_keptFrame) {
        g_keptFrame->drawKeptFrame();
        context().endFrame();
    }
    return context().readPixels();
}

engine::TouchPoint HeadlessGame::touchAt(const engine::Vec2& designPoint, int finger) {
    return {finger, designPoint.x, HEIGHT - designPoint.y};
}

void HeadlessGame::tapAt(const engine::Vec2& designPoint) {
    NativeEntries::touchesBegin({touchAt(designPoint)});
    NativeEntries::touchesEnd({touchAt(designPoint)});
}

void HeadlessGame::tap(const engine::Node* node) { tapAt(centreOnScreen(node)); }

void HeadlessGame::back() { NativeEntries::keyDown(NativeEntries::KEYCODE_BACK); }

engine::Vec2 HeadlessGame::centreOnScreen(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2.f, size.height / 2.f});
}

engine::HeadlessContext& HeadlessGame::context() { return *g_context; }
