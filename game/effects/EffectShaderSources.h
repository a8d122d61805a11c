#pragma once

#include <optional>
#include <string>

#include "engine/render/ShaderCache.h"

// The fragment source of an effect identifier of the shader manager; empty for an identifier that
// has no source of its own (the plain effect, or one that is not an effect at all).
std::string effectFragmentSource(const std::string& id);
// For an effect of the texel alone, the matrix its source applies to it; nothing for any other
// identifier (the blur samples around the texel).
std::optional<engine::ColourMatrix> effectColourMatrix(const std::string& id);
