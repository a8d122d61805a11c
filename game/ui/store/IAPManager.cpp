/*
 * Passes purchase requests to the host and turns its later reports into saved coins or crystals. A
 * request changes nothing here; the credit happens in onBuy(), which then turns ads off and, if
 * the store covers a run waiting for a revive, pops it.
 */
#include "ui/store/IAPManager.h"

#include <string_view>

#include "app/GameStatus.h"
#include "app/Host.h"
#include "audio/AndroidLog.h"
#include "data/GameData.h"
#include "data/GameSave.h"
#include "engine/director/Director.h"
#include "ui/store/IAPData.h"

IAPManager* IAPManager::getInstance() {
    static IAPManager manager;
    return &manager;
}

IAPManager::IAPManager() : m_data(std::make_unique<IAPData>()) {}

IAPManager::~IAPManager() = default;

void IAPManager::purchaseItem(const char* id) {
    if (id) Host::getInstance().purchaseItem(id);
}

void IAPManager::purchaseItem(const char* id, const char* payload) {
    if (id && payload) Host::getInstance().purchaseItemWithPayload(id, payload);
}

bool IAPManager::onBuy(const char* id) {
    const int index = IAPData::getItemIndex(id);
    // getItemIndex() also accepts activity ids: "extracoin1" gives index 0 but differs from
    // "coin1", so it earns no credit. The index test comes first because a null id, which yields
    // -1, must not reach string_view.
    const bool isStoreId = index >= 0 && std::string_view(id) == IAPData::ITEM_IDS[index];
    bool saved = true;
    if (isStoreId) {
        saved = credit(index);
    } else {
        androidLog(ANDROID_LOG_DEBUG, LOG_TAG, "can't find item id!");
    }
    GameSave::getInstance()->enableAdStatus(false);
    returnToRevive();
    return saved;
}

bool IAPManager::credit(int index) {
    GameSave& save = *GameSave::getInstance();
    // Billing delivers pending purchases as the app starts, before the game has loaded anything.
    if (!save.isLoaded()) save.initSave();
    if (IAPData::ITEM_TYPES[index] == IAPData::ITEM_TYPE_COIN)
        return save.increaseCoin(IAPData::ITEM_COUNTS[index]);
    return save.increaseCrystal(IAPData::ITEM_COUNTS[index]);
}

void IAPManager::loadingStarted() { m_loadingStatus = LOADING_STATUS_IS_LOADING; }

void IAPManager::loadingFinished(bool ok) {
    m_loadingStatus = ok ? LOADING_STATUS_SUCCESS : LOADING_STATUS_FAILED;
}

void IAPManager::storeSceneLeft(engine::Scene* scene) {
    // A scene that leaves after another has registered must not clear the newer one's entry.
    if (m_shownStoreScene == scene) m_shownStoreScene = nullptr;
}

void IAPManager::returnToRevive() {
    if (!m_shownStoreScene || !GameData::getInstance()->isWaitingForRevive()) return;
    // Cleared before the pop, so a second call returns at the check above and cannot pop the scene
    // underneath.
    m_shownStoreScene = nullptr;
    GameStatus::p_isSwitchingScene = true;
    engine::Director::getInstance().popScene();
}
