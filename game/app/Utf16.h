#pragma once

#include <string>

// Conversions that never fail: malformed input (bad UTF-8 bytes, lone surrogates) becomes U+FFFD.
std::u16string utf8ToUtf16(const std::string& utf8);
std::string utf16ToUtf8(const std::u16string& utf16);
