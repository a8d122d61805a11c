/*
 * Hands a printf-style line to the engine's logger, passing the priority number on unchanged.
 */
#include "audio/AndroidLog.h"

#include <cstdarg>

#include "engine/base/Log.h"

void androidLog(int priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    engine::logv(static_cast<engine::LogPriority>(priority), tag, format, args);
    va_end(args);
}
