/*
 * Reads the engine's clock and drops the part below a millisecond: 2 s and 345678 µs give 2345.
 */
#include "app/CurrentMillis.h"

#include "engine/director/Clock.h"

std::int64_t getCurrentMillis() {
    const engine::TimeOfDay now = engine::Clock::timeOfDay();
    return now.seconds * 1000 + now.microseconds / 1000;
}
