#pragma once

#include <string>

#include "app/PreferenceBatch.h"

// Everything the game asks of the application that embeds it: the rating and more-games pages,
// advertising, purchases and the persistent key/value store. One implementation is installed for
// the process; a call the host cannot serve returns the caller's default and stores nothing. A write
// returns whether the value was stored.
class Host {
  public:
    virtual ~Host() = default;

    virtual void rateGame() = 0;
    virtual void moreGame() = 0;
    // position is a HostCalls::AdPositionType.
    virtual void setAdViewVisibility(bool visible, int position) = 0;
    virtual void showAd() = 0;
    // The host answers a completed purchase through the store's native entry, never from here.
    virtual void purchaseItem(const std::string& productId) = 0;
    // A billing without developer payloads buys the product alone.
    virtual void purchaseItemWithPayload(const std::string& productId, const std::string& payload);

    virtual bool getBoolForKey(const std::string& key, bool defaultValue) = 0;
    virtual int getIntForKey(const std::string& key, int defaultValue) = 0;
    virtual float getFloatForKey(const std::string& key, float defaultValue) = 0;
    virtual std::string getStringForKey(const std::string& key, const std::string& defaultValue) = 0;
    virtual bool setBoolForKey(const std::string& key, bool value) = 0;
    virtual bool setIntForKey(const std::string& key, int value) = 0;
    virtual bool setFloatForKey(const std::string& key, float value) = 0;
    virtual bool setStringForKey(const std::string& key, const std::string& value) = 0;
    // One transaction: every value is stored, or none; false when none was.
    virtual bool setValuesForKeys(const PreferenceBatch& values) = 0;

    // The installed host; until one is, a host that serves nothing.
    static Host& getInstance();
    // Installs a host the caller keeps alive; null uninstalls it.
    static void setInstance(Host* host);
};
