/*
 * Calls the renderer's and the activity's Java entries on a launched game and reads the effect
 * from the requests the activity records, or from the saved coins. One offscreen launch serves the
 * whole suite, and the thread that runs the tests is the rendering thread. The first test expects
 * the banner request of the launch itself, so it has to be the first to call nativeInit. The later
 * tests call nativeInit again and meet a game already launched. Input and purchases then arrive
 * from other threads as well.
 */
#include <algorithm>
#include <memory>
#include <thread>

#include "BillingThreads.h"
#include "JvmTest.h"
#include "app/GameStatus.h"
#include "app/top/jni/JniUtils.h"
#include "data/GameSave.h"
#include "support/HeadlessLaunch.h"

namespace {

// The pause button, in surface pixels from the top left.
constexpr float PAUSE_X = 968.f;
constexpr float PAUSE_Y = 54.f;

using Strings = std::vector<std::string>;

// The JVM host's GL thread: an offscreen surface made current before the renderer's entries run.
class EngineRendererTest : public JvmTest {
  protected:
    // Set up once per suite, not per test, because the game launches once and its surface must
    // stay with it from test to test.
    static void SetUpTestSuite() {
        s_launch = std::make_unique<HeadlessLaunch>();
        GameStatus::p_isDebug = true;
    }

    // Reading takes the recorded requests away, so each check sees those made since the one
    // before.
    static Strings requests() { return Jvm::callStrings(ACTIVITY, "takeRequests"); }
    static bool has(const Strings& requests, const std::string& request) {
        return std::find(requests.begin(), requests.end(), request) != requests.end();
    }
    // Each frame ended as the activity's surface ends it, by its swap.
    static void render(int frames) {
        for (int i = 0; i < frames; ++i) {
            Jvm::callVoid(RENDERER, "nativeRender", "()V");
            s_launch->context->endFrameAsPhone();
        }
    }

