#pragma once

#include <cmath>
#include <cstdint>

#include "engine/director/Clock.h"

// A time of day the test sets by hand; frames do not move it. Frame times are measured from the
// clock's start, so that steps of a sixtieth of a second stay exact. Installed for the object's
// lifetime.
class ManualClock : public engine::TimeSource {
  public:
    explicit ManualClock(std::int64_t millis = 1'700'000'000'000) : m_startMillis(millis) {
        engine::Clock::setTimeSource(this);
    }
    ~ManualClock() override { engine::Clock::setTimeSource(nullptr); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    engine::TimeOfDay now() const override {
        const std::int64_t micros = m_startMillis * 1000 + std::llround(m_elapsedSeconds * 1e6);
        return {micros / 1'000'000, micros % 1'000'000};
    }
    double monotonicSeconds() const override { return m_elapsedSeconds; }

    void setMillis(std::int64_t millis) {
        m_elapsedSeconds = static_cast<double>(millis - m_startMillis) / 1000.0;
    }
    void advance(std::int64_t millis) { advanceSeconds(static_cast<double>(millis) / 1000.0); }
    void advanceSeconds(double seconds) { m_elapsedSeconds += seconds; }
    std::int64_t millis() const {
        const engine::TimeOfDay time = now();
        return time.seconds * 1000 + time.microseconds / 1000;
    }

  private:
    std::int64_t m_startMillis;
    double m_elapsedSeconds = 0.0;
};
