/*
 * Runs a Director one frame at a time through the fixture's frames() and compares what scenes,
 * updaters and the renderer have recorded with exact expected values. Scenes write their lifecycle
 * hooks into one shared log, which a test empties between steps so that each expectation covers
 * just the latest step. Probe objects sample the renderer's frame count and an object's
 * destruction from inside the frame, which shows the order of the work there. The expected numbers
 * rest on a virtual step of 1/60 second per frame. The design resolution tests at the end are
 * plain arithmetic and mostly need no director.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/director/AbstractUpdater.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "support/DirectorFixture.h"

using namespace engine;

namespace {

// Appends "name:hook" to the shared log from each lifecycle hook. The entering hooks log after the
// base call and the leaving ones before it, so an entry stands for a scene whose base class is in
// the active state.
class LoggingScene : public Scene {
  public:
    // The constructor is private, so scenes come from here already autoreleased. The caller owns
    // nothing: a scene has to be given to the director before the pool drains, or it is gone.
    static LoggingScene* create(std::vector<std::string>* log, std::string name, bool* destroyed = nullptr) {
        auto* scene = new LoggingScene(log, std::move(name), destroyed);
        scene->init();
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        m_log->push_back(m_name + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        m_log->push_back(m_name + ":entered");
    }
    void onExitTransitionDidStart() override {
        m_log->push_back(m_name + ":leaving");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        m_log->push_back(m_name + ":exit");
        Scene::onExit();
    }
    void cleanup() override {
        m_log->push_back(m_name + ":cleanup");
        Scene::cleanup();
    }

  private:
    LoggingScene(std::vector<std::string>* log, std::string name, bool* destroyed)
        : m_log(log), m_name(std::move(name)), m_destroyed(destroyed) {}
    // Writes through the pointer on destruction, so the flag has to outlive the scene.
    ~LoggingScene() override {
        if (m_destroyed) *m_destroyed = true;
    }
    // Borrowed from the test fixture and written without a null check, so it must outlive every
    // scene that logs into it.
    std::vector<std::string>* m_log;
    std::string m_name;
    bool* m_destroyed;
};

class DirectorTest : public enginetest::DirectorFixture {
  protected:
    // Swapping with an empty vector hands over the entries and leaves the log empty, so the next
    // call returns just what happened in between.
    std::vector<std::string> takeLog() {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }
    std::vector<std::string> log;
};

// Records, from inside the hook, what the frame has already done.
struct ProbeUpdater : AbstractUpdater {
    // The renderer is dereferenced unchecked and has to be set before the updater is registered.
    // The scratch flag is optional; without it scratchGoneAtHook stays empty.
    void onEveryFrame(float dt) override {
        deltas.push_back(dt);
        framesDrawnAtHook.push_back(renderer->endedFrames);
        if (scratchDestroyed) scratchGoneAtHook.push_back(*scratchDestroyed);
    }
    const enginetest::CountingRenderer* renderer = nullptr;
    const bool* scratchDestroyed = nullptr;
    std::vector<float> deltas;
    std::vector<int> framesDrawnAtHook;
    std::vector<bool> scratchGoneAtHook;
};

// Makes an autoreleased object in every frame step.
class ScratchMaker : public Node {
  public:
    static ScratchMaker* create(bool* destroyed) {
        auto* node = new ScratchMaker(destroyed);
        node->autorelease();
        return node;
    }
    // The flag goes to false first and the new node sets it to true when destroyed. A true flag
    // later in the same frame therefore means that this frame's node is already gone.
    void update(float) override {
        *m_destroyed = false;
        // The returned node is dropped on purpose: nothing but the autorelease pool holds it, so
        // its end marks the draining of the pool.
        enginetest::RecordingNode::create("scratch", nullptr, m_destroyed);
    }

  private:
    explicit ScratchMaker(bool* destroyed) : m_destroyed(destroyed) {}
    bool* m_destroyed;
};

TEST_F(DirectorTest, HookRunsAfterDrawingAndAfterThePoolIsDrained) {
    bool scratchDestroyed = false;
    ProbeUpdater updater;
    updater.renderer = &renderer;
    updater.scratchDestroyed = &scratchDestroyed;
    Scene* scene = Scene::create();
    ScratchMaker* maker = ScratchMaker::create(&scratchDestroyed);
    scene->addChild(maker);
    maker->scheduleUpdate();
    director.runWithScene(scene);
    // One frame goes by before the updater is registered, so the counts it records start above
    // one.
    frames(1);
    director.registerUpdater(&updater);
    frames(3);

    // Frame 1 had no hook, so the three calls come in frames 2, 3 and 4. A hook that ran before
    // drawing would have recorded 1, 2, 3.
    EXPECT_EQ(updater.framesDrawnAtHook, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(updater.scratchGoneAtHook, (std::vector<bool>{true, true, true}));
    ASSERT_EQ(updater.deltas.size(), 3u);
    for (float dt : updater.deltas) EXPECT_FLOAT_EQ(dt, 1.f / 60.f);
}

// The loader runs between frames once the first is out, before the frame's drawing, and not while
// the loop is stopped; an empty one removes it.
TEST_F(DirectorTest, TheLoaderRunsBetweenFramesFromTheSecond) {
    std::vector<int> framesDrawnAtLoad;
    director.setLoader([&] { framesDrawnAtLoad.push_back(renderer.endedFrames); });
    director.runWithScene(Scene::create());
    frames(3);
    director.stopAnimation();
    // These two frames leave no entry, because the loop is stopped.
    frames(2);
    director.startAnimation();
    frames(1);
    director.setLoader({});
    frames(2);
    // Of the first three frames the first skips the loader, and the other two see 1 and 2 frames
    // drawn. The frame after the restart sees 3, and the last two run with the loader removed.
    EXPECT_EQ(framesDrawnAtLoad, (std::vector<int>{1, 2, 3}));
}

TEST_F(DirectorTest, StoppedLoopDrawsNothingStepsNothingAndCallsNoHook) {
    ProbeUpdater updater;
    updater.renderer = &renderer;
    director.registerUpdater(&updater);
    director.runWithScene(Scene::create());
    frames(2);
    director.stopAnimation();
    // Five frames pass while stopped and both counters stay at 2. After the restart a single frame
    // brings them to 3, so the missed frames are not caught up.
    frames(5);
    EXPECT_EQ(renderer.frames, 2);
    EXPECT_EQ(updater.deltas.size(), 2u);
    director.startAnimation();
    frames(1);
    EXPECT_EQ(renderer.frames, 3);
    EXPECT_EQ(updater.deltas.size(), 3u);
}

TEST_F(DirectorTest, VirtualClockAdvancesOneIntervalPerFrame) {
    director.runWithScene(Scene::create());
    TimeOfDay before = Clock::timeOfDay();
    unsigned long framesBefore = director.getTotalFrames();
    frames(60);
    TimeOfDay after = Clock::timeOfDay();
    EXPECT_EQ(after.seconds - before.seconds, 1);
    // Sixty steps of 1/60 second must add up to exactly one second. A clock that cut each step to
    // 16666 microseconds would reach 999960 and be 40 short.
    EXPECT_EQ(after.microseconds, before.microseconds);
    EXPECT_EQ(director.getTotalFrames() - framesBefore, 60u);
    EXPECT_FLOAT_EQ(director.getDeltaTime(), 1.f / 60.f);
}

TEST_F(DirectorTest, ReplacePushAndPopRunTheLifecycleInOrder) {
    bool firstDestroyed = false;
    auto* first = LoggingScene::create(&log, "A", &firstDestroyed);
    director.runWithScene(first);
    frames(1);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"A:enter", "A:entered"}));
    EXPECT_EQ(director.getRunningScene(), first);

    auto* second = LoggingScene::create(&log, "B");
    director.replaceScene(second);
    frames(1);
    // The old scene goes through all its leaving hooks, cleanup included, before the new one
    // enters.
    EXPECT_EQ(takeLog(),
              (std::vector<std::string>{"A:leaving", "A:exit", "A:cleanup", "B:enter", "B:entered"}));
    EXPECT_TRUE(firstDestroyed) << "a replaced scene is released";

    // Ten seconds is far longer than the few frames that follow, so the action can't finish by
    // itself. If it is missing afterwards, a cleanup removed it.
    second->runAction(MoveBy::create(10.f, Vec2(10.f, 0.f)));
    director.pushScene(LoggingScene::create(&log, "C"));
    frames(1);
    // Unlike a replace, a push gives no "B:cleanup": the covered scene leaves the stage but keeps
    // its actions.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"B:leaving", "B:exit", "C:enter", "C:entered"}));
    EXPECT_EQ(second->getNumberOfRunningActions(), 1u) << "a pushed-under scene is not cleaned up";
    EXPECT_EQ(director.getSceneCount(), 2u);

    director.popScene();
    frames(1);
    // The popped scene is cleaned up for good, and B enters again as the same object, which the
    // pointer comparison below confirms.
    EXPECT_EQ(takeLog(),
              (std::vector<std::string>{"C:leaving", "C:exit", "C:cleanup", "B:enter", "B:entered"}));
    EXPECT_EQ(director.getRunningScene(), second);

    director.popScene();
    frames(1);
    EXPECT_EQ(director.getRunningScene(), nullptr) << "popping the last scene ends the director";
    EXPECT_FALSE(director.isAnimating());
}

TEST_F(DirectorTest, MoveInTransitionSlidesTheNewSceneAndHandsOver) {
    director.runWithScene(LoggingScene::create(&log, "A"));
    frames(1);
    takeLog();

    auto* second = LoggingScene::create(&log, "B");
    // The slide lasts 0.25 seconds, which is 15 steps of 1/60. The first frame starts it at the
    // far end, the next 15 move it and one more hands over, 17 frames in all.
    director.replaceScene(TransitionMoveInB::create(0.25f, second));
    frames(1);
    // A has not exited yet, since both scenes are on stage while the new one slides in.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"A:leaving", "B:enter"}));
    EXPECT_FLOAT_EQ(second->getPositionY(), -614.f) << "starts one screen below";

    frames(1);
    float y = second->getPositionY();
    EXPECT_GT(y, -614.f);
    EXPECT_LT(y, 0.f);
    // With the step above this makes 14 of 15 steps, so the slide is still under way and no hook
    // may have run.
    frames(13);
    EXPECT_TRUE(takeLog().empty());
    // The fifteenth step puts the scene exactly at the origin; the hand-over waits for the next
    // frame.
    frames(1);
    EXPECT_EQ(second->getPosition(), Vec2(0.f, 0.f));
    frames(1);
    // The old scene is cleaned up last, after the new one has been told that the transition is
    // over.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"A:exit", "B:entered", "A:cleanup"}));
    EXPECT_EQ(director.getRunningScene(), second);
    EXPECT_EQ(director.getSceneCount(), 1u);
}

TEST_F(DirectorTest, PushWithTransitionKeepsTheSceneUnderneathForThePop) {
    auto* first = LoggingScene::create(&log, "A");
    director.runWithScene(first);
    frames(1);
    // A hundred seconds outlasts the test, so the action still counts as running unless a cleanup
    // takes it away.
    first->runAction(MoveBy::create(100.f, Vec2(1.f, 0.f)));
    takeLog();

    auto* store = LoggingScene::create(&log, "Store");
    director.pushScene(TransitionMoveInT::create(0.25f, store));
    // Enough for the whole transition: 17 frames cover a 0.25 second slide with its start and
    // hand-over.
    frames(20);
    // "A:cleanup" is absent, which is what sets a pushed transition apart from a replacing one.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"A:leaving", "Store:enter", "A:exit", "Store:entered"}));
    EXPECT_EQ(director.getRunningScene(), store);
    EXPECT_EQ(first->getNumberOfRunningActions(), 1u);

    director.popScene();
    frames(1);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"Store:leaving", "Store:exit", "Store:cleanup", "A:enter",
                                                   "A:entered"}));
}

TEST_F(DirectorTest, FadeTransitionCoversTheSwapAtItsMiddle) {
    auto* first = LoggingScene::create(&log, "A");
    director.runWithScene(first);
    frames(1);
    auto* second = LoggingScene::create(&log, "B");
    auto* fade = TransitionFade::create(1.f, second);
    director.replaceScene(fade);
    // The first frame starts the fade without moving it on: the cover is still clear and the new
    // scene hidden.
    frames(1);
    EXPECT_EQ(fade->getCoverOpacity(), 0);
    EXPECT_FALSE(second->isVisible());
    // Thirty steps are half of the one second fade. The cover is opaque at that point, so the
    // scenes change places unseen.
    frames(30);
    EXPECT_EQ(fade->getCoverOpacity(), 255);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    // Thirty steps finish the fade and one more frame hands over to the new scene.
    frames(31);
    EXPECT_EQ(director.getRunningScene(), second);
}

// The frame is in pixels, the design and visible areas are in design points, and the scale is
// pixels per point.
struct ResolutionCase {
    Size frame;
    Size design;
    float scale;
    Rect visible;
};

TEST(DesignResolutionTest, NoBorderCoversTheFrameAndCropsTheOverflow) {
    // The scale is the larger of the two side ratios. For a 1024x768 frame these are 1 and
    // 768/614, about 1.251, so 1024/1.251 or about 818.7 points stay visible, with 102.7 cut off
    // on the left and on the right. For 2048x614 the ratio is 2, so 307 of 614 points remain,
    // starting at 153.5.
    const ResolutionCase cases[] = {
        {{1024, 614}, {1024, 614}, 1.f, {0, 0, 1024, 614}},
        // The game asks for a design size of the frame's own shape: nothing is cropped.
        {{1280, 720}, {1280.f / (720.f / 614.f), 614}, 720.f / 614.f, {0, 0, 1280.f / (720.f / 614.f), 614}},
        {{1024, 768},
         {1024, 614},
         768.f / 614.f,
         {(1024.f - 1024.f * 614.f / 768.f) / 2.f, 0, 1024.f * 614.f / 768.f, 614}},
        {{2048, 614}, {1024, 614}, 2.f, {0, 153.5f, 1024, 307}},
    };
    for (const ResolutionCase& c : cases) {
        DesignResolution resolution(c.frame, c.design);
        Rect visible = resolution.getVisibleRect();
        EXPECT_NEAR(resolution.getScale(), c.scale, 1e-4f) << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(visible.origin.x, c.visible.origin.x, 1e-3f);
        EXPECT_NEAR(visible.origin.y, c.visible.origin.y, 1e-3f);
        EXPECT_NEAR(visible.size.width, c.visible.size.width, 1e-3f);
        EXPECT_NEAR(visible.size.height, c.visible.size.height, 1e-3f);
    }
}

TEST(DesignResolutionTest, FramePixelsWithYDownBecomeDesignPoints) {
    DesignResolution resolution(Size(1024.f, 768.f), Size(1024.f, 614.f));
    // The frame's top-left pixel shows the visible area's top-left point.
    float cropped = (1024.f - 1024.f * 614.f / 768.f) / 2.f;
    // Y is turned over: the frame's row 0 maps to the design height 614, and x starts at the
    // cropped 102.7 rather than at 0.
    EXPECT_TRUE(resolution.frameToDesign(Vec2(0.f, 0.f)).fuzzyEquals(Vec2(cropped, 614.f), 1e-3f));
    EXPECT_TRUE(resolution.frameToDesign(Vec2(512.f, 384.f)).fuzzyEquals(Vec2(512.f, 307.f), 1e-3f));
    EXPECT_TRUE(
        resolution.frameToDesign(Vec2(1024.f, 768.f)).fuzzyEquals(Vec2(1024.f - cropped, 0.f), 1e-3f));
}

TEST_F(DirectorTest, ScenesAreMadeAsLargeAsTheDesignArea) {
    // About 1091.6 points, the width that gives a 614 point high design the shape of a 1280x720
    // frame, so no side is cropped.
    const float designWidth = 1280.f / (720.f / 614.f);
    director.setFrameSize(1280.f, 720.f);
    director.setDesignResolutionSize(designWidth, 614.f);
    // The size is taken when a scene is created, so the resolution has to be set before this line.
    EXPECT_EQ(Scene::create()->getContentSize(), Size(designWidth, 614.f));
    director.runWithScene(Scene::create());
    frames(1);
    EXPECT_NEAR(renderer.lastViewport.size.height, 614.f, 1e-3f);
    EXPECT_NEAR(renderer.lastViewport.size.width, designWidth, 1e-3f);
    // The frame's bottom-left pixel is the design origin, as y runs down in one and up in the
    // other.
    EXPECT_TRUE(director.convertToDesign(Vec2(0.f, 720.f)).fuzzyEquals(Vec2(0.f, 0.f), 1e-3f));
}

}  // namespace
