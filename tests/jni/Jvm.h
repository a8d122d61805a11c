#pragma once

#include <jni.h>

#include <string>
#include <vector>

// The one Java VM of a test process, created on first use with the class path the executable
// was built for, the library directory of libkorvalo.so and a fresh preferences directory.
class Jvm {
  public:
    static JNIEnv* env();
    static const std::string& preferencesDirectory();

    // Static calls into Java classes; a Java exception fails the current test.
    static void callVoid(const char* className, const char* method, const char* signature, ...);
    static jboolean callBoolean(const char* className, const char* method, const char* signature, ...);
    static jint callInt(const char* className, const char* method, const char* signature, ...);
    static std::vector<std::string> callStrings(const char* className, const char* method);

    static jstring string(const char* utf8);
};
