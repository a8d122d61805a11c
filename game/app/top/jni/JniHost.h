/*
 * Puts the game's Host interface on top of the Java side. The class adds no fields, so the one
 * instance only forwards calls; JNI_OnLoad installs it as the Host.
 */
#pragma once

#include "app/Host.h"

// The host reached over JNI: the activity's static methods, its preferences and billing helpers.
class JniHost : public Host {
  public:
    // Created on the first call and kept for the life of the process, so the pointer given to Host
    // stays valid.
    static JniHost& getInstance();

    void rateGame() override;
    void moreGame() override;
    void setAdViewVisibility(bool visible, int position) override;
    void showAd() override;
    void purchaseItem(const std::string& productId) override;
    void purchaseItemWithPayload(const std::string& productId, const std::string& payload) override;

    bool getBoolForKey(const std::string& key, bool defaultValue) override;
    int getIntForKey(const std::string& key, int defaultValue) override;
    float getFloatForKey(const std::string& key, float defaultValue) override;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) override;
    bool setBoolForKey(const std::string& key, bool value) override;
    bool setIntForKey(const std::string& key, int value) override;
    bool setFloatForKey(const std::string& key, float value) override;
    bool setStringForKey(const std::string& key, const std::string& value) override;
    // The whole batch goes over in a single call to the helper, not one call per key.
    bool setValuesForKeys(const PreferenceBatch& values) override;
};
