#pragma once

// The fonts of the game's text labels: system font names, or font files among the assets.
namespace FontConstant {

extern const char* const DEFAULT;
extern const char* const DEFAULT_BOLD;
extern const char* const DOM_BOLD;
extern const char* const SERPENTINE;

}  // namespace FontConstant
