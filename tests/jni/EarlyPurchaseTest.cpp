// Alone in its executable: a library that has not launched the game yet, nor been loaded by the
// activity class, meets the renderer's input entries and a purchase, as a billing service re-delivers pending
// purchases when the app starts, before any surface.
#include "BillingThreads.h"
#include "JvmTest.h"
#include "app/GameStatus.h"
#include "data/GameSave.h"
#include "support/HeadlessLaunch.h"

namespace {

constexpr int SAVED_COINS = 50000;
constexpr int COIN1 = 3000;
constexpr int THREADS = 8;
constexpr int PURCHASES = 25;

using EarlyPurchaseTest = JvmTest;

int storedCoins() {
    return Jvm::callInt(PREFERENCES, "getIntForKey", "(Ljava/lang/String;I)I",
                        Jvm::string(GameSave::COINS_COUNT), 0);
}

// First in the file, so that it meets the library before the launch even in one process; and with
// no fixture, so that the renderer's class is the first to need the library.
TEST(EngineRendererFirstTest, InputBeforeStartUpIsNotHandled) {
    EXPECT_FALSE(Jvm::callBoolean(RENDERER, "nativeKeyDown", "(I)Z", 4));
    Jvm::callVoid(RENDERER, "nativeTouchesBegin", "(IFF)V", 0, 512.f, 307.f);
    Jvm::callVoid(RENDERER, "nativeOnPause", "()V");
}

TEST_F(EarlyPurchaseTest, APurchaseBeforeStartUpAddsToTheSavedCoins) {
    Jvm::callVoid(PREFERENCES, "setIntForKey", "(Ljava/lang/String;I)V", Jvm::string(GameSave::COINS_COUNT),
                  SAVED_COINS);
    Jvm::callVoid(ACTIVITY, "nativeOnBuy", "(Ljava/lang/String;)V", Jvm::string("coin1"));
    EXPECT_EQ(storedCoins(), SAVED_COINS + COIN1);
    buyFromThreads(THREADS, PURCHASES);
    const int bought = SAVED_COINS + COIN1 * (1 + THREADS * PURCHASES);
    EXPECT_EQ(storedCoins(), bought) << "purchases from several threads before start-up, one at a time";

    const HeadlessLaunch launch;
    ASSERT_NE(launch.context, nullptr);
    GameStatus::p_isDebug = true;
    Jvm::callVoid(RENDERER, "nativeInit", "(II)V", HeadlessLaunch::WIDTH, HeadlessLaunch::HEIGHT);
    EXPECT_EQ(GameSave::getInstance()->getCoin(), bought);
    EXPECT_EQ(storedCoins(), bought);
}

}  // namespace
