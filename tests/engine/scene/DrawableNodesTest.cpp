/*
 * Builds scene nodes from small pictures, draws them into an off-screen frame and checks single
 * pixels, counts of coloured pixels, sizes and draw calls. Pictures come from memory or are
 * written to a temporary directory first; render() puts the nodes in a new scene, visits it and
 * returns the frame for EXPECT_PIXEL or inkInside to read. Rows of a picture count down from its
 * top, while rows of the frame count up from its bottom, as node positions do. The director, the
 * sprite frame cache and the texture cache are singletons shared by the tests, so state set on
 * them has to be put back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "HeadlessGL.h"
#include "engine/actions/ProgressActions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/render/GLProgram.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/StandardShaders.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace rendertest {
namespace {

using engine::Color3B;
using engine::Node;
using engine::Sprite;

constexpr Rgba RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, WHITE{255, 255, 255, 255},
    BLACK{0, 0, 0, 255};

// The rectangle is not clipped, so it must lie inside the image; y0 counts from the top row.
void fill(engine::Image& image, int x0, int y0, int w, int h, const Rgba& c) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            std::uint8_t* p = image.pixelAt(x, y);
            p[0] = static_cast<std::uint8_t>(c.r), p[1] = static_cast<std::uint8_t>(c.g);
            p[2] = static_cast<std::uint8_t>(c.b), p[3] = static_cast<std::uint8_t>(c.a);
        }
}

// 8x8: top-left red, top-right green, bottom-left blue, bottom-right white.
engine::Texture2D* quadrantTexture() {
    engine::Image image(8, 8);
    fill(image, 0, 0, 4, 4, RED);
    fill(image, 4, 0, 4, 4, GREEN);
    fill(image, 0, 4, 4, 4, BLUE);
    fill(image, 4, 4, 4, 4, WHITE);
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    // Nearest texels keep the four colours from mixing where the quadrants meet, so pixels close
    // to the centre can be compared exactly. It also means that the texture does not stay in a
    // shared page.
    texture->setAliasTexParameters();
    return texture;
}

class DrawableNodesTest : public HeadlessGL {
  protected:
    // The frame cache outlives a test, so names such as "trim.png" would otherwise still be found
    // by the tests that follow.
    void TearDown() override {
        engine::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        HeadlessGL::TearDown();
    }

    // Draws the nodes as children of a scene, as the director would.
    engine::Image render(std::initializer_list<Node*> nodes) {
        // Each call makes a new scene and adds the nodes to it. A node drawn twice must therefore
        // be removed from its parent between the calls, and retained by the test so that the
        // removal does not destroy it.
        engine::Scene* scene = engine::Scene::create();
        for (Node* node : nodes) scene->addChild(node);
        beginFrame();
        // With the identity transform one unit of a node's position is one pixel of the frame,
        // which lets the tests derive the expected pixels from positions directly.
        scene->visit(renderer(), engine::AffineTransform::identity());
        return endFrame();
    }

    std::string writeFile(const char* name, const std::string& text) {
        const auto file = (tempDir() / name).string();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a caller gets the path to load.
        std::ofstream(file) << text;
        return file;
    }
};

TEST_F(DrawableNodesTest, SpritePlacementFlipRotationAndTint) {
    struct Case {
        const char* name;
        std::function<void(Sprite&)> setUp;
        // Colours expected in the frame, not in the texture. A turn of 90 is clockwise: the blue
        // bottom-left quadrant comes to the top left and the red top-left one to the top right.
        Rgba topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {"plain", [](Sprite&) {}, RED, GREEN, BLUE, WHITE},
        {"flip x", [](Sprite& s) { s.setFlipX(true); }, GREEN, RED, WHITE, BLUE},
        {"flip y", [](Sprite& s) { s.setFlipY(true); }, BLUE, WHITE, RED, GREEN},
        {"rotated 90", [](Sprite& s) { s.setRotation(90); }, BLUE, RED, WHITE, GREEN},
        {"tinted half opaque",
         [](Sprite& s) {
             // The tint multiplies each channel, so only red survives: 255 from the red and white
             // quadrants, 0 from the green and blue ones. Opacity 128 over the black frame then
             // leaves 255 * 128 / 255 = 128.
             s.setColor({255, 0, 0}), s.setOpacity(128);
         },
         {128, 0, 0, 255},
         {0, 0, 0, 255},
         {0, 0, 0, 255},
         {128, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::createWithTexture(quadrantTexture());
        ASSERT_TRUE(sprite);
        sprite->setPosition(20, 30);  // anchor in the middle: covers x 16..24, y 26..34
        c.setUp(*sprite);
        const engine::Image frame = render({sprite});
        // The samples lie about two pixels from the centre on each side, well within a 4x4
        // quadrant, and stay inside the square sprite when it is flipped or turned by 90.
        EXPECT_PIXEL(frame, 18, 32, c.topLeft.r, c.topLeft.g, c.topLeft.b, 255) << c.name;
        EXPECT_PIXEL(frame, 22, 32, c.topRight.r, c.topRight.g, c.topRight.b, 255) << c.name;
        EXPECT_PIXEL(frame, 18, 28, c.bottomLeft.r, c.bottomLeft.g, c.bottomLeft.b, 255) << c.name;
        EXPECT_PIXEL(frame, 22, 28, c.bottomRight.r, c.bottomRight.g, c.bottomRight.b, 255) << c.name;
        // x 15 is just left of the sprite's edge at 16 and y 35 is above its edge at 34, so a
        // sprite that is shifted or too large shows up here.
        EXPECT_PIXEL(frame, 15, 30, 0, 0, 0, 255) << c.name;
        EXPECT_PIXEL(frame, 20, 35, 0, 0, 0, 255) << c.name;
    }
}

TEST_F(DrawableNodesTest, ColourLayerCoversItsRectangleAndBlends) {
    engine::LayerColor* blue = engine::LayerColor::create({0, 0, 255, 255}, 30, 20);
    // A layer is placed by its bottom-left corner, not its middle: this one covers x 5..35 and y
    // 5..25, so (34, 24) is its last pixel and x 35 the first one outside.
    blue->setPosition(5, 5);
    engine::LayerColor* veil = engine::LayerColor::create({255, 255, 255, 64}, 10, 10);
    veil->setPosition(10, 10);
    const engine::Image frame = render({blue, veil});
    EXPECT_PIXEL(frame, 6, 6, 0, 0, 255, 255);
    EXPECT_PIXEL(frame, 34, 24, 0, 0, 255, 255);
    EXPECT_PIXEL(frame, 35, 10, 0, 0, 0, 255);
    // White at alpha 64 over blue: red and green become 255 * 64 / 255 = 64, and blue stays at 64
    // + 255 * 191 / 255 = 255.
    EXPECT_PIXEL(frame, 12, 12, 64, 64, 255, 255);
}

TEST_F(DrawableNodesTest, TrimmedAndRotatedSheetFramesDrawWhereTheUntrimmedPictureWould) {
    // Sheet 16x8: a 4x6 green picture trimmed from 16x16 at (0,0); at (8,0) the same size packed a
    // quarter turn clockwise, its top half red and bottom half blue.
    engine::Image sheet(16, 8);
    fill(sheet, 0, 0, 4, 6, GREEN);
    // A clockwise quarter turn moves the top of the picture to the right. The upright 4x6 picture
    // takes 6x4 texels here, x 8..14, with its top half at x 11..14 and its bottom half at x
    // 8..11.
    fill(sheet, 11, 0, 3, 4, RED);
    fill(sheet, 8, 0, 3, 4, BLUE);
    ASSERT_TRUE(engine::writePngFile(sheet, (tempDir() / "frames.png").string()));
    // The frame sizes are those of the upright picture even where it is packed turned. The offset
    // runs from the centre of the untrimmed picture to that of the trimmed one, with y up. The
    // metadata names no picture, so frames.png has to be found through the name of the plist.
    const std::string plist = writeFile(
        "frames.plist",
        "<plist><dict><key>frames</key><dict>"
        "<key>trim.png</key><dict><key>frame</key><string>{{0,0},{4,6}}</string>"
        "<key>offset</key><string>{3,-2}</string><key>rotated</key><false/>"
        "<key>sourceSize</key><string>{16,16}</string></dict>"
        "<key>turned.png</key><dict><key>frame</key><string>{{8,0},{4,6}}</string>"
        "<key>offset</key><string>{0,0}</string><key>rotated</key><true/>"
        "<key>sourceSize</key><string>{4,6}</string></dict>"
        "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>");
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist));

    Sprite* trimmed = Sprite::createWithSpriteFrameName("trim.png");
    Sprite* mirrored = Sprite::createWithSpriteFrameName("trim.png");
    Sprite* turned = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_TRUE(trimmed && mirrored && turned);
    // The content size is that of the untrimmed picture, so the anchor and the position do not
    // depend on how much was trimmed.
    EXPECT_EQ(trimmed->getContentSize(), engine::Size(16, 16));
    trimmed->setPosition(32, 32);   // content 24..40; picture at x 33..37, y 27..33
    mirrored->setPosition(32, 12);  // content y 4..20; flipped picture at x 27..31, y 7..13
    // Flipping mirrors the offset along with the texels: the picture's centre moves from 32 + 3 =
    // 35 to 32 - 3 = 29.
    mirrored->setFlipX(true);
    turned->setPosition(52, 40);  // x 50..54, y 37..43
    const engine::Image frame = render({trimmed, mirrored, turned});

    EXPECT_PIXEL(frame, 35, 30, 0, 255, 0, 255);
    EXPECT_PIXEL(frame, 33, 27, 0, 255, 0, 255);
    EXPECT_PIXEL(frame, 32, 30, 0, 0, 0, 255);  // where an offset-less picture would start
    // The first pixel past the right edge, as the picture covers x 33 up to but not including 37.
    EXPECT_PIXEL(frame, 37, 30, 0, 0, 0, 255);
    EXPECT_PIXEL(frame, 29, 10, 0, 255, 0, 255);
    // Inside x 33..37, where the picture would be if the flip mirrored its texels but not its
    // offset.
    EXPECT_PIXEL(frame, 34, 10, 0, 0, 0, 255);
    // Upright again, the picture's halves meet at y 40: red above, blue below. Turned the wrong
    // way, the two would be swapped.
    EXPECT_PIXEL(frame, 52, 42, 255, 0, 0, 255);
    EXPECT_PIXEL(frame, 52, 38, 0, 0, 255, 255);
}

TEST_F(DrawableNodesTest, CharacterLabelDrawsCellsFromTheFirstCharacter) {
    engine::Image map(12, 4);  // cells "0", "1", "2"
    fill(map, 0, 0, 4, 4, RED);
    fill(map, 4, 0, 4, 4, GREEN);
    fill(map, 8, 0, 4, 4, BLUE);
    ASSERT_TRUE(engine::writePngFile(map, (tempDir() / "digits.png").string()));
    // A cell's index is the character minus the first one: "2" gives cell 2, while "x" gives 120 -
    // 48 = 72, beyond the three cells of the map.
    engine::LabelAtlas* label =
        engine::LabelAtlas::create("2x10", (tempDir() / "digits.png").string(), 4, 4, '0');
    ASSERT_TRUE(label);
    // The character without a cell still takes its width: 4 characters of 4 pixels make 16. That
    // is why "1" starts at x 16 and "0" at x 20.
    EXPECT_EQ(label->getContentSize(), engine::Size(16, 4));
    label->setPosition(8, 8);
    const engine::Image frame = render({label});
    EXPECT_PIXEL(frame, 10, 10, 0, 0, 255, 255);
    EXPECT_PIXEL(frame, 14, 10, 0, 0, 0, 255);  // "x" has no cell
    EXPECT_PIXEL(frame, 18, 10, 0, 255, 0, 255);
    EXPECT_PIXEL(frame, 22, 10, 255, 0, 0, 255);
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 1u);
}

// With an advance below the cell width each character's cell overlaps the one before it, drawn over it.
TEST_F(DrawableNodesTest, CharacterLabelSetsCellsAtItsAdvance) {
    engine::Image map(12, 4);
    fill(map, 0, 0, 4, 4, RED);
    fill(map, 4, 0, 4, 4, GREEN);
    fill(map, 8, 0, 4, 4, BLUE);
    ASSERT_TRUE(engine::writePngFile(map, (tempDir() / "digits.png").string()));
    engine::LabelAtlas* label =
        engine::LabelAtlas::create("012", (tempDir() / "digits.png").string(), 4, 4, '0');
    ASSERT_TRUE(label);
    label->setItemAdvance(3);
    // Two advances and one whole last cell: 2 * 3 + 4 = 10.
    EXPECT_EQ(label->getContentSize(), engine::Size(10, 4));
    label->setItemAdvance(5);  // wider than a cell: refused
    // The refused advance leaves the former one of 3 in force; 5 would have given 2 * 5 + 4 = 14.
    EXPECT_EQ(label->getContentSize(), engine::Size(10, 4));
    label->setPosition(8, 8);
    const engine::Image frame = render({label});
    // The cells start at x 8, 11 and 14. Pixel 11 lies in both the first and the second cell, and
    // 14 in both the second and the third; the later character wins. The last cell ends at 18.
    EXPECT_PIXEL(frame, 10, 10, 255, 0, 0, 255);
    EXPECT_PIXEL(frame, 11, 10, 0, 255, 0, 255);
    EXPECT_PIXEL(frame, 14, 10, 0, 0, 255, 255);
    EXPECT_PIXEL(frame, 17, 10, 0, 0, 255, 255);
    EXPECT_PIXEL(frame, 18, 10, 0, 0, 0, 255);
}

// Pixels of the frame close to the colour, inside and outside the rectangle.
std::pair<int, int> inkInside(const engine::Image& frame, const engine::Rect& box, const Rgba& colour) {
    int inside = 0, outside = 0;
    for (int y = 0; y < FRAME; ++y)
        for (int x = 0; x < FRAME; ++x) {
            // Glyph edges blended with the background are too far from the colour and enter
            // neither count, so the counts cover solid ink alone.
            if (!near(pixelAt(frame, x, y), colour, 10)) continue;
            (box.containsPoint({x + 0.5f, y + 0.5f}) ? inside : outside)++;
        }
    return {inside, outside};
}

TEST_F(DrawableNodesTest, TrueTypeLabelsInLatinAndKoreanDrawGlyphsInTheirBox) {
    for (const char* text : {"Hi!", "\uD55C\uAE00"}) {
        engine::LabelTTF* label = engine::LabelTTF::create(text, "ArialMT", 24);
        ASSERT_TRUE(label) << text;
        label->setColor({255, 255, 0});
        label->setPosition(32, 32);
        const engine::Image frame = render({label});
        // The bounding box is in the coordinates of the label's parent, which are those of the
        // frame because the scene is drawn with no transform.
        const auto [inside, outside] = inkInside(frame, label->getBoundingBox(), {255, 255, 0, 255});
        EXPECT_GT(inside, 20) << text;
        EXPECT_EQ(outside, 0) << text;
    }
}

TEST_F(DrawableNodesTest, ProgressTimerAtHalfShowsHalfTheBar) {
    struct Case {
        const char* name;
        // The midpoint is the point the bar grows from, with y up, and the rate picks the axis
        // that shrinks; an axis with rate 0 stays full. Half of the 40 pixels around the middle at
        // x 32 is x 22..42.
        engine::Vec2 midpoint, rate;
        engine::Rect shown;  // in the frame
    } cases[] = {
        {"from the left", {0, 0.5f}, {1, 0}, {12, 22, 20, 20}},
        {"from the top", {0.5f, 1}, {0, 1}, {12, 32, 40, 10}},
        {"from the middle", {0.5f, 0.5f}, {1, 0}, {22, 22, 20, 20}},
    };
    for (const Case& c : cases) {
        Sprite* bar = Sprite::createWithTexture(
            engine::Texture2D::createWithImage(solidImage(40, 20, 255, 255, 255, 255)));
        engine::ProgressTimer* timer = engine::ProgressTimer::create(bar);
        timer->setType(engine::ProgressTimerType::BAR);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(50);
        timer->setPosition(32, 32);  // 12..52 x 22..42
        const engine::Image frame = render({timer});
        const auto [inside, outside] = inkInside(frame, c.shown, WHITE);
        // Each case shows 400 pixels (20 * 20 or 40 * 10). This count together with none outside
        // means that the rectangle is filled and nothing else is white.
        EXPECT_EQ(inside, static_cast<int>(c.shown.size.width * c.shown.size.height)) << c.name;
        EXPECT_EQ(outside, 0) << c.name;
    }
}

TEST_F(DrawableNodesTest, ProgressActionsDriveTheTimer) {
    engine::ProgressTimer* timer = engine::ProgressTimer::create(
        Sprite::createWithTexture(engine::Texture2D::createWithImage(solidImage(4, 4, 255, 255, 255, 255))));
    engine::ProgressTo* action = engine::ProgressTo::create(1.f, 80.f);
    // The action is driven by hand, without a running scene. Starting it comes first, since it
    // binds the timer whose percentage update() then changes.
    action->startWithTarget(timer);
    // The argument is the elapsed part of the duration, not seconds: half the way from 0 to 80 is
    // 40.
    action->update(0.5f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 40.f);
    timer->setPercentage(250.f);
    // A percentage beyond the range is clamped, not refused: 250 becomes 100.
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100.f);
}

TEST_F(DrawableNodesTest, MissingOrUnfitPicturesGiveNoNodeAndSayWhy) {
    // A readable picture that is still unfit: a cell of 22x30 does not fit once into 12x4.
    ASSERT_TRUE(engine::writePngFile(solidImage(12, 4, 9, 9, 9, 255), (tempDir() / "small.png").string()));
    const std::string missing = (tempDir() / "absent.png").string();
    const std::string small = (tempDir() / "small.png").string();
    struct Case {
        const char* name;
        std::function<Node*()> make;
        // Text the log must contain, so that the message names the culprit: the path, the frame
        // name or the cell size.
        std::string logged;
    } cases[] = {
        {"sprite of a missing file", [&] { return Sprite::create(missing); }, missing},
        {"sprite of an unknown frame", [] { return Sprite::createWithSpriteFrameName("nowhere.png"); },
         "nowhere.png"},
        {"digits from a missing map", [&] { return engine::LabelAtlas::create("12", missing, 4, 4, '0'); },
         missing},
        {"digit cells larger than the map",
         [&] { return engine::LabelAtlas::create("12", small, 22, 30, '0'); }, "22x30"},
        {"menu item of missing images", [&] { return engine::MenuItemImage::create(missing, missing); },
         missing},
    };
    for (const Case& c : cases) {
        // A file that did not load is named once; each case asks for it anew.
        engine::TextureCache::getInstance().removeAllTextures();
        // The capture spans only the creation of the node and ends before the expectations, so
        // their own failure messages are not swallowed.
        testing::internal::CaptureStderr();
        Node* node = c.make();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(node, nullptr) << c.name;
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.name << ": " << log;
    }
}

TEST_F(DrawableNodesTest, DisplayFrameSwitchesThePicture) {
    engine::Texture2D* texture = quadrantTexture();
    // Frame rectangles count from the texture's top-left corner, so (0, 0) is the red quadrant and
    // (4, 4) the white one.
    engine::SpriteFrame* red = engine::SpriteFrame::create(texture, {0, 0, 4, 4});
    engine::SpriteFrame* white = engine::SpriteFrame::create(texture, {4, 4, 4, 4});
    Sprite* sprite = Sprite::createWithSpriteFrame(red);
    sprite->setPosition(10, 10);
    // Keeps the sprite alive while it has no parent, between the two scenes; the release at the
    // end balances it.
    sprite->retain();
    EXPECT_TRUE(sprite->isFrameDisplayed(red));
    EXPECT_PIXEL(render({sprite}), 10, 10, 255, 0, 0, 255);
    sprite->removeFromParent();

    sprite->setDisplayFrameFromAnimation(white);
    EXPECT_TRUE(sprite->isFrameDisplayed(white));
    EXPECT_FALSE(sprite->isFrameDisplayed(red));
    EXPECT_PIXEL(render({sprite}), 10, 10, 255, 255, 255, 255);
    sprite->removeFromParent();
    sprite->release();
}

TEST_F(DrawableNodesTest, DirectorDrawsTheRunningSceneScaledToTheFrame) {
    auto& director = engine::Director::getInstance();
    director.setFrameSize(FRAME, FRAME);
    // The design is twice as wide and high as the frame, so everything is drawn at half size: the
    // layer 64 units wide ends at pixel 32, between the samples at 31 and 33.
    director.setDesignResolutionSize(128, 128);
    director.setRenderer(&renderer());
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create({0, 200, 0, 255}, 64, 128));  // the left half of the design
    director.runWithScene(scene);
    director.mainLoop();
    // Read before end(), while the frame just drawn is still there.
    const engine::Image frame = context().readPixels();
    director.end();
    director.mainLoop();
    // The director outlives this test, so it must not keep a pointer to the fixture's renderer. It
    // is taken away only after the loop that follows end().
    director.setRenderer(nullptr);

    EXPECT_PIXEL(frame, 2, 60, 0, 200, 0, 255);
    EXPECT_PIXEL(frame, 31, 2, 0, 200, 0, 255);
    EXPECT_PIXEL(frame, 33, 30, 0, 0, 0, 255);
}

// A window resized to another aspect shows the whole design area unstretched between bars; what lies
// outside the design area (a panel waiting above the top edge) stays hidden.
TEST_F(DrawableNodesTest, ShowingAllOfTheDesignAddsBarsInsteadOfStretching) {
    struct Case {
        float designWidth, designHeight;
        // Points just inside the design area and in a bar beside it. The checks below also use
        // each point mirrored through the frame's centre, which covers the opposite edge and the
        // other bar.
        int insideX, insideY, barX, barY;
    };
    // A 2:1 design on the square frame fills rows 16 to 47; a 1:2 design fills columns 16 to 47.
    const Case cases[] = {{128, 64, 32, 17, 32, 14}, {64, 128, 17, 32, 14, 32}};
    auto& director = engine::Director::getInstance();
    director.setRenderer(&renderer());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.designWidth);
        director.setFrameSize(FRAME, FRAME);
        director.setDesignResolutionSize(c.designWidth, c.designHeight);
        // The smaller of the two scales applies to both axes: 128x64 is drawn at min(64 / 128, 64
        // / 64) = 0.5 and fills 64x32, leaving (64 - 32) / 2 = 16 rows on each side.
        director.setShowAll(true);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create({0, 200, 0, 255}, c.designWidth, c.designHeight));
        auto* outside = engine::LayerColor::create({200, 0, 0, 255}, c.designWidth, c.designHeight);
        // The red layer touches the design area from outside, above the wide design and left of
        // the tall one. Unclipped it would colour that bar: rows from 48 up, or columns below 16.
        outside->setPosition(c.designWidth == 128 ? 0.f : -64.f, c.designWidth == 128 ? 64.f : 0.f);
        scene->addChild(outside);
        director.runWithScene(scene);
        director.mainLoop();
        const engine::Image frame = context().readPixels();
        // Ends the run within the loop, so that the next case starts its scene from a stopped
        // director.
        director.end();
        director.mainLoop();

        EXPECT_PIXEL(frame, c.insideX, c.insideY, 0, 200, 0, 255);
        EXPECT_PIXEL(frame, FRAME - 1 - c.insideX, FRAME - 1 - c.insideY, 0, 200, 0, 255);
        EXPECT_PIXEL(frame, c.barX, c.barY, 0, 0, 0, 255);
        EXPECT_PIXEL(frame, FRAME - 1 - c.barX, FRAME - 1 - c.barY, 0, 0, 0, 255);
    }
    // Show-all would otherwise stay on for later tests that use the director.
    director.setShowAll(false);
    director.setRenderer(nullptr);
}

TEST_F(DrawableNodesTest, FiveHundredSpritesOfOneTextureAreOneDrawCall) {
    engine::Texture2D* texture = quadrantTexture();
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < 500; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture, {0, 0, 4, 4});
        sprite->setPosition(static_cast<float>(i % 64), static_cast<float>(i / 8));
        sprite->setRotation(static_cast<float>(i));
        // Three z-orders, many positions and a different rotation each: none of these may break
        // the batch, as the sprites share one texture.
        scene->addChild(sprite, i % 3);
    }
    beginFrame();
    scene->visit(renderer(), engine::AffineTransform::identity());
    // Ends the frame on the renderer itself, since only its statistics are needed here and not the
    // pixels.
    renderer().endFrame();
    EXPECT_EQ(renderer().getLastFrameStats().quads, 500u);
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 1u);
}

TEST_F(DrawableNodesTest, OwnProgramIgnoresTheFadingVertexColour) {
    // A white silhouette with the sprite's own alpha, as an effect shader draws it.
    engine::GLProgram* silhouette = engine::GLProgram::createWithSources(
        engine::shaders::POSITION_TEXTURE_COLOR_VERTEX,
        "precision mediump float; varying vec2 v_texCoord; uniform sampler2D u_texture;"
        "void main() { vec4 c = texture2D(u_texture, v_texCoord); gl_FragColor = vec4(c.a, c.a, c.a, c.a); "
        "}");
    ASSERT_TRUE(silhouette);
    Sprite* sprite = Sprite::createWithTexture(quadrantTexture());
    sprite->setShaderProgram(silhouette);
    // Opacity reaches a shader through the vertex colour, which this fragment shader never reads.
    // The sprite must therefore still be submitted at opacity 0 and not be skipped as invisible.
    sprite->setOpacity(0);
    sprite->setPosition(20, 30);
    // This pixel lies in the red quadrant, so white proves that the sprite's own program drew it.
    EXPECT_PIXEL(render({sprite}), 18, 32, 255, 255, 255, 255);
}

TEST_F(DrawableNodesTest, MenuItemShowsItsStateAndActivatesOnlyWhenEnabled) {
    auto solid = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return Sprite::createWithTexture(
            engine::Texture2D::createWithImage(solidImage(10, 10, r, g, b, 255)));
    };
    struct Target : engine::Ref {
        int activations = 0;
        void onPress(engine::Ref*) { ++activations; }
    } target;
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(
        solid(255, 0, 0), solid(0, 255, 0), solid(0, 0, 255), &target, &Target::onPress);
    ASSERT_TRUE(item);
    item->setPosition(20, 20);
    // The rectangle is in the parent's coordinates: a 10x10 item centred on (20, 20) starts at 15.
    EXPECT_EQ(item->rect(), engine::Rect(15, 15, 10, 10));
    item->retain();

    EXPECT_PIXEL(render({item}), 20, 20, 255, 0, 0, 255);
    item->removeFromParent();
    item->selected();
    EXPECT_PIXEL(render({item}), 20, 20, 0, 255, 0, 255);
    item->removeFromParent();
    item->unselected();
    item->activate();
    EXPECT_EQ(target.activations, 1);
    item->setEnabled(false);
    item->activate();
    // The count stays at 1: activating a disabled item does not call the target.
    EXPECT_EQ(target.activations, 1);
    EXPECT_PIXEL(render({item}), 20, 20, 0, 0, 255, 255);
    item->removeFromParent();
    item->release();
}

TEST_F(DrawableNodesTest, SceneRendersTheSamePixelsAfterAContextLoss) {
    ASSERT_TRUE(engine::writePngFile(solidImage(6, 6, 200, 120, 40, 255), (tempDir() / "box.png").string()));
    Sprite* fromFile = Sprite::create((tempDir() / "box.png").string());
    Sprite* fromPixels = Sprite::createWithTexture(quadrantTexture());
    engine::LabelTTF* label = engine::LabelTTF::create("Ok \uAC00", "Arial-BoldMT", 16);
    engine::LayerColor* layer = engine::LayerColor::create({0, 80, 0, 255}, 64, 16);
    // The four nodes get their pixels in different ways: a picture file, an image in memory,
    // rendered text and a plain colour. Each has to be restored after the loss.
    ASSERT_TRUE(fromFile && fromPixels && label && layer);
    fromFile->setPosition(10, 40);
    fromPixels->setPosition(40, 40);
    fromPixels->setScale(2.f);
    label->setPosition(32, 8);
    // The nodes must outlive their first scene and be drawn again as the same objects; newly made
    // ones would not show that existing textures come back.
    for (Node* node : std::initializer_list<Node*>{fromFile, fromPixels, label, layer}) node->retain();

    const engine::Image before = render({layer, fromFile, fromPixels, label});
    for (Node* node : std::initializer_list<Node*>{fromFile, fromPixels, label, layer})
        node->removeFromParent();
    loseContext();
    const engine::Image after = render({layer, fromFile, fromPixels, label});

    // Checked apart from the comparison below, which two equally blank frames would also pass.
    EXPECT_PIXEL(after, 10, 40, 200, 120, 40, 255);
    // No tolerance: the same nodes drawn in the same order must give identical bytes.
    EXPECT_TRUE(before.pixels == after.pixels);
    for (Node* node : std::initializer_list<Node*>{fromFile, fromPixels, label, layer}) node->release();
}

}  // namespace
}  // namespace rendertest
