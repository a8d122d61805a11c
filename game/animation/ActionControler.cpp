/*
 * Turns elapsed time or a percentage into a clip time and poses the clip there. The dt forms
 * charge the controller's own holder, the UpdateTime forms read one the caller passes in, and the
 * percent forms use no clock.
 */
#include "animation/ActionControler.h"

#include "animation/Action.h"

ActionControler::ActionControler(int id, Action* action)
    : m_action(action), m_time(std::make_unique<UpdateTime>()), m_id(id) {}

void ActionControler::charge(float dt) {
    // The holder is cleared, not reduced by the duration, so overshoot is not carried into the
    // next round.
    if (m_time->charge(dt) > m_action->getDuration()) m_time->clear();
}

void ActionControler::update(float dt) {
    charge(dt);
    update(m_time.get());
}

void ActionControler::update(float dt, bool frames, bool transforms) {
    charge(dt);
    apply(m_time->getRemain(), frames, transforms);
}

float ActionControler::timeWithinClip(UpdateTime* time) const {
    const float remain = time->getRemain();
    if (remain < 0.f || remain > m_action->getDuration()) {
        time->clear();
        return -1.f;
    }
    return remain;
}

void ActionControler::update(UpdateTime* time) {
    const float remain = timeWithinClip(time);
    // A time outside the clip leaves the last pose standing for this call.
    if (remain >= 0.f) m_action->updateToTime(remain);
}

void ActionControler::update(UpdateTime* time, bool frames, bool transforms) {
    const float remain = timeWithinClip(time);
    if (remain >= 0.f) apply(remain, frames, transforms);
}

void ActionControler::updateToPercent(float percent) { updateToPercent(percent, true, true); }

void ActionControler::updateToPercent(float percent, bool frames, bool transforms) {
    // Values outside 0 to 1 are ignored, not clamped; 0.25 of a 2 s clip poses it at 0.5 s.
    if (percent < 0.f || percent > 1.f) return;
    apply(m_action->getDuration() * percent, frames, transforms);
}

void ActionControler::apply(float time, bool frames, bool transforms) const {
    if (frames) m_action->updateFrameAnimaToTime(time);
    if (transforms) m_action->updateTransformAnimaToTime(time);
}
