#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// Seconds and microseconds since the epoch, as the system's time of day gives them.
struct TimeOfDay {
    std::int64_t seconds = 0;
    std::int64_t microseconds = 0;

    double toSeconds() const {
        return static_cast<double>(seconds) + static_cast<double>(microseconds) / 1e6;
    }
};

class TimeSource {
  public:
    virtual ~TimeSource() = default;
    virtual TimeOfDay now() const = 0;
    // Seconds from an arbitrary origin, never going back: what frame times are measured with.
    virtual double monotonicSeconds() const = 0;
    // The frame loop reports every frame it runs, with its frame interval.
    virtual void frameStarted(double frameInterval) { (void)frameInterval; }
};

class WallClock : public TimeSource {
  public:
    TimeOfDay now() const override;
    double monotonicSeconds() const override;
};

// Time that moves only by whole frame intervals, one per frame, or by the steps it is given, so a
// run repeats exactly.
class VirtualClock : public TimeSource {
  public:
    static constexpr std::int64_t DEFAULT_START_SECONDS = 1'700'000'000;

    explicit VirtualClock(TimeOfDay start = {DEFAULT_START_SECONDS, 0}) : m_start(start) {}
    TimeOfDay now() const override;
    double monotonicSeconds() const override { return m_elapsedSeconds; }
    void frameStarted(double frameInterval) override {
        m_elapsedSeconds += m_nextStep.value_or(frameInterval);
        m_nextStep.reset();
    }
    // The next frame moves by `seconds` instead of its interval, as a recorded frame did.
    void setNextStep(double seconds) { m_nextStep = seconds; }

  private:
    TimeOfDay m_start;
    double m_elapsedSeconds = 0.0;
    std::optional<double> m_nextStep;
};

// The process's time source: the wall clock unless a host installs another.
class Clock {
  public:
    static TimeOfDay timeOfDay() { return getTimeSource().now(); }
    static TimeSource& getTimeSource();
    // The caller keeps the source alive; null restores the wall clock.
    static void setTimeSource(TimeSource* source);
};

}  // namespace engine
