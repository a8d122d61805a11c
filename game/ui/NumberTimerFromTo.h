#pragma once

#include "engine/actions/NodeAction.h"

// Counts a number label from one integer to another over the duration. A label whose text starts
// with "+" keeps the sign.
class NumberTimerFromTo : public engine::ActionInterval {
  public:
    static NumberTimerFromTo* create(float duration, int from, int to);
    static NumberTimerFromTo* actionWithDuration(float duration, int from, int to) {
        return create(duration, from, to);
    }

    bool initWithDuration(float duration, int from, int to);
    engine::NodeAction* copy() const override;
    engine::NodeAction* reverse() const override;
    void update(float progress) override;

    int getFrom() const { return m_from; }
    int getTo() const { return m_to; }

  private:
    NumberTimerFromTo() = default;

    int m_from = 0;
    int m_to = 0;
};
