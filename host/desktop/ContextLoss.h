#pragma once

#include <vector>

// The frames before which a headless run loses its GL context: `count` distinct frames in
// [1, frames), in increasing order, the same for the same seed. Frame 0 is left alone because the
// first surface is still being made then.
std::vector<long> contextLossFrames(long frames, int count, long seed);
