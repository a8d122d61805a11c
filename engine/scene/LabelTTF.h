#pragma once

#include <string>

#include "engine/render/FontRasterizer.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Text in a TrueType face, drawn as one sprite whose texture is remade when the text or its style
// changes. The glyphs are white, so the node's colour is the text colour.
class LabelTTF : public Sprite {
  public:
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment = TextVAlignment::TOP);

    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = {}, TextHAlignment hAlignment = TextHAlignment::LEFT,
                        TextVAlignment vAlignment = TextVAlignment::TOP);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_style.fontName; }
    void setFontSize(float fontSize);
    float getFontSize() const { return m_style.fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_style.dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);

  protected:
    LabelTTF() = default;

  private:
    void updateTexture();

    std::string m_text;
    TextStyle m_style;
};

}  // namespace engine
