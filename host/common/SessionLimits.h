#pragma once

#include <string>

// What a session may be asked for, alike on the command line and in a recording.
namespace SessionLimits {

// About 46 hours at 60 frames a second: beyond any session played or recorded, and a bound a
// replay reaches.
constexpr long MAX_FRAMES = 10'000'000;
constexpr int MAX_FRAME_SIDE = 8192;

// The languages the game has texts in; any other plays in English.
inline bool isGameLanguage(const std::string& code) { return code == "en" || code == "ko" || code == "zh"; }

}  // namespace SessionLimits
