/*
 * Plays the game through the renderer's Java entries, with a bot as the player, and checks the
 * outcome once the loop is over. Each pass lets the bot act through the Java input, draws with
 * nativeRender and ends the frame on the offscreen context. Two fixed frames add a back key and a
 * lost surface. The closing checks add the bot's totals to the live GameData, and compare the Java
 * store with GameSave.
 */
#include <algorithm>
#include <memory>

#include "JavaRendererInput.h"
#include "JvmTest.h"
#include "common/Autoplay.h"
#include "common/ShownScreen.h"
#include "data/GameData.h"
#include "data/GameSave.h"
#include "support/HeadlessLaunch.h"

namespace {

// The loss and the back key both fall inside the loop, the key first: 1500 < 2400 < 7200. That
// leaves frames 2400 to 7199, 4800 of them, to be played on the new surface.
constexpr int FRAMES = 7200;
constexpr int SURFACE_LOST_AT = 2400;
constexpr int BACK_KEY_AT = 1500;

int javaInt(const char* key) {
    // With -1 as the default, an absent key can't pass for a saved balance of zero.
    return Jvm::callInt(PREFERENCES, "getIntForKey", "(Ljava/lang/String;I)I", Jvm::string(key), -1);
}

// A whole autoplayed run inside the JVM, on the virtual clock, from the title screen onwards: the
// bot plays, the back key pauses, the surface is lost and made again mid-run, the store sells a
// crystal pack through the billing helper, and the progress lands in the Java store.
TEST_F(JvmTest, AnAutoplayedRunPlaysThroughTheJavaHost) {
    const HeadlessLaunch launch;
    ASSERT_TRUE(launch.context);
    const VirtualClockInUse clock;
    Jvm::callVoid(BILLING, "setOutcome", "(Ljava/lang/String;)V", Jvm::string("SUCCESS"));

    Jvm::callVoid(RENDERER, "nativeInit", "(II)V", HeadlessLaunch::WIDTH, HeadlessLaunch::HEIGHT);
    JavaRendererInput input;
    Autoplay bot(input);
    bool pausedByTheBackKey = false;
    int killsBeforeTheLoss = -1;
    for (int frame = 0; frame < FRAMES; ++frame) {
        // Without a run on screen at this very frame no key is pressed, the flag stays false and
        // the check after the loop fails.
        if (frame == BACK_KEY_AT && currentScreen() == ShownScreen::RUN) {
            ASSERT_TRUE(JavaRendererInput::pressBack());
            pausedByTheBackKey = true;
        }
        if (frame == SURFACE_LOST_AT) {
            killsBeforeTheLoss = GameData::getInstance()->getKillCount();
            ASSERT_TRUE(launch.context->simulateContextLoss());
            Jvm::callVoid(RENDERER, "nativeInit", "(II)V", HeadlessLaunch::WIDTH, HeadlessLaunch::HEIGHT);
        }
        bot.beforeFrame();
        Jvm::callVoid(RENDERER, "nativeRender", "()V");
        launch.context->endFrameAsPhone();
    }

    const Autoplay::Totals& played = bot.getTotals();
    EXPECT_TRUE(pausedByTheBackKey);
    EXPECT_EQ(currentScreen(), ShownScreen::RUN);
    EXPECT_GT(killsBeforeTheLoss, 0);
    EXPECT_GT(played.kills + GameData::getInstance()->getKillCount(), killsBeforeTheLoss)
        << "the run played on after the surface came back";
    EXPECT_GT(GameData::getInstance()->getDistance() + played.bestDistance, 20.f);
    EXPECT_TRUE(Jvm::callBoolean(PREFERENCES, "getBoolForKey", "(Ljava/lang/String;Z)Z",
                                 Jvm::string(GameSave::TUTORIAL), JNI_FALSE))
        << "the finished tutorial is saved in the Java store";
    if (played.results > 0) {
        EXPECT_EQ(javaInt(GameSave::COINS_COUNT), GameSave::getInstance()->getCoin());
    }
    if (played.purchases > 0) {
        EXPECT_EQ(javaInt(GameSave::CRYSTAL_COUNT), GameSave::getInstance()->getCrystal());
        // One is taken off the live count: a count of 1 with no revives in the totals gives 0 and
        // fails, while a count of 2, or one revive in the totals, gives 1 and passes.
        EXPECT_GE(GameData::getInstance()->getReviveCount() - 1 + played.revives, 1)
            << "the crystals bought through nativeOnBuy paid for a continue";
    }
    EXPECT_GE(played.results + played.purchases, 1) << "the run ended at least once";
}

}  // namespace
