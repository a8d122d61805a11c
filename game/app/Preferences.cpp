/*
 * Gives callers with C-string keys access to the installed host's store. It keeps no values
 * itself: each call asks the current host again, so replacing the host also replaces what is read
 * here. Null keys are stopped at this level.
 */
#include "app/Preferences.h"

#include "app/Host.h"

Preferences* Preferences::sharedPreferences() {
    static Preferences preferences;
    return &preferences;
}

bool Preferences::getBoolForKey(const char* key, bool defaultValue) {
    // The host takes a std::string, which must not be built from a null pointer, so a null key
    // gets the default at once.
    return key ? Host::getInstance().getBoolForKey(key, defaultValue) : defaultValue;
}

int Preferences::getIntForKey(const char* key, int defaultValue) {
    return key ? Host::getInstance().getIntForKey(key, defaultValue) : defaultValue;
}

float Preferences::getFloatForKey(const char* key, float defaultValue) {
    return key ? Host::getInstance().getFloatForKey(key, defaultValue) : defaultValue;
}

std::string Preferences::getStringForKey(const char* key, const std::string& defaultValue) {
    return key ? Host::getInstance().getStringForKey(key, defaultValue) : defaultValue;
}

bool Preferences::setBoolForKey(const char* key, bool value) {
    // A null key ends the expression early: nothing is written and the answer is false, as for a
    // failed write.
    return key && Host::getInstance().setBoolForKey(key, value);
}

bool Preferences::setIntForKey(const char* key, int value) {
    return key && Host::getInstance().setIntForKey(key, value);
}

bool Preferences::setFloatForKey(const char* key, float value) {
    return key && Host::getInstance().setFloatForKey(key, value);
}

bool Preferences::setStringForKey(const char* key, const std::string& value) {
    return key && Host::getInstance().setStringForKey(key, value);
}

bool Preferences::setValuesForKeys(const PreferenceBatch& values) {
    // An empty batch counts as stored and never reaches the host, so it causes no write there.
    return values.empty() || Host::getInstance().setValuesForKeys(values);
}
