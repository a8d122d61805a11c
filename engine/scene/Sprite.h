#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class GLProgram;
class SpriteFrame;
class Texture2D;

// A textured rectangle: a whole texture, a part of one, or a sprite frame (trimmed frames are drawn
// where the untrimmed picture would be). Tinted by its displayed colour and opacity, flippable, and
// drawn with its own program when given one.
class Sprite : public Node {
  public:
    // Each returns an autoreleased sprite, or null (with a logged reason) when the picture is missing.
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    // An empty sprite, through initWithTexture(null, empty rect) so subclasses see one entry point.
    bool init() override;
    // The one initialisation every other one ends in; subclasses override it to add their own steps.
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& frameName);

    Texture2D* getTexture() const { return m_texture; }
    // Keeps the rectangle; null draws the rectangle in plain colour.
    void setTexture(Texture2D* texture);
    // In texture pixels; also becomes the content size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }

    void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // The frame shown (the one given to setDisplayFrame), or null.
    SpriteFrame* displayFrame() const { return m_frame; }
    void setDisplayFrameFromAnimation(Ref* frame) override;

    void setFlipX(bool flip) { m_flipX = flip; }
    bool isFlipX() const { return m_flipX; }
    void setFlipY(bool flip) { m_flipY = flip; }
    bool isFlipY() const { return m_flipY; }

    // Null draws with the standard position-texture-colour program.
    void setShaderProgram(GLProgram* program);
    GLProgram* getShaderProgram() const { return m_program; }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // The quad draw() would queue, for the given transform.
    Quad makeQuad(const AffineTransform& nodeToWorld) const;

  protected:
    Sprite() = default;
    ~Sprite() override;

  private:
    Texture2D* m_texture = nullptr;
    SpriteFrame* m_frame = nullptr;
    GLProgram* m_program = nullptr;
    Rect m_rect;
    bool m_rectRotated = false;
    // Where the trimmed rectangle sits inside the content, y up.
    Vec2 m_offsetPosition;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendFunc m_blend;
};

}  // namespace engine
