#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// What a walk over a PNG's chunks finds before any pixel is decoded.
struct PngChunks {
    std::string problem;
    // Chunks a decoder refuses although each is whole: a second header, an unknown critical chunk,
    // a palette or transparency that does not fit the picture. The first one found.
    std::string layoutProblem;
    unsigned width = 0;
    unsigned height = 0;
    std::uint8_t bitDepth = 0;
    std::uint8_t colourType = 0;
    std::uint8_t interlace = 0;
    // Compression and filter method 0, the only ones there are.
    bool standardMethods = false;
    bool hasPalette = false;
    std::size_t paletteEntries = 0;
    // 16-bit samples or colour-space chunks: libpng converts those to 8-bit sRGB.
    bool needsColourConversion = false;
    // The image stream, one piece per IDAT chunk in file order, pointing into the walked data.
    std::vector<std::span<const std::uint8_t>> imageData;
};

// Every chunk's length is checked against the file, and the CRCs of the chunks that shape the
// pixels, up to the end chunk.
PngChunks walkPngChunks(const std::vector<std::uint8_t>& data);

// Inflates the walked file's image stream into a small buffer that is thrown away, checking what
// a decoder would need of it: a header it can decode, the stream's Adler-32, each row's filter type
// and exactly the length the header asks for. Empty when the stream is whole, else what is wrong.
std::string checkPngImageStream(const PngChunks& chunks);

}  // namespace engine
