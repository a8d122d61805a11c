#pragma once

#include <string>

// The end of every line that tells the player this run's progress is kept in memory only.
inline constexpr const char* UNSAVED = "; progress will not be saved in this run";

// What a game says when another running game holds the saved preferences at `location`.
inline std::string preferencesInUseMessage(const std::string& location) {
    return "the saved preferences " + location + " are in use by another running game" + UNSAVED;
}
