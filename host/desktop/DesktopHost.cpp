#include "desktop/DesktopHost.h"

#include "audio/EffectPoolAudioPlayer.h"

DesktopHost::DesktopHost(const std::filesystem::path& dataDirectory, Log log)
    : DesktopHost(dataDirectory, DirectoryLock::take(dataDirectory), std::move(log)) {}

DesktopHost::DesktopHost(const std::filesystem::path& dataDirectory, DirectoryLock lock, Log log)
    : LocalHost(std::move(log)), m_preferences(dataDirectory, std::move(lock), this->log()) {}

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
