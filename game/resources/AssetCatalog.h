#pragma once

#include <string>
#include <vector>

// Every asset file and sprite frame named by ResourceName, grouped the way the assets are laid out:
// the asset generator produces exactly this list and the asset tests check it.
namespace AssetCatalog {

struct Sheet {
    const char* plist;
    const char* texture;
    std::vector<const char*> frames;
};

// An image whose pixel size the game relies on (clip symbols, tiling scenery, full-screen pieces).
struct FixedSize {
    const char* name;
    int width;
    int height;
};

// A fixed-width digit image: glyphs of 22 x 30 starting at firstChar.
struct DigitStrip {
    const char* image;
    char firstChar;
    std::string glyphs;
};

// Besides the two font files of FontConstant, the asset fonts hold a face for Korean and Chinese text
// and a fontconfig file that maps the system font names to free faces with that fallback.
inline constexpr const char* FONT_FALLBACK_CJK = "font/WenQuanYiMicroHei.ttc";
inline constexpr const char* FONT_CONFIG = "font/fonts.conf";

inline constexpr int DIGIT_GLYPH_WIDTH = 22;
inline constexpr int DIGIT_GLYPH_HEIGHT = 30;

const std::vector<Sheet>& sheets();
// Image files outside the sheets (PNG and JPEG), the digit strips included.
const std::vector<const char*>& standaloneImages();
// Among them, the scenery every run starts with: backgrounds, sea water and blood.
const std::vector<const char*>& runScenery();
const std::vector<const char*>& sounds();
const std::vector<FixedSize>& fixedSizes();
const std::vector<DigitStrip>& digitStrips();
// The font files the game loads by name (FontConstant::DOM_BOLD, FontConstant::SERPENTINE).
const std::vector<const char*>& fontFiles();

// Every ResourceName constant: sheet files, frames, standalone images and sounds.
std::vector<const char*> allNames();
// The sheet that holds a frame, or null for a name that is no frame.
const Sheet* sheetOfFrame(const std::string& frame);

}  // namespace AssetCatalog
