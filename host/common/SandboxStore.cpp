/*
 * Plays a billing service inside the process. Its constructor installs purchase as the host's
 * handler, so LocalHost::purchaseItem leads here, and a successful purchase is credited through
 * IAPEntries::onBuy before that call returns. queryInventory reports one price per listed product
 * between a started and a finished notice.
 */
#include "common/SandboxStore.h"

#include <algorithm>
#include <cstdio>

#include "ui/store/IAPData.h"
#include "ui/store/IAPEntries.h"
#include "ui/store/IAPManager.h"

namespace {

bool isListed(const std::string& productId) {
    const std::vector<std::string> skus = IAPEntries::getSkuList();
    return std::find(skus.begin(), skus.end(), productId) != skus.end();
}

}  // namespace

SandboxStore::SandboxStore(LocalHost& host, LocalHost::Log log) : m_host(host), m_log(std::move(log)) {
    // The handler holds this object's address, so the store must stay where it is, which is why it
    // cannot be copied.
    m_host.setPurchaseHandler([this](const std::string& productId) { purchase(productId); });
}

// Clearing the handler keeps the host from calling a destroyed store; the host must therefore
// outlive it.
SandboxStore::~SandboxStore() { m_host.setPurchaseHandler(nullptr); }

std::string SandboxStore::priceOf(const std::string& productId) {
    const int index = IAPData::getItemIndex(productId.c_str());
    if (index < 0) return {};
    char price[32];
    std::snprintf(price, sizeof price, "US$%.2f",
                  IAPManager::getInstance()->getIAPData()->getDefaultPrice(index));
    return price;
}

void SandboxStore::queryInventory() {
    const std::vector<std::string> skus = IAPEntries::getSkuList();
    IAPEntries::queryInventoryStarted();
    for (const std::string& sku : skus) IAPEntries::setSkuPrice(sku.c_str(), priceOf(sku).c_str());
    IAPEntries::queryInventoryFinished(true);
}

void SandboxStore::purchase(const std::string& productId) {
    // The list is checked first, so an unlisted product is refused as such even when the chosen
    // outcome is CANCEL. onBuy is reached only for a listed product that is not cancelled, and its
    // false means the credit was not saved.
    if (!isListed(productId)) {
        m_log("sandbox store: \"" + productId + "\" is not for sale, nothing bought");
    } else if (m_outcome == Outcome::CANCEL) {
        m_log("sandbox store: purchase of \"" + productId + "\" cancelled");
    } else if (IAPEntries::onBuy(productId.c_str())) {
        m_log("sandbox store: purchase of \"" + productId + "\" completed");
    } else {
        m_log("sandbox store: purchase of \"" + productId +
              "\" left unconfirmed, since its credit could not be saved");
    }
}
