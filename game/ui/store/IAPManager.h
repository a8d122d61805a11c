#pragma once

#include <memory>

class IAPData;

namespace engine {
class Scene;
}

// The store's side of the host's billing: asks the host to buy a pack, follows the host's product
// query, and credits a purchase once the host reports it has gone through.
class IAPManager {
  public:
    static constexpr int LOADING_STATUS_NONE = 0;
    static constexpr int LOADING_STATUS_IS_LOADING = 1;
    static constexpr int LOADING_STATUS_SUCCESS = 2;
    static constexpr int LOADING_STATUS_FAILED = 3;

    static constexpr int PAYMENT_STATUS_NONE = 0;
    static constexpr int PAYMENT_STATUS_SUCCESS = 1;
    static constexpr int PAYMENT_STATUS_FAILED = 2;

    static constexpr const char* LOG_TAG = "Marelune";

    static IAPManager* getInstance();

    IAPManager();
    ~IAPManager();
    IAPManager(const IAPManager&) = delete;
    IAPManager& operator=(const IAPManager&) = delete;

    // The host starts its purchase flow and answers through onBuy only if the purchase goes through.
    void purchaseItem(const char* id);
    void purchaseItem(const char* id, const char* payload);

    // Credits the pack of a store id. Any other id credits nothing and is logged. Advertising goes
    // off for good either way, since the player has paid for something. False when the pack's
    // credit could not be saved: the host must not confirm that purchase to its billing service.
    bool onBuy(const char* id);

    void loadingStarted();
    void loadingFinished(bool ok);
    int getLoadingStatus() const { return m_loadingStatus; }
    int getPaymentStatus() const { return m_paymentStatus; }

    IAPData* getIAPData() const { return m_data.get(); }

    // The store scene reports itself when it enters and when it leaves, so that only a store that is
    // still on screen is ever popped.
    void storeSceneShown(engine::Scene* scene) { m_shownStoreScene = scene; }
    void storeSceneLeft(engine::Scene* scene);
    // Back to the continue offer when the store was pushed over a run waiting for a revive; once at
    // most for each time the store is shown, however many purchases or closings ask for it.
    void returnToRevive();

  private:
    bool credit(int index);

    int m_loadingStatus = LOADING_STATUS_NONE;
    int m_paymentStatus = PAYMENT_STATUS_NONE;
    std::unique_ptr<IAPData> m_data;
    engine::Scene* m_shownStoreScene = nullptr;
};
