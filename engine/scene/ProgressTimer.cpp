/*
 * Draws a sprite cut down to a rectangle that follows a percentage. visibleRect() turns
 * percentage, midpoint and change rate into a rectangle in the content, and draw() converts it to
 * fractions of the sprite's quad and interpolates a smaller quad from them. The sprite is a
 * retained source of picture and colour, not a child, so the timer's own transform places it.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

Vec2 clamp01(const Vec2& v) { return {std::clamp(v.x, 0.f, 1.f), std::clamp(v.y, 0.f, 1.f)}; }

QuadVertex lerp(const QuadVertex& a, const QuadVertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    // Colour is taken from the first vertex without mixing, which is enough because makeQuad()
    // gives all four corners the same colour.
    return {mix(a.x, b.x), mix(a.y, b.y), a.color, mix(a.u, b.u), mix(a.v, b.v)};
}

// The point at fractions (s, t) of the quad, position and texture coordinates alike.
QuadVertex at(const Quad& quad, float s, float t) {
    return lerp(lerp(quad.bottomLeft, quad.bottomRight, s), lerp(quad.topLeft, quad.topRight, s), t);
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        timer->release();
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

ProgressTimer::~ProgressTimer() {
    if (m_sprite) m_sprite->release();
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    assignRetained(m_sprite, sprite);
    // The size is copied here, so a later change to the sprite's size needs another setSprite()
    // call. A null sprite gives an empty size.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) { m_midpoint = clamp01(midpoint); }

void ProgressTimer::setBarChangeRate(const Vec2& rate) { m_barChangeRate = clamp01(rate); }

void ProgressTimer::setPercentage(float percentage) { m_percentage = std::clamp(percentage, 0.f, 100.f); }

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    // The quad takes its colour from the sprite, which is no child and so gets nothing through
    // cascading.
    if (m_sprite) m_sprite->setColor(color);
}

void ProgressTimer::setOpacity(std::uint8_t opacity) {
    Node::setOpacity(opacity);
    if (m_sprite) m_sprite->setOpacity(opacity);
}

Rect ProgressTimer::visibleRect() const {
    const float alpha = m_percentage / 100.f;
    const Size& size = getContentSize();
    auto span = [alpha](float midpoint, float rate, float length) {
        // At rate 0 this stays 1 and the axis is whole; at rate 1 it equals alpha. With midpoint
        // 0.5, rate 1, length 100 and 40 percent, the span runs from 30 to 70; with midpoint 0 it
        // runs from 0 to 40.
        const float shown = 1.f - rate + rate * alpha;
        return std::pair((midpoint - midpoint * shown) * length,
                         (midpoint + (1.f - midpoint) * shown) * length);
    };
    const auto [x0, x1] = span(m_midpoint.x, m_barChangeRate.x, size.width);
    const auto [y0, y1] = span(m_midpoint.y, m_barChangeRate.y, size.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!m_sprite || !m_sprite->getTexture()) return;
    // Where the sprite's (possibly trimmed) picture lies in the content, to clip against.
    const Quad local = m_sprite->makeQuad(AffineTransform::identity());
    const float left = local.bottomLeft.x, bottom = local.bottomLeft.y;
    const float width = local.bottomRight.x - left, height = local.topLeft.y - bottom;
    const Rect shown = visibleRect();
    if (width == 0.f || height == 0.f) return;
    // Fractions are relative to the picture, not the content: for a picture from 10 to 90 and a
    // shown span of 0 to 50, s0 clamps to 0 and s1 is 40 / 80 = 0.5.
    const float s0 = std::clamp((shown.getMinX() - left) / width, 0.f, 1.f);
    const float s1 = std::clamp((shown.getMaxX() - left) / width, 0.f, 1.f);
    const float t0 = std::clamp((shown.getMinY() - bottom) / height, 0.f, 1.f);
    const float t1 = std::clamp((shown.getMaxY() - bottom) / height, 0.f, 1.f);
    if (s0 >= s1 || t0 >= t1) return;

    const Quad world = m_sprite->makeQuad(nodeToWorld);
    // Interpolating the transformed corners carries rotation, flips and texture coordinates along
    // without handling them again.
    const Quad clipped{at(world, s0, t0), at(world, s1, t0), at(world, s0, t1), at(world, s1, t1)};
    DrawState state;
    state.texture = m_sprite->getTexture();
    state.program = m_sprite->getShaderProgram();
    state.blend = m_sprite->getBlendFunc();
    renderer.drawQuads(&clipped, 1, state);
}

}  // namespace engine
