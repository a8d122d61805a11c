#pragma once

#include <cstdint>

// Wall-clock milliseconds (seconds * 1000 + microseconds / 1000); keeps running while paused.
std::int64_t getCurrentMillis();

struct TimeOfDay {
    std::int64_t seconds = 0;
    std::int64_t microseconds = 0;
};

using TimeOfDaySource = TimeOfDay (*)();

// TODO(engine clock): read engine::Clock once it exists and drop this setter; until then tests
// and headless runs install a virtual time of day here. Null restores the system clock.
void setTimeOfDaySource(TimeOfDaySource source);
