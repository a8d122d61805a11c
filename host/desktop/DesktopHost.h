#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "app/Host.h"
#include "desktop/SqlitePreferenceStore.h"

// The host of the desktop game: preferences in SQLite under the data directory; the pages and the
// advertising are only logged; purchases go to a handler (the local sandbox store).
class DesktopHost : public Host {
  public:
    using Log = std::function<void(const std::string&)>;
    using PurchaseHandler = std::function<void(const std::string& productId)>;

    // Writes "korvalo: <message>" lines to standard error.
    static void logToStandardError(const std::string& message);

    explicit DesktopHost(const std::filesystem::path& dataDirectory, Log log = logToStandardError);
    // With the directory's lock the caller took, held or not.
    DesktopHost(const std::filesystem::path& dataDirectory, DirectoryLock lock, Log log = logToStandardError);

    SqlitePreferenceStore& preferences() { return m_preferences; }
    // Without a handler a purchase is only logged, and never completes.
    void setPurchaseHandler(PurchaseHandler handler) { m_purchaseHandler = std::move(handler); }

    void rateGame() override;
    void moreGame() override;
    void setAdViewVisibility(bool visible, int position) override;
    void showAd() override;
    void purchaseItem(const std::string& productId) override;

    bool getBoolForKey(const std::string& key, bool defaultValue) override;
    int getIntForKey(const std::string& key, int defaultValue) override;
    float getFloatForKey(const std::string& key, float defaultValue) override;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) override;
    bool setBoolForKey(const std::string& key, bool value) override;
    bool setIntForKey(const std::string& key, int value) override;
    bool setFloatForKey(const std::string& key, float value) override;
    bool setStringForKey(const std::string& key, const std::string& value) override;
    bool setValuesForKeys(const PreferenceBatch& values) override;

  private:
    Log m_log;
    SqlitePreferenceStore m_preferences;
    PurchaseHandler m_purchaseHandler;
};
