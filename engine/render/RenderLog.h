#pragma once

namespace engine {

// One line on stderr, prefixed so a failed asset stands out among the host's own output.
void renderLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
