#pragma once

#include <string>

// The static methods of the host's preferences helper. Without the helper class or method, or when
// it throws, reads return the default and writes store nothing.
bool getBoolForKeyJNI(const char* key, bool defaultValue);
int getIntForKeyJNI(const char* key, int defaultValue);
float getFloatForKeyJNI(const char* key, float defaultValue);
std::string getStringForKeyJNI(const char* key, const std::string& defaultValue);
bool setBoolForKeyJNI(const char* key, bool value);
bool setIntForKeyJNI(const char* key, int value);
bool setFloatForKeyJNI(const char* key, float value);
bool setStringForKeyJNI(const char* key, const std::string& value);
