/*
 * Walks a PNG's chunks without decoding a pixel, and test-inflates the image stream they carry.
 * The walk checks lengths and CRCs, notes header fields and layout problems, and leaves the IDAT
 * bytes as spans into the caller's data, which must outlive the result. The stream check takes
 * that result, refuses bad headers and layouts first, then inflates the spans as one zlib stream
 * into a reused buffer. A row counter built from the header follows the output, so length and
 * filter bytes are judged without storing the picture.
 */
#include "engine/render/PngChunks.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace engine {

namespace {

std::uint32_t bigEndian32(const std::uint8_t* at) {
    // Three bytes are widened before the shift, since a plain byte promotes to int, which cannot
    // hold 0x80 << 24. The bytes 00 00 01 2C read as 300.
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

bool isChunk(const std::uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

void readHeader(const std::uint8_t* header, PngChunks& chunks) {
    chunks.width = bigEndian32(header);
    chunks.height = bigEndian32(header + 4);
    chunks.bitDepth = header[8];
    chunks.colourType = header[9];
    chunks.interlace = header[12];
    chunks.standardMethods = header[10] == 0 && header[11] == 0;
    chunks.needsColourConversion |= chunks.bitDepth == 16;
}

// The bits of one pixel of the colour type at the depth, or 0 where the two do not go together.
unsigned bitsPerPixel(std::uint8_t colourType, std::uint8_t depth) {
    const auto depthIsOneOf = [depth](std::initializer_list<int> depths) {
        return std::find(depths.begin(), depths.end(), depth) != depths.end();
    };
    switch (colourType) {
        case 0:
            return depthIsOneOf({1, 2, 4, 8, 16}) ? depth : 0;
        case 3:
            return depthIsOneOf({1, 2, 4, 8}) ? depth : 0;
        case 2:
            return depthIsOneOf({8, 16}) ? 3u * depth : 0;
        case 4:
            return depthIsOneOf({8, 16}) ? 2u * depth : 0;
        case 6:
            return depthIsOneOf({8, 16}) ? 4u * depth : 0;
        default:
            return 0;
    }
}

// The rows the inflated stream holds, pass by pass (one pass unless interlaced), each a filter
// type byte followed by the row's bytes.
class RowWalk {
  public:
    RowWalk(const PngChunks& chunks, unsigned bits) {
        struct Pass {
            unsigned x, y, dx, dy;
        };
        static constexpr Pass WHOLE[] = {{0, 0, 1, 1}};
        static constexpr Pass ADAM7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                         {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        const std::span<const Pass> passes = chunks.interlace ? std::span<const Pass>(ADAM7) : WHOLE;
        for (const Pass& pass : passes) {
            const auto across = [](unsigned size, unsigned start, unsigned step) {
                // Pixels of a pass along one side, rounded up: size 5 with start 4 and step 8
                // gives (5 - 4 + 7) / 8 = 1. The comparison keeps the unsigned subtraction from
                // wrapping, so size 4 gives 0 there.
                return size > start ? (std::uint64_t{size} - start + step - 1) / step : 0;
            };
            const std::uint64_t width = across(chunks.width, pass.x, pass.dx);
            const std::uint64_t rows = across(chunks.height, pass.y, pass.dy);
            // A pass without pixels has no bytes in the stream, not even filter bytes, so it is
            // not listed. Row bits round up to whole bytes: 10 pixels of 1 bit take 1 + (10 + 7) /
            // 8 = 3.
            if (width && rows) m_passes.push_back({rows, 1 + (width * bits + 7) / 8});
        }
    }

    // False at a filter type that does not exist or past the last row.
    bool take(const std::uint8_t* bytes, std::size_t count) {
        // Calls may split a row anywhere, so the position stays in the members between them. With
        // rows of 5 bytes, a first call of 7 finishes one row and leaves m_inRow at 2.
        while (count) {
            if (m_pass == m_passes.size()) return false;
            const Rows& pass = m_passes[m_pass];
            if (m_inRow == 0 && *bytes > 4) return false;
            const std::size_t taken =
                static_cast<std::size_t>(std::min<std::uint64_t>(count, pass.length - m_inRow));
            bytes += taken, count -= taken, m_inRow += taken;
            if (m_inRow < pass.length) continue;
            m_inRow = 0;
            if (++m_row == pass.count) ++m_pass, m_row = 0;
        }
        return true;
    }

    // m_pass reaches the end only after the last row's final byte, so a partly filled row counts
    // as incomplete.
    bool complete() const { return m_pass == m_passes.size(); }

  private:
    struct Rows {
        std::uint64_t count;
        std::uint64_t length;
    };
    std::vector<Rows> m_passes;
    std::size_t m_pass = 0;
    std::uint64_t m_row = 0;
    std::uint64_t m_inRow = 0;
};

// What a decoder makes of a chunk given the ones before it, where that is a refusal.
std::string layoutProblemOf(const std::uint8_t* type, std::uint64_t length, bool first,
                            const PngChunks& chunks) {
    if (isChunk(type, "IHDR")) return first ? "" : "an image header that is not the first chunk";
    if (first) return "a first chunk that is not the image header";
    if (isChunk(type, "PLTE"))
        return length == 0 || length % 3 || length > 3 * 256 ? "a palette of a length no decoder takes" : "";
    if (isChunk(type, "tRNS")) {
        if (!chunks.imageData.empty()) return "transparency after the image data";
        // Palette transparency may cover fewer entries than the palette, and needs PLTE to come
        // before it. Grey and RGB carry one 16-bit sample per channel, hence 2 and 6 bytes.
        const bool fits = chunks.colourType == 3   ? chunks.hasPalette && length <= chunks.paletteEntries
                          : chunks.colourType == 0 ? length == 2
                          : chunks.colourType == 2 ? length == 6
                                                   : false;
        return fits ? "" : "transparency that does not fit the picture";
    }
    // Bit 5 is the lower-case bit of the first letter: 'I' (0x49) has it clear and is critical,
    // 't' (0x74) has it set and is ancillary.
    const bool critical = (type[0] & 0x20) == 0;
    if (critical && !isChunk(type, "IDAT") && !isChunk(type, "IEND")) return "an unknown critical chunk";
    return {};
}

std::string headerProblem(const PngChunks& chunks, unsigned bits) {
    if (!chunks.layoutProblem.empty()) return chunks.layoutProblem;
    // Also catches an IHDR whose length is not 13, since the walk then leaves the sides at 0.
    if (chunks.width == 0 || chunks.height == 0) return "no image header, or an empty picture";
    if (bits == 0 || chunks.interlace > 1 || !chunks.standardMethods)
        return "an image header no decoder takes";
    if (chunks.colourType == 3 && !chunks.hasPalette) return "a palette picture without its palette";
    if (chunks.imageData.empty()) return "no image data";
    return {};
}

}  // namespace

// libpng allocates what a chunk's length field claims before it finds the data short, so a few
// forged bytes could cost gigabytes; the whole file is at hand, so every length is checked first.
// The CRCs of the chunks that shape the pixels are checked here too, since stb_image checks none.
PngChunks walkPngChunks(const std::vector<std::uint8_t>& data) {
    constexpr std::size_t SIGNATURE = 8, LENGTH_AND_TYPE = 8, CRC = 4, IHDR_LENGTH = 13;
    PngChunks chunks;
    // `data` must hold at least the 8 signature bytes, because the subtraction is unsigned. The
    // length check below then keeps `at` from passing the end.
    for (std::size_t at = SIGNATURE; data.size() - at >= LENGTH_AND_TYPE;) {
        const std::uint64_t length = bigEndian32(&data[at]);
        const std::uint8_t* type = &data[at + 4];
        // The sum is 64-bit, so even a claimed length of 0xFFFFFFFF cannot wrap it.
        if (length + LENGTH_AND_TYPE + CRC > data.size() - at) {
            chunks.problem = "a chunk runs past the end of the file";
            return chunks;
        }
        const bool critical = (type[0] & 0x20) == 0;
        // A chunk's CRC covers its type and data but not its length field, hence the start at
        // `type` and the 4 extra bytes.
        const auto crc = static_cast<std::uint32_t>(crc32_z(0, type, length + 4));
        if ((critical || isChunk(type, "tRNS")) && crc != bigEndian32(type + 4 + length)) {
            chunks.problem = "CRC error in chunk " + std::string(reinterpret_cast<const char*>(type), 4);
            return chunks;
        }
        // Judged before this chunk is recorded, so the rules see only the chunks ahead of it. A
        // layout problem does not stop the walk; only `problem` does.
        if (chunks.layoutProblem.empty())
            chunks.layoutProblem = layoutProblemOf(type, length, at == SIGNATURE, chunks);
        if (isChunk(type, "IHDR") && length == IHDR_LENGTH) readHeader(type + 4, chunks);
        if (isChunk(type, "PLTE")) chunks.hasPalette = true, chunks.paletteEntries = length / 3;
        if (isChunk(type, "IDAT")) chunks.imageData.emplace_back(type + 4, static_cast<std::size_t>(length));
        for (const char* colourSpace : {"gAMA", "cHRM", "sRGB", "iCCP"})
            chunks.needsColourConversion |= isChunk(type, colourSpace);
        if (isChunk(type, "IEND")) return chunks;
        at += LENGTH_AND_TYPE + length + CRC;
    }
    chunks.problem = "the file ends before its last chunk";
    return chunks;
}

std::string checkPngImageStream(const PngChunks& chunks) {
    const unsigned bits = bitsPerPixel(chunks.colourType, chunks.bitDepth);
    // Comes before RowWalk, which takes the sides, the bits and the interlace flag as already
    // valid.
    if (std::string problem = headerProblem(chunks, bits); !problem.empty()) return problem;
    RowWalk rows(chunks, bits);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return "no memory to inflate the image data";
    std::array<std::uint8_t, 32768> out;
    std::string problem;
    int status = Z_OK;
    for (auto piece = chunks.imageData.begin(); piece != chunks.imageData.end() && status == Z_OK; ++piece) {
        // The input is only read; zlib's interface is not const.
        stream.next_in = const_cast<std::uint8_t*>(piece->data());
        stream.avail_in = static_cast<uInt>(piece->size());
        // A full buffer may mean that zlib holds more output for the same input, so it is called
        // again until some room is left.
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            status = inflate(&stream, Z_NO_FLUSH);
            if (status == Z_BUF_ERROR) status = Z_OK;  // no progress without more input
            // Checked on the call that ends the stream too, as that one can deliver the last rows.
            // The error status stops both loops, so a stream that would inflate far beyond the
            // picture is dropped early.
            if (!rows.take(out.data(), out.size() - stream.avail_out)) {
                problem = "the image data is longer than the picture, or a row has an unknown filter";
                status = Z_DATA_ERROR;
            }
        } while (status == Z_OK && stream.avail_out == 0);
    }
    // Z_OK here means the pieces ran out before the stream ended. A problem found by the row check
    // is kept rather than replaced.
    if (problem.empty() && status != Z_STREAM_END)
        problem = status == Z_OK
                      ? "the image data ends early"
                      : std::string("the image data is corrupt: ") + (stream.msg ? stream.msg : "zlib error");
    if (problem.empty() && !rows.complete()) problem = "the image data is shorter than the picture";
    inflateEnd(&stream);
    return problem;
}

}  // namespace engine
