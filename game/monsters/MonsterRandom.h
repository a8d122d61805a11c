#pragma once

#include <cstdlib>

// One draw of the game's generator, in [0, 1]: the float conversion rounds the largest few draws up
// to exactly 1.0, and every caller's comparisons are written for that.
inline float randomUnit() { return static_cast<float>(lrand48()) / 2147483648.f; }

// (int)(r * n), so n itself comes out for a draw of exactly 1.0; table lookups clamp it.
inline int randomIndex(int n) { return static_cast<int>(randomUnit() * static_cast<float>(n)); }
