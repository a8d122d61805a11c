#pragma once

#include <cstdint>

#include "engine/director/Clock.h"

// A time of day the test sets by hand; frames do not move it. Installed for the object's lifetime.
class ManualClock : public engine::TimeSource {
  public:
    explicit ManualClock(std::int64_t millis = 1'700'000'000'000) : m_millis(millis) {
        engine::Clock::setTimeSource(this);
    }
    ~ManualClock() override { engine::Clock::setTimeSource(nullptr); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    engine::TimeOfDay now() const override { return {m_millis / 1000, (m_millis % 1000) * 1000}; }
    double monotonicSeconds() const override { return static_cast<double>(m_millis) / 1000.0; }

    void setMillis(std::int64_t millis) { m_millis = millis; }
    void advance(std::int64_t millis) { m_millis += millis; }
    std::int64_t millis() const { return m_millis; }

  private:
    std::int64_t m_millis;
};
