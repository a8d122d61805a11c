#pragma once

#include "engine/base/Color.h"

namespace engine {

// Vertex colour for the renderer, which expects colours premultiplied like its textures.
inline Color4B premultipliedColor(const Color3B& color, std::uint8_t opacity) {
    auto scale = [opacity](std::uint8_t channel) {
        return static_cast<std::uint8_t>((channel * opacity + 127) / 255);
    };
    return {scale(color.r), scale(color.g), scale(color.b), opacity};
}

}  // namespace engine
