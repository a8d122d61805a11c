/*
 * Gives the game one access point to its embedding application. Callers go through a single
 * process-wide pointer, and while that is null a built-in host answers instead, so they need no
 * null check. Its reads hand back the caller's default and its writes report failure.
 */
#include "app/Host.h"

namespace {

// What the game meets before a platform installs its host: every call gets the caller's default.
class UnservedHost : public Host {
  public:
    void rateGame() override {}
    void moreGame() override {}
    void setAdViewVisibility(bool, int) override {}
    void showAd() override {}
    void purchaseItem(const std::string&) override {}

    bool getBoolForKey(const std::string&, bool defaultValue) override { return defaultValue; }
    int getIntForKey(const std::string&, int defaultValue) override { return defaultValue; }
    float getFloatForKey(const std::string&, float defaultValue) override { return defaultValue; }
    std::string getStringForKey(const std::string&, const std::string& defaultValue) override {
        return defaultValue;
    }
    bool setBoolForKey(const std::string&, bool) override { return false; }
    bool setIntForKey(const std::string&, int) override { return false; }
    bool setFloatForKey(const std::string&, float) override { return false; }
    bool setStringForKey(const std::string&, const std::string&) override { return false; }
    bool setValuesForKeys(const PreferenceBatch&) override { return false; }
};

// Not owned: installing another host or null only changes the pointer and deletes nothing.
Host* g_installed = nullptr;

}  // namespace

void Host::purchaseItemWithPayload(const std::string& productId, const std::string&) {
    purchaseItem(productId);
}

Host& Host::getInstance() {
    // Built on first use and kept for the process, so the returned reference is valid before any
    // install.
    static UnservedHost unserved;
    return g_installed ? *g_installed : unserved;
}

void Host::setInstance(Host* host) { g_installed = host; }
