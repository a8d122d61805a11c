#pragma once

#include <cstdarg>

namespace engine {

// The priorities of the phone's log, with its values, so a writer can pass them on unchanged.
enum class LogPriority { VERBOSE = 2, DEBUG = 3, INFO = 4, WARN = 5, ERROR = 6 };

// Every subsystem logs under a tag of its own.
namespace LogTag {
inline constexpr const char* BASE = "korvalo.base";
inline constexpr const char* RENDER = "korvalo.render";
inline constexpr const char* SCENE = "korvalo.scene";
inline constexpr const char* AUDIO = "korvalo.audio";
inline constexpr const char* IO = "korvalo.io";
inline constexpr const char* FONT = "korvalo.font";
inline constexpr const char* PLATFORM = "korvalo.platform";
}  // namespace LogTag

// Receives one finished line (no trailing newline).
using LogWriter = void (*)(LogPriority priority, const char* tag, const char* text);

void log(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void logv(LogPriority priority, const char* tag, const char* format, va_list args);

// Lines go to stderr as "D/tag: text" until the platform installs its writer; null restores stderr.
void setLogWriter(LogWriter writer);
void writeLogToStderr(LogPriority priority, const char* tag, const char* text);

}  // namespace engine
