/*
 * Renders a string to an image, makes a texture of it and shows that through the Sprite base. Both
 * create and the setters end in updateTexture, which works from m_text and m_style, so these must
 * be set before it is called. Each style setter renders at once, so changing three properties
 * renders three times.
 */
#include "engine/scene/LabelTTF.h"

#include "engine/io/FileUtils.h"
#include "engine/render/Texture2D.h"

namespace engine {

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    // Centred here, whereas initWithString called without an alignment sets the text to the left.
    return create(text, fontName, fontSize, {}, TextHAlignment::CENTER);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new LabelTTF();
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Sprite::init()) return false;
    m_text = text;
    m_style = TextStyle(fontName, fontSize, dimensions, hAlignment, vAlignment);
    updateTexture();
    return true;
}

void LabelTTF::updateTexture() {
    // A copy, so that a resolved path does not replace the name the caller gave, which getFontName
    // returns.
    TextStyle style = m_style;
    // Font files are assets; system names go to the platform's font locator as they are.
    const std::string assetPath = FileUtils::getInstance().fullPathForFilename(style.fontName);
    if (!assetPath.empty()) style.fontName = assetPath;
    auto image = FontRasterizer::getInstance().renderText(m_text, style);
    // No image, or one without width, gives no texture; the sprite then gets an empty rectangle,
    // with the style's dimensions passed as its size.
    Texture2D* texture = image && image->width > 0 ? Texture2D::createWithImage(*image) : nullptr;
    setTexture(texture);
    if (texture) {
        setTextureRect(Rect(Vec2(), texture->getContentSize()));
    } else {
        setTextureRect(Rect(), false, m_style.dimensions);
    }
}

void LabelTTF::setString(const std::string& text) {
    // The same text costs no new rendering; the style setters make no such test.
    if (text == m_text) return;
    m_text = text;
    updateTexture();
}

void LabelTTF::setFontName(const std::string& fontName) {
    m_style.fontName = fontName;
    updateTexture();
}

void LabelTTF::setFontSize(float fontSize) {
    m_style.fontSize = fontSize;
    updateTexture();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    m_style.dimensions = dimensions;
    updateTexture();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    m_style.hAlignment = alignment;
    updateTexture();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    m_style.vAlignment = alignment;
    updateTexture();
}

}  // namespace engine
