#include <gtest/gtest.h>

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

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
    std::string path(const char* name) { return (tempDir() / name).string(); }

    static void writeBytes(const std::string& file, const std::vector<char>& bytes) {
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
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    FILE* out = std::fopen(file.c_str(), "wb");
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) row[x * 3] = r, row[x * 3 + 1] = g, row[x * 3 + 2] = b;
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(out);
}

TEST_F(ImageTest, PngDecodesToPremultipliedRgba) {
    engine::Image straight = solidImage(3, 2, 200, 100, 50, 255);
    std::uint8_t* half = straight.pixelAt(2, 1);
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
    writeJpeg(path("b.jpg"), 30, 17, 20, 180, 60);
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(path("b.jpg"));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getContentSize(), engine::Size(30, 17));

    beginFrame();
    const engine::Quad quad = quadAt(0, 0, 30, 17);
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
    writeBytes(path("truncated.png"), {png.begin(), png.begin() + static_cast<long>(png.size() / 2)});
    writeBytes(path("truncated.jpg"), {jpg.begin(), jpg.begin() + static_cast<long>(jpg.size() / 2)});
    writeBytes(path("header-only.png"), {png.begin(), png.begin() + 8});
    writeBytes(path("text.png"), {'h', 'e', 'l', 'l', 'o'});
    writeBytes(path("empty.png"), {});

    for (const char* name :
         {"truncated.png", "truncated.jpg", "header-only.png", "text.png", "empty.png", "missing.png"}) {
        testing::internal::CaptureStderr();
        engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(path(name));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(texture, nullptr) << name;
        EXPECT_NE(log.find(path(name)), std::string::npos) << name << ": " << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << name << ": " << log;
    }
    EXPECT_EQ(engine::TextureCache::getInstance().size(), 0u);
}

TEST_F(ImageTest, CacheSharesByPathAndDropsOneEntry) {
    ASSERT_TRUE(engine::writePngFile(solidImage(2, 2, 9, 9, 9, 255), path("one.png")));
    ASSERT_TRUE(engine::writePngFile(solidImage(2, 2, 9, 9, 9, 255), path("two.png")));
    auto& cache = engine::TextureCache::getInstance();
    engine::Texture2D* one = cache.addImage(path("one.png"));
    EXPECT_EQ(cache.addImage(path("one.png")), one);
    cache.addImage(path("two.png"));
    EXPECT_EQ(cache.size(), 2u);

    cache.removeTextureForKey(path("one.png"));
    EXPECT_EQ(cache.getTextureForKey(path("one.png")), nullptr);
    EXPECT_NE(cache.getTextureForKey(path("two.png")), nullptr);
    EXPECT_EQ(cache.size(), 1u);
}

}  // namespace
}  // namespace rendertest
