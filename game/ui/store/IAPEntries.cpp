/*
 * Forwards the host's billing calls to the one IAPManager and its IAPData, and keeps no state
 * itself.
 */
#include "ui/store/IAPEntries.h"

#include <iterator>

#include "ui/store/IAPData.h"
#include "ui/store/IAPManager.h"

std::vector<std::string> IAPEntries::getSkuList() {
    std::vector<std::string> skus(std::begin(IAPData::ITEM_IDS), std::end(IAPData::ITEM_IDS));
    // A price reported under either id lands on the same pack, so the later of the two is the one
    // shown.
    skus.insert(skus.end(), std::begin(IAPData::ACTIVITY_ITEM_IDS), std::end(IAPData::ACTIVITY_ITEM_IDS));
    return skus;
}

void IAPEntries::queryInventoryStarted() { IAPManager::getInstance()->loadingStarted(); }

void IAPEntries::setSkuPrice(const char* id, const char* price) {
    IAPManager::getInstance()->getIAPData()->setPriceString(id, price);
}

void IAPEntries::queryInventoryFinished(bool success) { IAPManager::getInstance()->loadingFinished(success); }

bool IAPEntries::onBuy(const char* id) { return IAPManager::getInstance()->onBuy(id); }
