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

// The folders of the three languages' texts, English, Korean and Chinese.
inline constexpr const char* LOCALE_DIRS[] = {"Resources.en", "Resources.ko", "Resources.zh"};

// A frame that shows words: drawn in every language from the text stored under `key` in that
// language's strings file.
struct WordPicture {
    const char* name;
    const char* key;
};

// Besides the two font files of FontConstant, the asset fonts hold a face for Korean and Chinese text
// and a fontconfig file that maps the system font names to free faces with that fallback.
inline constexpr const char* FONT_FALLBACK_CJK = "font/WenQuanYiMicroHei.ttc";
inline constexpr const char* FONT_CONFIG = "font/fonts.conf";

inline constexpr int DIGIT_GLYPH_WIDTH = 22;
inline constexpr int DIGIT_GLYPH_HEIGHT = 30;
// Digit labels set their characters closer than a cell: each glyph keeps a clear rim inside its cell
// and its outline reaches over its neighbour's, so digits meet outline to outline as a word's letters.
inline constexpr int DIGIT_GLYPH_ADVANCE = 17;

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

// The English pictures sit in their screens' sheets under their own names; every other language has
// one sheet of its own with all of them, each frame named for its language (localizedFrameName).
const std::vector<WordPicture>& wordPictures();
const WordPicture* wordPictureOf(const std::string& frame);
// "Resources.ko/words.plist" and "Resources.ko/words.png" for the folder "Resources.ko".
std::string wordSheetPlist(const std::string& localeDir);
std::string wordSheetTexture(const std::string& localeDir);
// "Resources.ko/cover_start.png": names apart from the English frame in the one sprite-frame cache.
std::string localizedFrameName(const std::string& localeDir, const std::string& frame);

// Every ResourceName constant: sheet files, frames, standalone images and sounds.
std::vector<const char*> allNames();
// The sheet that holds a frame, or null for a name that is no frame.
const Sheet* sheetOfFrame(const std::string& frame);

}  // namespace AssetCatalog
