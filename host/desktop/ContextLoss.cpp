#include "desktop/ContextLoss.h"

#include <algorithm>
#include <random>
#include <set>

std::vector<long> contextLossFrames(long frames, int count, long seed) {
    std::set<long> chosen;
    if (frames < 2) return {};
    // Its own generator: the game's random draws must not move because the context is lost.
    std::mt19937_64 random(static_cast<unsigned long>(seed));
    std::uniform_int_distribution<long> frame(1, frames - 1);
    const long wanted = std::min<long>(count, frames - 1);
    while (static_cast<long>(chosen.size()) < wanted) chosen.insert(frame(random));
    return {chosen.begin(), chosen.end()};
}
