/*
 * Checks text drawing from UTF-8 decoding through font lookup and layout to a texture on screen.
 * Most tests measure ink, the sum of alpha over an image, and compare it with bounds or with a
 * second rendering, so they don't depend on exact glyph shapes. The rasterizer is one shared
 * instance whose glyph cache carries over between tests, so the cache tests clear it before they
 * measure. The last test alone needs a GL context.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessGL.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/Texture2D.h"

namespace rendertest {
namespace {

using engine::FontRasterizer;
using engine::TextStyle;

constexpr const char* DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Sum of alpha over the columns [x0, x1) of the image.
long inkIn(const engine::Image& image, int x0, int x1) {
    // A fully covered pixel adds 255, so ink divided by 255 is the covered area in pixels.
    long ink = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = x0; x < x1; ++x) ink += image.pixelAt(x, y)[3];
    return ink;
}

long inkOf(const engine::Image& image) { return inkIn(image, 0, image.width); }

TEST(Utf8Test, MalformedSequencesBecomeReplacementCharacters) {
    // Each byte that can't be part of a valid sequence gives one replacement character: C0 AF
    // gives two, ED A0 80 three and F4 90 80 80 four. Valid bytes next to them are kept, as the
    // "z" after a stray 80 shows. EC 95 88 is well formed and gives C000 + 540 + 8, which is
    // U+C548.
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        {"ascii and hangul", "a\xEC\x95\x88", U"a\uC548"},
        {"stray continuation", "\x80z", U"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"cut at the end", "ok\xE4\xB8", U"ok\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::decodeUtf8(c.bytes), c.expected) << c.name;
}

TEST(FontRasterizerTest, SystemNamesResolveToMetricCompatibleFaces) {
    auto& fonts = FontRasterizer::getInstance();
    EXPECT_EQ(std::filesystem::path(fonts.resolveFontFile("ArialMT")).filename(),
              "LiberationSans-Regular.ttf");
    EXPECT_EQ(std::filesystem::path(fonts.resolveFontFile("Arial-BoldMT")).filename(),
              "LiberationSans-Bold.ttf");
    // A path to an existing file comes back unchanged, while an absent one gives an empty string
    // instead of some other face.
    EXPECT_EQ(fonts.resolveFontFile(DEJAVU), DEJAVU);
    EXPECT_EQ(fonts.resolveFontFile("font/absent.ttf"), "");
}

TEST(FontRasterizerTest, LatinKoreanAndChineseAllDrawInk) {
    for (const char* text :
         {"Score 120", "\uC548\uB155\uD558\uC138\uC694", "\u4F60\u597D", "mixed \uD06C\uB9AC\uC2A4\uD0C8"}) {
        auto image = FontRasterizer::getInstance().renderText(text, {"ArialMT", 24.f});
        ASSERT_TRUE(image) << text;
        EXPECT_GT(image->width, 20) << text;
        EXPECT_GE(image->height, 24) << text;
        // Filled boxes for missing glyphs would also be ink; each glyph must have holes as well.
        EXPECT_GT(inkOf(*image), 255L * 30) << text;
        // Ink below half of the image's full coverage rules out solid boxes. The long constant
        // makes the whole product a long.
        EXPECT_LT(inkOf(*image), 255L * image->width * image->height / 2) << text;
    }
}

// Korean and Chinese come from the regular fallback face whichever Latin font is asked for; a bold
// font must still draw them bold.
TEST(FontRasterizerTest, KoreanAndChineseInABoldFontAreDrawnBold) {
    for (const char* text : {"\uCF54\uC778 \uC5C5\uADF8\uB808\uC774\uB4DC", "\u706B\u7BAD\u9774\u5B50"}) {
        auto regular = FontRasterizer::getInstance().renderText(text, {"ArialMT", 30.f});
        auto bold = FontRasterizer::getInstance().renderText(text, {"Arial-BoldMT", 30.f});
        ASSERT_TRUE(regular && bold) << text;
        // Bold needs more than a fifth of extra ink: 1000 for regular demands over 1200.
        // Multiplying before dividing keeps the integer rounding small.
        EXPECT_GT(inkOf(*bold), inkOf(*regular) * 6 / 5) << text;
        EXPECT_GT(bold->width, regular->width) << text;
    }
}

TEST(FontRasterizerTest, InvalidUtf8AndMissingFontsStillDraw) {
    testing::internal::CaptureStderr();
    // FF can't occur in UTF-8, and C3 opens a two-byte sequence that the string ends without
    // finishing.
    auto garbled = FontRasterizer::getInstance().renderText("ab\xFF\xC3", {DEJAVU, 20.f});
    auto missing = FontRasterizer::getInstance().renderText("hello", {"font/absent.ttf", 20.f});
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(garbled && missing);
    EXPECT_GT(inkOf(*garbled), 0);
    EXPECT_GT(inkOf(*missing), 0);
    // The text is drawn in spite of the missing font, so the log line with its name is the one
    // sign of the substitution.
    EXPECT_NE(log.find("font/absent.ttf"), std::string::npos) << log;
}

TEST(FontRasterizerTest, DimensionsAlignAndWrap) {
    TextStyle style{DEJAVU, 20.f, {200, 60}, engine::TextHAlignment::RIGHT, engine::TextVAlignment::BOTTOM};
    auto right = FontRasterizer::getInstance().renderText("ab", style);
    ASSERT_TRUE(right);
    EXPECT_EQ(right->width, 200);
    EXPECT_EQ(right->height, 60);
    // Two letters at size 20 fit in the rightmost 50 of 200 columns, so right alignment leaves the
    // first 150 empty.
    EXPECT_EQ(inkIn(*right, 0, 150), 0);
    EXPECT_GT(inkIn(*right, 150, 200), 0);

    auto crlf = FontRasterizer::getInstance().renderText("one\r\ntwo", {DEJAVU, 20.f});
    auto lf = FontRasterizer::getInstance().renderText("one\ntwo", {DEJAVU, 20.f});
    ASSERT_TRUE(crlf && lf);
    // Equal pixels mean that the carriage return neither draws a glyph nor adds a line or an
    // offset.
    EXPECT_TRUE(crlf->pixels == lf->pixels);

    style.hAlignment = engine::TextHAlignment::LEFT;
    // A width of 60 turns on wrapping, and a height of 0 lets the image grow with the number of
    // lines.
    style.dimensions = {60, 0};
    auto wrapped = FontRasterizer::getInstance().renderText("one two three", style);
    auto single = FontRasterizer::getInstance().renderText("one", style);
    ASSERT_TRUE(wrapped && single);
    EXPECT_EQ(wrapped->width, 60);
    // Each word gets a line of its own. Both images use the same style, so three lines are exactly
    // three times the height of one.
    EXPECT_EQ(wrapped->height, single->height * 3);
}

// A face of bitmaps only, drawn by hand at one bit a pixel (fonts/strike.bdf): "A" and "?" have
// 20 and 12 pixels set. Each is full ink, the rest none.
TEST(FontRasterizerTest, OneBitBitmapFacesDrawFullInk) {
    // The directory macro has to be a string literal, since it is joined to the file name at
    // compile time.
    auto image = FontRasterizer::getInstance().renderText("A?", {KORVALO_TEST_FONT_DIR "/strike.ttf", 12.f});
    ASSERT_TRUE(image);
    int full = 0, partial = 0;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const std::uint8_t alpha = image->pixelAt(x, y)[3];
            full += alpha == 255;
            partial += alpha != 0 && alpha != 255;
        }
    // 20 pixels for "A" and 12 for "?" make 32. A set bit must become alpha 255, not 1, and the
    // face must not be scaled or smoothed.
    EXPECT_EQ(full, 32);
    EXPECT_EQ(partial, 0);
}

// The sizes are compared as well, because a 2x8 and a 4x4 image could hold identical pixel data.
bool sameImage(const engine::Image& a, const engine::Image& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

struct Sample {
    const char* text;
    TextStyle style;
};

// Texts that share glyphs across faces, sizes and bold: Latin at two sizes, Korean and Chinese from
// the regular fallback face in a regular and in a bold font, wrapped lines, a replacement character.
const Sample CACHE_SAMPLES[] = {
    {"Soar 500 m", {"ArialMT", 28.f}},
    {"Soar 500 m", {"ArialMT", 27.f}},
    {"(0/500)", {"Arial-BoldMT", 22.f}},
    {"\uCF54\uC778 \uC5C5\uADF8\uB808\uC774\uB4DC 500 \u706B\u7BAD", {"Arial-BoldMT", 30.f}},
    {"\uCF54\uC778 \uC5C5\uADF8\uB808\uC774\uB4DC 500 \u706B\u7BAD", {"ArialMT", 30.f}},
    {"Make 1 perfect rocket launch \uC644\uBCBD\uD55C \uBC1C\uC0AC",
     {"Arial-BoldMT", 20.f, {120, 0}, engine::TextHAlignment::CENTER}},
    {"\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u516B\u4E5D\u5341", {"ArialMT", 24.f, {70, 0}}},
    {"Score\t120\r\nBest ab\xFF", {DEJAVU, 20.f, {0, 0}, engine::TextHAlignment::RIGHT}},
};

// Consecutive Han characters from U+4E00 in UTF-8 (three bytes each).
std::string hanCharacters(int first, int count) {
    std::string utf8;
    // U+4E00 becomes E4 B8 80: its top four bits go into the first byte and six bits into each of
    // the others. This form holds from U+0800 to U+FFFF, so the range asked for must stay inside
    // it. A count of zero gives an empty string.
    for (char32_t han = 0x4E00 + static_cast<char32_t>(first); count-- > 0; ++han)
        utf8 += {static_cast<char>(0xE0 | (han >> 12)), static_cast<char>(0x80 | ((han >> 6) & 0x3F)),
                 static_cast<char>(0x80 | (han & 0x3F))};
    return utf8;
}

// Renders one character at a time until the cache holds the given number of glyphs, at a size no
// sample uses, so that each is a glyph of its own.
void fillGlyphCacheTo(std::size_t glyphs) {
    auto& fonts = FontRasterizer::getInstance();
    // Stops at the wanted count or after 20000 characters, so a cache that doesn't grow can't hang
    // the test. The caller has to check which of the two happened. A cache that is already that
    // full is left alone.
    for (int han = 0; fonts.glyphCacheUse().glyphs < glyphs && han < 20000; ++han)
        fonts.renderText(hanCharacters(han, 1), {"ArialMT", 9.f});
}

TEST(GlyphCacheTest, TextsDrawTheSameWithTheCacheColdWarmAndStartedOver) {
    auto& fonts = FontRasterizer::getInstance();
    std::vector<engine::Image> alone;
    for (const Sample& sample : CACHE_SAMPLES) {
        // Clearing before every sample makes the reference images free of glyphs cached by an
        // earlier sample.
        fonts.clearGlyphCache();
        auto image = fonts.renderText(sample.text, sample.style);
        ASSERT_TRUE(image && inkOf(*image) > 0) << sample.text;
        alone.push_back(std::move(*image));
    }
    // Compares every sample with its reference pixel for pixel, so a glyph reused at the wrong
    // size, weight or position shows up.
    const auto drawAllAsAlone = [&](const char* when) {
        for (std::size_t i = 0; i < std::size(CACHE_SAMPLES); ++i) {
            auto image = fonts.renderText(CACHE_SAMPLES[i].text, CACHE_SAMPLES[i].style);
            ASSERT_TRUE(image);
            EXPECT_TRUE(sameImage(*image, alone[i])) << CACHE_SAMPLES[i].text << " " << when;
        }
    };
    fonts.clearGlyphCache();
    // The cache is emptied once, not per sample, so later samples meet glyphs left by earlier
    // ones. The second pass then finds the glyphs of the first.
    drawAllAsAlone("with the cache filling");
    drawAllAsAlone("with the cache warm");
    // A few glyphs short of the bound: the cache starts over in the middle of the first sample.
    fillGlyphCacheTo(FontRasterizer::MAX_CACHED_GLYPHS - 3);
    ASSERT_EQ(fonts.glyphCacheUse().glyphs, FontRasterizer::MAX_CACHED_GLYPHS - 3);
    drawAllAsAlone("with the cache started over");
}

TEST(GlyphCacheTest, ManyDistinctGlyphsStayWithinTheBounds) {
    struct Case {
        float size;
        // Many small glyphs press on the limit for the count, a hundred at size 300 on the limit
        // for bytes.
        int characters;
    } cases[] = {{10.f, 5000}, {300.f, 100}};
    auto& fonts = FontRasterizer::getInstance();
    for (const Case& c : cases) {
        fonts.clearGlyphCache();
        auto image = fonts.renderText(hanCharacters(0, c.characters), {"ArialMT", c.size});
        ASSERT_TRUE(image && inkOf(*image) > 0) << c.size;
        const FontRasterizer::GlyphCacheUse use = fonts.glyphCacheUse();
        EXPECT_GT(use.glyphs, 0u) << c.size;
        // Every character is different, so holding fewer glyphs than were drawn shows that some
        // were dropped along the way. The check above shows that the cache is in use at all.
        EXPECT_LT(use.glyphs, static_cast<std::size_t>(c.characters)) << c.size;
        EXPECT_LE(use.glyphs, FontRasterizer::MAX_CACHED_GLYPHS) << c.size;
        EXPECT_LE(use.bytes, FontRasterizer::MAX_CACHED_GLYPH_BYTES) << c.size;
    }
}

class FontTextureTest : public HeadlessGL {};

TEST_F(FontTextureTest, LabelTextureDrawsGlyphsInTheVertexColour) {
    for (const char* text : {"Go", "\uAC00"}) {
        auto image = FontRasterizer::getInstance().renderText(text, {"Arial-BoldMT", 40.f});
        ASSERT_TRUE(image);
        engine::Texture2D* texture = engine::Texture2D::createWithImage(*image);
        ASSERT_TRUE(texture);
        beginFrame();
        // The quad is as large as the image, one point per pixel, and the vertex colour supplies
        // the yellow, which the glyph image itself doesn't have.
        const engine::Quad quad = quadAt(0, 0, static_cast<float>(image->width),
                                         static_cast<float>(image->height), *texture, {255, 200, 0, 255});
        engine::DrawState state;
        state.texture = texture;
        renderer().drawQuads(&quad, 1, state);
        const engine::Image frame = endFrame();
        // Counts pixels within a tolerance of 8 of the full colour. Partly covered glyph edges
        // blend with the background and mostly fall outside it.
        int yellow = 0;
        for (int y = 0; y < FRAME; ++y)
            for (int x = 0; x < FRAME; ++x) yellow += near(pixelAt(frame, x, y), {255, 200, 0, 255}, 8);
        EXPECT_GT(yellow, 40) << text;
    }
}

}  // namespace
}  // namespace rendertest
