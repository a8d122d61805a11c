// Decodes bytes as a PNG or JPEG file, and checks them without decoding. A decoded image has the
// size it claims and premultiplied colour; a failure of either always says why.
#include <cstdint>
#include <string>
#include <vector>

#include "Invariant.h"
#include "engine/render/Image.h"

namespace {

bool isPremultiplied(const engine::Image& image) {
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        const std::uint8_t alpha = image.pixels[i + 3];
        if (image.pixels[i] > alpha || image.pixels[i + 1] > alpha || image.pixels[i + 2] > alpha)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string checkError;
    if (!engine::checkImage(bytes, checkError) && checkError.empty()) violated("a failed check says why");
    std::string error;
    const auto image = engine::decodeImage(bytes, error);
    if (!image) {
        if (error.empty()) violated("a rejected image says why");
        return 0;
    }
    if (image->width <= 0 || image->height <= 0) violated("a decoded image is not empty");
    if (image->pixels.size() != static_cast<std::size_t>(image->width) * image->height * 4)
        violated("a decoded image holds width x height RGBA pixels");
    if (!isPremultiplied(*image)) violated("decoded colour is premultiplied by alpha");
    return 0;
}
