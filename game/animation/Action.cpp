/*
 * Plays a clip by handing one clock to the tracks it owns: update advances the used time and
 * passes it to the transform tracks, then the frame tracks, which pose their own targets. Sprites
 * are kept in a separate list in order of registration; pose copying pairs them by that index, and
 * colour and opacity go to the whole list. Registering a sprite does not put it in the scene;
 * addNode or a track's target does.
 */
#include "animation/Action.h"

#include <algorithm>
#include <cstdint>

#include "animation/FlashAnima.h"
#include "animation/FrameAnima.h"
#include "engine/actions/Animate.h"
#include "engine/scene/Sprite.h"

Action::Action() = default;

Action::~Action() = default;

void Action::addNode(engine::Node* node) { addChild(node); }

void Action::spriteCreate(engine::Sprite* sprite) {
    if (!sprite) return;
    m_sprites.push_back(engine::Retained<engine::Sprite>::retain(sprite));
}

void Action::adoptTarget(FlashAnima* anima) {
    // A second track on the same sprite finds a parent already set, so the sprite is added only
    // once.
    engine::Node* target = anima->getTarget();
    if (target && !target->getParent()) addChild(target);
}

void Action::addAnima(FlashAnima* anima) {
    if (!anima) return;
    m_transformAnimas.emplace_back(anima);
    adoptTarget(anima);
}

void Action::addFrameAnima(FrameAnima* anima) {
    if (!anima) return;
    m_frameAnimas.emplace_back(anima);
    adoptTarget(anima);
}

void Action::updateToTime(float time) {
    updateTransformAnimaToTime(time);
    updateFrameAnimaToTime(time);
}

void Action::updateTransformAnimaToTime(float time) {
    for (const auto& anima : m_transformAnimas) anima->updateToTime(time);
}

void Action::updateFrameAnimaToTime(float time) {
    for (const auto& anima : m_frameAnimas) anima->updateToTime(time);
}

void Action::update(float dt) {
    if (m_finished) return;
    m_usedTime += dt;
    // With a duration of 1, a step from 0.9 by 0.2 is cut back to 1 and the tracks still get that
    // end pose. Landing exactly on 1 does not finish the clip; the next positive step does.
    if (m_usedTime > m_duration) {
        m_usedTime = m_duration;
        m_finished = true;
    }
    updateToTime(m_usedTime);
}

// Rewinds the clock only; the sprites keep their pose until the next update.
void Action::reset() {
    m_usedTime = 0.f;
    m_finished = false;
}

void Action::copyStatus(engine::Node* to, engine::Node* from) {
    if (!to || !from) return;
    to->setRotation(from->getRotation());
    to->setScaleX(from->getScaleX());
    to->setScaleY(from->getScaleY());
    to->setAnchorPoint(from->getAnchorPoint());
    to->setPosition(from->getPosition());
    to->setVisible(from->isVisible());
}

void Action::takeSnap(Action* other) {
    if (!other) return;
    const std::size_t count = std::min(m_sprites.size(), other->m_sprites.size());
    for (std::size_t i = 0; i < count; ++i) copyStatus(m_sprites[i], other->m_sprites[i]);
}

engine::Animate* Action::createFrameAnima(unsigned int i) const {
    if (i >= m_frameAnimas.size()) return nullptr;
    return m_frameAnimas[i]->createFrameAnima();
}

void Action::setColor(const engine::Color3B& color) {
    Node::setColor(color);
    for (engine::Sprite* sprite : m_sprites) sprite->setColor(color);
}

void Action::setAlpha(float a) {
    // Out-of-range floats have no defined conversion to a byte.
    const float clamped = a > 0.f ? std::min(a, 1.f) : 0.f;
    // The fraction is dropped: 0.5 gives 127. NaN fails the test above and ends as 0.
    const auto opacity = static_cast<std::uint8_t>(clamped * 255.f);
    for (engine::Sprite* sprite : m_sprites) sprite->setOpacity(opacity);
}
