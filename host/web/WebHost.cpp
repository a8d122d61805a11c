#include "web/WebHost.h"

#include "audio/EffectPoolAudioPlayer.h"

WebHost::WebHost(const std::filesystem::path& savesDirectory, XmlPreferenceStore::Access access, Log log,
                 std::function<void()> written)
    : LocalHost(std::move(log)), m_preferences(savesDirectory, access, this->log(), std::move(written)) {}

bool WebHost::getBoolForKey(const std::string& key, bool defaultValue) {
    return m_preferences.getBool(key, defaultValue);
}

int WebHost::getIntForKey(const std::string& key, int defaultValue) {
    return m_preferences.getInt(key, defaultValue);
}

float WebHost::getFloatForKey(const std::string& key, float defaultValue) {
    return m_preferences.getFloat(key, defaultValue);
}

std::string WebHost::getStringForKey(const std::string& key, const std::string& defaultValue) {
    return m_preferences.getString(key, defaultValue);
}

bool WebHost::setBoolForKey(const std::string& key, bool value) { return setValuesForKeys({{key, value}}); }

bool WebHost::setIntForKey(const std::string& key, int value) { return setValuesForKeys({{key, value}}); }

bool WebHost::setFloatForKey(const std::string& key, float value) { return setValuesForKeys({{key, value}}); }

bool WebHost::setStringForKey(const std::string& key, const std::string& value) {
    return setValuesForKeys({{key, value}});
}

bool WebHost::setValuesForKeys(const PreferenceBatch& values) { return m_preferences.setValues(values); }

std::string getDeviceModel() { return "web-browser"; }
