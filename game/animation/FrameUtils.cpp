/*
 * Makes sprite frames from an image file, either plain or with a shifted offset.
 */
#include "animation/FrameUtils.h"

#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"

engine::SpriteFrame* FrameUtils::createFrame(const char* name, float w, float h) {
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(name ? name : "");
    if (!texture) return nullptr;
    return engine::SpriteFrame::create(texture, engine::Rect(0.f, 0.f, w, h));
}

engine::SpriteFrame* FrameUtils::createFrame(const char* name, float w, float h, float a, float b, float ox,
                                             float oy) {
    // This frame only supplies values; the result is a new frame with the same texture, rectangle
    // and original size.
    engine::SpriteFrame* frame = createFrame(name, w, h);
    if (!frame) return nullptr;
    const engine::Size& full = frame->getOriginalSize();
    const engine::Vec2& offset = frame->getOffset();
    // When the original size equals w by h, dx is 0 and dy is -h whatever a and b are, so a height
    // of 40 moves the offset by -40 before oy is added.
    const float dx = (w - full.width) * a;
    const float dy = (h - full.height) * b - h;
    return engine::SpriteFrame::create(frame->getTexture(), frame->getRect(), frame->isRotated(),
                                       {offset.x + dx + ox, offset.y + dy + oy}, full);
}
