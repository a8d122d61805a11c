/*
 * Plays the part of a store on the desktop: it fills in default prices and settles purchases
 * itself. The host passes a product id to the handler installed by the constructor, and a
 * completed purchase goes on to IAPManager.
 */
#include "desktop/SandboxStore.h"

#include <algorithm>
#include <cstdio>

#include "ui/store/IAPData.h"
#include "ui/store/IAPManager.h"

namespace {

bool isListed(const std::string& productId) {
    const std::vector<std::string> skus = IAPData::getSkuList();
    return std::find(skus.begin(), skus.end(), productId) != skus.end();
}

}  // namespace

// The handler captures this object, so it must not outlive it; the destructor takes it off the
// host again.
SandboxStore::SandboxStore(DesktopHost& host, DesktopHost::Log log) : m_host(host), m_log(std::move(log)) {
    m_host.setPurchaseHandler([this](const std::string& productId) { purchase(productId); });
}

SandboxStore::~SandboxStore() { m_host.setPurchaseHandler(nullptr); }

// An unknown product gives an empty string.
std::string SandboxStore::priceOf(const std::string& productId) {
    const int index = IAPData::getItemIndex(productId.c_str());
    if (index < 0) return {};
    char price[32];
    std::snprintf(price, sizeof price, "US$%.2f",
                  IAPManager::getInstance()->getIAPData()->getDefaultPrice(index));
    return price;
}

// The prices are set between the started and finished calls, so they are in place when loading is
// reported as successful.
void SandboxStore::queryInventory() {
    IAPManager& manager = *IAPManager::getInstance();
    const std::vector<std::string> skus = IAPData::getSkuList();
    manager.loadingStarted();
    for (const std::string& sku : skus)
        manager.getIAPData()->setPriceString(sku.c_str(), priceOf(sku).c_str());
    manager.loadingFinished(true);
}

// Only a listed product with an outcome other than CANCEL reaches onBuy; the other two cases are
// just logged.
void SandboxStore::purchase(const std::string& productId) {
    if (!isListed(productId)) {
        m_log("sandbox store: \"" + productId + "\" is not for sale, nothing bought");
    } else if (m_outcome == Outcome::CANCEL) {
        m_log("sandbox store: purchase of \"" + productId + "\" cancelled");
    } else {
        m_log("sandbox store: purchase of \"" + productId + "\" completed");
        IAPManager::getInstance()->onBuy(productId.c_str());
    }
}
