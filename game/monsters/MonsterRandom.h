#pragma once

#include "world/Random.h"

// (int)(r * n): a draw of exactly 1.0 gives n itself, which each caller handles.
inline int randomIndex(int n) { return static_cast<int>(randomUnit() * static_cast<float>(n)); }
