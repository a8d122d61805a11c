/*
 * Formats printf-style messages and hands each line to the one process-wide writer held in
 * g_writer, stderr by default. The writer is looked up per line, so a new one takes effect from
 * the next message.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>

namespace engine {

namespace {

std::atomic<LogWriter> g_writer{writeLogToStderr};

char priorityLetter(LogPriority priority) {
    // Indexed by the priority's number: DEBUG is 3 and gives 'D'.
    static const char letters[] = "??VDIWEF";
    const int index = static_cast<int>(priority);
    return index >= 0 && index < 8 ? letters[index] : '?';
}

}  // namespace

void writeLogToStderr(LogPriority priority, const char* tag, const char* text) {
    std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(priority), tag, text);
}

void setLogWriter(LogWriter writer) { g_writer.store(writer ? writer : writeLogToStderr); }

void logv(LogPriority priority, const char* tag, const char* format, va_list args) {
    char text[1024];
    // Longer text is cut to 1023 characters and stays terminated.
    std::vsnprintf(text, sizeof text, format, args);
    g_writer.load()(priority, tag ? tag : "", text);
}

void log(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(priority, tag, format, args);
    va_end(args);
}

}  // namespace engine
