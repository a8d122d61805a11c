/*
 * Checks what a reported purchase does to the save, the log and the scene stack. The first tests
 * drive the shared manager against the fixture's save and read results both through the save
 * object and straight from the host. The last ones push one scene over another on a director and
 * watch whether onBuy() pops the upper one. Manager, save and game flags are singletons that
 * outlive a test, so the second fixture clears the flags and the host it set.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameStatus.h"
#include "data/GameData.h"
#include "data/SaveFixture.h"
#include "engine/scene/Scene.h"
#include "support/DirectorFixture.h"
#include "ui/store/IAPData.h"
#include "ui/store/IAPEntries.h"
#include "ui/store/IAPManager.h"

namespace {

struct Pack {
    const char* id;
    int coins;
    int crystals;
};

class IAPManagerTest : public SaveFixture {
  protected:
    // Returns what onBuy() wrote to stderr, so a test can demand silence for a known pack and one
    // exact line for an unknown id.
    std::string buyCapturingLog(const char* id) {
        testing::internal::CaptureStderr();
        manager.onBuy(id);
        return testing::internal::GetCapturedStderr();
    }

    IAPManager& manager = *IAPManager::getInstance();
};

TEST_F(IAPManagerTest, EachPackIsCreditedOnceAndWrittenThrough) {
    const Pack packs[] = {{"coin1", 3000, 0},  {"coin2", 20000, 0},  {"coin3", 50000, 0},
                          {"crystal1", 0, 30}, {"crystal2", 0, 200}, {"crystal3", 0, 500}};
    // Neither balance starts at zero, so a purchase that overwrote the balance instead of adding
    // to it would fail.
    startWith({{GameSave::COINS_COUNT, 7}, {GameSave::CRYSTAL_COUNT, 3}});
    for (const Pack& pack : packs) {
        SCOPED_TRACE(pack.id);
        const int coins = save.getCoin();
        const int crystals = save.getCrystal();
        EXPECT_EQ(buyCapturingLog(pack.id), "");
        EXPECT_EQ(save.getCoin(), coins + pack.coins);
        EXPECT_EQ(save.getCrystal(), crystals + pack.crystals);
    }
    // 3000 + 20000 + 50000 is 73000 and 30 + 200 + 500 is 730. A key missing from the host would
    // read as -1.
    EXPECT_EQ(host.getIntForKey(GameSave::COINS_COUNT, -1), 7 + 73000);
    EXPECT_EQ(host.getIntForKey(GameSave::CRYSTAL_COUNT, -1), 3 + 730);
}

TEST_F(IAPManagerTest, AnyPurchaseSwitchesAdvertisingOffForGood) {
    for (const char* id : {"coin3", "crystal1", "extracoin2"}) {
        SCOPED_TRACE(id);
        // Switched on again for each id, so that each purchase has to write the false itself.
        host.setBoolForKey(GameSave::CONFIG_AD_STATUS_KEY, true);
        buyCapturingLog(id);
        EXPECT_FALSE(save.isAdStatusEnabled());
        EXPECT_FALSE(host.getBoolForKey(GameSave::CONFIG_AD_STATUS_KEY, true));
    }
    // Running initSave() again must not bring advertising back.
    save.initSave();
    EXPECT_FALSE(save.isAdStatusEnabled());
}

TEST_F(IAPManagerTest, AnIdOfNoStorePackCreditsNothingAndIsLoggedOnce) {
    startWith({{GameSave::COINS_COUNT, 100}, {GameSave::CRYSTAL_COUNT, 10}});
    const std::string hugeId(100000, 'c');
    // The extra ids are in the host's product list and still credit nothing here. The others probe
    // a number past the last pack, letter case, a trailing space, empty text, great length and
    // null.
    for (const char* id : {"extracoin1", "extracrystal3", "coin4", "Coin1", "coin1 ", "", hugeId.c_str(),
                           static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(id ? std::string(id).substr(0, 16) : "null");
        EXPECT_EQ(buyCapturingLog(id), "D/Marelune: can't find item id!\n");
    }
    EXPECT_EQ(save.getCoin(), 100);
    EXPECT_EQ(save.getCrystal(), 10);
    EXPECT_FALSE(save.isAdStatusEnabled());
}

TEST_F(IAPManagerTest, ABuyButtonOnlyAsksTheHostWhichCreditsNothingUntilThePurchaseIsReported) {
    // Five requests, two recorded: those with a null id or a null payload do not reach the host.
    // Index 4 is crystal2 and index 0 is coin1.
    manager.purchaseItem(IAPData::ITEM_IDS[4]);
    manager.purchaseItem(nullptr);
    manager.purchaseItem(IAPData::ITEM_IDS[0], "payload");
    manager.purchaseItem(nullptr, "payload");
    manager.purchaseItem(IAPData::ITEM_IDS[0], nullptr);
    EXPECT_EQ(host.purchases(), (std::vector<std::string>{"crystal2", "coin1"}));
    EXPECT_EQ(save.getCrystal(), 0);
    EXPECT_TRUE(save.isAdStatusEnabled());
}

TEST_F(IAPManagerTest, TheHostIsGivenTheStoreIdsThenTheActivityIds) {
    EXPECT_EQ(IAPEntries::getSkuList(),
              (std::vector<std::string>{"coin1", "coin2", "coin3", "crystal1", "crystal2", "crystal3",
                                        "extracoin1", "extracoin2", "extracoin3", "extracrystal1",
                                        "extracrystal2", "extracrystal3"}));
}

TEST_F(IAPManagerTest, TheLoadingStatusFollowsTheHostsQuery) {
    EXPECT_EQ(manager.getPaymentStatus(), IAPManager::PAYMENT_STATUS_NONE);
    IAPEntries::queryInventoryStarted();
    EXPECT_EQ(manager.getLoadingStatus(), IAPManager::LOADING_STATUS_IS_LOADING);
    IAPEntries::queryInventoryFinished(false);
    EXPECT_EQ(manager.getLoadingStatus(), IAPManager::LOADING_STATUS_FAILED);
    IAPEntries::queryInventoryStarted();
    IAPEntries::queryInventoryFinished(true);
    EXPECT_EQ(manager.getLoadingStatus(), IAPManager::LOADING_STATUS_SUCCESS);
}

// The store pushed over a run that waits for a revive, on a real director.
class StoreOverRunTest : public enginetest::DirectorFixture {
  protected:
    // The waiting flag and the scene announced to the manager both decide whether a purchase pops
    // the store. The switching flag is cleared last, so a test that finds it true knows its own
    // purchase raised it.
    void SetUp() override {
        Host::setInstance(&host);
        GameSave::getInstance()->initSave();
        run = engine::Scene::create();
        director.runWithScene(run);
        frames(1);
        GameData::getInstance()->setWaitingForRevive(true);
        store = engine::Scene::create();
        director.pushScene(store);
        frames(1);
        manager.storeSceneShown(store);
        GameStatus::p_isSwitchingScene = false;
    }

    // The host is a member, so it is taken out of the singleton before the fixture destroys it.
    void TearDown() override {
        manager.storeSceneLeft(store);
        GameData::getInstance()->setWaitingForRevive(false);
        GameStatus::p_isSwitchingScene = false;
        Host::setInstance(nullptr);
        DirectorFixture::TearDown();
    }

    InMemoryHost host;
    IAPManager& manager = *IAPManager::getInstance();
    engine::Scene* run = nullptr;
    engine::Scene* store = nullptr;
};

TEST_F(StoreOverRunTest, APurchaseReturnsToTheRunAtOnceWithTheNewCrystals) {
    manager.onBuy("crystal2");
    frames(1);
    EXPECT_EQ(director.getRunningScene(), run);
    EXPECT_EQ(director.getSceneCount(), 1u);
    EXPECT_TRUE(GameStatus::p_isSwitchingScene);
    EXPECT_EQ(GameSave::getInstance()->getCrystal(), 200);
}

TEST_F(StoreOverRunTest, TheStoreIsPoppedOnceHoweverManyPurchasesAndClosingsFollow) {
    // Three packs of 30 make 90 crystals, yet one pop: a second would take the run off the stack
    // too.
    manager.onBuy("crystal1");
    manager.returnToRevive();
    manager.onBuy("crystal1");
    frames(1);
    manager.onBuy("crystal1");
    frames(1);
    EXPECT_EQ(director.getRunningScene(), run);
    EXPECT_EQ(director.getSceneCount(), 1u);
    EXPECT_EQ(GameSave::getInstance()->getCrystal(), 90);
}

TEST_F(StoreOverRunTest, APurchaseAfterTheStoreHasLeftStaysWhereThePlayerIs) {
    // The scene stays on the director's stack; the manager has merely been told that it is gone.
    manager.storeSceneLeft(store);
    manager.onBuy("coin1");
    frames(1);
    EXPECT_EQ(director.getRunningScene(), store);
    EXPECT_FALSE(GameStatus::p_isSwitchingScene);
}

TEST_F(StoreOverRunTest, AStoreNotReachedFromTheContinueOfferIsNotPopped) {
    GameData::getInstance()->setWaitingForRevive(false);
    manager.onBuy("coin1");
    frames(1);
    EXPECT_EQ(director.getRunningScene(), store);
    EXPECT_EQ(director.getSceneCount(), 2u);
}

}  // namespace
