/*
 * Makes arbitrary bytes fit to stand in a one-line message, by escaping them one at a time.
 */
#include "common/PrintableText.h"

#include <cstdio>

namespace {

std::string escaped(unsigned char byte) {
    if (byte == '"' || byte == '\\') return {'\\', static_cast<char>(byte)};
    if (byte >= 0x20 && byte < 0x7f) return {static_cast<char>(byte)};
    // Room for four characters and the terminating null: a line feed becomes \x0a.
    char code[5];
    std::snprintf(code, sizeof code, "\\x%02x", byte);
    return code;
}

}  // namespace

std::string quotedForMessage(const std::string& text, std::size_t limit) {
    std::string shown = "\"";
    for (std::size_t i = 0; i < text.size() && i < limit; ++i)
        shown += escaped(static_cast<unsigned char>(text[i]));
    // A text of exactly `limit` bytes is shown whole, without the dots.
    if (text.size() > limit) shown += "...";
    return shown + "\"";
}
