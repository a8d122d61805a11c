/*
 * Changes one property of a node over time. startWithTarget records the node's current value, and
 * update sets a blend between that start and the end value. Relative actions work out their end
 * from the start value, so the same action can run again from wherever the node then is. Some
 * kinds build on others and adjust the recorded values after the base start has run, so that order
 * matters.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// Returns the end value itself at progress 1, since from + (to - from) can be slightly off in
// floating point.
float lerp(float from, float to, float progress) {
    return progress >= 1.f ? to : from + (to - from) * progress;
}

std::uint8_t lerpChannel(std::uint8_t from, std::uint8_t to, float progress) {
    // Rounds to the nearest value: halfway from 0 to 255 is 127.5 and gives 128, where a bare cast
    // would give 127.
    return static_cast<std::uint8_t>(std::lround(lerp(from, to, progress)));
}

// For sums that can leave the byte range: 300 becomes 255 and -20 becomes 0 instead of wrapping
// round.
std::uint8_t clampChannel(float value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return autoreleased(new MoveBy(duration, delta));
}
NodeAction* MoveBy::copy() const { return create(getDuration(), m_delta); }
NodeAction* MoveBy::reverse() const { return create(getDuration(), -m_delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

// Sets the position from the recorded start instead of adding a step per frame, so rounding does
// not build up. Other changes to the position during the run are overwritten.
void MoveBy::update(float progress) {
    if (!m_target) return;
    Vec2 end = m_start + m_delta;
    m_target->setPosition(lerp(m_start.x, end.x, progress), lerp(m_start.y, end.y, progress));
}

MoveTo* MoveTo::create(float duration, const Vec2& destination) {
    return autoreleased(new MoveTo(duration, destination));
}
NodeAction* MoveTo::copy() const { return create(getDuration(), m_destination); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The distance is known only now that the base has recorded m_start; MoveBy::update then does
    // the rest.
    m_delta = m_destination - m_start;
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}
NodeAction* FadeTo::copy() const { return create(getDuration(), m_to); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float progress) {
    if (m_target) m_target->setOpacity(lerpChannel(m_from, m_to, progress));
}

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }
NodeAction* FadeIn::copy() const { return create(getDuration()); }
NodeAction* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

void FadeIn::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    // Overrides the opacity just recorded by FadeTo, so the fade begins at 0 even if the node is
    // partly visible.
    m_from = 0;
}

FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }
NodeAction* FadeOut::copy() const { return create(getDuration()); }
NodeAction* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

void FadeOut::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    // Begins fully opaque whatever the node's opacity was, so a half-faded node jumps to 255
    // first.
    m_from = 255;
}

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return autoreleased(new TintTo(duration, Color3B{red, green, blue}));
}
NodeAction* TintTo::copy() const { return create(getDuration(), m_to.r, m_to.g, m_to.b); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(float progress) {
    if (!m_target) return;
    m_target->setColor({lerpChannel(m_from.r, m_to.r, progress), lerpChannel(m_from.g, m_to.g, progress),
                        lerpChannel(m_from.b, m_to.b, progress)});
}

TintBy* TintBy::create(float duration, short deltaRed, short deltaGreen, short deltaBlue) {
    return autoreleased(new TintBy(duration, deltaRed, deltaGreen, deltaBlue));
}
NodeAction* TintBy::copy() const { return create(getDuration(), m_delta[0], m_delta[1], m_delta[2]); }
NodeAction* TintBy::reverse() const {
    return create(getDuration(), static_cast<short>(-m_delta[0]), static_cast<short>(-m_delta[1]),
                  static_cast<short>(-m_delta[2]));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const Color3B& color = target->getColor();
    m_from[0] = color.r;
    m_from[1] = color.g;
    m_from[2] = color.b;
}

void TintBy::update(float progress) {
    if (!m_target) return;
    // The blend runs on unclamped values and is limited only when written. From 200 with a delta
    // of 100, progress 0.5 gives 250 and progress 1 gives 300, shown as 255.
    auto channel = [&](int i) { return clampChannel(lerp(m_from[i], m_from[i] + m_delta[i], progress)); };
    m_target->setColor({channel(0), channel(1), channel(2)});
}

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    return autoreleased(new RotateBy(duration, deltaDegrees));
}
NodeAction* RotateBy::copy() const { return create(getDuration(), m_delta); }
NodeAction* RotateBy::reverse() const { return create(getDuration(), -m_delta); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float progress) {
    if (m_target) m_target->setRotation(lerp(m_start, m_start + m_delta, progress));
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}
NodeAction* RotateTo::copy() const { return create(getDuration(), m_destination); }

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // A plain difference that does not look for the shorter way round: from 350 to 10 degrees it
    // turns back by 340.
    m_delta = m_destination - m_start;
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}
NodeAction* ScaleTo::copy() const { return create(getDuration(), m_endX, m_endY); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float progress) {
    if (!m_target) return;
    // Each axis blends on its own, so a node scaled unevenly at the start can still reach an even
    // scale.
    m_target->setScaleX(lerp(m_startX, m_endX, progress));
    m_target->setScaleY(lerp(m_startY, m_endY, progress));
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return autoreleased(new ScaleBy(duration, factorX, factorY));
}
NodeAction* ScaleBy::copy() const { return create(getDuration(), m_factorX, m_factorY); }
NodeAction* ScaleBy::reverse() const {
    // A factor of zero has no inverse. Otherwise the reverse of factor 2 is 0.5.
    if (m_factorX == 0.f || m_factorY == 0.f) return nullptr;
    return create(getDuration(), 1.f / m_factorX, 1.f / m_factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // ScaleTo::update blends towards m_endX and m_endY, so they are set anew at each start: scale
    // 2 with factor 1.5 ends at 3. The factors stay untouched for copy and reverse.
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

// Carries nothing but a duration; inside a Sequence it holds back the parts after it for that
// long.
DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }
NodeAction* DelayTime::copy() const { return create(getDuration()); }

}  // namespace engine
