#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/FileData.h"

namespace engine {

// Pixel bytes in one block from malloc, so that a decoder's own output can become a picture's
// storage without a copy, and a buffer a decoder fills whole is not cleared first.
class PixelBuffer {
  public:
    PixelBuffer() = default;
    // `size` bytes left as they are, for a writer that sets every one.
    static PixelBuffer unfilled(std::size_t size);
    // Takes over a block from malloc of at least `size` bytes; empty if the block is null.
    static PixelBuffer adopt(std::uint8_t* block, std::size_t size);
    PixelBuffer(std::size_t size, std::uint8_t value);
    PixelBuffer(const PixelBuffer& other);
    PixelBuffer& operator=(const PixelBuffer& other);
    PixelBuffer(PixelBuffer&&) noexcept = default;
    PixelBuffer& operator=(PixelBuffer&&) noexcept = default;

    std::uint8_t* data() { return m_bytes.get(); }
    const std::uint8_t* data() const { return m_bytes.get(); }
    std::size_t size() const { return m_size; }
    std::uint8_t& operator[](std::size_t i) { return m_bytes[i]; }
    const std::uint8_t& operator[](std::size_t i) const { return m_bytes[i]; }
    std::uint8_t* begin() { return data(); }
    std::uint8_t* end() { return data() + m_size; }
    const std::uint8_t* begin() const { return data(); }
    const std::uint8_t* end() const { return data() + m_size; }
    friend bool operator==(const PixelBuffer& a, const PixelBuffer& b);

  private:
    struct Free {
        void operator()(std::uint8_t* block) const { std::free(block); }
    };
    std::unique_ptr<std::uint8_t[], Free> m_bytes;
    std::size_t m_size = 0;
};

// A rectangle of a picture's pixels, from its top left; empty stands for the whole picture.
struct PixelArea {
    int x = 0, y = 0, width = 0, height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    // The smallest area holding both (an empty one adds nothing).
    PixelArea united(const PixelArea& other) const;
};

// Decoded pixels: RGBA8, rows top to bottom, colour premultiplied by alpha.
struct Image {
    int width = 0;
    int height = 0;
    PixelBuffer pixels;

    Image() = default;
    // Clear (every byte 0).
    Image(int w, int h) : width(w), height(h), pixels(byteCount(w, h), 0) {}
    // For a writer that sets every pixel.
    static Image unfilled(int w, int h) { return {w, h, PixelBuffer::unfilled(byteCount(w, h))}; }
    // The pixels a decoder allocated with malloc, at least w x h x 4 bytes.
    static Image adopt(int w, int h, std::uint8_t* block) {
        return {w, h, PixelBuffer::adopt(block, byteCount(w, h))};
    }
    static std::size_t byteCount(int w, int h) { return static_cast<std::size_t>(w) * h * 4; }

    std::uint8_t* pixelAt(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* pixelAt(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    }

  private:
    Image(int w, int h, PixelBuffer bytes) : width(w), height(h), pixels(std::move(bytes)) {}
};

// Copies `count` straight-alpha RGBA pixels premultiplied; `in` may be `out`.
void premultiplyPixels(const std::uint8_t* in, std::uint8_t* out, std::size_t count);

// PNG or JPEG by content. On failure returns nothing and puts the reason in `error`. A PNG's image
// stream must end, with nothing after it, in the Adler-32 of its inflated rows.
std::optional<Image> decodeImage(const std::vector<std::uint8_t>& data, std::string& error);
// Whether decodeImage would take the data, found without keeping a picture: a PNG's chunks are
// walked and its image stream inflated into a small buffer that is thrown away, its Adler-32 and
// its length checked against the header; a JPEG is decoded.
bool checkImage(const std::vector<std::uint8_t>& data, std::string& error);
// Decodes a file read as `file` from `path`; on failure returns nothing and puts in `error` the line
// that says which file could not be read or decoded, and why.
std::optional<Image> decodeImageFile(const std::string& path, const FileData& file, std::string& error);
// Reads and decodes a file; a missing, corrupt or truncated file logs one line and returns nothing.
std::optional<Image> loadImageFile(const std::string& path);
// Writes straight-alpha RGBA (the premultiplication is undone). False with a logged line on failure.
bool writePngFile(const Image& image, const std::string& path);

}  // namespace engine
