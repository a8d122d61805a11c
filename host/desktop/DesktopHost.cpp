#include "desktop/DesktopHost.h"

#include <cstdio>

#include "app/top/NativeEntries.h"
#include "audio/EffectPoolAudioPlayer.h"

void DesktopHost::logToStandardError(const std::string& message) {
    std::fprintf(stderr, "korvalo: %s\n", message.c_str());
}

DesktopHost::DesktopHost(const std::filesystem::path& dataDirectory, Log log)
    : DesktopHost(dataDirectory, DirectoryLock::take(dataDirectory), std::move(log)) {}

DesktopHost::DesktopHost(const std::filesystem::path& dataDirectory, DirectoryLock lock, Log log)
    : m_log(std::move(log)), m_preferences(dataDirectory, std::move(lock), m_log) {}

void DesktopHost::rateGame() { m_log("rate the game: would open the game's page in the store"); }

void DesktopHost::moreGame() { m_log("more games: would open the publisher's page in the store"); }

void DesktopHost::setAdViewVisibility(bool visible, int position) {
    m_log(std::string("advertising: banner ") + (visible ? "shown" : "hidden") + " at position " +
          std::to_string(position));
}

// As a phone's host does: a purchase that switched advertising off leaves the result panel alone.
void DesktopHost::showAd() {
    if (NativeEntries::shouldShowAd()) m_log("advertising: would show a full-screen advertisement");
}

void DesktopHost::purchaseItem(const std::string& productId) {
    if (m_purchaseHandler) {
        m_purchaseHandler(productId);
    } else {
        m_log("purchase of \"" + productId + "\": no store on this host, nothing bought");
    }
}

bool DesktopHost::getBoolForKey(const std::string& key, bool defaultValue) {
    return m_preferences.getBool(key, defaultValue);
}

int DesktopHost::getIntForKey(const std::string& key, int defaultValue) {
    return m_preferences.getInt(key, defaultValue);
}

float DesktopHost::getFloatForKey(const std::string& key, float defaultValue) {
    return m_preferences.getFloat(key, defaultValue);
}

std::string DesktopHost::getStringForKey(const std::string& key, const std::string& defaultValue) {
    return m_preferences.getString(key, defaultValue);
}

bool DesktopHost::setBoolForKey(const std::string& key, bool value) {
    return m_preferences.setBool(key, value);
}

bool DesktopHost::setIntForKey(const std::string& key, int value) { return m_preferences.setInt(key, value); }

bool DesktopHost::setFloatForKey(const std::string& key, float value) {
    return m_preferences.setFloat(key, value);
}

bool DesktopHost::setStringForKey(const std::string& key, const std::string& value) {
    return m_preferences.setString(key, value);
}

bool DesktopHost::setValuesForKeys(const PreferenceBatch& values) { return m_preferences.setValues(values); }

std::string getDeviceModel() { return "desktop-linux"; }
