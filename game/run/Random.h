#pragma once

#include <cstdlib>

// One draw of the game's generator, never seeded by the game: lrand48() / 2^31 in single precision,
// so the largest few draws round up to exactly 1.
inline float randomUnit() { return static_cast<float>(lrand48()) / 2147483648.f; }
