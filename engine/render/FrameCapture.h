#pragma once

#include "engine/render/Image.h"

namespace engine {

// Reads the current framebuffer (width x height from the origin), top row first.
Image readFramebuffer(int width, int height);

}  // namespace engine
