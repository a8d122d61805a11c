#pragma once

namespace engine {

// Where the page's packed file system holds the game's assets, and among them the font files:
// the game's own and the faces that stand for the desktop's system fonts.
inline constexpr const char* WEB_ASSET_ROOT = "/assets";
inline constexpr const char* WEB_FONT_DIRECTORY = "/assets/font";

}  // namespace engine
