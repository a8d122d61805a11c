#include "engine/render/StbPngDecoder.h"

#include <cstdlib>
#include <limits>

namespace {

// The largest single allocation the decoding on this thread may make.
thread_local std::size_t allocationLimit = 0;

void* limitedMalloc(std::size_t size) { return size <= allocationLimit ? std::malloc(size) : nullptr; }
void* limitedRealloc(void* block, std::size_t size) {
    return size <= allocationLimit ? std::realloc(block, size) : nullptr;
}

}  // namespace

// stb_image's implementation, compiled here for PNG alone, with no file access and with its
// allocations bounded.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MALLOC(size) limitedMalloc(size)
#define STBI_REALLOC(block, size) limitedRealloc(block, size)
#define STBI_FREE(block) std::free(block)
#include <stb_image.h>

namespace engine {

std::optional<Image> decodeCheckedPngWithStb(const std::vector<std::uint8_t>& data, unsigned width,
                                             unsigned height, std::string& error) {
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "file too large";
        return std::nullopt;
    }
    // The inflated rows (a filter byte and at most four bytes a pixel), with room for the doubling
    // by which the decoder grows its buffer.
    const std::size_t rows = std::size_t{height} * (1 + std::size_t{width} * 4);
    allocationLimit = 2 * rows + 65536;
    int decodedWidth = 0, decodedHeight = 0, channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &decodedWidth,
                                          &decodedHeight, &channels, 4);
    allocationLimit = 0;
    if (!rgba) {
        error = stbi_failure_reason();
        return std::nullopt;
    }
    // The decoder's output, allocated by limitedMalloc, becomes the picture's storage.
    Image image = Image::adopt(decodedWidth, decodedHeight, rgba);
    premultiplyPixels(image.pixels.data(), image.pixels.data(), image.pixels.size() / 4);
    return image;
}

}  // namespace engine
