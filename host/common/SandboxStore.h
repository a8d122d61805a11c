#pragma once

#include <string>

#include "common/LocalHost.h"

// The billing of the desktop and the browser: it sells every product the game lists at the pack's default
// price and ends each purchase at once with the chosen outcome. It reports to the game through IAPEntries, as
// the phone's billing does through the activity's native methods.
class SandboxStore {
  public:
    enum class Outcome { SUCCESS, CANCEL };

    // Becomes the host's purchase handler for as long as it lives.
    explicit SandboxStore(LocalHost& host, LocalHost::Log log = LocalHost::logToStandardError);
    ~SandboxStore();
    SandboxStore(const SandboxStore&) = delete;
    SandboxStore& operator=(const SandboxStore&) = delete;

    void setOutcome(Outcome outcome) { m_outcome = outcome; }

    // The product query a billing service answers after start-up: one price per listed product.
    void queryInventory();
    void purchase(const std::string& productId);

    // "US$9.99" for a pack priced 9.99; empty for an id of no pack.
    static std::string priceOf(const std::string& productId);

  private:
    LocalHost& m_host;
    LocalHost::Log m_log;
    Outcome m_outcome = Outcome::SUCCESS;
};
