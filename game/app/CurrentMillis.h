#pragma once

#include <cstdint>

// Wall-clock milliseconds (seconds * 1000 + microseconds / 1000) of the engine's time of day; keeps
// running while paused. Headless runs install the engine's virtual clock, so it repeats exactly.
std::int64_t getCurrentMillis();
