#pragma once

#include <string>

// The fragment source of an effect identifier of the shader manager; empty for an identifier that
// has no source of its own (the plain effect, or one that is not an effect at all).
std::string effectFragmentSource(const std::string& id);
