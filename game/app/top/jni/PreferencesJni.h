#pragma once

#include <string>

#include "app/PreferenceBatch.h"

// The static methods of the host's preferences helper. Without the helper class or method, or when
// it throws, reads return the default and writes store nothing (and return false).
bool getBoolForKeyJNI(const char* key, bool defaultValue);
int getIntForKeyJNI(const char* key, int defaultValue);
float getFloatForKeyJNI(const char* key, float defaultValue);
std::string getStringForKeyJNI(const char* key, const std::string& defaultValue);
bool setBoolForKeyJNI(const char* key, bool value);
bool setIntForKeyJNI(const char* key, int value);
bool setFloatForKeyJNI(const char* key, float value);
bool setStringForKeyJNI(const char* key, const std::string& value);
// All values in one write of the helper: each travels as its key, its type ("bool", "int", "float"
// or "string") and its value as text.
bool setValuesForKeysJNI(const PreferenceBatch& values);
