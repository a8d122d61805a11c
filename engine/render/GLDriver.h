#pragma once

namespace engine {

// Whether the current context draws in software (its memory is the process's own).
bool isSoftwareRasterizer();

}  // namespace engine
