#pragma once

namespace engine {

// GL object names are only meaningful in the context that made them. Every object remembers the
// generation it was created in, so after a context loss it drops its stale name instead of
// deleting whatever the new context happens to hold under the same number.
unsigned int currentGLContextGeneration();
// The platform calls this when it has destroyed the context and made a new one current.
void advanceGLContextGeneration();

}  // namespace engine
