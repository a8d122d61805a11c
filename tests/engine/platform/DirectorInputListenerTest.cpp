/*
 * Sends window input in frame pixels through the listener and checks what a delegate registered
 * with the Director receives. The frame and design sizes are set first, since the conversion of
 * touches rests on them, and the delegate is registered before any input is sent.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/platform/DirectorInputListener.h"

namespace {

struct Receiver : engine::TouchDelegate, engine::KeypadDelegate, engine::AccelerometerDelegate {
    bool onTouchBegan(engine::Touch* touch) override {
        began = touch->getLocation();
        return true;
    }
    void onTouchEnded(engine::Touch* touch) override { ended = touch->getLocation(); }
    void keyBackClicked() override { ++backs; }
    void keyMenuClicked() override { ++menus; }
    void didAccelerate(const engine::Acceleration& a) override { tilt = a.x; }

    engine::Vec2 began{-1, -1}, ended{-1, -1};
    int backs = 0, menus = 0;
    double tilt = 0.0;
};

TEST(DirectorInputListenerTest, WindowInputReachesTheDirectorInDesignPoints) {
    auto& director = engine::Director::getInstance();
    director.setFrameSize(200, 100);
    director.setDesignResolutionSize(100, 50);
    Receiver receiver;
    director.getTouchDispatcher().addTargetedDelegate(&receiver, 0, true);
    director.getKeypadDispatcher().addDelegate(&receiver);
    director.getAccelerometer().setDelegate(&receiver);
    engine::DirectorInputListener listener(director);

    listener.onTouchBegan({20, 10});  // frame pixels, y down
    listener.onTouchMoved({40, 30});
    listener.onTouchEnded({60, 90});
    listener.onKeyBack();
    listener.onKeyMenu();
    listener.onAcceleration(-0.6f, 0.f, -1.f);

    // The 200 by 100 frame is twice the design size and y is turned over: pixel (20, 10) becomes x
    // 20 / 2 = 10 and y (100 - 10) / 2 = 45.
    EXPECT_EQ(receiver.began, engine::Vec2(10, 45));
    EXPECT_EQ(receiver.ended, engine::Vec2(30, 5));
    EXPECT_EQ(receiver.backs, 1);
    EXPECT_EQ(receiver.menus, 1);
    EXPECT_FLOAT_EQ(static_cast<float>(receiver.tilt), -0.6f);

    listener.onResized(400, 200);
    EXPECT_EQ(director.getFrameSize(), engine::Size(400, 200));
    // The receiver is a local object registered by pointer with a Director that outlives it, so it
    // must be taken out before the test returns.
    director.getTouchDispatcher().removeDelegate(&receiver);
    director.getKeypadDispatcher().removeDelegate(&receiver);
    director.getAccelerometer().setDelegate(nullptr);
    engine::AutoreleasePool::getInstance().drain();
}

}  // namespace
