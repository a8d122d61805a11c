/*
 * Buys products through IAPManager and checks what reaches the saved game, the price list, the
 * advertising switch and the log. The fixture builds a DesktopHost and a SandboxStore on a
 * temporary directory, installs the host and then initialises the save, while both report into one
 * list of messages. GameSave and IAPManager are singletons that outlive a test, so each start has
 * to install a host before it calls initSave. The last test stands outside the fixture, since it
 * needs a disk that it can fill and empty again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/top/jni/JniUtils.h"
#include "common/SandboxStore.h"
#include "data/GameSave.h"
#include "desktop/DesktopHost.h"
#include "host/desktop/SmallDisk.h"
#include "support/TemporaryDirectory.h"
#include "ui/store/IAPData.h"
#include "ui/store/IAPManager.h"

namespace {

using Strings = std::vector<std::string>;

class SandboxStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { start(); }
    // This runs before the fixture's members are destroyed, so Host never keeps a pointer to a
    // dead host.
    void TearDown() override { Host::setInstance(nullptr); }

    // A start of the desktop game on the same data directory.
    void start() {
        // The old game is taken down from the outside in: first the global pointer, then the
        // store, which was built on the host, then the host itself. The messages are kept, so a
        // test can still read what was logged before a restart.
        Host::setInstance(nullptr);
        store.reset();
        host.reset();
        host = std::make_unique<DesktopHost>(directory.path(), recorder());
        store = std::make_unique<SandboxStore>(*host, recorder());
        Host::setInstance(host.get());
        save.initSave();
    }

    DesktopHost::Log recorder() {
        return [this](const std::string& message) { messages.push_back(message); };
    }

    // Members are destroyed in reverse order: the store goes before its host, and the messages and
    // the directory outlive both. The recorder writes into the messages through this fixture.
    TemporaryDirectory directory;
    Strings messages;
    std::unique_ptr<DesktopHost> host;
    std::unique_ptr<SandboxStore> store;
    GameSave& save = *GameSave::getInstance();
    IAPManager& manager = *IAPManager::getInstance();
};

TEST_F(SandboxStoreTest, TheProductQueryPricesEveryPack) {
    // Loading is first reported as finished without success, so the SUCCESS below has to come from
    // the query and not from an earlier test.
    manager.loadingFinished(false);
    store->queryInventory();
    EXPECT_EQ(manager.getLoadingStatus(), IAPManager::LOADING_STATUS_SUCCESS);
    Strings shown;
    for (int i = 0; i < IAPData::ITEM_COUNT; ++i) shown.push_back(manager.getIAPData()->getPriceString(i));
    EXPECT_EQ(shown, (Strings{"US$1.99", "US$9.99", "US$19.99", "US$1.99", "US$9.99", "US$19.99"}));
    EXPECT_EQ(SandboxStore::priceOf("extracrystal3"), "US$19.99");
    // An identifier that is not sold has an empty price rather than an error.
    EXPECT_EQ(SandboxStore::priceOf("crystal4"), "");
}

TEST_F(SandboxStoreTest, ACompletedPurchaseIsCreditedSavedAndSwitchesAdvertisingOffAcrossStarts) {
    manager.purchaseItem("coin2");
    manager.purchaseItem("crystal3");
    EXPECT_EQ(save.getCoin(), 20000);
    EXPECT_EQ(save.getCrystal(), 500);

    // The second start works on the same directory, so the same 20000 coins and 500 crystals
    // afterwards must have come from disk.
    start();
    EXPECT_EQ(save.getCoin(), 20000);
    EXPECT_EQ(save.getCrystal(), 500);
    EXPECT_FALSE(save.isAdStatusEnabled());
    EXPECT_EQ(messages[0], "sandbox store: purchase of \"coin2\" completed");
}

TEST_F(SandboxStoreTest, APurchaseEndsTheFullScreenAdvertisements) {
    JniUtils::ShowAd();
    manager.purchaseItem("crystal1");
    JniUtils::ShowAd();
    // The list is compared whole: a second advertisement line after the purchase would make it
    // differ.
    EXPECT_EQ(messages, (Strings{"advertising: would show a full-screen advertisement",
                                 "sandbox store: purchase of \"crystal1\" completed"}));
}

TEST_F(SandboxStoreTest, ACancelledOrUnsoldPurchaseChangesNothing) {
    store->setOutcome(SandboxStore::Outcome::CANCEL);
    manager.purchaseItem("coin1");
    // The outcome is set back to SUCCESS so that the refusal of "coin9" is due to its identifier
    // and not to a cancellation.
    store->setOutcome(SandboxStore::Outcome::SUCCESS);
    manager.purchaseItem("coin9");
    // With the store gone but the host still installed, a purchase is still answered with a
    // message and credits nothing.
    store.reset();
    manager.purchaseItem("coin1");

    EXPECT_EQ(save.getCoin(), 0);
    EXPECT_TRUE(save.isAdStatusEnabled());
    EXPECT_EQ(messages, (Strings{"sandbox store: purchase of \"coin1\" cancelled",
                                 "sandbox store: \"coin9\" is not for sale, nothing bought",
                                 "purchase of \"coin1\": no store on this host, nothing bought"}));
}

TEST(SandboxStoreOnAFullDiskTest, APurchaseWhoseCreditCannotBeSavedIsLeftUnconfirmed) {
    SmallDisk disk;
    if (!disk.available()) GTEST_SKIP() << "no full disk to test on: " << disk.unavailableBecause();
    Strings messages;
    auto record = [&messages](const std::string& message) { messages.push_back(message); };
    GameSave& save = *GameSave::getInstance();
    {
        // The inner scope closes this host and store before room is made, so the check at the end
        // reads through a host opened afresh.
        DesktopHost host(disk.path(), record);
        SandboxStore store(host, record);
        Host::setInstance(&host);
        save.initSave();
        // The disk is filled after initSave, so the start itself still has room to write.
        disk.fill();
        // Enough purchases that the log needs a page the disk no longer has.
        for (int i = 0;
             i < 40 && (messages.empty() || messages.back().find("unconfirmed") == std::string::npos); ++i)
            IAPManager::getInstance()->purchaseItem("coin1");
        Host::setInstance(nullptr);
    }
    // Guards the index two from the end that the next check uses.
    ASSERT_GE(messages.size(), 2u);
    EXPECT_NE(messages[messages.size() - 2].find("cannot save"), std::string::npos);
    EXPECT_EQ(messages.back(),
              "sandbox store: purchase of \"coin1\" left unconfirmed, since its credit could not be saved");
    // Each message that contains "completed" adds one. With three such purchases before the
    // failing one, the balance must be three times ITEM_COUNTS[0]: the unconfirmed purchase counts
    // neither in memory here nor on disk below.
    int confirmed = 0;
    for (const std::string& message : messages) confirmed += message.find("completed") != std::string::npos;
    EXPECT_EQ(save.getCoin(), confirmed * IAPData::ITEM_COUNTS[0]);

    disk.makeRoom();
    DesktopHost host(disk.path(), record);
    Host::setInstance(&host);
    save.initSave();
    EXPECT_EQ(save.getCoin(), confirmed * IAPData::ITEM_COUNTS[0]);
    Host::setInstance(nullptr);
}

}  // namespace
