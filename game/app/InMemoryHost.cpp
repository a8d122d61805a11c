/*
 * Stores preferences as typed variants in a map. Single writes become batches of one, so the
 * failing switch and the write log in setValuesForKeys cover every setter, and every getter goes
 * through read.
 */
#include "app/InMemoryHost.h"

template <typename T>
T InMemoryHost::read(const std::string& key, T defaultValue) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) return defaultValue;
    // The stored type must match exactly: an int 3 asked for as a float gives the default, without
    // conversion.
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

void InMemoryHost::setAdViewVisibility(bool visible, int position) {
    m_adViewRequests.push_back({visible, position});
}

bool InMemoryHost::getBoolForKey(const std::string& key, bool defaultValue) {
    return read(key, defaultValue);
}

int InMemoryHost::getIntForKey(const std::string& key, int defaultValue) { return read(key, defaultValue); }

float InMemoryHost::getFloatForKey(const std::string& key, float defaultValue) {
    return read(key, defaultValue);
}

std::string InMemoryHost::getStringForKey(const std::string& key, const std::string& defaultValue) {
    return read(key, defaultValue);
}

bool InMemoryHost::setValuesForKeys(const PreferenceBatch& values) {
    if (m_failing) return false;
    // The log entry is opened after the failing check, so refused writes leave no trace; an empty
    // batch adds an empty list.
    std::vector<std::string>& keys = m_writes.emplace_back();
    for (const PreferenceValue& value : values) {
        // If a batch repeats a key, the last value stays in the map and the log lists the key
        // twice.
        m_values[value.key] = value.value;
        keys.push_back(value.key);
    }
    return true;
}
