#pragma once

// Log lines in the shape of the Android log: a priority, a tag and a printf format. They go to the
// platform's log library when the process can load one, otherwise to stderr.

enum AndroidLogPriority {
    ANDROID_LOG_VERBOSE = 2,
    ANDROID_LOG_DEBUG = 3,
    ANDROID_LOG_INFO = 4,
    ANDROID_LOG_WARN = 5,
    ANDROID_LOG_ERROR = 6,
};

void androidLog(int priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
