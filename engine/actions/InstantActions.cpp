/*
 * Actions whose whole effect is a single call on the target, made from update. The progress value
 * is ignored, and without a target nothing happens.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return autoreleased(new Show()); }
NodeAction* Show::reverse() const { return Hide::create(); }
void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}

Place* Place::create(const Vec2& position) { return autoreleased(new Place(position)); }
void Place::update(float) {
    if (m_target) m_target->setPosition(m_position);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return autoreleased(new RemoveSelf(cleanup)); }
void RemoveSelf::update(float) {
    if (m_target) m_target->removeFromParent(m_cleanup);
}

CallFunc* CallFunc::create(std::function<void()> callback) {
    // The wrapping lambda is never empty itself, so the check in CallFunc::update cannot detect an
    // empty callback; it has to be tested in here.
    return createWithTarget([callback = std::move(callback)](Node*) {
        if (callback) callback();
    });
}

CallFunc* CallFunc::createWithTarget(std::function<void(Node*)> callback) {
    return autoreleased(new CallFunc(std::move(callback)));
}

// The copy gets its own copy of the callback, including whatever the callback captured.
NodeAction* CallFunc::copy() const { return createWithTarget(m_callback); }

void CallFunc::update(float) {
    if (m_target && m_callback) m_callback(m_target);
}

}  // namespace engine
