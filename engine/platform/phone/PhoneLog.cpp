/*
 * Passes the engine's log lines to a function looked up in the log library at run time. The lookup
 * runs once and its result, null included, is kept.
 */
#include "engine/platform/phone/PhoneLog.h"

#include <dlfcn.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

typedef int (*LogWriteFunction)(int priority, const char* tag, const char* text);

LogWriteFunction logWrite() {
    static const LogWriteFunction write = [] {
        void* library = dlopen("liblog.so", RTLD_LAZY);
        return library ? reinterpret_cast<LogWriteFunction>(dlsym(library, "__android_log_write")) : nullptr;
    }();
    return write;
}

void writeToPhoneLog(LogPriority priority, const char* tag, const char* text) {
    // Needs no null check: installPhoneLog registers this writer only after the lookup has
    // succeeded.
    logWrite()(static_cast<int>(priority), tag, text);
}

}  // namespace

bool installPhoneLog() {
    if (!logWrite()) return false;
    setLogWriter(writeToPhoneLog);
    return true;
}

}  // namespace engine
