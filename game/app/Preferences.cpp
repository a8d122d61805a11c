#include "app/Preferences.h"

#include "app/Host.h"

Preferences* Preferences::sharedPreferences() {
    static Preferences preferences;
    return &preferences;
}

bool Preferences::getBoolForKey(const char* key, bool defaultValue) {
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

void Preferences::setBoolForKey(const char* key, bool value) {
    if (key) Host::getInstance().setBoolForKey(key, value);
}

void Preferences::setIntForKey(const char* key, int value) {
    if (key) Host::getInstance().setIntForKey(key, value);
}

void Preferences::setFloatForKey(const char* key, float value) {
    if (key) Host::getInstance().setFloatForKey(key, value);
}

void Preferences::setStringForKey(const char* key, const std::string& value) {
    if (key) Host::getInstance().setStringForKey(key, value);
}
