#pragma once

#include <filesystem>

// Where the desktop game keeps the player's data: "$XDG_DATA_HOME/korvalo", or
// "~/.local/share/korvalo" when that variable is unset or not an absolute path. Empty when not
// even a home directory is known.
std::filesystem::path defaultDataDirectory();
