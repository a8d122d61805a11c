#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextStyle {
    TextStyle() = default;
    TextStyle(std::string font, float size, Size box = {}, TextHAlignment h = TextHAlignment::LEFT,
              TextVAlignment v = TextVAlignment::TOP)
        : fontName(std::move(font)), fontSize(size), dimensions(box), hAlignment(h), vAlignment(v) {}

    // A font file (".ttf", ".ttc", ".otf") or a system font name such as "Arial-BoldMT".
    std::string fontName;
    float fontSize = 12.f;
    // Zero width: one line per "\n", as wide as the text; otherwise lines wrap at the width.
    // Zero height: as tall as the lines.
    Size dimensions;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
};

// UTF-8 to code points; every malformed or overlong sequence becomes U+FFFD.
std::u32string decodeUtf8(const std::string& text);

// Turns text into white glyph coverage (premultiplied, alpha = ink) with FreeType. Faces come from
// the file given or from the platform's font locator; characters the face lacks (Korean, Chinese
// in a Latin face) are taken from whichever known face has them.
class FontRasterizer {
  public:
    static FontRasterizer& getInstance();
    ~FontRasterizer();

    // An image of the text; a 0 x 0 image for empty text. Nothing only if no face at all is usable.
    std::optional<Image> renderText(const std::string& utf8, const TextStyle& style);
    // The font file the name resolves to; empty if none.
    std::string resolveFontFile(const std::string& fontName);

    // Glyphs once drawn are kept for later texts, up to these bounds; past either the cache starts
    // over, so that a text of thousands of distinct characters does not hold them all.
    static constexpr std::size_t MAX_CACHED_GLYPHS = 4096;
    static constexpr std::size_t MAX_CACHED_GLYPH_BYTES = std::size_t{4} << 20;
    struct GlyphCacheUse {
        std::size_t glyphs = 0;
        std::size_t bytes = 0;
    };
    GlyphCacheUse glyphCacheUse() const { return m_glyphCacheUse; }
    void clearGlyphCache();

  private:
    // A glyph as FreeType drew it at one size: 8-bit coverage, rows top first, placed from the pen.
    struct DrawnGlyph {
        int advance = 0;
        int left = 0;
        int top = 0;
        int width = 0;
        int rows = 0;
        std::vector<std::uint8_t> coverage;
    };
    // Faces stay open as long as the rasterizer, so a face's address names it for the cache's life.
    struct GlyphKey {
        FT_Face face = nullptr;
        unsigned int index = 0;
        int pixelSize = 0;
        // Drawn from a regular face for a bold font: its outline is grown.
        bool syntheticBold = false;
        auto operator<=>(const GlyphKey&) const = default;
    };
    struct GlyphRef {
        char32_t codePoint = 0;
        // Shared with the cache, so that the cache may start over while a text is laid out.
        std::shared_ptr<const DrawnGlyph> drawn;
        int advance() const { return drawn->advance; }
    };
    using Line = std::vector<GlyphRef>;

    FontRasterizer();
    FT_Face faceFor(const std::string& fontName);
    FT_Face openFace(const std::string& file, int index);
    FT_Face openAssetFace(const std::string& file, int index);
    FT_Face fallbackFaceFor(char32_t codePoint);
    void setPixelSize(FT_Face face, int pixelSize);
    GlyphRef glyphFor(FT_Face primary, char32_t codePoint, int pixelSize);
    std::shared_ptr<const DrawnGlyph> cachedGlyph(const GlyphKey& key);
    DrawnGlyph drawGlyph(const GlyphKey& key);
    // Loads the glyph's outline or bitmap into its face's slot; false if it cannot.
    bool loadGlyph(const GlyphKey& key);
    std::vector<Line> layOut(FT_Face primary, const std::u32string& text, int pixelSize, int maxWidth);
    void drawLine(Image& image, const Line& line, int penX, int baseline);

    FT_Library m_library = nullptr;
    std::map<std::pair<std::string, int>, FT_Face> m_faces;
    std::map<std::pair<std::string, int>, std::vector<unsigned char>> m_fontBytes;
    std::map<std::string, FT_Face> m_namedFaces;
    std::map<char32_t, FT_Face> m_fallbacks;
    // The size last set on each face: setting it again would make FreeType size the face anew.
    std::map<FT_Face, int> m_pixelSizes;
    std::map<GlyphKey, std::shared_ptr<const DrawnGlyph>> m_glyphs;
    GlyphCacheUse m_glyphCacheUse;
};

}  // namespace engine
