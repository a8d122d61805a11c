/*
 * Turns a UTF-8 string into one picture of white text. The bytes become code points, the font name
 * an open face, each code point a drawn glyph from that face or a fallback; the glyphs are broken
 * into lines, and the lines are painted at their aligned places. Faces, fallback choices and
 * glyphs are kept in maps of the single instance, failed searches included. A face holds one pixel
 * size and one loaded glyph at a time, so the size is set before a glyph is loaded or the metrics
 * are read.
 */
#include "engine/render/FontRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/render/FontLocator.h"

namespace engine {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;
// These bounds keep a huge font size or a very long line from asking for unbounded memory: the
// largest picture takes 4096 x 4096 x 4 bytes, 64 MiB.
constexpr int MAX_PIXEL_SIZE = 512;
constexpr int MAX_IMAGE_SIDE = 4096;

// Length of the sequence a lead byte opens, or 0 if it can open none: 0x80-0xBF are continuation
// bytes, 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 and up lie past U+10FFFF.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Judges by the extension alone, in either letter case: "Title.TTF" is a file, "Arial-BoldMT" a
// name for the font locator.
bool isFontFileName(const std::string& name) {
    std::string extension = std::filesystem::path(name).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
    return extension == ".ttf" || extension == ".ttc" || extension == ".otf";
}

bool isBold(FT_Face face) { return (face->style_flags & FT_STYLE_FLAG_BOLD) != 0; }

// How much a regular face's outlines grow to stand in for its bold: a 24th of the em, about what a
// bold cut adds to its regular.
FT_Pos syntheticBoldStrength(FT_Face face) {
    // y_scale belongs to the size now set on the face, so setPixelSize must have run. The product
    // is the em in 1/64 pixels: at 48 pixels it is 3072, and a 24th of that is 128, two pixels.
    return FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24;
}

// The rendered bitmap as 8-bit coverage. Outlines render to 8-bit grey already; a face's own
// bitmaps may come in fewer levels (one bit a pixel and so on), which are widened to 0-255.
std::vector<std::uint8_t> coverageOf(FT_Library library, const FT_Bitmap& bitmap) {
    const std::size_t width = bitmap.width;
    std::vector<std::uint8_t> coverage(width * bitmap.rows);
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        // Rows are copied one by one because pitch, the step between rows in FreeType's buffer,
        // can exceed the width, while the coverage is packed without gaps.
        for (unsigned row = 0; row < bitmap.rows; ++row)
            std::copy_n(bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch, width,
                        coverage.begin() + static_cast<std::ptrdiff_t>(row * width));
        return coverage;
    }
    FT_Bitmap grey;
    FT_Bitmap_Init(&grey);
    // If the conversion fails, the coverage stays zero at its full size: the glyph is blank, but
    // drawLine can still index it.
    if (FT_Bitmap_Convert(library, &bitmap, &grey, 1) == 0 && grey.width == bitmap.width &&
        grey.rows == bitmap.rows && grey.num_grays > 1) {
        // The highest level maps to 255: one-bit pixels have two levels, so top is 1 and a set
        // pixel gives 255; with four levels, a 2 gives 2 * 255 / 3 = 170.
        const unsigned top = static_cast<unsigned>(grey.num_grays - 1);
        for (unsigned row = 0; row < grey.rows; ++row)
            for (unsigned column = 0; column < grey.width; ++column)
                coverage[row * width + column] = static_cast<std::uint8_t>(std::min(
                    255u,
                    grey.buffer[static_cast<int>(row) * grey.pitch + static_cast<int>(column)] * 255u / top));
    }
    FT_Bitmap_Done(library, &grey);
    return coverage;
}

}  // namespace

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        const int length = sequenceLength(bytes[i]);
        if (length == 0 || i + static_cast<std::size_t>(length) > size) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead: for three bytes 0x7F >> 3 is 0x0F, so E2
        // 82 AC starts as 2 and, six bits at a time, becomes 0x20AC.
        char32_t code = length == 1 ? bytes[i] : bytes[i] & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const unsigned char next = bytes[i + static_cast<std::size_t>(k)];
            valid = valid && (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code point that needs each length, indexed by length: E0 80 80 decodes to
        // 0, below 0x800, and is refused as overlong. Surrogates are refused here too.
        const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= minimum[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        out.push_back(valid ? code : REPLACEMENT);
        // After a bad sequence only its first byte is skipped, so a good character behind it
        // survives: E0 80 41 gives two replacements and then 'A'.
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

FontRasterizer& FontRasterizer::getInstance() {
    static FontRasterizer rasterizer;
    return rasterizer;
}

FontRasterizer::FontRasterizer() {
    if (FT_Init_FreeType(&m_library) != 0) {
        log(LogPriority::ERROR, LogTag::FONT, "FreeType could not start; text will not be drawn");
        m_library = nullptr;
    }
}

// Faces are closed before the library they belong to. The bytes of fonts opened from memory are a
// member, freed after this body, when no face reads them any more.
FontRasterizer::~FontRasterizer() {
    for (auto& [key, face] : m_faces) {
        if (face) FT_Done_Face(face);
    }
    if (m_library) FT_Done_FreeType(m_library);
}

// Opens each pair of file and index once. What the file system cannot open goes to openAssetFace.
// A null result is stored as well, so a missing font is not looked for again at each use.
FT_Face FontRasterizer::openFace(const std::string& file, int index) {
    const auto key = std::make_pair(file, index);
    if (auto found = m_faces.find(key); found != m_faces.end()) return found->second;
    FT_Face face = nullptr;
    if (!m_library || file.empty() || FileUtils::getInstance().manifestLists(file) ||
        FT_New_Face(m_library, file.c_str(), index, &face) != 0)
        face = openAssetFace(file, index);
    m_faces[key] = face;
    return face;
}

// A font that is an asset of a platform store rather than a file (the phone's asset manager), or
// one the asset manifest lists, which is checked as it is read; its bytes stay as long as the face.
FT_Face FontRasterizer::openAssetFace(const std::string& file, int index) {
    FileData data = FileUtils::getInstance().getFileData(file);
    if (!m_library || !data.ok()) return nullptr;
    // FreeType reads from this memory without copying it, so the bytes must not move while the
    // face is open; a map entry keeps its place when others are added.
    const std::vector<unsigned char>& bytes = m_fontBytes[{file, index}] = std::move(data.bytes);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(m_library, bytes.data(), static_cast<FT_Long>(bytes.size()), index, &face) != 0)
        return nullptr;
    return face;
}

std::string FontRasterizer::resolveFontFile(const std::string& fontName) {
    if (isFontFileName(fontName)) return std::filesystem::exists(fontName) ? fontName : std::string();
    return platformFontLocator().systemFont(fontName.empty() ? "sans-serif" : fontName).path;
}

// Remembers the face under the name asked for, even when it is the system face standing in for a
// missing font, or null. The search and its error message thus happen once per name.
FT_Face FontRasterizer::faceFor(const std::string& fontName) {
    if (auto found = m_namedFaces.find(fontName); found != m_namedFaces.end()) return found->second;
    FT_Face face = nullptr;
    if (isFontFileName(fontName)) {
        face = openFace(fontName, 0);
        if (!face)
            log(LogPriority::ERROR, LogTag::FONT,
                "font \"%s\" is missing or unreadable; using the system face", fontName.c_str());
    } else {
        // A locator with no file for the name has said so itself, once for all names.
        const FontFile file = platformFontLocator().systemFont(fontName.empty() ? "sans-serif" : fontName);
        face = openFace(file.path, file.index);
        if (!face && file.found())
            log(LogPriority::ERROR, LogTag::FONT, "no installed face for font \"%s\"", fontName.c_str());
    }
    // The name test ends the recursion: "sans-serif", and the empty name that asks for the same
    // face, have nothing further to fall back to.
    if (!face && !fontName.empty() && fontName != "sans-serif") face = faceFor("sans-serif");
    m_namedFaces[fontName] = face;
    return face;
}

// Searches the faces already open, in order of path and index, before asking the locator. The
// answer is kept per character, null included, so a face opened later does not change it.
FT_Face FontRasterizer::fallbackFaceFor(char32_t codePoint) {
    if (auto found = m_fallbacks.find(codePoint); found != m_fallbacks.end()) return found->second;
    for (const auto& [key, face] : m_faces) {
        if (face && FT_Get_Char_Index(face, codePoint) != 0) return m_fallbacks[codePoint] = face;
    }
    const FontFile file = platformFontLocator().fallbackFor(codePoint);
    FT_Face face = openFace(file.path, file.index);
    if (face && FT_Get_Char_Index(face, codePoint) == 0) face = nullptr;
    return m_fallbacks[codePoint] = face;
}

void FontRasterizer::setPixelSize(FT_Face face, int pixelSize) {
    auto [current, added] = m_pixelSizes.try_emplace(face, pixelSize);
    if (!added && current->second == pixelSize) return;
    current->second = pixelSize;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
}

// A character no face has is replaced by U+FFFD, and if that is lacking too, by '?'. When even '?'
// is missing the recursion stops and index 0 is drawn, the face's own sign for a missing glyph.
FontRasterizer::GlyphRef FontRasterizer::glyphFor(FT_Face primary, char32_t codePoint, int pixelSize) {
    GlyphKey key{primary, FT_Get_Char_Index(primary, codePoint), pixelSize};
    if (key.index == 0) {
        if (FT_Face fallback = fallbackFaceFor(codePoint)) {
            key.face = fallback;
            key.index = FT_Get_Char_Index(fallback, codePoint);
        } else if (codePoint != REPLACEMENT && codePoint != '?') {
            return glyphFor(primary, REPLACEMENT, pixelSize);
        } else if (codePoint == REPLACEMENT) {
            return glyphFor(primary, '?', pixelSize);
        }
    }
    // Korean and Chinese in a bold font come from a regular fallback face: they are made bold here.
    key.syntheticBold = isBold(primary) && !isBold(key.face);
    return {codePoint, cachedGlyph(key)};
}

std::shared_ptr<const FontRasterizer::DrawnGlyph> FontRasterizer::cachedGlyph(const GlyphKey& key) {
    if (auto found = m_glyphs.find(key); found != m_glyphs.end()) return found->second;
    auto drawn = std::make_shared<const DrawnGlyph>(drawGlyph(key));
    const std::size_t bytes = sizeof(DrawnGlyph) + drawn->coverage.size();
    // The bounds are tested before the new glyph goes in, so it survives the clearing it causes. A
    // single glyph is stored whatever its size.
    if (m_glyphCacheUse.glyphs + 1 > MAX_CACHED_GLYPHS ||
        m_glyphCacheUse.bytes + bytes > MAX_CACHED_GLYPH_BYTES)
        clearGlyphCache();
    m_glyphs.emplace(key, drawn);
    m_glyphCacheUse.glyphs += 1;
    m_glyphCacheUse.bytes += bytes;
    return drawn;
}

void FontRasterizer::clearGlyphCache() {
    m_glyphs.clear();
    m_glyphCacheUse = {};
}

// The advance and coverage of one glyph, loaded and rendered once; a glyph that cannot be loaded
// takes no room, one that cannot be rendered keeps its advance.
FontRasterizer::DrawnGlyph FontRasterizer::drawGlyph(const GlyphKey& key) {
    DrawnGlyph drawn;
    setPixelSize(key.face, key.pixelSize);
    if (!loadGlyph(key)) return drawn;
    // The slot is overwritten by the face's next load, so what is needed is copied out of it here.
    // Advances come in 1/64 pixels: 650 >> 6 is 10.
    const FT_GlyphSlot slot = key.face->glyph;
    drawn.advance = static_cast<int>(slot->advance.x >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return drawn;
    drawn.left = slot->bitmap_left;
    drawn.top = slot->bitmap_top;
    drawn.width = static_cast<int>(slot->bitmap.width);
    drawn.rows = static_cast<int>(slot->bitmap.rows);
    drawn.coverage = coverageOf(m_library, slot->bitmap);
    return drawn;
}

bool FontRasterizer::loadGlyph(const GlyphKey& key) {
    if (!key.syntheticBold) return FT_Load_Glyph(key.face, key.index, FT_LOAD_DEFAULT) == 0;
    // An embedded bitmap has no outline to grow, so bitmaps are ruled out. The growing must come
    // before drawGlyph renders the slot, and the advance widens by the same amount to make room
    // for the thicker strokes.
    if (FT_Load_Glyph(key.face, key.index, FT_LOAD_NO_BITMAP) != 0) return false;
    const FT_GlyphSlot slot = key.face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        const FT_Pos strength = syntheticBoldStrength(key.face);
        FT_Outline_Embolden(&slot->outline, strength);
        slot->advance.x += strength;
    }
    return true;
}

std::vector<FontRasterizer::Line> FontRasterizer::layOut(FT_Face primary, const std::u32string& text,
                                                         int pixelSize, int maxWidth) {
    std::vector<Line> lines(1);
    int width = 0;
    for (char32_t codePoint : text) {
        if (codePoint == '\n') {
            lines.emplace_back();
            width = 0;
            continue;
        }
        // Texts from files written elsewhere carry "\r\n" endings and tabs, which no face draws.
        if (codePoint == '\t') codePoint = ' ';
        if (codePoint < 0x20 || codePoint == 0x7F) continue;
        GlyphRef glyph = glyphFor(primary, codePoint, pixelSize);
        Line& line = lines.back();
        // With a width of 30 and glyphs 10 wide, "a bcd" reaches 40 at 'c': 'b' is carried down
        // and the lines are "a" and "bcd". A space never causes a break but may hang over the
        // edge, and a glyph wider than the box still gets a line of its own.
        if (maxWidth > 0 && width + glyph.advance() > maxWidth && !line.empty() && codePoint != ' ') {
            // Break after the last space when there is one, else before this glyph (as CJK text wraps).
            auto space = std::find_if(line.rbegin(), line.rend(),
                                      [](const GlyphRef& g) { return g.codePoint == ' '; });
            Line carried;
            if (space != line.rend()) {
                // space.base() points just past the space, so the carried part starts there, and
                // the space itself is dropped from both lines.
                carried.assign(space.base(), line.end());
                line.erase(space.base() - 1, line.end());
            }
            // Adding a line may move the others, so `line` must not be used from here on.
            lines.push_back(std::move(carried));
            width = 0;
            for (const GlyphRef& g : lines.back()) width += g.advance();
        }
        width += glyph.advance();
        lines.back().push_back(std::move(glyph));
    }
    return lines;
}

void FontRasterizer::drawLine(Image& image, const Line& line, int penX, int baseline) {
    for (const GlyphRef& glyph : line) {
        const DrawnGlyph& drawn = *glyph.drawn;
        for (int row = 0; row < drawn.rows; ++row) {
            // `top` counts upwards from the baseline while y grows downwards: with the baseline at
            // 20 and a top of 15, the first row lands on y = 5.
            const int y = baseline - drawn.top + row;
            if (y < 0 || y >= image.height) continue;
            for (int column = 0; column < drawn.width; ++column) {
                const int x = penX + drawn.left + column;
                if (x < 0 || x >= image.width) continue;
                const std::uint8_t ink = drawn.coverage[static_cast<std::size_t>(row * drawn.width + column)];
                std::uint8_t* pixel = image.pixelAt(x, y);
                // Where glyphs overlap the stronger ink wins instead of adding up. All four
                // channels get the same value, which is what premultiplied white means.
                if (ink > pixel[3]) std::fill(pixel, pixel + 4, ink);
            }
        }
        penX += drawn.advance;
    }
}

std::optional<Image> FontRasterizer::renderText(const std::string& utf8, const TextStyle& style) {
    FT_Face primary = faceFor(style.fontName);
    if (!primary) return std::nullopt;
    const int pixelSize = std::clamp(static_cast<int>(std::lround(style.fontSize)), 1, MAX_PIXEL_SIZE);
    const int boxWidth = std::clamp(static_cast<int>(std::ceil(style.dimensions.width)), 0, MAX_IMAGE_SIDE);
    const int boxHeight = std::clamp(static_cast<int>(std::ceil(style.dimensions.height)), 0, MAX_IMAGE_SIDE);
    const std::u32string text = decodeUtf8(utf8);
    if (text.empty()) return Image();

    const std::vector<Line> lines = layOut(primary, text, pixelSize, boxWidth);
    // Glyphs taken from the cache leave the face's size alone, so it may still be that of another
    // text; the metrics below need this one's.
    setPixelSize(primary, pixelSize);
    const int ascender = static_cast<int>(primary->size->metrics.ascender >> 6);
    const int lineHeight = std::max(1, static_cast<int>(primary->size->metrics.height >> 6));
    std::vector<int> widths;
    for (const Line& line : lines) {
        int width = 0;
        for (const GlyphRef& glyph : line) width += glyph.advance();
        widths.push_back(width);
    }
    const int textHeight = lineHeight * static_cast<int>(lines.size());
    const int imageWidth =
        boxWidth > 0 ? boxWidth : std::min(MAX_IMAGE_SIDE, *std::max_element(widths.begin(), widths.end()));
    const int imageHeight = boxHeight > 0 ? boxHeight : std::min(MAX_IMAGE_SIDE, textHeight);
    // A text of line breaks only has zero width, so each side is kept at one pixel or more.
    Image image(std::max(imageWidth, 1), std::max(imageHeight, 1));

    int top = 0;
    // Lines taller than the box give a negative top: 60 pixels in a box of 40 start at -10, and
    // drawLine cuts both ends.
    if (style.vAlignment == TextVAlignment::CENTER) top = (image.height - textHeight) / 2;
    if (style.vAlignment == TextVAlignment::BOTTOM) top = image.height - textHeight;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int left = 0;
        if (style.hAlignment == TextHAlignment::CENTER) left = (image.width - widths[i]) / 2;
        if (style.hAlignment == TextHAlignment::RIGHT) left = image.width - widths[i];
        drawLine(image, lines[i], left, top + static_cast<int>(i) * lineHeight + ascender);
    }
    return image;
}

}  // namespace engine
