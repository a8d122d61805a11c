/*
 * Drives the whole game headlessly through the entry points a host calls: surface created, frame
 * drawn, pause, resume and quit. The suite launches once and its tests share that running game,
 * its context, clock and host, so each test compares with the state it finds rather than with a
 * fresh start. Rendering is judged by reading back pixels, and the rest through the director, the
 * game singletons and reference counts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/GameStatus.h"
#include "app/Host.h"
#include "app/InMemoryHost.h"
#include "app/Screen.h"
#include "app/top/AppDelegate.h"
#include "app/top/NativeEntries.h"
#include "data/GameData.h"
#include "effects/ShaderManager.h"
#include "engine/base/NotificationCenter.h"
#include "engine/crash/CrashHandler.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "run/Game.h"
#include "support/HeadlessLaunch.h"
#include "ui/Layer.h"
#include "ui/QuestLayer.h"
#include "ui/UILayerManager.h"

namespace {

// What the pixel at design point (x, y) of a 1024 x 614 frame read top row first looks like.
std::uint32_t pixelAt(const engine::Image& frame, int x, int y) {
    // The stored rows start at the top while y counts from the bottom: in a frame 614 high, y =
    // 560 is row 613 - 560 = 53.
    const std::size_t row = static_cast<std::size_t>(frame.height - 1 - y);
    const std::uint8_t* p = frame.pixels.data() + (row * static_cast<std::size_t>(frame.width) + x) * 4;
    // The first byte is widened before the shift by 24, as a value of 128 or more would overflow a
    // signed int.
    return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

class Panel : public Layer {
  public:
    // The caller gets an autoreleased object and must retain it to keep it beyond the pool's next
    // drain.
    static Panel* create() {
        auto* panel = new Panel();
        panel->init();
        panel->autorelease();
        return panel;
    }
};

// A program that is absent counts as not linked, so a null is never dereferenced.
bool effectShadersLinked() {
    const engine::GLProgram* gray =
        ShaderManager::getInstance()->getShaderProgram(ShaderManager::EFFECT_COLOR_GRAY);
    return gray && gray->isLinked();
}

// The process as a host starts it: one surface, the game launched on it, straight into a run.
class LaunchTest : public ::testing::Test {
  protected:
    // Runs once for the suite. The context, host and debug flag must be in place before
    // surfaceCreated, which launches the game, and the first frame is drawn before any test looks
    // at it.
    static void SetUpTestSuite() {
        s_launch = std::make_unique<HeadlessLaunch>();
        ASSERT_NE(s_launch->context, nullptr);
        s_clock = std::make_unique<VirtualClockInUse>();
        Host::setInstance(&s_host);
        GameStatus::p_isDebug = true;
        NativeEntries::surfaceCreated(HeadlessLaunch::WIDTH, HeadlessLaunch::HEIGHT);
        NativeEntries::drawFrame();
    }
    static void TearDownTestSuite() {
        // The game quits while its context, clock and host still exist; these then go in the
        // reverse order of their setup.
        NativeEntries::quit();
        s_clock.reset();
        Host::setInstance(nullptr);
        s_launch.reset();
    }

    static engine::Image drawnFrame() {
        NativeEntries::drawFrame();
        return s_launch->context->readPixels();
    }

    static inline std::unique_ptr<HeadlessLaunch> s_launch;
    static inline std::unique_ptr<VirtualClockInUse> s_clock;
    static inline InMemoryHost s_host;
};

TEST_F(LaunchTest, TheFirstSurfaceLaunchesTheGameInTheRunScene) {
    engine::Director& director = engine::Director::getInstance();
    ASSERT_NE(AppDelegate::getInstance(), nullptr);
    // Both sides are compared as base class pointers, the type the director hands out.
    EXPECT_EQ(director.getRenderer(),
              static_cast<engine::Renderer*>(AppDelegate::getInstance()->getRenderer()));
    EXPECT_EQ(director.getWinSize(), engine::Size(1024, 614));
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director.isDisplayStats());
    ASSERT_NE(Screen::getCurrentScreen(), nullptr);
    ASSERT_NE(GameData::getInstance()->getGame(), nullptr);
    EXPECT_TRUE(Game::getRunning()->isRunning());
    EXPECT_NE(Game::getRunning()->getPanels().getQuestLayer()->getCurrentQuest(0), nullptr)
        << "the run of a debug start is built from the loaded progress";
    EXPECT_TRUE(effectShadersLinked());
    ASSERT_NE(engine::CrashHandler::installed(), nullptr);
    EXPECT_EQ(engine::CrashHandler::installed()->directory(),
              engine::FileUtils::getInstance().getWritablePath());
}

TEST_F(LaunchTest, ALaterSurfaceOnlyReloadsTheGLStateAndTellsTheScreens) {
    engine::Director& director = engine::Director::getInstance();
    engine::Scene* scene = director.getRunningScene();
    Game* game = Game::getRunning();
    // The scene, game and handler are kept as pointers, so a second launch that replaced one would
    // show up as a different address.
    const engine::CrashHandler* handler = engine::CrashHandler::installed();
    const engine::Image before = drawnFrame();
    const std::uint32_t pauseButton = pixelAt(before, 968, 560);
    // The mask drops the lowest byte, alpha, so an opaque black pixel doesn't pass as a drawn
    // button.
    ASSERT_NE(pauseButton & 0xffffff00u, 0u) << "the pause button is drawn";

    int foregrounds = 0;
    // The counter's address serves as the observer's identity for the removal below. The lambda
    // refers to this local, so it must be unregistered before the test ends.
    engine::NotificationCenter::getInstance().addObserver(
        &foregrounds, [&](engine::Ref*) { ++foregrounds; }, NativeEntries::EVENT_COME_TO_FOREGROUND);
    ASSERT_TRUE(s_launch->context->simulateContextLoss());
    EXPECT_FALSE(effectShadersLinked()) << "the lost context took the programs with it";
    NativeEntries::surfaceCreated(HeadlessLaunch::WIDTH, HeadlessLaunch::HEIGHT);
    EXPECT_TRUE(effectShadersLinked());
    engine::NotificationCenter::getInstance().removeAllObservers(&foregrounds);

    EXPECT_EQ(foregrounds, 1);
    EXPECT_EQ(director.getRunningScene(), scene) << "no second launch";
    EXPECT_EQ(GameData::getInstance()->getGame(), game);
    EXPECT_EQ(engine::CrashHandler::installed(), handler);
    EXPECT_EQ(pixelAt(drawnFrame(), 968, 560), pauseButton) << "textures are back in the new context";
}

TEST_F(LaunchTest, TheFrameHookReleasesTheLayersTakenOffTheStackDuringTheFrame) {
    Panel* panel = Panel::create();
    // This reference keeps the panel readable after the frame hook has dropped the one under test.
    panel->retain();
    NativeEntries::drawFrame();
    const unsigned int references = panel->getReferenceCount();
    UILayerManager::getInstance()->removeLayer(panel);
    // Removal alone leaves the count unchanged; the release waits for the next frame, so a layer
    // taken off in mid-frame stays valid until then.
    EXPECT_EQ(panel->getReferenceCount(), references);
    NativeEntries::drawFrame();
    EXPECT_EQ(panel->getReferenceCount(), references - 1);
    panel->release();
}

TEST_F(LaunchTest, TheBackgroundStopsTheLoopAndTheForegroundRestartsIt) {
    engine::Director& director = engine::Director::getInstance();
    // The frame total shows whether the loop ran: a draw while paused adds nothing, and one after
    // resume adds exactly one.
    const unsigned long frames = director.getTotalFrames();
    NativeEntries::pause();
    NativeEntries::drawFrame();
    EXPECT_EQ(director.getTotalFrames(), frames);
    EXPECT_TRUE(GameStatus::p_isGamePaused) << "a run waiting at its start panel stays as it is";
    NativeEntries::resume();
    NativeEntries::drawFrame();
    EXPECT_EQ(director.getTotalFrames(), frames + 1);
}

}  // namespace
