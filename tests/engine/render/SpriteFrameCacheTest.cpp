/*
 * Writes small property-list sheets and one PNG into a temporary folder, loads them through the
 * shared sprite frame cache and checks which frames come out. The text helpers build a sheet from
 * fragments, and the fixture puts it on disk beside the picture that its frames cut from. The
 * cache is one object for the whole process, so each test leaves it empty for the next. Loading is
 * covered both at once and deferred, where sheets wait in a queue until a frame is asked for or a
 * call brings in the next one.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "HeadlessGL.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace rendertest {
namespace {

using engine::SpriteFrameCache;

// Both arguments go in as raw XML, so a caller can leave out or garble a key on purpose. The
// metadata dictionary is written even when empty; such a sheet names no texture itself.
std::string plist(const std::string& frames, const std::string& metadata = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
}

std::string frameEntry(const std::string& name, const std::string& body) {
    return "<key>" + name + "</key><dict>" + body + "</dict>";
}

class SpriteFrameCacheTest : public HeadlessGL {
  protected:
    // The sheet picture is 64 wide and 32 high, which sets the limit for every rectangle below:
    // {{40,4},{16,16}} ends at 56 and 20 and fits. If the write fails, the assertion keeps the
    // test body from running.
    void SetUp() override {
        ASSERT_TRUE(
            engine::writePngFile(solidImage(64, 32, 255, 255, 255, 255), (tempDir() / "sheet.png").string()));
    }
    // Frames left in the shared cache would add to the next test's size() counts. They go before
    // the base fixture is torn down.
    void TearDown() override {
        SpriteFrameCache::getInstance().removeAllSpriteFrames();
        HeadlessGL::TearDown();
    }
    std::string writeSheet(const std::string& text, const char* name = "sheet.plist") {
        const auto file = (tempDir() / name).string();
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the path is returned. Writing to the same name again replaces the earlier sheet.
        std::ofstream(file) << text;
        return file;
    }
};

TEST_F(SpriteFrameCacheTest, ReadsTheCommonSheetFormats) {
    // One frame for each way of writing the keys: separate numbers, strings with offset and
    // sourceSize, and strings with spriteOffset and spriteSourceSize. The last has spaces inside
    // its braces, which the parser must accept.
    const std::string frames =
        frameEntry(
            "numbers.png",
            "<key>x</key><integer>1</integer><key>y</key><integer>2</integer>"
            "<key>width</key><integer>10</integer><key>height</key><integer>12</integer>"
            "<key>offsetX</key><real>1.5</real><key>offsetY</key><real>-2</real>"
            "<key>originalWidth</key><integer>14</integer><key>originalHeight</key><integer>-16</integer>") +
        frameEntry("strings.png",
                   "<key>frame</key><string>{{20,0},{8,6}}</string><key>offset</key><string>{-1,1}</string>"
                   "<key>rotated</key><true/><key>sourceColorRect</key><string>{{1,1},{8,6}}</string>"
                   "<key>sourceSize</key><string>{10,8}</string>") +
        frameEntry("packed.png",
                   "<key>textureRect</key><string>{{40, 4}, {16, 16}}</string>"
                   "<key>spriteOffset</key><string>{0, 0}</string>"
                   "<key>spriteSourceSize</key><string>{16, 16}</string><key>textureRotated</key><false/>");
    // Neither the metadata nor an argument names a texture, so sheet.png has to be found from the
    // sheet's own path.
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(
        writeSheet(plist(frames, "<key>format</key><integer>2</integer>"))));

    auto& cache = SpriteFrameCache::getInstance();
    ASSERT_EQ(cache.size(), 3u);
    const engine::SpriteFrame* numbers = cache.getSpriteFrameByName("numbers.png");
    const engine::SpriteFrame* strings = cache.getSpriteFrameByName("strings.png");
    const engine::SpriteFrame* packed = cache.getSpriteFrameByName("packed.png");
    ASSERT_TRUE(numbers && strings && packed);
    EXPECT_EQ(numbers->getRect(), engine::Rect(1, 2, 10, 12));
    EXPECT_EQ(numbers->getOffset(), engine::Vec2(1.5f, -2.f));
    // The height is written as -16 in the sheet; the sign is dropped.
    EXPECT_EQ(numbers->getOriginalSize(), engine::Size(14, 16));
    // The frame is rotated, yet its rectangle keeps the width and height as written, 8 by 6, not
    // swapped.
    EXPECT_EQ(strings->getRect(), engine::Rect(20, 0, 8, 6));
    EXPECT_TRUE(strings->isRotated());
    EXPECT_EQ(strings->getOffset(), engine::Vec2(-1, 1));
    EXPECT_EQ(strings->getOriginalSize(), engine::Size(10, 8));
    EXPECT_EQ(packed->getRect(), engine::Rect(40, 4, 16, 16));
    EXPECT_FALSE(packed->isRotated());
    EXPECT_EQ(packed->getTexture(), numbers->getTexture());
}

TEST_F(SpriteFrameCacheTest, BrokenSheetsAreRejectedWholeWithTheReason) {
    // Put ahead of the bad frame in most cases, so a loader that stored frames as it read them
    // would leave this one behind and fail the size check.
    const std::string good = frameEntry("good.png",
                                        "<key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key>"
                                        "<string>{0,0}</string><key>sourceSize</key><string>{4,4}</string>");
    // The reason is a piece of the expected log text, not the whole message.
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"no frames key", "<plist><dict><key>metadata</key><dict/></dict></plist>", "no \"frames\""},
        {"frame lacks offset",
         plist(good + frameEntry("bad.png",
                                 "<key>frame</key><string>{{0,0},{4,4}}</string>"
                                 "<key>sourceSize</key><string>{4,4}</string>")),
         "frame \"bad.png\" lacks \"offset\""},
        {"numbers lack height",
         plist(good + frameEntry("bad.png",
                                 "<key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                                 "<key>width</key><integer>4</integer>")),
         "lacks \"height\""},
        {"garbled rect",
         plist(good + frameEntry("bad.png",
                                 "<key>frame</key><string>{{0,0},{four,4}}</string><key>offset</key>"
                                 "<string>{0,0}</string><key>sourceSize</key><string>{4,4}</string>")),
         "malformed \"frame\""},
        {"outside texture",
         plist(good + frameEntry("bad.png",
                                 "<key>frame</key><string>{{60,0},{8,8}}</string><key>offset</key>"
                                 "<string>{0,0}</string><key>sourceSize</key><string>{8,8}</string>")),
         "outside"},
        {"not xml", "<plist><dict><key>frames</key>", "rejected"},
    };
    for (const Case& c : cases) {
        const std::string file = writeSheet(c.text, "broken.plist");
        testing::internal::CaptureStderr();
        // The texture is passed explicitly because broken.plist has no picture of its own name;
        // each case then fails for its own fault. In "outside texture" the rectangle ends at 60 +
        // 8 = 68, past the width of 64.
        const bool loaded =
            SpriteFrameCache::getInstance().addSpriteFramesWithFile(file, (tempDir() / "sheet.png").string());
        const std::string log = testing::internal::GetCapturedStderr();
        // These checks don't stop the loop, so one failing case still lets the others run, and the
        // name tells which it was.
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_NE(log.find(c.reason), std::string::npos) << c.name << ": " << log;
        EXPECT_EQ(SpriteFrameCache::getInstance().size(), 0u) << c.name;
    }
}

TEST_F(SpriteFrameCacheTest, RemovesByNameAndBySheet) {
    const std::string entry =
        "<key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>{0,0}</string>"
        "<key>sourceSize</key><string>{4,4}</string>";
    auto& cache = SpriteFrameCache::getInstance();
    const std::string first = writeSheet(plist(frameEntry("a.png", entry) + frameEntry("b.png", entry),
                                               "<key>textureFileName</key><string>sheet.png</string>"),
                                         "first.plist");
    // Both sheets use the same picture, the first through its metadata and this one through the
    // argument, so removing a sheet can't go by texture.
    const std::string second = writeSheet(plist(frameEntry("c.png", entry)), "second.plist");
    ASSERT_TRUE(cache.addSpriteFramesWithFile(first));
    ASSERT_TRUE(cache.addSpriteFramesWithFile(second, (tempDir() / "sheet.png").string()));

    cache.removeSpriteFrameByName("a.png");
    EXPECT_EQ(cache.getSpriteFrameByName("a.png"), nullptr);
    EXPECT_NE(cache.getSpriteFrameByName("b.png"), nullptr);

    // a.png is already gone by now, so removal by sheet has to cope with a frame that was removed
    // singly.
    cache.removeSpriteFramesFromFile(first);
    EXPECT_EQ(cache.getSpriteFrameByName("b.png"), nullptr);
    EXPECT_NE(cache.getSpriteFrameByName("c.png"), nullptr);
    EXPECT_EQ(cache.size(), 1u);
}

// A sheet given for later is never missing a frame: asked for first, it is added at once; otherwise
// the sheets are added between frames, one a frame and in the order given, decoded or not.
TEST_F(SpriteFrameCacheTest, ASheetGivenForLaterIsThereWhenAskedForAndArrivesInOrderOtherwise) {
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    const auto sheet = [&](const char* frame, const char* name) {
        return writeSheet(
            plist(frameEntry(frame,
                             "<key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                             "<key>width</key><integer>8</integer><key>height</key><integer>8</integer>")),
            name);
    };
    const std::string texture = (tempDir() / "sheet.png").string();
    ASSERT_TRUE(cache.addSpriteFramesWithFileLater(sheet("first.png", "first.plist"), texture));
    ASSERT_TRUE(cache.addSpriteFramesWithFileLater(sheet("second.png", "second.plist"), texture));
    ASSERT_TRUE(cache.addSpriteFramesWithFileLater(sheet("third.png", "third.plist"), texture));
    EXPECT_EQ(cache.size(), 0u);
    // An unreadable sheet is refused here and not queued, as the count of arrivals at the end
    // confirms.
    EXPECT_FALSE(cache.addSpriteFramesWithFileLater(writeSheet("<plist>", "broken.plist"), texture));

    // Asking for a frame of the middle sheet loads that sheet alone, ahead of its turn; the size
    // of 1 shows that the first is still waiting.
    const engine::SpriteFrame* second = cache.getSpriteFrameByName("second.png");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getTexture()->getPath(), texture);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_TRUE(cache.isSheetLoaded((tempDir() / "second.plist").string()));

    EXPECT_TRUE(cache.addArrivedSheet());
    EXPECT_TRUE(cache.isSheetLoaded((tempDir() / "first.plist").string()));
    EXPECT_FALSE(cache.isSheetLoaded((tempDir() / "third.plist").string()));
    // The second sheet is already in, so this call passes over it and brings the third instead of
    // spending a turn on it.
    EXPECT_TRUE(cache.addArrivedSheet());
    EXPECT_TRUE(cache.isSheetLoaded((tempDir() / "third.plist").string()));
    EXPECT_EQ(cache.size(), 3u);
    // False means the queue is empty.
    EXPECT_FALSE(cache.addArrivedSheet());
}

}  // namespace
}  // namespace rendertest
