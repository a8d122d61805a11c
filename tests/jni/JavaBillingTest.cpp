/*
 * Runs purchases, cancellations and price reports between the game and the Java billing helper,
 * and checks the balances on both sides. A purchase goes out through IAPManager, the helper
 * answers with the outcome set beforehand, and the credit lands in GameSave and from there in the
 * Java preferences. Other tests call the activity's entries directly, as a host would, with good
 * and with malformed arguments. The helper and the store keep their state between calls, so the
 * fixture resets what the checks depend on and the tests compare balances with those read at their
 * start.
 */
#include <string>

#include "JvmTest.h"
#include "app/Preferences.h"
#include "app/top/jni/JniUtils.h"
#include "data/GameSave.h"
#include "ui/store/IAPData.h"
#include "ui/store/IAPManager.h"

namespace {

using namespace std::string_literals;
using Strings = std::vector<std::string>;

constexpr const char* STRING_SIGNATURE = "(Ljava/lang/String;)V";
constexpr const char* TWO_STRINGS_SIGNATURE = "(Ljava/lang/String;Ljava/lang/String;)V";

// The game on the Java host: its progress in the Java preferences, its purchases through the
// stand-in billing helper, which calls back into the library as a billing service would.
class JavaBillingTest : public JvmTest {
  protected:
    void SetUp() override {
        // The base fixture goes first, before the save and the helper are reached through the JVM.
        // Advertising is switched on because a purchase turns it off, and purchase requests left
        // by an earlier test are thrown away.
        JvmTest::SetUp();
        save.initSave();
        save.enableAdStatus(true);
        Jvm::callStrings(BILLING, "takePurchaseRequests");
    }

    static void setOutcome(const char* outcome) {
        Jvm::callVoid(BILLING, "setOutcome", STRING_SIGNATURE, Jvm::string(outcome));
    }
    static void setPrice(const char* id, const char* price) {
        Jvm::callVoid(BILLING, "setPrice", TWO_STRINGS_SIGNATURE, Jvm::string(id), Jvm::string(price));
    }
    static int storedInt(const char* key) {
        return Jvm::callInt(PREFERENCES, "getIntForKey", "(Ljava/lang/String;I)I", Jvm::string(key), 0);
    }
    static bool storedAdStatus() {
        // An absent key reads as advertising on, so a false here has to come from a value saved as
        // off.
        return Jvm::callBoolean(PREFERENCES, "getBoolForKey", "(Ljava/lang/String;Z)Z",
                                Jvm::string(GameSave::CONFIG_AD_STATUS_KEY), JNI_TRUE);
    }
    // Takes the text with its length, so a NUL inside it is kept; Jvm::string takes a C string,
    // which ends at the first NUL.
    static jstring javaString(const std::string& text) { return JniUtils::newJavaString(Jvm::env(), text); }
    static Strings shownPrices() {
        // The prices are copied into strings, so a list taken earlier doesn't change with the
        // price table and can be compared with a later one.
        Strings prices;
        for (int i = 0; i < IAPData::ITEM_COUNT; ++i)
            prices.push_back(IAPManager::getInstance()->getIAPData()->getPriceString(i));
        return prices;
    }

