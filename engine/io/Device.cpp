/*
 * Works out a language code from the host's override or the environment's locale variables, both
 * passed through the same parser.
 */
#include "engine/io/Device.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

std::string& languageOverride() {
    static std::string code;
    return code;
}

}  // namespace

std::string Device::languageFromLocale(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    bool isoLength = code.size() == 2 || code.size() == 3;
    // "C.UTF-8" has been cut to "c" by now, and "POSIX" fails on its five letters.
    if (!isoLength || code == "c") return {};
    return code;
}

std::string Device::getLanguage() {
    if (!languageOverride().empty()) return languageOverride();
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        // The first variable that is set decides, as it does for the C library.
        std::string code = languageFromLocale(value);
        // LC_ALL=C with LANG=ko_KR gives "en": a set variable that names no language still ends
        // the search.
        return code.empty() ? "en" : code;
    }
    return "en";
}

// A full locale is shortened before it is kept, and an unreadable one clears the override.
void Device::setLanguage(const std::string& code) { languageOverride() = languageFromLocale(code); }

}  // namespace engine
