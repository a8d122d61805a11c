/*
 * Turns an action's progress into label text: each update works out a whole number between the two
 * ends and writes it to the target. A target that is not a LabelAtlas is left alone.
 */
#include "ui/NumberTimerFromTo.h"

#include <string>

#include "engine/scene/LabelAtlas.h"
#include "resources/Utils.h"

NumberTimerFromTo* NumberTimerFromTo::create(float duration, int from, int to) {
    NumberTimerFromTo* action = new NumberTimerFromTo();
    action->initWithDuration(duration, from, to);
    action->autorelease();
    return action;
}

bool NumberTimerFromTo::initWithDuration(float duration, int from, int to) {
    m_from = from;
    m_to = to;
    return engine::ActionInterval::initWithDuration(duration);
}

engine::NodeAction* NumberTimerFromTo::copy() const { return create(getDuration(), m_from, m_to); }

engine::NodeAction* NumberTimerFromTo::reverse() const { return create(getDuration(), m_to, m_from); }

void NumberTimerFromTo::update(float progress) {
    auto* label = dynamic_cast<engine::LabelAtlas*>(getTarget());
    if (!label) return;
    const float from = static_cast<float>(m_from);
    // Widening before the subtraction keeps distant ends, such as -2000000000 and 2000000000, from
    // overflowing int.
    const float span = static_cast<float>(static_cast<long long>(m_to) - m_from);
    // The cast cuts toward zero: 0 to 7 at progress 0.5 gives 3.5 and shows 3.
    const int value = static_cast<int>(from + span * progress);
    const bool keepsSign = !label->getString().empty() && label->getString()[0] == '+';
    label->setString(keepsSign ? "+" + Utils::itoa(value) : Utils::itoa(value));
}
