/*
 * Counts GL contexts from 1, so it starts out different from a never-built program's generation 0.
 */
#include "engine/render/GLContextGeneration.h"

namespace engine {

namespace {
unsigned int g_generation = 1;
}

unsigned int currentGLContextGeneration() { return g_generation; }

void advanceGLContextGeneration() { ++g_generation; }

}  // namespace engine