    static inline std::unique_ptr<HeadlessLaunch> s_launch;
};

TEST_F(EngineRendererTest, TheSurfaceLaunchesTheGameOnceAndTheInputEntriesReachIt) {
    ASSERT_NE(s_launch->context, nullptr);
    Jvm::callVoid(RENDERER, "nativeInit", "(II)V", HeadlessLaunch::WIDTH, HeadlessLaunch::HEIGHT);
    EXPECT_TRUE(has(requests(), "setAdViewVisibility 0 1")) << "the run scene shows the banner";
    // In these requests the first number is 0 for a shown banner and 8 for a hidden one, and the
    // second is its position: 1 for the run, 2 for the pause panel.
    render(3);
    // The start panel takes the first tap and starts the run; the back key then pauses it.
    Jvm::callVoid(RENDERER, "nativeTouchesBegin", "(IFF)V", 0, 512.f, 307.f);
    Jvm::callVoid(RENDERER, "nativeTouchesEnd", "(IFF)V", 0, 512.f, 307.f);
    render(1);

    EXPECT_TRUE(Jvm::callBoolean(RENDERER, "nativeKeyDown", "(I)Z", 4));
    EXPECT_TRUE(has(requests(), "setAdViewVisibility 0 2")) << "the back key paused the run";
    // A key code other than the back key's is answered with false and leaves the run paused, as
    // the next back key, which resumes it, shows.
    EXPECT_FALSE(Jvm::callBoolean(RENDERER, "nativeKeyDown", "(I)Z", 24));
    EXPECT_TRUE(Jvm::callBoolean(RENDERER, "nativeKeyDown", "(I)Z", 4));
    EXPECT_TRUE(has(requests(), "setAdViewVisibility 8 2")) << "the back key on the pause panel resumed";

    // After the loss nativeInit is called for the new surface, as a host would. The run must
    // survive it, since the tap on the pause button below still finds a run to pause.
    ASSERT_TRUE(s_launch->context->simulateContextLoss());
    Jvm::callVoid(RENDERER, "nativeInit", "(II)V", HeadlessLaunch::WIDTH, HeadlessLaunch::HEIGHT);
    render(2);
    EXPECT_EQ(requests(), Strings{}) << "a later surface launches nothing";

    Jvm::callVoid(RENDERER, "nativeTouchesBegin", "(IFF)V", 0, PAUSE_X, PAUSE_Y);
    Jvm::callVoid(RENDERER, "nativeTouchesEnd", "(IFF)V", 0, PAUSE_X, PAUSE_Y);
    EXPECT_TRUE(has(requests(), "setAdViewVisibility 0 2")) << "a tap on the pause button";

    // The run is still paused from the tap, so leaving the app has no second pause panel to open.
    Jvm::callVoid(RENDERER, "nativeOnPause", "()V");
    Jvm::callVoid(RENDERER, "nativeOnResume", "()V");
    Jvm::callVoid(RENDERER, "nativeAccelerometer", "(FFFJ)V", 0.5f, 0.f, -1.f, jlong{0});
    render(1);
    EXPECT_EQ(requests(), Strings{}) << "a paused run opens nothing more when the app leaves";
}

TEST_F(EngineRendererTest, InputFromAnotherThreadWaitsForTheNextFrame) {
    ASSERT_NE(s_launch->context, nullptr);
    Jvm::callVoid(RENDERER, "nativeInit", "(II)V", HeadlessLaunch::WIDTH, HeadlessLaunch::HEIGHT);
    render(3);
    requests();
    // Written by the other thread and read after join(), which orders the two, so a plain bool is
    // enough.
    bool handled = false;
    std::thread host([&handled] {
        JNIEnv* env = JniUtils::getJNIEnv();
        // A failed ASSERT returns from this lambda alone, not from the test; handled then stays
        // false and the check after join() fails too.
        ASSERT_NE(env, nullptr);
        jclass renderer = env->FindClass(RENDERER);
        jmethodID keyDown = env->GetStaticMethodID(renderer, "nativeKeyDown", "(I)Z");
        jmethodID accelerometer = env->GetStaticMethodID(renderer, "nativeAccelerometer", "(FFFJ)V");
        // A hundred sensor readings go in ahead of the key, so the key has to get through behind
        // them.
        for (int i = 0; i < 100; ++i)
            env->CallStaticVoidMethod(renderer, accelerometer, 0.1f, 0.f, -1.f, jlong{i});
        handled = env->CallStaticBooleanMethod(renderer, keyDown, 4) == JNI_TRUE;
        env->DeleteLocalRef(renderer);
    });
    host.join();
    // The answer comes at once, before the game has seen the key: true here means taken, and the
    // effect waits for the frame below.
    EXPECT_TRUE(handled);
    EXPECT_EQ(requests(), Strings{}) << "the back key reached the game off the rendering thread";
    render(1);
    EXPECT_NE(requests(), Strings{}) << "the queued back key never reached the game";
}

// Billing calls back on threads of its own: purchases from many at once, while frames are drawn,
// are each credited once.
TEST_F(EngineRendererTest, PurchasesFromEightThreadsWhileRenderingAreAllCredited) {
    constexpr int THREADS = 8;
    constexpr int PURCHASES = 100;
    constexpr int COIN1 = 3000;
    ASSERT_NE(s_launch->context, nullptr);
    Jvm::callVoid(RENDERER, "nativeInit", "(II)V", HeadlessLaunch::WIDTH, HeadlessLaunch::HEIGHT);
    render(1);
    GameSave& save = *GameSave::getInstance();
    const int coins = save.getCoin();

    // The frames are drawn on this thread, which holds the surface, while the buyers report from
    // theirs.
    buyFromThreads(THREADS, PURCHASES, [] { render(1); });
    // A purchase may be reported after the loop's last frame has begun, so one more is drawn
    // before the balance is read.
    render(1);

    // 8 threads with 100 purchases of 3000 coins add 2400000. A single lost or doubled credit
    // shifts the sum by 3000, in the game or in the store.
    const int expected = coins + THREADS * PURCHASES * COIN1;
    EXPECT_EQ(save.getCoin(), expected);
    EXPECT_EQ(Jvm::callInt(PREFERENCES, "getIntForKey", "(Ljava/lang/String;I)I",
                           Jvm::string(GameSave::COINS_COUNT), 0),
              expected);
}

}  // namespace
