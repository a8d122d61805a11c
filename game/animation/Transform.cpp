/*
 * Plays one node's keyframe track: a time selects the key at or before it, and the node gets that
 * key's values or a blend with the following key. The key found is remembered, so time moving
 * forward resumes the search there, while a step back restarts it from the first key.
 */
#include "animation/Transform.h"

#include "engine/scene/Node.h"

namespace {

// A null array or a negative count gives 0, and 20 floats give 18, so the copied range never ends
// inside a key.
int wholeKeys(const float* keys, int count) {
    if (!keys || count < 0) return 0;
    return count - count % Transform::KEY_SIZE;
}

// An image without a declared size has no meaningful fraction; its pivot stays at the origin.
float fraction(float pixels, float size) { return size != 0.f ? pixels / size : 0.f; }

}  // namespace

Transform::Transform(engine::Node* target, const float* keys, int count, float duration)
    : FlashAnima(duration),
      m_target(engine::Retained<engine::Node>::retain(target)),
      m_keys(keys, keys + wholeKeys(keys, count)),
      m_count(wholeKeys(keys, count)) {}

Transform::~Transform() = default;

void Transform::updateToTime(float time) {
    if (m_count == 0 || !m_target) return;
    if (m_duration <= time) {
        m_currentTime = m_duration;
        m_currentKey = lastKey();
        // A clip held at its end does not place its node again for the same end time.
        if (continueUpdate(m_duration)) setExactly(m_target, m_currentKey);
        return;
    }
    if (m_currentTime > time) m_currentKey = 0;
    m_currentTime = time;

    // With keys at 0, 0.1 and 0.2, time 0.15 stops the search at index 18 and steps back to 9, for
    // a factor of 0.5. Where keys share a time, the last of them wins.
    int i = m_currentKey + KEY_SIZE;
    while (i < m_count && time >= timeOf(i)) i += KEY_SIZE;
    i -= KEY_SIZE;
    m_currentKey = i;

    if (i == lastKey()) {
        m_currentTime = m_duration;
        setExactly(m_target, i);
        return;
    }
    const float interval = timeOf(i + KEY_SIZE) - timeOf(i);
    if (interval == 0.f)
        setExactly(m_target, i);
    else
        setRange(m_target, i, (time - timeOf(i)) / interval);
}

// Y is negated because the image hangs below the origin: pivot (20, 30) in a 40 x 60 image gives
// (0.5, -0.5).
engine::Vec2 Transform::registrationAnchor(float regX, float regY, const engine::Size& size) {
    return {fraction(regX, size.width), -fraction(regY, size.height)};
}

bool Transform::continueUpdate(float time) {
    if (time == m_lastEndTime) return false;
    m_lastEndTime = time;
    return true;
}

void Transform::setExactly(engine::Node* node, int i) const {
    const float* key = &m_keys[i];
    place(node, key[ROTATION], key[SCALE_X], key[SCALE_Y], key[REG_X], key[REG_Y], key[X], key[Y],
          key[VISIBLE] > 0.f);
}

// Visibility is taken from key i alone, so it switches at a key instead of blending.
void Transform::setRange(engine::Node* node, int i, float f) const {
    place(node, getValue(i + ROTATION, f), getValue(i + SCALE_X, f), getValue(i + SCALE_Y, f),
          getValue(i + REG_X, f), getValue(i + REG_Y, f), getValue(i + X, f), getValue(i + Y, f),
          m_keys[i + VISIBLE] > 0.f);
}

float Transform::getValue(int j, float f) const { return m_keys[j] + (m_keys[j + KEY_SIZE] - m_keys[j]) * f; }

void Transform::place(engine::Node* node, float rotation, float scaleX, float scaleY, float regX, float regY,
                      float x, float y, bool visible) const {
    node->setRotation(rotation);
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
    node->setAnchorPoint(registrationAnchor(regX, regY, node->getContentSize()));
    node->setPosition(x, y);
    node->setVisible(visible);
}
