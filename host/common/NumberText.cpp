/*
 * Turns typed text into checked numbers; both functions write their results only after every check
 * has passed.
 */
#include "common/NumberText.h"

#include <cerrno>
#include <cstdlib>

#include "common/SessionLimits.h"

bool parseLong(const std::string& text, long minimum, long& value) {
    // strtol itself would accept a leading plus sign or space.
    if (text.empty() || text[0] == '+' || text[0] == ' ') return false;
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    // errno catches a number too large for long, and *end catches trailing characters: "720x2"
    // stops at the 'x'.
    if (errno != 0 || *end != '\0' || parsed < minimum) return false;
    value = parsed;
    return true;
}

bool parseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long w = 0;
    long h = 0;
    if (!parseLong(text.substr(0, x), 1, w) || !parseLong(text.substr(x + 1), 1, h)) return false;
    // Compared as long, before the narrowing to int.
    if (w > SessionLimits::MAX_FRAME_SIDE || h > SessionLimits::MAX_FRAME_SIDE) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
