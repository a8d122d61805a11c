/*
 * Sends a printf-style message straight to stderr between a fixed prefix and a newline, without an
 * intermediate buffer.
 */
#include "engine/render/RenderLog.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

void renderLog(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::fputs("engine: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    va_end(args);
}

}  // namespace engine
