#pragma once

#include <cstdlib>

// Where the draws come from: lrand48, never seeded by the game. Tests alone replace it, to write the
// draws they need; the game never does.
class RandomSource {
  public:
    using Next = long (*)();

    static long next() { return s_next(); }
    // Null gives the draws back to lrand48.
    static void replaceForTests(Next next) { s_next = next ? next : lrand48; }

  private:
    static inline Next s_next = lrand48;
};

// One draw of the game's generator: lrand48() / 2^31 in single precision, so the largest few draws
// round up to exactly 1.
inline float randomUnit() { return static_cast<float>(RandomSource::next()) / 2147483648.f; }
