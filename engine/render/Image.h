#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/FileData.h"

namespace engine {

// Decoded pixels: RGBA8, rows top to bottom, colour premultiplied by alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

    std::uint8_t* pixelAt(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* pixelAt(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

// Copies `count` straight-alpha RGBA pixels premultiplied; `in` may be `out`.
void premultiplyPixels(const std::uint8_t* in, std::uint8_t* out, std::size_t count);

// PNG or JPEG by content. On failure returns nothing and puts the reason in `error`.
std::optional<Image> decodeImage(const std::vector<std::uint8_t>& data, std::string& error);
// Whether decodeImage would take the data, found without keeping a picture: a PNG's chunks are
// walked and its image stream inflated into a small buffer that is thrown away, its Adler-32 (which
// the decoder does not check) and its length checked against the header; a JPEG is decoded.
bool checkImage(const std::vector<std::uint8_t>& data, std::string& error);
// The same for a file read as `file` from `path`, with the error line decodeImageFile gives.
bool checkImageFile(const std::string& path, const FileData& file, std::string& error);
// Decodes a file read as `file` from `path`; on failure returns nothing and puts in `error` the line
// that says which file could not be read or decoded, and why.
std::optional<Image> decodeImageFile(const std::string& path, const FileData& file, std::string& error);
// Reads and decodes a file; a missing, corrupt or truncated file logs one line and returns nothing.
std::optional<Image> loadImageFile(const std::string& path);
// Writes straight-alpha RGBA (the premultiplication is undone). False with a logged line on failure.
bool writePngFile(const Image& image, const std::string& path);

}  // namespace engine
