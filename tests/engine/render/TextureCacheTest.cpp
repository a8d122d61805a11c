#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "HeadlessGL.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TexturePages.h"

namespace rendertest {
namespace {

using engine::TextureCache;

class TextureCacheTest : public HeadlessGL {};

// Many sheets decoded at once come out as each file would load alone, whatever thread decoded them.
TEST_F(TextureCacheTest, PreloadedSheetsAreTheTexturesTheirFilesLoadAsAndBadFilesAreLeftToAddImage) {
    std::vector<std::string> paths;
    for (int i = 0; i < 9; ++i) {
        const std::string path = (tempDir() / ("sheet" + std::to_string(i) + ".png")).string();
        ASSERT_TRUE(engine::writePngFile(
            solidImage(8 + i, 4 + i, static_cast<std::uint8_t>(i * 20), 100, 200, 255), path));
        paths.push_back(path);
    }
    const std::string corrupt = (tempDir() / "corrupt.png").string();
    std::ofstream(corrupt) << "not a picture";
    const std::string missing = (tempDir() / "missing.png").string();
    engine::Texture2D* cachedBefore = TextureCache::getInstance().addImage(paths[0]);
    std::vector<std::string> preload = paths;
    preload.push_back(paths[3]);
    preload.push_back(corrupt);
    preload.push_back(missing);

    testing::internal::CaptureStderr();
    TextureCache::getInstance().preloadImages(preload);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    EXPECT_EQ(TextureCache::getInstance().size(), paths.size());
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey(paths[0]), cachedBefore);
    for (int i = 0; i < 9; ++i) {
        engine::Texture2D* texture = TextureCache::getInstance().getTextureForKey(paths[i]);
        ASSERT_NE(texture, nullptr) << paths[i];
        EXPECT_EQ(texture->getPixelsWide(), 8 + i);
        EXPECT_EQ(texture->getPixelsHigh(), 4 + i);
        EXPECT_EQ(texture->getPath(), paths[i]);
        beginFrame();
        const engine::Quad quad = quadAt(0, 0, 16, 16, *texture);
        engine::DrawState state;
        state.texture = texture;
        renderer().drawQuads(&quad, 1, state);
        EXPECT_PIXEL(endFrame(), 8, 8, i * 20, 100, 200, 255) << paths[i];
    }
    // Named once however often asked for: the game asks for some pictures every run.
    for (const std::string& bad : {corrupt, missing}) {
        testing::internal::CaptureStderr();
        for (int ask = 0; ask < 3; ++ask) {
            EXPECT_EQ(TextureCache::getInstance().addImage(bad), nullptr);
            EXPECT_FALSE(TextureCache::getInstance().waitForDecodedImage(bad));
            TextureCache::getInstance().preloadImages({bad});
        }
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find(bad), std::string::npos) << log;
    }
}

// Pictures for a later screen become textures in the order given, as many a call as fit in a frame's
// share of pixels (a larger one alone), the cached ones and repeats skipped; a bad one is reported as
// addImage would and the call goes on.
TEST_F(TextureCacheTest, LaterPicturesArriveInTheirOrderAFramesShareOfPixelsACall) {
    constexpr int WIDTH = 512;
    constexpr int QUARTER_ROWS = static_cast<int>(TextureCache::LATER_PIXELS_PER_CALL / WIDTH / 4);
    const int rows[] = {QUARTER_ROWS, QUARTER_ROWS, QUARTER_ROWS, 4 * QUARTER_ROWS + 1, QUARTER_ROWS};
    std::vector<std::string> paths;
    for (int i = 0; i < 5; ++i) {
        paths.push_back((tempDir() / ("later" + std::to_string(i) + ".png")).string());
        ASSERT_TRUE(engine::writePngFile(
            solidImage(WIDTH, rows[i], static_cast<std::uint8_t>(40 * i), 0, 0, 255), paths[i]));
    }
    const std::string missing = (tempDir() / "later-missing.png").string();
    TextureCache& cache = TextureCache::getInstance();
    engine::Texture2D* cached = cache.addImage(paths[1]);
    cache.addImagesLater({paths[0], paths[1], missing, paths[2], paths[3], paths[4], paths[0]});
    auto arrived = [&] {
        std::vector<bool> made;
        for (const std::string& path : paths) made.push_back(cache.getTextureForKey(path) != nullptr);
        return made;
    };

    testing::internal::CaptureStderr();
    EXPECT_TRUE(cache.addArrivedImages());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_EQ(arrived(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(cache.addArrivedImages());
    EXPECT_EQ(arrived(), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_TRUE(cache.addArrivedImages());
    EXPECT_FALSE(cache.addArrivedImages());
    EXPECT_EQ(cache.getTextureForKey(paths[1]), cached);
    ASSERT_NE(cache.getTextureForKey(paths[4]), nullptr);
    EXPECT_EQ(cache.getTextureForKey(paths[4])->getPixelsHigh(), QUARTER_ROWS);
    EXPECT_EQ(cache.size(), 5u);
}

// Making a page costs a frame much of its time: a later picture that needs one has it made in a call
// of its own, and arrives into it in the next.
TEST_F(TextureCacheTest, ALaterPictureThatNeedsANewPageHasItMadeInACallOfItsOwn) {
    // A whole page with its frame: it fits in no page that holds anything.
    const int side = engine::TexturePages::getInstance().pageSide();
    const engine::Image whole = solidImage(side - 4, side - 4, 0, 90, 0, 255);
    const std::string smallPath = (tempDir() / "small.png").string(),
                      wholePath = (tempDir() / "whole.png").string();
    ASSERT_TRUE(engine::writePngFile(solidImage(6, 6, 90, 0, 0, 255), smallPath));
    ASSERT_TRUE(engine::writePngFile(whole, wholePath));
    TextureCache& cache = TextureCache::getInstance();
    engine::TexturePages& pages = engine::TexturePages::getInstance();
    cache.addImagesLater({smallPath, wholePath});

    EXPECT_TRUE(cache.addArrivedImages());
    ASSERT_NE(cache.getTextureForKey(smallPath), nullptr);
    EXPECT_EQ(cache.getTextureForKey(wholePath), nullptr);
    EXPECT_TRUE(pages.needsNewPage(whole));
    EXPECT_TRUE(cache.addArrivedImages());
    EXPECT_EQ(cache.getTextureForKey(wholePath), nullptr);
    EXPECT_FALSE(pages.needsNewPage(whole));
    EXPECT_TRUE(cache.addArrivedImages());
    ASSERT_NE(cache.getTextureForKey(wholePath), nullptr);
    EXPECT_NE(cache.getTextureForKey(wholePath)->getRegion().texture,
              cache.getTextureForKey(smallPath)->getRegion().texture);
    EXPECT_FALSE(cache.addArrivedImages());
}

}  // namespace
}  // namespace rendertest
