#include "engine/render/StbPngDecoder.h"

#include <zlib.h>

#include <cstdlib>
#include <limits>

namespace {

// The largest single allocation the decoding on this thread may make.
thread_local std::size_t allocationLimit = 0;

// stb_image does not check the image stream's Adler-32. The stream's inflated rows are the first
// block it allocates in a decode, sized exactly for a picture that is not interlaced, and are freed
// once the pixels are made of them: their checksum is taken then. Should a later stb_image allocate
// otherwise, every picture is refused, never one passed unchecked.
struct InflatedRows {
    const void* block = nullptr;
    std::size_t size = 0;
    bool seen = false;
    // Grown past the picture's rows: the stream holds more than the picture.
    bool grown = false;
    std::uint32_t adler = 0;
    bool freed = false;
};
thread_local InflatedRows* inflatedRows = nullptr;

void* limitedMalloc(std::size_t size) {
    void* block = size <= allocationLimit ? std::malloc(size) : nullptr;
    if (inflatedRows && !inflatedRows->seen && block) *inflatedRows = {block, size, true};
    return block;
}

void* limitedRealloc(void* block, std::size_t size) {
    void* moved = size <= allocationLimit ? std::realloc(block, size) : nullptr;
    if (inflatedRows && block && block == inflatedRows->block && moved) {
        inflatedRows->block = moved;
        inflatedRows->grown = true;
    }
    return moved;
}

void checkedFree(void* block) {
    if (inflatedRows && block && block == inflatedRows->block && !inflatedRows->freed) {
        inflatedRows->adler =
            static_cast<std::uint32_t>(adler32_z(1, static_cast<const Bytef*>(block), inflatedRows->size));
        inflatedRows->freed = true;
    }
    std::free(block);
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
#define STBI_FREE(block) checkedFree(block)
#include <stb_image.h>

namespace engine {

std::optional<Image> decodeCheckedPngWithStb(const std::vector<std::uint8_t>& data, unsigned width,
                                             unsigned height, std::uint32_t streamAdler, std::string& error) {
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "file too large";
        return std::nullopt;
    }
    // The inflated rows (a filter byte and at most four bytes a pixel), with room for the doubling
    // by which the decoder grows its buffer.
    const std::size_t rows = std::size_t{height} * (1 + std::size_t{width} * 4);
    allocationLimit = 2 * rows + 65536;
    InflatedRows inflated;
    inflatedRows = &inflated;
    int decodedWidth = 0, decodedHeight = 0, channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &decodedWidth,
                                          &decodedHeight, &channels, 4);
    inflatedRows = nullptr;
    allocationLimit = 0;
    if (!rgba) {
        error = stbi_failure_reason();
        return std::nullopt;
    }
    if (!inflated.freed || inflated.grown || inflated.adler != streamAdler) {
        std::free(rgba);
        error = inflated.grown ? "the image data is longer than the picture"
                               : "the image data is corrupt: its Adler-32 does not match";
        return std::nullopt;
    }
    // The decoder's output, allocated by limitedMalloc, becomes the picture's storage.
    Image image = Image::adopt(decodedWidth, decodedHeight, rgba);
    premultiplyPixels(image.pixels.data(), image.pixels.data(), image.pixels.size() / 4);
    return image;
}

}  // namespace engine
