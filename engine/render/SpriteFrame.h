#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

// A picture inside a texture. `rect` is where its pixels are in the texture (origin top-left, y
// down) at the size it is drawn; a rotated frame was packed turned a quarter clockwise, so it covers
// rect.size.height x rect.size.width texels. A trimmed frame has lost its transparent border:
// `originalSize` is the untrimmed size and `offset` moves the trimmed centre from the untrimmed
// centre (y up).
class SpriteFrame : public Ref {
  public:
    // Autoreleased; the whole rectangle, untrimmed. Null for a null texture.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return m_texture; }
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const Vec2& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }

  private:
    SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                const Size& originalSize);

    Texture2D* m_texture;
    Rect m_rect;
    bool m_rotated;
    Vec2 m_offset;
    Size m_originalSize;
};

}  // namespace engine
