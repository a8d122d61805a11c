/*
 * Plays the frames of an Animation by turning progress into a frame index and passing that frame
 * to the target. The Animation is retained and shared between copies, while each Animate keeps its
 * own duration and last shown index.
 */
#include "engine/actions/Animate.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    return animation ? autoreleased(new Animate(animation)) : nullptr;
}

Animate::Animate(Animation* animation) : ActionInterval(animation->getDuration()), m_animation(animation) {
    m_animation->retain();
}

Animate::~Animate() { m_animation->release(); }

NodeAction* Animate::copy() const {
    Animate* copied = create(m_animation);
    copied->setDuration(getDuration());
    return copied;
}

NodeAction* Animate::reverse() const {
    // The order is turned round in a new Animation, leaving the shared one as it is.
    std::vector<Ref*> frames(m_animation->getFrames().rbegin(), m_animation->getFrames().rend());
    Animate* reversed = create(Animation::create(frames, m_animation->getDelayPerFrame()));
    reversed->setDuration(getDuration());
    return reversed;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update after a start always shows its frame.
    m_shownIndex = -1;
}

void Animate::update(float progress) {
    const std::vector<Ref*>& frames = m_animation->getFrames();
    if (!m_target || frames.empty()) return;
    long count = static_cast<long>(frames.size());
    // With 4 frames, progress 0.5 gives index 2; progress 1 gives 4, which is clamped to 3.
    long index = std::clamp(static_cast<long>(progress * static_cast<float>(count)), 0L, count - 1);
    if (index == m_shownIndex) return;
    m_shownIndex = index;
    m_target->setDisplayFrameFromAnimation(frames[static_cast<std::size_t>(index)]);
}

}  // namespace engine
