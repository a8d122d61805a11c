/*
 * Turns a string into one textured quad per character, each cut from a grid of equal cells in a
 * single image. Initialisation checks the cell size against the image, retains the texture and
 * works out the grid. Changes to the text or the advance only recompute the content size. Quads
 * are rebuilt from the stored text on each draw and go to the renderer in one call.
 */
#include "engine/scene/LabelAtlas.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/QuadColor.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, char startChar) {
    auto* label = new LabelAtlas();
    if (!label->initWithString(text, charMapFile, itemWidth, itemHeight, startChar)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelAtlas::~LabelAtlas() {
    if (m_texture) m_texture->release();
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                                int itemHeight, char startChar) {
    return initWithString(text, TextureCache::getInstance().addImage(charMapFile), itemWidth, itemHeight,
                          startChar);
}

bool LabelAtlas::initWithString(const std::string& text, Texture2D* charMap, int itemWidth, int itemHeight,
                                char startChar) {
    if (!charMap || !Node::init()) return false;
    // Past this check the grid has at least one column and one row, so the divisions in draw()
    // cannot be by zero. A refusal leaves the label's earlier texture and grid as they were.
    if (itemWidth <= 0 || itemHeight <= 0 || itemWidth > charMap->getPixelsWide() ||
        itemHeight > charMap->getPixelsHigh()) {
        log(LogPriority::ERROR, LogTag::SCENE, "character map cells of %dx%d do not fit a %dx%d image",
            itemWidth, itemHeight, charMap->getPixelsWide(), charMap->getPixelsHigh());
        return false;
    }
    assignRetained(m_texture, charMap);
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    // Initialising again drops any earlier setItemAdvance(), so a closer advance has to be set
    // afterwards.
    m_itemAdvance = itemWidth;
    // Partial cells at the right and bottom edges are not counted: a 100x40 image with 16x20 cells
    // gives 6 columns and 12 cells.
    m_columns = charMap->getPixelsWide() / itemWidth;
    m_cells = m_columns * (charMap->getPixelsHigh() / itemHeight);
    m_startChar = static_cast<unsigned char>(startChar);
    m_text.clear();
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    m_text = text;
    updateContentSize();
}

void LabelAtlas::setItemAdvance(int advance) {
    if (advance <= 0 || advance > m_itemWidth) {
        log(LogPriority::ERROR, LogTag::SCENE, "a character advance of %d does not suit cells %d wide",
            advance, m_itemWidth);
        return;
    }
    m_itemAdvance = advance;
    updateContentSize();
}

// The last character's whole cell is part of the label.
void LabelAtlas::updateContentSize() {
    const float count = static_cast<float>(m_text.size());
    // Three characters 16 wide with an advance of 12 take 12 * 2 + 16 = 40. Empty text needs its
    // own case, as the formula would give 16 - 12 = 4.
    const float width = m_text.empty() ? 0.f : static_cast<float>(m_itemAdvance) * (count - 1) + m_itemWidth;
    setContentSize({width, static_cast<float>(m_itemHeight)});
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!m_texture || m_text.empty() || getDisplayedOpacity() == 0) return;
    const Color4B color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    const TextureRegion region = m_texture->getRegion();
    if (!region.texture) return;
    const float w = static_cast<float>(m_itemWidth), h = static_cast<float>(m_itemHeight);
    m_quads.clear();
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        // Both sides are unsigned bytes, so codes above 127 do not turn negative. With '0' first
        // and 6 columns, '7' is cell 7: column 1, row 1.
        const int cell = static_cast<unsigned char>(m_text[i]) - m_startChar;
        // The position comes from i, so a skipped byte still takes up its advance.
        if (cell < 0 || cell >= m_cells) continue;
        const float left = static_cast<float>(cell % m_columns) * w;
        const float top = static_cast<float>(cell / m_columns) * h;
        const float u0 = region.u(left), v0 = region.v(top), u1 = region.u(left + w), v1 = region.v(top + h);
        const float x = static_cast<float>(i) * static_cast<float>(m_itemAdvance);
        auto corner = [&](float cx, float cy, float u, float v) {
            const Vec2 world = nodeToWorld.apply(Vec2(cx, cy));
            return QuadVertex{world.x, world.y, color, u, v};
        };
        // Node y runs upwards and image rows downwards, so the bottom corners take v1.
        m_quads.push_back(
            {corner(x, 0, u0, v1), corner(x + w, 0, u1, v1), corner(x, h, u0, v0), corner(x + w, h, u1, v0)});
    }
    DrawState state;
    state.texture = m_texture;
    renderer.drawQuads(m_quads.data(), m_quads.size(), state);
}

}  // namespace engine
