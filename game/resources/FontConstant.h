#pragma once

// Fonts of the TrueType labels: two system font names and two font files among the assets.
namespace FontConstant {
inline constexpr const char* DEFAULT = "ArialMT";
inline constexpr const char* DEFAULT_BOLD = "Arial-BoldMT";
inline constexpr const char* DOM_BOLD = "font/DomBold BT.ttf";
inline constexpr const char* SERPENTINE = "font/SerpentineDBol.ttf";
}  // namespace FontConstant
