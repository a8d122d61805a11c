#pragma once

#include <string>

namespace engine {

class Device {
  public:
    // The user's language as a lower-case ISO 639 code ("en", "ko", "zh", ...): the one set by the
    // host if any, else the first of LC_ALL, LC_MESSAGES and LANG that names one, else "en".
    static std::string getLanguage();
    // Empty returns to the environment.
    static void setLanguage(const std::string& code);
    // "ko_KR.UTF-8" gives "ko"; "C", "POSIX" and anything unreadable give "".
    static std::string languageFromLocale(const std::string& locale);
};

}  // namespace engine
