// Stand-in for the platform's log library: every line goes to the fake audio device.

#include <cstdarg>
#include <cstdio>
#include <string>

#include "fakes/FakeAudioDevice.h"

extern "C" int __android_log_vprint(int priority, const char* tag, const char* format, va_list args) {
    char text[1024];
    int length = std::vsnprintf(text, sizeof text, format, args);
    fake::AudioDevice::instance().log(priority, tag, text);
    return length;
}

extern "C" int __android_log_write(int priority, const char* tag, const char* text) {
    fake::AudioDevice::instance().log(priority, tag, text ? text : "");
    return 1;
}
