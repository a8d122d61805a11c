#pragma once

#include <cstddef>
#include <string>

// `text` in double quotes as a message may show it: control bytes, bytes above ASCII, quotes and
// backslashes escaped, and cut after `limit` bytes of the original with "..." in place of the rest.
std::string quotedForMessage(const std::string& text, std::size_t limit = 80);
