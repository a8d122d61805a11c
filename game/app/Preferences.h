#pragma once

#include <string>

#include "app/PreferenceBatch.h"

// The persistent key/value store of the installed host. A null key reads as absent and is never
// written. A write returns whether the value was stored.
class Preferences {
  public:
    static Preferences* sharedPreferences();

    bool getBoolForKey(const char* key, bool defaultValue);
    int getIntForKey(const char* key, int defaultValue);
    float getFloatForKey(const char* key, float defaultValue);
    std::string getStringForKey(const char* key, const std::string& defaultValue);

    bool setBoolForKey(const char* key, bool value);
    bool setIntForKey(const char* key, int value);
    bool setFloatForKey(const char* key, float value);
    bool setStringForKey(const char* key, const std::string& value);
    // All or none, in one transaction of the store.
    bool setValuesForKeys(const PreferenceBatch& values);
};
