/*
 * Recognises Mesa's software rasterizers by name in the renderer string; a null string gives
 * false.
 */
#include "engine/render/GLDriver.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace engine {

bool isSoftwareRasterizer() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
}

}  // namespace engine