    GameSave& save = *GameSave::getInstance();
};

TEST_F(JavaBillingTest, APurchaseAfterStartUpAddsToTheSavedCoins) {
    // Writing to the store doesn't touch the balance the game holds, so initSave has to read it in
    // before the purchase: 50000 + 3000 = 53000, both in memory and in the store.
    Jvm::callVoid(PREFERENCES, "setIntForKey", "(Ljava/lang/String;I)V", Jvm::string(GameSave::COINS_COUNT),
                  50000);
    save.initSave();
    Jvm::callVoid(ACTIVITY, "nativeOnBuy", STRING_SIGNATURE, Jvm::string("coin1"));
    EXPECT_EQ(storedInt(GameSave::COINS_COUNT), 53000);
    EXPECT_EQ(save.getCoin(), 53000);
}

TEST_F(JavaBillingTest, TheHostGetsTheProductListInOrder) {
    EXPECT_EQ(Jvm::callStrings(ACTIVITY, "nativeGetSkuList"),
              (Strings{"coin1", "coin2", "coin3", "crystal1", "crystal2", "crystal3", "extracoin1",
                       "extracoin2", "extracoin3", "extracrystal1", "extracrystal2", "extracrystal3"}));
}

TEST_F(JavaBillingTest, TheInventoryQueryReportsLocalizedPricesInPlaceOfTheDefaults) {
    // There are twelve ids but six price slots. The price of extracoin1 shows in slot 0, the place
    // of coin1, and that of crystal2 in slot 4.
    setPrice("crystal2", "₩12,000");
    setPrice("extracoin1", "1,99 €");
    // A price of 1000 characters is refused, so slot 2 keeps its default of $19.99 while the query
    // as a whole still succeeds.
    setPrice("coin3", std::string(1000, '9').c_str());
    testing::internal::CaptureStderr();
    Jvm::callVoid(BILLING, "queryInventory", "()V");
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(IAPManager::getInstance()->getLoadingStatus(), IAPManager::LOADING_STATUS_SUCCESS);
    EXPECT_EQ(shownPrices(), (Strings{"1,99 €", "$9.99", "$19.99", "$1.99", "₩12,000", "$19.99"}));
    EXPECT_NE(log.find("D/Marelune: price of \"coin3\" refused"), std::string::npos) << log;

    // The new price is set in the helper before the service goes away. The query then fails and
    // slot 3 keeps $1.99, so a failed query leaves the earlier prices standing.
    setPrice("crystal1", "$0.99");
    Jvm::callVoid(BILLING, "setServiceAvailable", "(Z)V", JNI_FALSE);
    Jvm::callVoid(BILLING, "queryInventory", "()V");
    EXPECT_EQ(IAPManager::getInstance()->getLoadingStatus(), IAPManager::LOADING_STATUS_FAILED);
    EXPECT_STREQ(IAPManager::getInstance()->getIAPData()->getPriceString(3), "$1.99");
    // The switch belongs to the helper and SetUp doesn't reset it, so it is put back here for the
    // tests that follow.
    Jvm::callVoid(BILLING, "setServiceAvailable", "(Z)V", JNI_TRUE);
}

TEST_F(JavaBillingTest, ACompletedPurchaseIsCreditedAndLandsInTheJavaStore) {
    setOutcome("SUCCESS");
    const int coins = save.getCoin();
    const int crystals = save.getCrystal();
    IAPManager::getInstance()->purchaseItem("coin2");
    IAPManager::getInstance()->purchaseItem("crystal1", "order-17");

    // The helper gets the bare product id for crystal1, without the second argument passed to
    // purchaseItem.
    EXPECT_EQ(Jvm::callStrings(BILLING, "takePurchaseRequests"), (Strings{"coin2", "crystal1"}));
    EXPECT_EQ(save.getCoin(), coins + 20000);
    EXPECT_EQ(save.getCrystal(), crystals + 30);
    EXPECT_EQ(storedInt(GameSave::COINS_COUNT), coins + 20000);
    EXPECT_EQ(storedInt(GameSave::CRYSTAL_COUNT), crystals + 30);
    // SetUp had switched advertising on, so the purchases are what switched it off.
    EXPECT_FALSE(storedAdStatus());
    EXPECT_FALSE(Jvm::callBoolean(ACTIVITY, "shouldShowAd", "()Z"));
}

TEST_F(JavaBillingTest, ACancelledPurchaseCreditsNothing) {
    setOutcome("CANCEL");
    const int coins = save.getCoin();
    IAPManager::getInstance()->purchaseItem("coin3");

    // The request did reach the helper, so the unchanged balance comes from the cancelled outcome
    // and not from a purchase that was never asked for.
    EXPECT_EQ(Jvm::callStrings(BILLING, "takePurchaseRequests"), Strings{"coin3"});
    EXPECT_EQ(save.getCoin(), coins);
    EXPECT_EQ(storedInt(GameSave::COINS_COUNT), coins);
    EXPECT_TRUE(storedAdStatus());
}

TEST_F(JavaBillingTest, MalformedHostCallsCreditNothingAndChangeNoPrice) {
    const int coins = save.getCoin();
    const Strings prices = shownPrices();
    // 1 << 20 is 1048576 characters, far longer than a product id or a price.
    const std::string huge(1 << 20, 'c');
    testing::internal::CaptureStderr();
    Jvm::callVoid(ACTIVITY, "nativeOnBuy", STRING_SIGNATURE, nullptr);
    Jvm::callVoid(ACTIVITY, "nativeOnBuy", STRING_SIGNATURE, Jvm::string(huge.c_str()));
    // This id is in the product list and has a price slot, yet reported through nativeOnBuy it
    // credits nothing.
    Jvm::callVoid(ACTIVITY, "nativeOnBuy", STRING_SIGNATURE, Jvm::string("extracoin1"));
    // With a NUL inside, the id is neither "coin3" nor the price's "coin1".
    Jvm::callVoid(ACTIVITY, "nativeOnBuy", STRING_SIGNATURE, javaString("coin3\0-not-a-product"s));
    // The s suffix keeps the NUL: this id has six characters, where a plain C string would stop
    // after five and name a real product.
    Jvm::callVoid(ACTIVITY, "nativeSetSkuPrice", TWO_STRINGS_SIGNATURE, javaString("coin1\0"s),
                  Jvm::string("$0.01"));
    Jvm::callVoid(ACTIVITY, "nativeSetSkuPrice", TWO_STRINGS_SIGNATURE, nullptr, Jvm::string("$0.01"));
    Jvm::callVoid(ACTIVITY, "nativeSetSkuPrice", TWO_STRINGS_SIGNATURE, Jvm::string("coin1"), nullptr);
    Jvm::callVoid(ACTIVITY, "nativeSetSkuPrice", TWO_STRINGS_SIGNATURE, Jvm::string("coin1"),
                  Jvm::string(huge.c_str()));
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(save.getCoin(), coins);
    EXPECT_EQ(storedInt(GameSave::COINS_COUNT), coins);
    EXPECT_EQ(shownPrices(), prices);
    std::size_t notFound = 0;
    // Each search starts one past the last hit, so no message is counted twice. The eight calls
    // above must log it four times between them.
    for (std::size_t at = log.find("can't find item id!"); at != std::string::npos;
         at = log.find("can't find item id!", at + 1))
        ++notFound;
    EXPECT_EQ(notFound, 4u) << log;
}

}  // namespace
