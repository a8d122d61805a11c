#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// Fixed-width text from a character-map image: cells of itemWidth x itemHeight, left to right and
// top to bottom, the first cell showing `startChar`. Characters without a cell leave a gap. Characters
// stand one cell apart unless an item advance brings them closer: cells then overlap, so glyphs whose
// outlines reach into their neighbours' cells meet as in set text.
class LabelAtlas : public Node {
  public:
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, char startChar);

    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                        int itemHeight, char startChar);
    bool initWithString(const std::string& text, Texture2D* charMap, int itemWidth, int itemHeight,
                        char startChar);

    void setString(const std::string& text);
    void setItemAdvance(int advance);
    const std::string& getString() const { return m_text; }
    Texture2D* getTexture() const { return m_texture; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    LabelAtlas() = default;
    ~LabelAtlas() override;

  private:
    Texture2D* m_texture = nullptr;
    std::string m_text;
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    int m_itemAdvance = 0;
    int m_columns = 0;
    int m_cells = 0;
    unsigned char m_startChar = 0;
    std::vector<Quad> m_quads;

    void updateContentSize();
};

}  // namespace engine
