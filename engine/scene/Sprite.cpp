/*
 * Turns a picture source (file, texture, sprite frame or frame name) into a node that queues one
 * textured quad. The factories hand a new sprite to an init method, and the inits converge on the
 * virtual initWithTexture(texture, rect). What is drawn comes from the texture, the rectangle with
 * its rotation flag, and the offset inside the content size; the setters keep these in step and
 * makeQuad reads them afresh for each draw. Setting a rectangle overwrites the rotation, content
 * size and offset, so frame details must be applied after it.
 */
#include "engine/scene/Sprite.h"

#include <tuple>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/QuadColor.h"

namespace engine {

namespace {

// Runs init on a finished object, so virtual calls inside it reach the final type. The caller's
// reference is released if init fails and handed to the autorelease pool if it succeeds.
template <typename Init>
Sprite* make(Sprite* sprite, Init init) {
    if (!init(sprite)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Rect wholeTexture(const Texture2D* texture) {
    return texture ? Rect(Vec2(), texture->getContentSize()) : Rect();
}

}  // namespace

Sprite* Sprite::create() {
    return make(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

Sprite::~Sprite() {
    if (m_texture) m_texture->release();
    if (m_frame) m_frame->release();
    if (m_program) m_program->release();
}

// The null texture goes straight to the two-argument form, because the one-argument form rejects
// null.
bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

// Null is accepted here and leaves a rectangle without a picture, so callers for whom a missing
// texture is an error must check before calling.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, wholeTexture(texture));
}

bool Sprite::initWithFile(const std::string& file) {
    return initWithTexture(TextureCache::getInstance().addImage(file));
}

// Checks the texture itself: the two-argument init would accept null and succeed with an
// untextured rectangle.
bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    // Passing through the virtual init lets subclass steps run, but it treats the rectangle as
    // upright and untrimmed. setDisplayFrame then has to follow to set the rotation, original size
    // and offset.
    if (!initWithTexture(frame->getTexture(), frame->getRect())) return false;
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) {
        log(LogPriority::ERROR, LogTag::SCENE, "no sprite frame named \"%s\"", frameName.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

void Sprite::setTexture(Texture2D* texture) { assignRetained(m_texture, texture); }

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// Centres the trimmed rectangle in the untrimmed size: 60 x 40 inside 100 x 80 gives an offset of
// (20, 20). The rectangle's size is that of the upright picture even when rotated is true;
// makeQuad swaps the sides when it reads the texture.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_rect = rect;
    m_rectRotated = rotated;
    setContentSize(untrimmedSize);
    m_offsetPosition = {(untrimmedSize.width - rect.size.width) / 2.f,
                        (untrimmedSize.height - rect.size.height) / 2.f};
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    assignRetained(m_frame, frame);
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    // Added last because setTextureRect has just reset the offset to the centred position. With
    // (20, 20) there, a frame offset of (5, -10) puts the lower left corner at (25, 10).
    m_offsetPosition += frame->getOffset();
}

// Compares what is being drawn, not the stored frame pointer, so another frame object with the
// same texture, rectangle and rotation also counts as displayed.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == m_texture && frame->getRect() == m_rect &&
           frame->isRotated() == m_rectRotated;
}

// An object of another type casts to null, which setDisplayFrame ignores, so the current picture
// stays.
void Sprite::setDisplayFrameFromAnimation(Ref* frame) { setDisplayFrame(dynamic_cast<SpriteFrame*>(frame)); }

void Sprite::setShaderProgram(GLProgram* program) { assignRetained(m_program, program); }

Quad Sprite::makeQuad(const AffineTransform& nodeToWorld) const {
    // Texture coordinates of the picture's corners; y runs down in the texture.
    struct Uv {
        float u, v;
    } topLeft{}, topRight{}, bottomLeft{}, bottomRight{};
    // Without a texture region the corner coordinates all stay zero, and the quad still gets its
    // positions and colour.
    if (const TextureRegion region = m_texture ? m_texture->getRegion() : TextureRegion(); region.texture) {
        const float u0 = region.u(m_rect.origin.x), v0 = region.v(m_rect.origin.y);
        if (m_rectRotated) {
            // Packed a quarter turn clockwise: the picture's top edge is the region's right edge.
            const float u1 = region.u(m_rect.origin.x + m_rect.size.height);
            // Width and height trade places here. A rectangle at (10, 20) of size 30 x 50 covers x
            // 10 to 60 and y 20 to 50 in the texture, so the picture's top left is read at (60,
            // 20) and its bottom right at (10, 50).
            const float v1 = region.v(m_rect.origin.y + m_rect.size.width);
            topLeft = {u1, v0}, topRight = {u1, v1}, bottomLeft = {u0, v0}, bottomRight = {u0, v1};
        } else {
            const float u1 = region.u(m_rect.origin.x + m_rect.size.width);
            const float v1 = region.v(m_rect.origin.y + m_rect.size.height);
            topLeft = {u0, v0}, topRight = {u1, v0}, bottomLeft = {u0, v1}, bottomRight = {u1, v1};
        }
    }
    // A flip mirrors the picture inside the content, trimmed margins included.
    const Size& content = getContentSize();
    float left = m_offsetPosition.x, right = left + m_rect.size.width;
    float bottom = m_offsetPosition.y, top = bottom + m_rect.size.height;
    if (m_flipX) {
        // The pair is built from the old edges before either is assigned. In content 100 wide,
        // edges 25 and 85 become 15 and 75; left stays below right, so the texture corners must be
        // swapped to mirror the picture itself.
        std::tie(left, right) = std::pair(content.width - right, content.width - left);
        std::swap(topLeft, topRight);
        std::swap(bottomLeft, bottomRight);
    }
    // Works on the corners as the horizontal flip left them, so both flips together give a half
    // turn.
    if (m_flipY) {
        std::tie(bottom, top) = std::pair(content.height - top, content.height - bottom);
        std::swap(topLeft, bottomLeft);
        std::swap(topRight, bottomRight);
    }

    const Color4B color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    auto corner = [&](float x, float y, Uv uv) {
        const Vec2 world = nodeToWorld.apply(Vec2(x, y));
        return QuadVertex{world.x, world.y, color, uv.u, uv.v};
    };
    return {corner(left, bottom, bottomLeft), corner(right, bottom, bottomRight), corner(left, top, topLeft),
            corner(right, top, topRight)};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // A sprite made by init() has an empty rectangle and queues nothing until it is given a size.
    if (m_rect.size.width <= 0.f || m_rect.size.height <= 0.f) return;
    // An own program may ignore the vertex colour, so only the standard one can skip a clear sprite.
    if (getDisplayedOpacity() == 0 && !m_program) return;
    const Quad quad = makeQuad(nodeToWorld);
    DrawState state;
    state.texture = m_texture;
    state.program = m_program;
    state.blend = m_blend;
    renderer.drawQuads(&quad, 1, state);
}

}  // namespace engine
