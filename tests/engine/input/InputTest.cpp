/*
 * Feeds touches, keys and acceleration into the director as a host would and checks which
 * delegates hear of them, in which order. Delegates write "name.event" entries to a log owned by
 * the fixture, touch entries also with the touch id, and takeLog empties it between steps. A touch
 * is offered by "began"; whoever returns true from it gets the later events of that touch, and a
 * swallowing claimant ends the offer. Several tests change the list of delegates from inside a
 * callback to fix what the running dispatch may still call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Accelerometer.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "support/DirectorFixture.h"

using namespace engine;

namespace {

// A touch delegate whose answer to "began" is given by a function, so each test can decide which
// touches it claims. It also keeps the location of its latest event, for the tests on coordinates.
class LoggingDelegate : public TouchDelegate {
  public:
    LoggingDelegate(std::vector<std::string>* log, std::string name, std::function<bool(Touch*)> claims)
        : m_log(log), m_name(std::move(name)), m_claims(std::move(claims)) {}

    bool onTouchBegan(Touch* touch) override {
        note("began", touch);
        // Runs after the entry is logged and before the answer is given, so a test can alter the
        // dispatcher in the middle of an offer.
        if (onBegan) onBegan();
        return m_claims(touch);
    }
    void onTouchMoved(Touch* touch) override { note("moved", touch); }
    void onTouchEnded(Touch* touch) override { note("ended", touch); }
    void onTouchCancelled(Touch* touch) override { note("cancelled", touch); }

    std::function<void()> onBegan;
    Vec2 lastLocation;

  private:
    void note(const char* what, Touch* touch) {
        m_log->push_back(m_name + "." + what + "#" + std::to_string(touch->getId()));
        lastLocation = touch->getLocation();
    }
    std::vector<std::string>* m_log;
    std::string m_name;
    std::function<bool(Touch*)> m_claims;
};

class InputTest : public enginetest::DirectorFixture {
  protected:
    // The delegates are locals of the test body and are already destroyed at this point, so the
    // dispatcher must drop its pointers to them before the base class tears down.
    void TearDown() override {
        director.getTouchDispatcher().removeAllDelegates();
        DirectorFixture::TearDown();
    }
    std::vector<std::string> takeLog() {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }
    static bool always(Touch*) { return true; }
    static bool never(Touch*) { return false; }

    std::vector<std::string> log;
};

TEST_F(InputTest, ClaimingDelegatesGetTheRestOfTheirTouchAndSwallowingStopsTheOffer) {
    // Claims a touch only in the area right of x = 500, so the two touches below take different
    // paths.
    LoggingDelegate watcher(&log, "watcher", [](Touch* t) { return t->getLocation().x > 500.f; });
    LoggingDelegate layers(&log, "layers", always);
    LoggingDelegate below(&log, "below", always);
    TouchDispatcher& dispatcher = director.getTouchDispatcher();
    // Added in reverse on purpose: a lower number is asked first, so the order is watcher (-1),
    // layers (0), below (5). The last argument says whether a claim swallows the touch.
    dispatcher.addTargetedDelegate(&below, 5, true);
    dispatcher.addTargetedDelegate(&layers, 0, true);
    dispatcher.addTargetedDelegate(&watcher, -1, false);

    // At x = 100 the watcher is asked but declines, then layers claims and swallows the touch, so
    // below hears nothing.
    director.handleTouchesBegin({{1, 100.f, 300.f}});
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"watcher.began#1", "layers.began#1"}));
    // At x = 600 the watcher claims the touch without swallowing it, so layers is offered it too
    // and both own it.
    director.handleTouchesBegin({{2, 600.f, 300.f}});
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"watcher.began#2", "layers.began#2"}));

    // Events go touch by touch and, within a touch, by priority. The watcher gets no move for
    // touch 1, which it declined.
    director.handleTouchesMove({{1, 110.f, 300.f}, {2, 610.f, 300.f}});
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"layers.moved#1", "watcher.moved#2", "layers.moved#2"}));
    director.handleTouchesEnd({{2, 620.f, 300.f}});
    director.handleTouchesCancel({{1, 120.f, 300.f}});
    EXPECT_EQ(takeLog(),
              (std::vector<std::string>{"watcher.ended#2", "layers.ended#2", "layers.cancelled#1"}));

    director.handleTouchesMove({{1, 130.f, 300.f}});
    EXPECT_TRUE(takeLog().empty()) << "a finished touch is gone";
}

TEST_F(InputTest, UnclaimedTouchFallsThroughToLowerPrioritiesInOrderOfAddition) {
    LoggingDelegate first(&log, "first", never);
    LoggingDelegate second(&log, "second", always);
    LoggingDelegate third(&log, "third", always);
    TouchDispatcher& dispatcher = director.getTouchDispatcher();
    dispatcher.addTargetedDelegate(&first, 0, true);
    dispatcher.addTargetedDelegate(&second, 0, true);
    dispatcher.addTargetedDelegate(&third, 0, true);
    // All three share priority 0, so they are asked in the order they were added. The swallow flag
    // of first has no effect because it declines; second claims and swallows, so third is not
    // asked.
    director.handleTouchesBegin({{7, 1.f, 1.f}});
    director.handleTouchesEnd({{7, 1.f, 1.f}});
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"first.began#7", "second.began#7", "second.ended#7"}));
}

TEST_F(InputTest, DelegatesRemovedOrAddedDuringADispatchAreSafe) {
    LoggingDelegate remover(&log, "remover", never);
    LoggingDelegate victim(&log, "victim", always);
    LoggingDelegate newcomer(&log, "newcomer", always);
    TouchDispatcher& dispatcher = director.getTouchDispatcher();
    dispatcher.addTargetedDelegate(&remover, 0, true);
    dispatcher.addTargetedDelegate(&victim, 1, true);
    // Changes the list while touch 1 is being offered. The victim, next in line, must no longer be
    // called, and the newcomer must wait for the next touch even though its priority of -5 would
    // put it first.
    remover.onBegan = [&] {
        dispatcher.removeDelegate(&victim);
        dispatcher.removeDelegate(&remover);
        dispatcher.addTargetedDelegate(&newcomer, -5, true);
    };
    director.handleTouchesBegin({{1, 1.f, 1.f}});
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"remover.began#1"}));
    director.handleTouchesBegin({{2, 1.f, 1.f}});
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"newcomer.began#2"}));
    EXPECT_FALSE(dispatcher.hasDelegate(&victim));
    // Ends both touches, so no finger is left down when the test finishes.
    director.handleTouchesEnd({{1, 1.f, 1.f}, {2, 1.f, 1.f}});
}

TEST_F(InputTest, HostPixelsBecomeDesignPointsAndFingersAreTrackedById) {
    // The frame is now taller than the 614 point design area, so pixels and points differ: the
    // middle pixel row 384 becomes y = 307, and the bottom row 768 becomes 0.
    director.setFrameSize(1024.f, 768.f);
    LoggingDelegate layers(&log, "layers", always);
    director.getTouchDispatcher().addTargetedDelegate(&layers, 0, true);

    director.handleTouchesBegin({{3, 512.f, 384.f}});
    EXPECT_TRUE(layers.lastLocation.fuzzyEquals(Vec2(512.f, 307.f), 1e-3f));
    // Finger 3 is still down, so its second begin is dropped although it comes in the same call as
    // the new finger 4. The location checked below is therefore that of finger 4.
    director.handleTouchesBegin({{3, 0.f, 0.f}, {4, 512.f, 768.f}});
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"layers.began#3", "layers.began#4"}))
        << "a finger already down does not begin again";
    EXPECT_TRUE(layers.lastLocation.fuzzyEquals(Vec2(512.f, 0.f), 1e-3f));
    director.handleTouchesEnd({{3, 512.f, 384.f}, {4, 512.f, 768.f}});
    director.setFrameSize(1024.f, 614.f);
}

TEST_F(InputTest, NoTouchIsOfferedWhileATransitionRuns) {
    LoggingDelegate layers(&log, "layers", always);
    director.getTouchDispatcher().addTargetedDelegate(&layers, 0, true);
    director.runWithScene(Scene::create());
    frames(1);
    director.replaceScene(TransitionMoveInR::create(0.25f, Scene::create()));
    // Two frames are well inside the 0.25 s transition, which takes 15 frames; the 20 frames
    // further down finish it.
    frames(2);
    director.handleTouchesBegin({{1, 1.f, 1.f}});
    EXPECT_TRUE(takeLog().empty());
    frames(20);
    director.handleTouchesBegin({{2, 1.f, 1.f}});
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"layers.began#2"}));
    // Touch 1 was not offered to the delegate, so ending it here adds nothing for it to handle.
    director.handleTouchesEnd({{1, 1.f, 1.f}, {2, 1.f, 1.f}});
}

class KeyLogger : public KeypadDelegate {
  public:
    KeyLogger(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void keyBackClicked() override {
        m_log->push_back(m_name + ".back");
        // Called after logging, so the entry is there even when the hook changes the list of
        // delegates.
        if (onBack) onBack();
    }
    void keyMenuClicked() override { m_log->push_back(m_name + ".menu"); }
    std::function<void()> onBack;

  private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

TEST_F(InputTest, BackAndMenuKeysReachEveryKeypadDelegateInOrder) {
    KeyLogger first(&log, "first");
    KeyLogger second(&log, "second");
    KeyLogger third(&log, "third");
    KeypadDispatcher& keypad = director.getKeypadDispatcher();
    keypad.addDelegate(&first);
    keypad.addDelegate(&second);
    keypad.addDelegate(&third);
    // Adding the same delegate twice must not make it hear a key twice: "first.back" is expected
    // once.
    keypad.addDelegate(&first);
    // Third is removed while the back key is still being handed round, before its turn, so it
    // receives neither that key nor the menu key.
    second.onBack = [&] { keypad.removeDelegate(&third); };

    director.handleKey(KeypadKey::BACK);
    director.handleKey(KeypadKey::MENU);
    EXPECT_EQ(takeLog(),
              (std::vector<std::string>{"first.back", "second.back", "first.menu", "second.menu"}));
    keypad.removeDelegate(&first);
    keypad.removeDelegate(&second);
    director.handleKey(KeypadKey::BACK);
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(InputTest, AccelerationReachesTheDelegate) {
    struct Tilt : AccelerometerDelegate {
        void didAccelerate(const Acceleration& a) override { readings.push_back(a.x); }
        std::vector<double> readings;
    } tilt;
    // Sent before a delegate is set, so it is dropped, as is the last reading, which follows the
    // reset to null. That leaves -0.25 as the one recorded value.
    director.handleAcceleration({0.5, 0.1, -0.9, 1.0});
    director.getAccelerometer().setDelegate(&tilt);
    director.handleAcceleration({-0.25, 0.0, -1.0, 2.0});
    director.getAccelerometer().setDelegate(nullptr);
    director.handleAcceleration({0.75, 0.0, -1.0, 3.0});
    EXPECT_EQ(tilt.readings, std::vector<double>{-0.25});
}

}  // namespace
