/*
 * Checks the image files on disk against the catalogue the game looks them up in. Names come from
 * AssetCatalog, files are read through the assetfiles readers, and the tests then compare sizes,
 * sheet entries or single pixels. Sheets are checked for sound geometry, for gaps between frames
 * and for translated words that match the English ones. Pixel tests cover what sizes can't show:
 * digits that join up, captions that stay legible and close to their numbers, and scenery that
 * meets without a seam. SCOPED_TRACE names the asset in a failure inside a loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "AssetFiles.h"
#include "resources/AssetCatalog.h"
#include "resources/ResourceName.h"

namespace {

using namespace assetfiles;

// A power of two has a single set bit, which v - 1 clears: 1024 & 1023 is 0, while 1000 & 999 is
// 992. The v > 0 test keeps out zero, which would pass the bit test.
bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

TEST(AssetCatalogTest, ListsEveryResourceNameOnce) {
    const auto names = AssetCatalog::allNames();
    // Building strings compares names by their text, not by pointer, so two constants with the
    // same path shrink the set below the list's size.
    const std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
    // Audio, cover, shared, equip, store and run images.
    EXPECT_EQ(names.size(), 18u + 10 + 23 + 15 + 10 + 382);
    EXPECT_TRUE(unique.count(ResourceName::Image::Game::MONSTER_ATTACK_THREE_HIGH_MIDDLE));
    EXPECT_STREQ(ResourceName::Image::Game::GAME_BACKGROUND_START_01, "background_start_01.png");
    EXPECT_STREQ(ResourceName::Image::Game::GAME_MONSTER_01_PLIST, "images/game/monster/monster_01.plist");
}

TEST(ImageAssetsTest, EveryStandaloneImageDecodesAtItsSize) {
    for (const char* name : AssetCatalog::standaloneImages()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(imageSize(path(name)).has_value());
    }
    // These images have a size recorded in the catalogue, so here decoding isn't enough and both
    // dimensions must match exactly.
    for (const AssetCatalog::FixedSize& fixed : AssetCatalog::fixedSizes()) {
        SCOPED_TRACE(fixed.name);
        const auto size = imageSize(path(fixed.name));
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(size->first, fixed.width);
        EXPECT_EQ(size->second, fixed.height);
    }
}

TEST(ImageAssetsTest, HeroPartsHaveTheSizesTheirClipsDeclare) {
    // A sample of the hero's parts, with sizes written out by hand so that they don't depend on
    // the catalogue.
    const struct {
        const char* name;
        int w, h;
    } cases[] = {
        {ResourceName::Image::Game::HERO_BODY_3, 124, 177},
        {ResourceName::Image::Game::HERO_HEAD_5, 316, 226},
        {ResourceName::Image::Game::HERO_RIGHT_BOOT_9, 74, 71},
        {ResourceName::Image::Game::HERO_LEFT_LEG_1, 38, 54},
        {ResourceName::Image::Game::HERO_WEAPON_7, 120, 250},
        {ResourceName::Image::Game::HERO_ROCKET_2, 120, 260},
        {ResourceName::Image::Game::HERO_LEFT_GLOVE_4, 85, 54},
        {ResourceName::Image::Game::HERO_RIGHT_GLOVE_5, 51, 66},
        {ResourceName::Image::Game::HERO_WEAPON_LIGHT_COMMON, 254, 500},
        {ResourceName::Image::Game::HERO_LEFT_HAND_COMMON, 61, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto size = imageSize(path(c.name));
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(*size, std::make_pair(c.w, c.h));
    }
}

TEST(ImageAssetsTest, DigitStripsHoldOneDrawnGlyphPerCell) {
    for (const AssetCatalog::DigitStrip& strip : AssetCatalog::digitStrips()) {
        SCOPED_TRACE(strip.image);
        const auto png = readPng(path(strip.image));
        ASSERT_TRUE(png.has_value());
        // A strip is one row of equal cells, so its width fixes the number of glyphs: a missing or
        // extra cell fails here before any pixel is read.
        EXPECT_EQ(png->width, AssetCatalog::DIGIT_GLYPH_WIDTH * static_cast<int>(strip.glyphs.size()));
        EXPECT_EQ(png->height, AssetCatalog::DIGIT_GLYPH_HEIGHT);
        EXPECT_EQ(strip.glyphs.front(), strip.firstChar);
        for (size_t cell = 0; cell < strip.glyphs.size(); ++cell) {
            // Counts the pixels more than half opaque. At least nine are needed, so an empty cell
            // or a few stray pixels don't pass for a glyph.
            int inked = 0;
            for (int y = 0; y < png->height; ++y)
                for (int x = 0; x < AssetCatalog::DIGIT_GLYPH_WIDTH; ++x)
                    inked +=
                        png->alpha(static_cast<int>(cell) * AssetCatalog::DIGIT_GLYPH_WIDTH + x, y) > 128;
            EXPECT_GT(inked, 8) << "cell " << cell;
        }
    }
    // Not every strip begins at '0', so the cell of a digit has to be looked up in glyphs rather
    // than computed from its character code.
    EXPECT_EQ(AssetCatalog::digitStrips().back().firstChar, '.');
}

// The inked columns and rows of one cell of a strip, in the cell's own pixels.
struct CellInk {
    // Starts as an inside-out box, so the first inked pixel sets all four edges through min and
    // max. A cell without ink keeps right at -1, left of its left edge.
    int left = AssetCatalog::DIGIT_GLYPH_WIDTH, right = -1, top = AssetCatalog::DIGIT_GLYPH_HEIGHT,
        bottom = -1;
};

CellInk cellInk(const Pixels& png, int cell) {
    CellInk ink;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < AssetCatalog::DIGIT_GLYPH_WIDTH; ++x) {
            // Pixels at or below half opacity are soft edge and don't widen the box.
            if (png.alpha(cell * AssetCatalog::DIGIT_GLYPH_WIDTH + x, y) <= 128) continue;
            ink = {std::min(ink.left, x), std::max(ink.right, x), std::min(ink.top, y),
                   std::max(ink.bottom, y)};
        }
    return ink;
}

// A number label sets its digits at the digit advance: any two digits meet outline to outline, no sky
// between them, and all stand at one size on one line; no glyph touches its cell's side, which a
// neighbouring cell would show.
TEST(ImageAssetsTest, DigitsSetAtTheirAdvanceMeetOnOneLine) {
    for (const AssetCatalog::DigitStrip& strip : AssetCatalog::digitStrips()) {
        SCOPED_TRACE(strip.image);
        const auto png = readPng(path(strip.image));
        ASSERT_TRUE(png.has_value());
        // The zero is the reference for height: the top and bottom of each other digit may differ
        // from it by one pixel at most.
        const CellInk zero = cellInk(*png, static_cast<int>(strip.glyphs.find('0')));
        for (char a = '0'; a <= '9'; ++a) {
            const CellInk left = cellInk(*png, static_cast<int>(strip.glyphs.find(a)));
            // The cell's first and last columns must stay clear of ink.
            EXPECT_GT(left.left, 0) << a;
            EXPECT_LT(left.right, AssetCatalog::DIGIT_GLYPH_WIDTH - 1) << a;
            EXPECT_NEAR(left.top, zero.top, 1) << a;
            EXPECT_NEAR(left.bottom, zero.bottom, 1) << a;
            for (char b = '0'; b <= '9'; ++b) {
                const CellInk right = cellInk(*png, static_cast<int>(strip.glyphs.find(b)));
                // The second digit's cell starts one advance to the right of the first's. Its
                // first inked column may come at most one past the first digit's last: with an
                // advance of 30 and a last column of 33, the second may start at column 4, since
                // 30 + 4 = 34.
                EXPECT_LE(AssetCatalog::DIGIT_GLYPH_ADVANCE + right.left, left.right + 1) << a << b;
            }
        }
    }
}

// The run's distance and speed captions stand over a sky from pale dawn to deep blue: in every language
// most of what they draw is dark outline or shadow, which reads on the pale end.
// A word picture of the language folder as its sheet holds it: the sheet's pixels and the frame.
struct WordFrame {
    // Held by value, so the frame stays usable after the plist it was read from is gone.
    Pixels png;
    PlistFrame frame;
};

std::optional<WordFrame> wordFrame(const char* picture, const char* dir) {
    // Compares addresses, not text: dir must be an element of LOCALE_DIRS itself, as it is in the
    // loops below. English pictures lie in the general sheets under their own names, the other
    // languages' in one sheet of words each, under localized names.
    const bool english = dir == AssetCatalog::LOCALE_DIRS[0];
    const std::string plistName =
        english ? AssetCatalog::sheetOfFrame(picture)->plist : AssetCatalog::wordSheetPlist(dir);
    std::string error;
    const auto plist = readPlist(path(plistName), error);
    EXPECT_TRUE(plist.has_value()) << error;
    const auto png = readPng(
        path(english ? AssetCatalog::sheetOfFrame(picture)->texture : AssetCatalog::wordSheetTexture(dir)));
    EXPECT_TRUE(png.has_value());
    // The checks above record a failure but carry on, as a function returning a value can't use
    // ASSERT. The empty result lets the caller stop.
    if (!plist || !png) return std::nullopt;
    return WordFrame{*png, plist->frames.at(english ? std::string(picture)
                                                    : AssetCatalog::localizedFrameName(dir, picture))};
}

TEST(ImageAssetsTest, TheRunsCaptionsAreMostlyDarkInkInEveryLanguage) {
    namespace game = ResourceName::Image::Game;
    for (const char* caption : {game::GAME_DISTANCE, game::GAME_SPEED}) {
        for (const char* dir : AssetCatalog::LOCALE_DIRS) {
            SCOPED_TRACE(std::string(caption) + " " + dir);
            const auto word = wordFrame(caption, dir);
            ASSERT_TRUE(word.has_value());
            // The picture's rectangle within the shared sheet; reading outside it would count ink
            // from neighbouring frames.
            const Rect f = word->frame.frame;
            int drawn = 0, dark = 0;
            for (int y = f.y; y < f.y + f.h; ++y)
                for (int x = f.x; x < f.x + f.w; ++x) {
                    // Mostly transparent pixels count neither as drawn nor as dark, so a soft edge
                    // doesn't shift the ratio.
                    if (word->png.alpha(x, y) < 128) continue;
                    const std::uint8_t* p = word->png.at(x, y);
                    ++drawn;
                    // Weighs the channels by how bright they look and adds 1 when the sum is under
                    // 80. A colour of (40, 60, 120) gives about 60 and is dark; white gives 255
                    // and isn't.
                    dark += 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2] < 80;
                }
            // Guards the division below against a caption with nothing drawn.
            ASSERT_GT(drawn, 0);
            EXPECT_GE(double(dark) / drawn, 0.5);
        }
    }
}

// The run's distance and speed numbers stand at fixed places after their captions and before the
// meter's unit: however long the word of a language, it keeps to the number's side of its picture.
TEST(ImageAssetsTest, TheRunsCaptionsKeepToTheirNumbersInEveryLanguage) {
    namespace game = ResourceName::Image::Game;
    // The blank columns allowed between the word's ink and the edge of the untrimmed picture that
    // faces the number.
    const int margin = 3;
    const struct {
        const char* picture;
        bool beforeNumber;
    } captions[] = {{game::GAME_DISTANCE, true}, {game::GAME_SPEED, true}, {game::GAME_METER, false}};
    for (const auto& caption : captions) {
        for (const char* dir : AssetCatalog::LOCALE_DIRS) {
            SCOPED_TRACE(std::string(caption.picture) + " " + dir);
            const auto word = wordFrame(caption.picture, dir);
            ASSERT_TRUE(word.has_value());
            // The scan below takes x as running along the word, which holds only for a frame
            // stored upright.
            ASSERT_FALSE(word->frame.rotated);
            const Rect f = word->frame.frame;
            int left = f.w, right = -1;
            for (int y = f.y; y < f.y + f.h; ++y)
                for (int x = 0; x < f.w; ++x) {
                    if (word->png.alpha(f.x + x, y) < 128) continue;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            ASSERT_GE(right, 0);
            // Ink is measured inside the trimmed frame, while layout uses the untrimmed picture;
            // this offset converts one to the other.
            const int inSource = word->frame.sourceColorRect.x;
            // A word before its number is held to the right edge: with a source 100 wide, an
            // offset of 4 and ink up to column 93, 99 - 97 leaves 2 blank columns, within the
            // margin. The metre unit follows its number, so it is held to the left edge instead.
            if (caption.beforeNumber)
                EXPECT_LE(word->frame.sourceW - 1 - (inSource + right), margin);
            else
                EXPECT_LE(inSource + left, margin);
        }
    }
}

TEST(ImageAssetsTest, EverySheetIsAWellFormedPowerOfTwoTextureHoldingItsFrames) {
    for (const AssetCatalog::Sheet& sheet : AssetCatalog::sheets()) {
        SCOPED_TRACE(sheet.plist);
        std::string error;
        const auto plist = readPlist(path(sheet.plist), error);
        ASSERT_TRUE(plist.has_value()) << error;
        EXPECT_EQ(plist->format, 2);
        // The plist names its texture by bare file name, while the catalogue holds a path, so only
        // the last part is compared.
        EXPECT_EQ(plist->textureFileName, std::filesystem::path(sheet.texture).filename().string());
        const auto texture = imageSize(path(sheet.texture));
        ASSERT_TRUE(texture.has_value());
        EXPECT_EQ(*texture, std::make_pair(plist->width, plist->height));
        EXPECT_TRUE(isPowerOfTwo(plist->width) && isPowerOfTwo(plist->height));
        // With equal counts and each catalogued name found below, the sheet can't hold a frame the
        // catalogue doesn't list.
        EXPECT_EQ(plist->frames.size(), sheet.frames.size());
        for (const char* name : sheet.frames) {
            SCOPED_TRACE(name);
            const auto it = plist->frames.find(name);
            ASSERT_NE(it, plist->frames.end());
            const PlistFrame& f = it->second;
            EXPECT_FALSE(f.rotated);
            EXPECT_GE(f.frame.x, 0);
            EXPECT_GE(f.frame.y, 0);
            EXPECT_LE(f.frame.x + f.frame.w, plist->width);
            EXPECT_LE(f.frame.y + f.frame.h, plist->height);
            // Frames are stored at their trimmed size without scaling, and the trimmed area must
            // lie within the untrimmed picture.
            EXPECT_EQ(f.frame.w, f.sourceColorRect.w);
            EXPECT_EQ(f.frame.h, f.sourceColorRect.h);
            EXPECT_LE(f.sourceColorRect.x + f.sourceColorRect.w, f.sourceW);
            EXPECT_LE(f.sourceColorRect.y + f.sourceColorRect.h, f.sourceH);
            // Offset of the trimmed centre from the untrimmed centre, y up.
            EXPECT_EQ(2 * f.offsetX, 2 * f.sourceColorRect.x + f.sourceColorRect.w - f.sourceW);
            // Doubling avoids halves, so a trim whose offset isn't a whole number fails. With a
            // source 100 high, trimmed at y = 10 to a height of 60, the right side is 100 - 20 -
            // 60 = 20 and offsetY must be 10: the trimmed centre is 40 from the top, 10 above the
            // middle.
            EXPECT_EQ(2 * f.offsetY, f.sourceH - 2 * f.sourceColorRect.y - f.sourceColorRect.h);
        }
    }
}

// A Korean or Chinese screen lays out its pictures of words where the English ones fit: each language's
// sheet of words holds every one of them, at the size of the English picture.
TEST(ImageAssetsTest, EachLanguagesSheetOfWordsHoldsEveryPictureOfWordsAtTheEnglishSize) {
    // Index 0 is English, the reference the other two are measured against.
    for (const char* dir : {AssetCatalog::LOCALE_DIRS[1], AssetCatalog::LOCALE_DIRS[2]}) {
        SCOPED_TRACE(dir);
        std::string error;
        const auto words = readPlist(path(AssetCatalog::wordSheetPlist(dir)), error);
        ASSERT_TRUE(words.has_value()) << error;
        EXPECT_EQ(imageSize(path(AssetCatalog::wordSheetTexture(dir))),
                  std::make_pair(words->width, words->height));
        EXPECT_EQ(words->frames.size(), AssetCatalog::wordPictures().size());
        for (const AssetCatalog::WordPicture& picture : AssetCatalog::wordPictures()) {
            SCOPED_TRACE(picture.name);
            // Looked up for each picture, because the English words may be spread over several
            // sheets.
            const auto english = readPlist(path(AssetCatalog::sheetOfFrame(picture.name)->plist), error);
            ASSERT_TRUE(english.has_value()) << error;
            const auto translated = words->frames.find(AssetCatalog::localizedFrameName(dir, picture.name));
            ASSERT_NE(translated, words->frames.end());
            const PlistFrame& shown = english->frames.at(picture.name);
            // The untrimmed sizes are compared, since layout depends on them; the trimmed frames
            // may differ with the length of the word.
            EXPECT_EQ(translated->second.sourceW, shown.sourceW);
            EXPECT_EQ(translated->second.sourceH, shown.sourceH);
        }
    }
}

TEST(ImageAssetsTest, FramesInOneSheetKeepTheirGap) {
    for (const AssetCatalog::Sheet& sheet : AssetCatalog::sheets()) {
        SCOPED_TRACE(sheet.plist);
        std::string error;
        const auto plist = readPlist(path(sheet.plist), error);
        ASSERT_TRUE(plist.has_value()) << error;
        for (auto a = plist->frames.begin(); a != plist->frames.end(); ++a)
            for (auto b = std::next(a); b != plist->frames.end(); ++b) {
                const Rect& p = a->second.frame;
                const Rect& q = b->second.frame;
                // Two clear pixels along one axis are enough. A frame at x = 10 and 20 wide needs
                // its right neighbour at 32 or beyond, unless the two are apart vertically.
                const bool apart = p.x + p.w + 2 <= q.x || q.x + q.w + 2 <= p.x || p.y + p.h + 2 <= q.y ||
                                   q.y + q.h + 2 <= p.y;
                EXPECT_TRUE(apart) << a->first << " and " << b->first;
            }
    }
}

// Mean absolute difference per channel, alpha included, on the 0 to 255 scale. The bytes are
// promoted to int before subtracting, so 10 - 250 counts as 240 and doesn't wrap. Only a's width
// is walked, so b must be at least as wide.
double rowDifference(const Pixels& a, int rowA, const Pixels& b, int rowB) {
    double sum = 0;
    for (int x = 0; x < a.width; ++x)
        for (int c = 0; c < 4; ++c) sum += std::abs(a.at(x, rowA)[c] - b.at(x, rowB)[c]);
    return sum / (a.width * 4);
}

// The same measure for two columns of one picture, averaged over its height.
double columnDifference(const Pixels& p, int colA, int colB) {
    double sum = 0;
    for (int y = 0; y < p.height; ++y)
        for (int c = 0; c < 4; ++c) sum += std::abs(p.at(colA, y)[c] - p.at(colB, y)[c]);
    return sum / (p.height * 4);
}

// Adjacent rows of one drawing differ by a few levels; a seam would differ by far more.
constexpr double SEAM_TOLERANCE = 6.0;

TEST(ImageAssetsTest, ScrollingPiecesMeetWithoutASeam) {
    namespace G = ResourceName::Image::Game;
    // The start picture leads into a cycle of four: PREV_02, PREV_01, NEXT_02, NEXT_01 and back to
    // PREV_02. The last background join closes that cycle, so the scenery can repeat without end.
    const struct {
        const char* lower;  // its top row meets the bottom row of the picture above it
        const char* upper;
    } joins[] = {
        // The start scene's own cut is its horizon.
        {G::GAME_BACKGROUND_START_00_01, G::GAME_BACKGROUND_PREV_02},
        {G::GAME_BACKGROUND_PREV_02, G::GAME_BACKGROUND_PREV_01},
        {G::GAME_BACKGROUND_PREV_01, G::GAME_BACKGROUND_NEXT_02},
        {G::GAME_BACKGROUND_NEXT_02, G::GAME_BACKGROUND_NEXT_01},
        {G::GAME_BACKGROUND_NEXT_01, G::GAME_BACKGROUND_PREV_02},
        {G::GAME_SEAWATER_BOTTOM_02, G::GAME_SEAWATER_BOTTOM_01},
        {G::GAME_SEAWATER_TOP_02, G::GAME_SEAWATER_TOP_01},
    };
    for (const auto& join : joins) {
        SCOPED_TRACE(std::string(join.upper) + " over " + join.lower);
        const auto lower = readPng(path(join.lower));
        const auto upper = readPng(path(join.upper));
        ASSERT_TRUE(lower && upper);
        // Row 0 is the top, so the upper picture's last row is set against the lower one's first.
        EXPECT_LT(rowDifference(*upper, upper->height - 1, *lower, 0), SEAM_TOLERANCE);
    }
}

TEST(ImageAssetsTest, SeaWaterTilesSideways) {
    namespace G = ResourceName::Image::Game;
    for (const char* name : {G::GAME_SEAWATER_BOTTOM_01, G::GAME_SEAWATER_BOTTOM_02, G::GAME_SEAWATER_TOP_01,
                             G::GAME_SEAWATER_TOP_02}) {
        SCOPED_TRACE(name);
        const auto png = readPng(path(name));
        ASSERT_TRUE(png.has_value());
        // Copies laid side by side put the last column next to the first, so these two must match
        // as closely as neighbouring columns.
        EXPECT_LT(columnDifference(*png, 0, png->width - 1), SEAM_TOLERANCE);
    }
}

}  // namespace
