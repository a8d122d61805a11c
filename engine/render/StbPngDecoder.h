#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

// An 8-bit PNG that is not interlaced, whose chunks were already checked whole, `width` x `height`
// as its header says, decoded to premultiplied RGBA. No allocation of the decoder may exceed what
// that size needs, so a forged stream cannot make it grow without end. The inflated stream must
// have the Adler-32 its last four bytes hold, `streamAdler`.
std::optional<Image> decodeCheckedPngWithStb(const std::vector<std::uint8_t>& data, unsigned width,
                                             unsigned height, std::uint32_t streamAdler, std::string& error);

}  // namespace engine
