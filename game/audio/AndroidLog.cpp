#include "audio/AndroidLog.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

namespace {

typedef int (*AndroidLogWriter)(int priority, const char* tag, const char* format, va_list args);

// The log library is looked up once; the desktop has none and falls back to stderr.
AndroidLogWriter platformLogWriter() {
    static const AndroidLogWriter writer = [] {
        void* library = dlopen("liblog.so", RTLD_LAZY);
        return library ? reinterpret_cast<AndroidLogWriter>(dlsym(library, "__android_log_vprint")) : nullptr;
    }();
    return writer;
}

char priorityLetter(int priority) {
    static const char letters[] = "??VDIWEF";
    return priority >= 0 && priority < 8 ? letters[priority] : '?';
}

}  // namespace

void androidLog(int priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    if (AndroidLogWriter writer = platformLogWriter()) {
        writer(priority, tag, format, args);
    } else {
        std::fprintf(stderr, "%c/%s: ", priorityLetter(priority), tag);
        std::vfprintf(stderr, format, args);
        std::fputc('\n', stderr);
    }
    va_end(args);
}
