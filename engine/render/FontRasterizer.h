#pragma once

#include <map>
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

  private:
    struct GlyphRef {
        FT_Face face = nullptr;
        unsigned int index = 0;
        int advance = 0;
        char32_t codePoint = 0;
        // Drawn from a regular face for a bold font: its outline is grown.
        bool syntheticBold = false;
    };
    using Line = std::vector<GlyphRef>;

    FontRasterizer();
    FT_Face faceFor(const std::string& fontName);
    FT_Face openFace(const std::string& file, int index);
    FT_Face openAssetFace(const std::string& file, int index);
    FT_Face fallbackFaceFor(char32_t codePoint);
    GlyphRef glyphFor(FT_Face primary, char32_t codePoint, int pixelSize);
    // Loads the glyph into its face's slot, with its bitmap when render is set; false if it cannot.
    bool loadGlyph(const GlyphRef& glyph, bool render);
    std::vector<Line> layOut(FT_Face primary, const std::u32string& text, int pixelSize, int maxWidth);
    void drawLine(Image& image, const Line& line, int penX, int baseline);

    FT_Library m_library = nullptr;
    std::map<std::pair<std::string, int>, FT_Face> m_faces;
    std::map<std::pair<std::string, int>, std::vector<unsigned char>> m_fontBytes;
    std::map<std::string, FT_Face> m_namedFaces;
    std::map<char32_t, FT_Face> m_fallbacks;
};

}  // namespace engine
