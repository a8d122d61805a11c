/*
 * Turns a clip time into the index of one of several equally long frames and touches the sprite
 * only when that index changes. The same frame list can also be handed out as an engine animation
 * that does not depend on the track's sprite.
 */
#include "animation/FrameAnima.h"

#include "engine/actions/Animate.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"

FrameAnima::FrameAnima(engine::Sprite* target, float duration)
    : FlashAnima(duration), m_sprite(engine::Retained<engine::Sprite>::retain(target)) {}

FrameAnima::~FrameAnima() = default;

engine::Node* FrameAnima::getTarget() const { return m_sprite; }

void FrameAnima::addFrame(engine::SpriteFrame* frame) {
    if (!frame) return;
    m_frames.push_back(engine::Retained<engine::SpriteFrame>::retain(frame));
}

// Needs at least one frame, which updateToTime checks first; an empty list would give -1.
int FrameAnima::frameIndexAt(float time) const {
    const int count = static_cast<int>(m_frames.size());
    // Four frames over 2 s: 0.6 s gives 1.2, so frame 1, and 2 s gives 4, held at frame 3.
    const float position = static_cast<float>(count) * time / m_duration;
    // Compared in float before the conversion: a zero duration or a far time must not overflow it.
    if (!(position < static_cast<float>(count))) return count - 1;
    if (position < 0.f) return 0;
    return static_cast<int>(position);
}

void FrameAnima::updateToTime(float time) {
    if (m_frames.empty() || !m_sprite) return;
    const int index = frameIndexAt(time);
    // A picture set on the sprite from elsewhere therefore stays until the index next changes.
    if (index == m_lastFrameIndex) return;
    m_lastFrameIndex = index;
    m_sprite->setDisplayFrame(m_frames[static_cast<std::size_t>(index)]);
}

engine::Animate* FrameAnima::createFrameAnima() const {
    std::vector<engine::Ref*> frames(m_frames.begin(), m_frames.end());
    const float delay = frames.empty() ? 0.f : m_duration / static_cast<float>(frames.size());
    engine::Animate* animate = engine::Animate::create(engine::Animation::create(frames, delay));
    animate->setDuration(m_duration);
    return animate;
}
