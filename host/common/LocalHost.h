#pragma once

#include <functional>
#include <string>

#include "app/Host.h"

// What the desktop and the browser hosts share: the pages and the advertising are only logged, and
// purchases go to a handler (the local sandbox store). Each keeps the preferences its own way.
class LocalHost : public Host {
  public:
    using Log = std::function<void(const std::string&)>;
    using PurchaseHandler = std::function<void(const std::string& productId)>;

    // Writes "korvalo: <message>" lines to standard error.
    static void logToStandardError(const std::string& message);

    explicit LocalHost(Log log) : m_log(std::move(log)) {}

    // Without a handler a purchase is only logged, and never completes.
    void setPurchaseHandler(PurchaseHandler handler) { m_purchaseHandler = std::move(handler); }

    void rateGame() override;
    void moreGame() override;
    void setAdViewVisibility(bool visible, int position) override;
    void showAd() override;
    void purchaseItem(const std::string& productId) override;

  protected:
    const Log& log() const { return m_log; }

  private:
    Log m_log;
    PurchaseHandler m_purchaseHandler;
};
