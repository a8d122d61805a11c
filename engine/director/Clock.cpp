/*
 * Supplies the time of day and a steady time for measuring frames, from the system or from a
 * virtual clock that moves only when told. Clock hands out the installed source, or a built-in
 * wall clock when none is set.
 */
#include "engine/director/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {

constexpr std::int64_t MICROSECONDS_PER_SECOND = 1'000'000;

TimeSource* g_installed = nullptr;

}  // namespace

TimeOfDay WallClock::now() const {
    auto sinceEpoch = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
    return {sinceEpoch / MICROSECONDS_PER_SECOND, sinceEpoch % MICROSECONDS_PER_SECOND};
}

double WallClock::monotonicSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

TimeOfDay VirtualClock::now() const {
    // Adding in microseconds carries into the seconds: a start of 1 s 900000 us plus 0.25 s
    // elapsed is 2150000 us, returned as 2 s 150000 us.
    std::int64_t total = m_start.seconds * MICROSECONDS_PER_SECOND + m_start.microseconds +
                         static_cast<std::int64_t>(std::llround(m_elapsedSeconds * 1e6));
    return {total / MICROSECONDS_PER_SECOND, total % MICROSECONDS_PER_SECOND};
}

TimeSource& Clock::getTimeSource() {
    static WallClock wallClock;
    return g_installed ? *g_installed : wallClock;
}

void Clock::setTimeSource(TimeSource* source) { g_installed = source; }

}  // namespace engine
