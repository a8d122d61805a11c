/*
 * Finds the entry whose span covers the clip time and gives the sprite that entry's picture, scale
 * and position.
 */
#include "animation/EnhanciveFrameAnima.h"

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"

EnhanciveFrameAnima::EnhanciveFrameAnima(engine::Sprite* target, float duration)
    : FrameAnima(target, duration) {
    if (m_sprite) m_sprite->setAnchorPoint({0.f, 1.f});
}

void EnhanciveFrameAnima::addFrame(engine::SpriteFrame* frame, float duration, float scaleX, float scaleY,
                                   float x, float y) {
    if (!frame) return;
    m_entries.push_back(std::make_unique<EnhanciveFrame>(frame, duration, scaleX, scaleY, x, y));
}

const EnhanciveFrame* EnhanciveFrameAnima::entryAt(float time) const {
    const EnhanciveFrame* selected = nullptr;
    float start = 0.f;
    for (const auto& entry : m_entries) {
        selected = entry.get();
        // A boundary belongs to the earlier entry: with durations 1 and 2, time 1 selects the
        // first and 1.5 the second. Past the total the last entry stays selected, and null comes
        // back only when there are no entries.
        if (start + entry->duration >= time) break;
        start += entry->duration;
    }
    return selected;
}

void EnhanciveFrameAnima::updateToTime(float time) {
    const EnhanciveFrame* entry = entryAt(time);
    if (!entry || !m_sprite) return;
    m_sprite->setDisplayFrame(entry->frame);
    m_sprite->setScaleX(entry->scaleX);
    m_sprite->setScaleY(entry->scaleY);
    m_sprite->setPosition(entry->x, entry->y);
}
