/*
 * Checks that pictures survive the way from file to texture, and that damaged or forged ones are
 * refused with a message and without a large use of memory. Good files come from
 * engine::writePngFile, libjpeg or libpng; bad ones are cut from these or rebuilt chunk by chunk
 * with right CRCs, so that a checksum alone cannot give them away. Files on disk go through
 * loadImageFile or the texture cache, while byte vectors go straight to decodeImage and
 * checkImage, whose verdicts must agree.
 */
#include <gtest/gtest.h>

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <png.h>
#include <sys/resource.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "HeadlessGL.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace rendertest {
namespace {

class ImageTest : public HeadlessGL {
  protected:
    // The file lies in the test's own temporary directory, which TearDown removes, so tests can
    // reuse names.
    std::string path(const char* name) { return (tempDir() / name).string(); }

    static void writeBytes(const std::string& file, const std::vector<char>& bytes) {
        // The unnamed stream closes at the end of this statement, so the file is complete when the
        // function returns. No bytes give an empty file.
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<char> readBytes(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

void writeJpeg(const std::string& file, int width, int height, std::uint8_t r, std::uint8_t g,
               std::uint8_t b) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error manager comes first, because jpeg_create_compress may already report through it.
    // The standard one ends the process on a fatal error.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    FILE* out = std::fopen(file.c_str(), "wb");
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so they follow it, and they would overwrite a quality
    // set earlier.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    // One row serves for the whole picture, since every row is the same.
    for (int x = 0; x < width; ++x) row[x * 3] = r, row[x * 3 + 1] = g, row[x * 3 + 2] = b;
    // jpeg_write_scanlines moves next_scanline on, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Finishing writes the last buffered bytes to the file, so the file is closed only afterwards.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(out);
}

TEST_F(ImageTest, PngDecodesToPremultipliedRgba) {
    engine::Image straight = solidImage(3, 2, 200, 100, 50, 255);
    std::uint8_t* half = straight.pixelAt(2, 1);
    // PNG stores straight alpha, so the colour is divided by alpha on writing and multiplied again
    // on reading. At alpha 128, red 100 is stored as about 199, and 199 * 128 / 255 is 99.9.
    // Rounding can cost a step, which is why the checks on this pixel's colour allow 1.
    half[0] = 100, half[1] = 50, half[2] = 26, half[3] = 128;  // written as premultiplied
    ASSERT_TRUE(engine::writePngFile(straight, path("a.png")));

    auto image = engine::loadImageFile(path("a.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->pixelAt(0, 0)[0], 200);
    EXPECT_NEAR(image->pixelAt(2, 1)[0], 100, 1);
    EXPECT_NEAR(image->pixelAt(2, 1)[2], 26, 1);
    EXPECT_EQ(image->pixelAt(2, 1)[3], 128);
}

TEST_F(ImageTest, JpegTextureIsOpaqueAndNonPowerOfTwo) {
    // Neither 30 nor 17 is a power of two. JPEG is lossy, and the few steps of tolerance in
    // EXPECT_PIXEL take up the difference.
    writeJpeg(path("b.jpg"), 30, 17, 20, 180, 60);
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(path("b.jpg"));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getContentSize(), engine::Size(30, 17));

    beginFrame();
    // The quad is as large as the picture, so one texel covers one pixel and (15, 8) lies well
    // inside it.
    const engine::Quad quad = quadAt(0, 0, 30, 17, *texture);
    engine::DrawState state;
    state.texture = texture;
    renderer().drawQuads(&quad, 1, state);
    EXPECT_PIXEL(endFrame(), 15, 8, 20, 180, 60, 255);
}

TEST_F(ImageTest, BadFilesGiveOneLoggedErrorAndNoTexture) {
    ASSERT_TRUE(engine::writePngFile(solidImage(64, 64, 1, 2, 3, 255), path("whole.png")));
    writeJpeg(path("whole.jpg"), 64, 64, 9, 9, 9);
    auto png = readBytes(path("whole.png"));
    auto jpg = readBytes(path("whole.jpg"));
    // Half of a good file keeps a valid start, so the decoder gets under way before the data runs
    // out.
    writeBytes(path("truncated.png"), {png.begin(), png.begin() + static_cast<long>(png.size() / 2)});
    writeBytes(path("truncated.jpg"), {jpg.begin(), jpg.begin() + static_cast<long>(jpg.size() / 2)});
    // Eight bytes are the PNG signature alone, with no chunk after it.
    writeBytes(path("header-only.png"), {png.begin(), png.begin() + 8});
    writeBytes(path("text.png"), {'h', 'e', 'l', 'l', 'o'});
    writeBytes(path("empty.png"), {});

    for (const char* name :
         {"truncated.png", "truncated.jpg", "header-only.png", "text.png", "empty.png", "missing.png"}) {
        // The capture is started anew for each name, so the single line counted below belongs to
        // this file. missing.png is never written.
        testing::internal::CaptureStderr();
        engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(path(name));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(texture, nullptr) << name;
        EXPECT_NE(log.find(path(name)), std::string::npos) << name << ": " << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << name << ": " << log;
    }
    // A refused file must leave no entry behind, not even an empty one.
    EXPECT_EQ(engine::TextureCache::getInstance().size(), 0u);
}

long peakResidentKilobytes() {
    // ru_maxrss is a high-water mark, in kilobytes on Linux, and never falls. The difference
    // between two readings is how far the peak rose between them, even if the memory has been
    // freed since.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A 4x4 palette image whose text chunk claims 1.6 GB: 59 bytes in all.
const std::vector<std::uint8_t> FORGED_CHUNK_LENGTH = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x08, 0x03, 0x00, 0x00, 0x00, 0x9e,
    0x2f, 0x6e, 0x4c, 0x63, 0x60, 0x60, 0x64, 0x7a, 0x54, 0x58, 0x74, 0x62, 0x66, 0x00, 0x12,
    0x0c, 0x70, 0x06, 0x23, 0x00, 0x00, 0xd6, 0x00, 0x14, 0x84, 0x00, 0x3b, 0x98, 0x82};

TEST_F(ImageTest, AForgedChunkLengthCostsNoMemory) {
    const long before = peakResidentKilobytes();
    std::string error;
    EXPECT_FALSE(engine::decodeImage(FORGED_CHUNK_LENGTH, error));
    EXPECT_FALSE(error.empty());
    // The limit is 256 MB, far below the 1.6 GB claimed, so taking the length at its word and
    // filling a buffer that large would fail here.
    EXPECT_LT(peakResidentKilobytes() - before, 256 * 1024);
}

void appendChunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
    const auto length = static_cast<std::uint32_t>(data.size());
    // The length goes in with its high byte first and counts the data only: 13 bytes of data give
    // 0, 0, 0, 13.
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(length >> shift));
    // The CRC covers the type and the data but not the length, so its start is marked here. An
    // index stays good when the inserts below reallocate the vector; a pointer would not.
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    const auto crc = static_cast<std::uint32_t>(crc32_z(0, &png[start], png.size() - start));
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(crc >> shift));
}

// A 1x1 RGBA picture whose image data inflates to `inflated` bytes of zeros, every CRC right.
std::vector<std::uint8_t> pngInflatingTo(std::size_t inflated) {
    std::vector<std::uint8_t> png = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a};
    appendChunk(png, "IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0});
    // The same megabyte of zeros is fed again and again, so building the stream never holds the
    // inflated data and does not itself raise the peak that the test measures.
    std::vector<std::uint8_t> zeros(1 << 20), stream(compressBound(zeros.size()) * 2);
    std::vector<std::uint8_t> idat;
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    for (std::size_t fed = 0; fed < inflated; fed += zeros.size()) {
        z.next_in = zeros.data();
        z.avail_in = static_cast<uInt>(zeros.size());
        // Input goes in whole megabytes, so a size in between is rounded up. For 128 MB there are
        // 128 rounds, and the last, with fed at 127 MB, finishes the stream.
        const bool last = fed + zeros.size() >= inflated;
        // A full output buffer means deflate may have more to give, so it is called again until it
        // leaves room. Only then is the input used up and, in the last round, the stream ended.
        do {
            z.next_out = stream.data();
            z.avail_out = static_cast<uInt>(stream.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            // next_out has moved past the bytes just written, so only those are taken.
            idat.insert(idat.end(), stream.data(), z.next_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    appendChunk(png, "IDAT", idat);
    appendChunk(png, "IEND", {});
    return png;
}

TEST_F(ImageTest, ImageDataFarLargerThanThePictureCostsNoMemory) {
    const std::vector<std::uint8_t> bomb = pngInflatingTo(std::size_t{128} << 20);
    // Read after the picture is built, so that only what decodeImage adds is counted.
    const long before = peakResidentKilobytes();
    std::string error;
    const auto image = engine::decodeImage(bomb, error);
    // Either verdict will do, a picture or a refusal with a message; what counts is the memory.
    // One RGBA pixel needs 5 bytes of rows, its filter byte and 4 channels, out of the 128 MB in
    // the stream.
    EXPECT_TRUE(image || !error.empty());
    EXPECT_LT(peakResidentKilobytes() - before, 32 * 1024);
}

// colourType takes libpng's PNG_COLOR_TYPE values, and depth is the bits per channel, or per
// palette index.
struct PngLayout {
    int width, height, colourType, depth;
    bool interlaced;
};

// Written by libpng itself, in any layout, with a pattern in every row (and a palette if needed).
std::vector<std::uint8_t> pngWrittenByLibpng(const PngLayout& layout) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng hands over the file in pieces, and each is appended to `out`, which the callback gets
    // back through png_get_io_ptr.
    png_set_write_fn(
        png, &out,
        [](png_structp writer, png_bytep bytes, png_size_t length) {
            auto* written = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(writer));
            written->insert(written->end(), bytes, bytes + length);
        },
        nullptr);
    png_set_IHDR(png, info, layout.width, layout.height, layout.depth, layout.colourType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // One entry for each value a pixel can hold, 4 at depth 2 and 16 at depth 4, so that no pixel
    // of the pattern points outside the palette.
    std::vector<png_color> palette(std::size_t{1} << layout.depth, png_color{10, 200, 30});
    if (layout.colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    // The header and the palette must be set before this call writes them out.
    png_write_info(png, info);
    // Pixels under 8 bits are packed and each row is rounded up to whole bytes: 13 pixels at depth
    // 1 take 2 bytes, 9 at depth 4 take 5.
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<std::uint8_t> pixels(rowBytes * layout.height);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 37 + i / 7);
    std::vector<png_bytep> rows;
    for (int y = 0; y < layout.height; ++y) rows.push_back(&pixels[y * rowBytes]);
    // Takes whole rows even for an interlaced layout; libpng splits them into the passes itself.
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST_F(ImageTest, CheckTakesWhateverTheDecoderTakes) {
    // The layouts mix colour types, depths from 1 to 16, interlacing and widths that do not fill
    // their last byte, since each changes how many bytes the inflated rows must have.
    const PngLayout layouts[] = {
        {64, 33, PNG_COLOR_TYPE_RGBA, 8, false},      {31, 7, PNG_COLOR_TYPE_RGB, 8, false},
        {13, 7, PNG_COLOR_TYPE_GRAY, 1, false},       {9, 5, PNG_COLOR_TYPE_PALETTE, 4, false},
        {6, 4, PNG_COLOR_TYPE_GRAY_ALPHA, 16, false}, {5, 3, PNG_COLOR_TYPE_PALETTE, 2, true},
        {1, 1, PNG_COLOR_TYPE_RGBA, 8, true},         {17, 9, PNG_COLOR_TYPE_RGB, 16, true},
    };
    for (const PngLayout& layout : layouts) {
        SCOPED_TRACE(testing::Message()
                     << layout.width << "x" << layout.height << " type " << layout.colourType << " depth "
                     << layout.depth << (layout.interlaced ? " interlaced" : ""));
        const std::vector<std::uint8_t> png = pngWrittenByLibpng(layout);
        std::string decodeError, checkError;
        // The decoder's yes comes first: the check is only held to files that really decode.
        ASSERT_TRUE(engine::decodeImage(png, decodeError)) << decodeError;
        EXPECT_TRUE(engine::checkImage(png, checkError)) << checkError;
    }
}

// The file with its image stream replaced by what `change` makes of the inflated rows and of the
// deflated stream, every chunk sealed with a right CRC.
std::vector<std::uint8_t> withImageStream(const std::vector<std::uint8_t>& png,
                                          void (*changeRows)(std::vector<std::uint8_t>&),
                                          void (*changeStream)(std::vector<std::uint8_t>&)) {
    std::vector<std::uint8_t> header, stream;
    // The walk starts after the 8-byte signature. Only the header and the image data are kept, so
    // a palette would be lost; the callers pass an RGBA picture.
    for (std::size_t at = 8; at < png.size();) {
        const std::size_t length =
            (std::size_t{png[at]} << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
        const std::string type(png.begin() + static_cast<long>(at) + 4,
                               png.begin() + static_cast<long>(at) + 8);
        const auto data = png.begin() + static_cast<long>(at) + 8;
        if (type == "IHDR") header.assign(data, data + static_cast<long>(length));
        // Image data may be split over several IDAT chunks, whose contents joined in order form
        // one zlib stream.
        if (type == "IDAT") stream.insert(stream.end(), data, data + static_cast<long>(length));
        // Length, type and CRC take 4 bytes each around the data: a header of 13 bytes at 8 puts
        // the next chunk at 33.
        at += 12 + length;
    }
    // The inflated rows must fit in these 65536 bytes, or uncompress fails. A 16x8 RGBA picture
    // needs 8 * 65 = 520.
    std::vector<std::uint8_t> rows(1 << 16);
    uLongf rowsLength = rows.size();
    EXPECT_EQ(uncompress(rows.data(), &rowsLength, stream.data(), stream.size()), Z_OK);
    rows.resize(rowsLength);
    // Changed before compressing, the rows get a matching Adler-32, so only their content is
    // wrong. The stream is changed after compressing, so that its own damage stays in, and before
    // appendChunk computes the CRC over it.
    changeRows(rows);
    stream.resize(compressBound(rows.size()));
    uLongf streamLength = stream.size();
    compress(stream.data(), &streamLength, rows.data(), rows.size());
    stream.resize(streamLength);
    changeStream(stream);
    std::vector<std::uint8_t> out(png.begin(), png.begin() + 8);
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", stream);
    appendChunk(out, "IEND", {});
    return out;
}

TEST_F(ImageTest, DecodeAndCheckFindADamagedImageStreamWhoseChunksAreAllSealed) {
    using Bytes = std::vector<std::uint8_t>;
    const auto same = [](Bytes&) {};
    const Bytes whole = pngWrittenByLibpng({16, 8, PNG_COLOR_TYPE_RGBA, 8, false});
    // An inflated row is 65 bytes: a filter byte and 16 pixels of 4. So rows[65] is the filter
    // byte of the second row, where only 0 to 4 exist. The stream ends in a 4-byte Adler-32, so
    // cutting 6 bytes also takes 2 of the deflated data.
    const struct {
        const char* damage;
        void (*changeRows)(Bytes&);
        void (*changeStream)(Bytes&);
    } cases[] = {
        {"a byte of its Adler-32 changed", same, [](Bytes& stream) { stream.back() ^= 1; }},
        {"cut before the stream's end", same, [](Bytes& stream) { stream.resize(stream.size() - 6); }},
        {"a row short", [](Bytes& rows) { rows.resize(rows.size() - 65); }, same},
        {"a row too many", [](Bytes& rows) { rows.resize(rows.size() + 65); }, same},
        {"a filter type that does not exist", [](Bytes& rows) { rows[65] = 5; }, same},
    };
    std::string error;
    // The same rebuilding without damage must pass, or the refusals below could come from
    // withImageStream itself.
    ASSERT_TRUE(engine::checkImage(withImageStream(whole, same, same), error)) << error;
    ASSERT_TRUE(engine::decodeImage(withImageStream(whole, same, same), error)) << error;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        const Bytes damaged = withImageStream(whole, c.changeRows, c.changeStream);
        std::string checkError, decodeError;
        EXPECT_FALSE(engine::checkImage(damaged, checkError));
        EXPECT_FALSE(checkError.empty());
        EXPECT_FALSE(engine::decodeImage(damaged, decodeError));
        EXPECT_FALSE(decodeError.empty());
    }
}

// The file with one more sealed chunk just before its image data.
std::vector<std::uint8_t> withChunkBeforeImageData(const std::vector<std::uint8_t>& png, const char* type,
                                                   const std::vector<std::uint8_t>& data) {
    std::size_t at = 8;
    // Steps from chunk to chunk until the type is IDAT. Nothing else ends the walk, so the file
    // must have such a chunk.
    while (
        !std::equal(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8, "IDAT"))
        at += 12 + ((std::size_t{png[at]} << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]);
    std::vector<std::uint8_t> out(png.begin(), png.begin() + static_cast<long>(at));
    appendChunk(out, type, data);
    // The rest is copied as it was, so its CRCs still hold.
    out.insert(out.end(), png.begin() + static_cast<long>(at), png.end());
    return out;
}

TEST_F(ImageTest, CheckRefusesWhatTheDecoderRefusesAmongWholeChunks) {
    const std::vector<std::uint8_t> rgba = pngWrittenByLibpng({4, 4, PNG_COLOR_TYPE_RGBA, 8, false});
    const std::vector<std::uint8_t> palette = pngWrittenByLibpng({4, 4, PNG_COLOR_TYPE_PALETTE, 2, false});
    // Each chunk is well formed and breaks a rule about its place or content. A palette's length
    // must be a multiple of 3, which 4 is not; the picture of depth 2 has 4 palette entries, and 5
    // transparency values are one too many.
    const struct {
        const char* forgery;
        std::vector<std::uint8_t> png;
    } cases[] = {
        {"a second image header",
         withChunkBeforeImageData(rgba, "IHDR", {0, 0, 0, 4, 0, 0, 0, 4, 8, 6, 0, 0, 0})},
        {"an unknown critical chunk", withChunkBeforeImageData(rgba, "QQQQ", {1, 2, 3})},
        {"a palette of four bytes", withChunkBeforeImageData(rgba, "PLTE", {1, 2, 3, 4})},
        {"transparency in a picture with alpha", withChunkBeforeImageData(rgba, "tRNS", {0, 1})},
        {"more transparency than palette entries",
         withChunkBeforeImageData(palette, "tRNS", {1, 2, 3, 4, 5})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.forgery);
        std::string decodeError, checkError;
        EXPECT_FALSE(engine::decodeImage(c.png, decodeError));
        EXPECT_FALSE(engine::checkImage(c.png, checkError));
        EXPECT_FALSE(checkError.empty());
    }
}

TEST_F(ImageTest, CacheSharesByPathAndDropsOneEntry) {
    // Both files hold the same pixels, so the two entries counted below show that the cache goes
    // by path and not by content.
    ASSERT_TRUE(engine::writePngFile(solidImage(2, 2, 9, 9, 9, 255), path("one.png")));
    ASSERT_TRUE(engine::writePngFile(solidImage(2, 2, 9, 9, 9, 255), path("two.png")));
    auto& cache = engine::TextureCache::getInstance();
    engine::Texture2D* one = cache.addImage(path("one.png"));
    EXPECT_EQ(cache.addImage(path("one.png")), one);
    cache.addImage(path("two.png"));
    EXPECT_EQ(cache.size(), 2u);

    // Only the named entry goes; the other must still be found.
    cache.removeTextureForKey(path("one.png"));
    EXPECT_EQ(cache.getTextureForKey(path("one.png")), nullptr);
    EXPECT_NE(cache.getTextureForKey(path("two.png")), nullptr);
    EXPECT_EQ(cache.size(), 1u);
}

}  // namespace
}  // namespace rendertest
