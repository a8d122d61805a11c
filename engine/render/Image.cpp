/*
 * Turns PNG and JPEG bytes into premultiplied RGBA pictures, and writes such pictures back as
 * straight-alpha PNG files. The leading bytes choose the format; a PNG is then walked chunk by
 * chunk, and only if that finds no problem does it go on to libpng or stb_image. checkImage shares
 * this walk but inflates the PNG stream without keeping pixels. Reasons for failure travel up as
 * strings, gaining the path in decodeImageFile, and are logged by loadImageFile. The pixel storage
 * underneath is malloc memory with a single owner.
 */
#include "engine/render/Image.h"

#include <png.h>
#include <zlib.h>
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/PngChunks.h"
#include "engine/render/StbPngDecoder.h"

namespace engine {

namespace {

// Larger sides exceed what GL ES implementations accept, and a forged header must not make us
// allocate gigabytes.
constexpr unsigned MAX_SIDE = 8192;

bool isPng(const std::vector<std::uint8_t>& data) {
    // The length is tested first because the comparison reads eight bytes.
    return data.size() >= 8 && png_sig_cmp(data.data(), 0, 8) == 0;
}

bool isJpeg(const std::vector<std::uint8_t>& data) {
    return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// The colour-managed files keep libpng's conversions exactly.
std::optional<Image> decodeWithLibpng(const std::vector<std::uint8_t>& data, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) {
        error = png.message;
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    // The walk in decodePng has already held both sides to MAX_SIDE, so the casts fit and the
    // block is at most 8192 x 8192 x 4 bytes, 256 MiB.
    Image image = Image::unfilled(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        error = png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    // libpng delivers straight alpha here, so the colours are multiplied in place.
    premultiplyPixels(image.pixels.data(), image.pixels.data(), image.pixels.size() / 4);
    return image;
}

// The walk, with the problem that stops a PNG before its pixels, if any.
PngChunks walkAcceptedPng(const std::vector<std::uint8_t>& data) {
    PngChunks chunks = walkPngChunks(data);
    // A problem found by the walk itself is kept in preference to the size message.
    if (chunks.problem.empty() && (chunks.width > MAX_SIDE || chunks.height > MAX_SIDE))
        chunks.problem = "image too large";
    return chunks;
}

// The last four bytes of the image stream: the Adler-32 of its inflated rows.
std::uint32_t streamAdler(const PngChunks& chunks) {
    std::uint32_t adler = 0;
    unsigned taken = 0;
    // Read backwards because the four bytes may be split between IDAT chunks. The checksum is
    // stored high byte first, so the last byte lands in the lowest bits: 11 E6 01 2A gives
    // 0x11E6012A. A stream shorter than four bytes leaves the upper bits zero.
    for (auto piece = chunks.imageData.rbegin(); piece != chunks.imageData.rend() && taken < 4; ++piece)
        for (auto byte = piece->rbegin(); byte != piece->rend() && taken < 4; ++byte, ++taken)
            adler |= std::uint32_t{*byte} << (8 * taken);
    return adler;
}

std::optional<Image> decodePng(const std::vector<std::uint8_t>& data, std::string& error) {
    const PngChunks chunks = walkAcceptedPng(data);
    if (!chunks.problem.empty()) {
        error = chunks.problem;
        return std::nullopt;
    }
    // The plain 8-bit files, which are all of the game's, go to stb_image: the fastest on them of
    // the decoders measured (bench/PngDecodeBench.cpp), with the same pixels.
    return chunks.needsColourConversion || chunks.interlace
               ? decodeWithLibpng(data, error)
               : decodeCheckedPngWithStb(data, chunks.width, chunks.height, streamAdler(chunks), error);
}

struct JpegErrorManager {
    // Must stay the first member: info->err points at it, and jpegFail casts that pointer back to
    // the whole manager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that its error exit never returns. The text is formatted before the jump, while
// the details of the error are still in `info`.
[[noreturn]] void jpegFail(j_common_ptr info) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    manager->base.format_message(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings such as a premature end of data would otherwise yield a silently grey picture.
void jpegMessage(j_common_ptr info, int level) {
    // Negative levels are warnings; trace messages, from 0 up, are dropped.
    if (level < 0) jpegFail(info);
}

// Kept free of C++ objects with destructors because of the longjmp. The decoder writes RGBA rows
// straight into the picture, which is allocated once the header is read.
bool decodeJpegInto(const std::vector<std::uint8_t>& data, Image& image, char* message) {
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jpegFail;
    errors.base.emit_message = jpegMessage;
    // Set before the first libjpeg call that can fail. It returns 0 now, and 1 when jpegFail jumps
    // back here; `message` must hold JMSG_LENGTH_MAX bytes for the copy.
    if (setjmp(errors.jump)) {
        std::strcpy(message, errors.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    if (info.image_width > MAX_SIDE || info.image_height > MAX_SIDE) {
        std::strcpy(message, "image too large");
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Chosen after the header is read, which sets the defaults, and before decompression starts.
    // This libjpeg-turbo format fills alpha with 255, so the result already counts as
    // premultiplied.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    // The picture belongs to the caller, so a jump out of a later scanline skips no destructor and
    // leaves it partly filled; decodeJpeg then discards it.
    image = Image::unfilled(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.pixelAt(0, static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

std::optional<Image> decodeJpeg(const std::vector<std::uint8_t>& data, std::string& error) {
    Image image;
    char message[JMSG_LENGTH_MAX] = {};
    if (!decodeJpegInto(data, image, message)) {
        error = message;
        return std::nullopt;
    }
    return image;
}

}  // namespace

PixelBuffer PixelBuffer::unfilled(std::size_t size) {
    // malloc(0) may return null, so at least one byte is asked for and null can only mean that
    // memory ran out.
    auto* block = static_cast<std::uint8_t*>(std::malloc(size ? size : 1));
    if (!block) throw std::bad_alloc();  // as a vector of that size would
    return adopt(block, size);
}

// The buffer owns the block from here on and releases it with free(), so memory from new[] must
// not be passed in.
PixelBuffer PixelBuffer::adopt(std::uint8_t* block, std::size_t size) {
    PixelBuffer buffer;
    buffer.m_bytes.reset(block);
    buffer.m_size = block ? size : 0;
    return buffer;
}

PixelBuffer::PixelBuffer(std::size_t size, std::uint8_t value) : PixelBuffer(unfilled(size)) {
    std::memset(data(), value, size);
}

PixelBuffer::PixelBuffer(const PixelBuffer& other) : PixelBuffer(unfilled(other.m_size)) {
    // An empty source may have a null pointer, which memcpy must not be given even for zero bytes.
    if (m_size) std::memcpy(data(), other.data(), m_size);
}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& other) {
    // The copy is made before anything is replaced, so a failed allocation leaves this buffer as
    // it was.
    if (this != &other) *this = PixelBuffer(other);
    return *this;
}

bool operator==(const PixelBuffer& a, const PixelBuffer& b) {
    return a.size() == b.size() && (a.size() == 0 || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

// Exact for the opaque and the clear pixels too: (c * 255 + 127) / 255 == c and 127 / 255 == 0.
void premultiplyPixels(const std::uint8_t* in, std::uint8_t* out, std::size_t count) {
    for (const std::uint8_t* end = in + count * 4; in != end; in += 4, out += 4) {
        const unsigned alpha = in[3];
        // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 =
        // 100. Alpha was read beforehand and each colour is read before its own byte is written,
        // which lets `in` and `out` be the same.
        for (std::size_t c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>((in[c] * alpha + 127) / 255);
        out[3] = static_cast<std::uint8_t>(alpha);
    }
}

std::optional<Image> decodeImage(const std::vector<std::uint8_t>& data, std::string& error) {
    if (isPng(data)) return decodePng(data, error);
    if (isJpeg(data)) return decodeJpeg(data, error);
    error = data.empty() ? "empty file" : "neither PNG nor JPEG";
    return std::nullopt;
}

bool checkImage(const std::vector<std::uint8_t>& data, std::string& error) {
    if (!isPng(data)) return decodeImage(data, error).has_value();
    const PngChunks chunks = walkAcceptedPng(data);
    // An empty string from the stream check means success, so for a PNG any earlier text in
    // `error` is overwritten.
    error = chunks.problem.empty() ? checkPngImageStream(chunks) : chunks.problem;
    return error.empty();
}

std::optional<Image> decodeImageFile(const std::string& path, const FileData& file, std::string& error) {
    if (!file.ok()) {
        error = "cannot load image \"" + path + "\": " + file.error;
        return std::nullopt;
    }
    std::string reason;
    auto image = decodeImage(file.bytes, reason);
    if (!image) error = "cannot decode image \"" + path + "\": " + reason;
    return image;
}

std::optional<Image> loadImageFile(const std::string& path) {
    std::string error;
    auto image = decodeImageFile(path, FileUtils::getInstance().getFileData(path), error);
    if (!image) log(LogPriority::ERROR, LogTag::RENDER, "%s", error.c_str());
    return image;
}

bool writePngFile(const Image& image, const std::string& path) {
    std::vector<std::uint8_t> straight(image.pixels.begin(), image.pixels.end());
    for (std::size_t i = 0; i < straight.size(); i += 4) {
        const unsigned alpha = straight[i + 3];
        // Zero alpha would divide by zero, and full alpha needs no change.
        if (alpha == 0 || alpha == 255) continue;
        for (std::size_t c = 0; c < 3; ++c) {
            // Half of alpha is added to round to nearest. Low alpha has already lost precision, so
            // the round trip is not exact: 200 at alpha 128 was stored as 100 and comes back as
            // 25564 / 128 = 199. The clamp below catches colours greater than their alpha.
            const unsigned value = (straight[i + c] * 255u + alpha / 2) / alpha;
            straight[i + c] = static_cast<std::uint8_t>(value > 255 ? 255 : value);
        }
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // Written beside the old file and renamed over it, so a failed write leaves the old one whole.
    std::string temporary = path + ".tmp-XXXXXX";
    // mkstemp replaces the X's in the string with the name it chose, which the rename and the
    // cleanup below rely on. The file sits in the target's directory because rename cannot cross
    // file systems.
    const int fd = mkstemp(temporary.data());
    // mkstemp makes the file readable by its owner alone; this lets others read it too.
    if (fd >= 0) fchmod(fd, 0644);
    FILE* out = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!out) {
        // When fdopen fails the descriptor is still ours to close; once it succeeds, fclose closes
        // both.
        if (fd >= 0) close(fd);
        log(LogPriority::ERROR, LogTag::RENDER, "cannot write PNG \"%s\": %s", path.c_str(),
            std::strerror(errno));
        return false;
    }
    const bool encoded = png_image_write_to_stdio(&png, out, 0, straight.data(), 0, nullptr) != 0;
    // fclose stands first so that it runs even after a failed encoding, and its result counts
    // because buffered bytes may reach the disk only then.
    const bool written = std::fclose(out) == 0 && encoded;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        log(LogPriority::ERROR, LogTag::RENDER, "cannot write PNG \"%s\": %s", path.c_str(),
            encoded ? std::strerror(errno) : png.message);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

PixelArea PixelArea::united(const PixelArea& other) const {
    if (other.isEmpty()) return *this;
    if (isEmpty()) return other;
    // Right and bottom are one past the last pixel: {0, 0, 4, 4} and {6, 2, 2, 5} reach to 8 and
    // 7, giving {0, 0, 8, 7}, gap included.
    const int left = std::min(x, other.x), top = std::min(y, other.y);
    const int right = std::max(x + width, other.x + other.width);
    const int bottom = std::max(y + height, other.y + other.height);
    return {left, top, right - left, bottom - top};
}

}  // namespace engine
