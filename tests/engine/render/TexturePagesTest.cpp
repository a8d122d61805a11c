// Textures packed into shared pages draw in fewer calls and the same pixels as textures of their own.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessGL.h"
#include "engine/base/Ref.h"
#include "engine/render/RectPacker.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TexturePages.h"

namespace rendertest {
namespace {

using engine::RectPacker;

bool overlap(const RectPacker::Place& a, const RectPacker::Place& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Rectangles of mixed sizes until the area is full: all inside it, none over another; every place
// given back leaves the packer empty, and the same rectangles fit again.
TEST(RectPackerTest, PlacesStayApartAndFreedPlacesAreTakenAgain) {
    RectPacker packer(256, 256);
    auto fill = [&] {
        std::vector<RectPacker::Place> placed;
        for (int i = 0;; ++i) {
            const auto place = packer.allocate(10 + (i * 37) % 70, 6 + (i * 23) % 50);
            if (!place) break;
            placed.push_back(*place);
        }
        return placed;
    };
    const std::vector<RectPacker::Place> first = fill();
    ASSERT_GT(first.size(), 20u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        const auto& a = first[i];
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= 256 && a.y + a.height <= 256) << i;
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(a, first[j])) << i << " over " << j;
    }
    // Every other one given back, then all: the packer is empty again.
    for (std::size_t i = 0; i < first.size(); i += 2) packer.free(first[i]);
    for (std::size_t i = 1; i < first.size(); i += 2) packer.free(first[i]);
    EXPECT_TRUE(packer.isEmpty());
    EXPECT_EQ(fill().size(), first.size());
}

// What a full area still takes: the room beside a tall rectangle, and under a short one.
TEST(RectPackerTest, AFullAreaStillFillsTheRoomBesideAndUnderItsRectangles) {
    struct Case {
        const char* name;
        int width, height;
        bool fits;
        int x, y;
    } cases[] = {
        {"beside the tall one", 50, 10, true, 50, 30},     {"under the short one", 50, 70, true, 50, 30},
        {"wider than the room left", 60, 10, false, 0, 0}, {"taller than the room left", 10, 80, false, 0, 0},
        {"larger than the area", 200, 200, false, 0, 0},   {"empty", 0, 10, false, 0, 0},
    };
    for (const Case& c : cases) {
        RectPacker packer(100, 100);
        ASSERT_TRUE(packer.allocate(50, 100));  // the left half
        ASSERT_TRUE(packer.allocate(50, 30));   // the top of the right half
        const auto place = packer.allocate(c.width, c.height);
        EXPECT_EQ(place.has_value(), c.fits) << c.name;
        if (place) {
            EXPECT_EQ(place->x, c.x) << c.name;
            EXPECT_EQ(place->y, c.y) << c.name;
        }
    }
}

// Places given back side by side, or one above the other, make room for one rectangle as large as
// both; places apart do not.
TEST(RectPackerTest, FreedNeighboursMakeRoomForOneRectangleAsLargeAsBoth) {
    struct Case {
        const char* name;
        int first, second;  // quarters given back: 0 top left, 1 top right, 2 bottom left, 3 bottom right
        int width, height;
        bool fits;
    } cases[] = {
        {"side by side", 0, 1, 100, 50, true},
        {"one above the other", 1, 3, 50, 100, true},
        {"apart", 0, 3, 100, 50, false},
    };
    for (const Case& c : cases) {
        RectPacker packer(100, 100);
        std::vector<RectPacker::Place> quarters;
        for (int i = 0; i < 4; ++i) quarters.push_back(*packer.allocate(50, 50));
        ASSERT_FALSE(packer.allocate(1, 1)) << c.name;
        const auto at = [&](int x, int y) {
            return *std::find_if(quarters.begin(), quarters.end(),
                                 [&](const RectPacker::Place& q) { return q.x == x && q.y == y; });
        };
        const RectPacker::Place corners[] = {at(0, 0), at(50, 0), at(0, 50), at(50, 50)};
        packer.free(corners[c.first]);
        packer.free(corners[c.second]);
        EXPECT_EQ(packer.allocate(c.width, c.height).has_value(), c.fits) << c.name;
    }
}

class TexturePagesTest : public HeadlessGL {
  protected:
    void TearDown() override {
        engine::TexturePages::getInstance().setEnabled(true);
        engine::TexturePages::getInstance().setPageSide(s_side);
        HeadlessGL::TearDown();
    }
    static void SetUpTestSuite() {
        HeadlessGL::SetUpTestSuite();
        s_side = engine::TexturePages::getInstance().pageSide();
    }

    static engine::Image ground() { return solidImage(2, 2, 30, 30, 60, 255); }
    // A picture whose every edge is opaque, each of its own colour, around grey.
    static engine::Image opaqueEdges() {
        engine::Image image = solidImage(6, 5, 90, 90, 90, 255);
        for (int x = 0; x < 6; ++x) {
            std::copy_n(Rgb(250, 0, 0), 4, image.pixelAt(x, 0));
            std::copy_n(Rgb(0, 250, 0), 4, image.pixelAt(x, 4));
        }
        for (int y = 1; y < 4; ++y) {
            std::copy_n(Rgb(0, 0, 250), 4, image.pixelAt(0, y));
            std::copy_n(Rgb(250, 250, 0), 4, image.pixelAt(5, y));
        }
        return image;
    }
    // A picture with a transparent border around a half-transparent middle.
    static engine::Image clearBorder() {
        engine::Image image(7, 7);
        for (int y = 1; y < 6; ++y)
            for (int x = 1; x < 6; ++x)
                std::copy_n(std::vector<std::uint8_t>{0, 100, 120, 128}.data(), 4, image.pixelAt(x, y));
        return image;
    }
    static const std::uint8_t* Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        static std::uint8_t colour[4];
        colour[0] = r, colour[1] = g, colour[2] = b, colour[3] = 255;
        return colour;
    }

    // The first texture over the whole frame, the others magnified at fractional positions and shrunk.
    static engine::Image draw(const std::vector<engine::Texture2D*>& textures) {
        renderer().beginFrame({FRAME, FRAME}, {0, 0, FRAME, FRAME});
        engine::DrawState groundState;
        groundState.texture = textures[0];
        const engine::Quad whole = quadAt(0, 0, 64, 64, *textures[0]);
        renderer().drawQuads(&whole, 1, groundState);
        for (std::size_t i = 1; i < textures.size(); ++i) {
            engine::DrawState state;
            state.texture = textures[i];
            const float x = 1.3f + 21.f * static_cast<float>(i - 1);
            const engine::Quad large = quadAt(x, 2.6f, 19.7f, 23.1f, *textures[i]),
                               small = quadAt(x + 3.4f, 40.2f, 4.6f, 3.3f, *textures[i]);
            renderer().drawQuads(&large, 1, state);
            renderer().drawQuads(&small, 1, state);
        }
        renderer().endFrame();
        return context().readPixels();
    }

    static int largestDifference(const engine::Image& a, const engine::Image& b) {
        int largest = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i)
            largest = std::max(largest, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
        return largest;
    }

    // An opaque picture one row taller than `rows`.
    // Quads from `first`, then from what `second` gives, made while the frame is drawn (it may open a
    // page after quads from another were queued), then from `first` again.
    static engine::Image drawAround(engine::Texture2D* first,
                                    const std::function<engine::Texture2D*()>& second) {
        renderer().beginFrame({FRAME, FRAME}, {0, 0, FRAME, FRAME});
        engine::DrawState firstState;
        firstState.texture = first;
        const engine::Quad early = quadAt(1.3f, 2.6f, 19.7f, 23.1f, *first),
                           late = quadAt(30.4f, 40.2f, 9.6f, 13.3f, *first);
        renderer().drawQuads(&early, 1, firstState);
        engine::DrawState secondState;
        secondState.texture = second();
        const engine::Quad tall = quadAt(44.f, 2.f, 10.f, 30.f, *secondState.texture);
        renderer().drawQuads(&tall, 1, secondState);
        renderer().drawQuads(&late, 1, firstState);
        renderer().endFrame();
        return context().readPixels();
    }

    // The same from textures of their own: `first` and then, made while the frame is drawn, `second`.
    static engine::Image drawAroundUnpacked(const engine::Image& first, const engine::Image& second) {
        engine::TexturePages::getInstance().setEnabled(false);
        const engine::Image own = drawAround(engine::Texture2D::createWithImage(first),
                                             [&] { return engine::Texture2D::createWithImage(second); });
        engine::TexturePages::getInstance().setEnabled(true);
        return own;
    }

    // As tall as a page: with the frame of its opaque edge it fits in none, or a page of its own.
    // With its frame, a whole page: no page holding anything else has room for it.
    static engine::Image pageTall() { return solidImage(s_side - 4, s_side - 4, 200, 60, 20, 255); }

    static std::vector<engine::Texture2D*> make(const std::vector<engine::Image>& pictures) {
        std::vector<engine::Texture2D*> textures;
        for (const auto& picture : pictures) textures.push_back(engine::Texture2D::createWithImage(picture));
        return textures;
    }

    // The side pages have on this GPU.
    static inline int s_side = 0;
};

// Of a picture drawn only within an area (a sheet's frames), the page holds that area and the texel
// around it, which is all linear filtering inside it reads; its coordinates still count from the
// picture's corner.
TEST_F(TexturePagesTest, APictureDrawnWithinAnAreaTakesOnlyThatAreaOnItsPage) {
    engine::TexturePages& pages = engine::TexturePages::getInstance();
    struct Case {
        const char* name;
        engine::PixelArea drawn;
        int width, height, cornerX, cornerY;
    } cases[] = {
        {"inside", {10, 10, 20, 12}, 22 + 4, 14 + 4, 9, 9},
        {"at the corner", {0, 0, 8, 8}, 9 + 4, 9 + 4, 0, 0},
        {"none given", {}, 64 + 4, 64 + 4, 0, 0},
    };
    for (const Case& c : cases) {
        const auto placed = pages.place(solidImage(64, 64, 200, 60, 20, 255), c.drawn);
        ASSERT_TRUE(placed) << c.name;
        EXPECT_EQ(placed->area.width, c.width) << c.name;
        EXPECT_EQ(placed->area.height, c.height) << c.name;
        EXPECT_EQ(placed->x + c.cornerX, placed->area.x + 2) << c.name;
        EXPECT_EQ(placed->y + c.cornerY, placed->area.y + 2) << c.name;
        pages.release(*placed);
    }
}

TEST_F(TexturePagesTest, PackedTexturesDrawInOneCallAndTheSamePixelsAsTexturesOfTheirOwn) {
    const std::vector<engine::Image> pictures = {ground(), opaqueEdges(), clearBorder(), opaqueEdges()};
    engine::TexturePages::getInstance().setEnabled(false);
    const engine::Image own = draw(make(pictures));
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 4u);

    engine::TexturePages::getInstance().setEnabled(true);
    const std::vector<engine::Texture2D*> packed = make(pictures);
    for (engine::Texture2D* texture : packed) {
        EXPECT_TRUE(texture->isInPage());
        EXPECT_EQ(texture->getRegion().texture, packed[0]->getRegion().texture);
    }
    EXPECT_LE(largestDifference(own, draw(packed)), 1);
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 1u);
}

// What a texture leaves behind in its page is cleared: a narrower picture with a transparent border
// placed where an opaque one was shows no trace of it at its edge.
TEST_F(TexturePagesTest, APlaceGivenBackIsClearForTheNextPicture) {
    // Narrow enough that the opaque picture's place fits it best, beside the texels it leaves.
    engine::Image narrow(3, 8);
    for (int y = 1; y < 7; ++y) std::copy_n(Rgb(0, 200, 0), 4, narrow.pixelAt(1, y));
    engine::TexturePages::getInstance().setEnabled(false);
    const engine::Image own = draw(make({ground(), narrow}));
    engine::TexturePages::getInstance().setEnabled(true);

    engine::Texture2D* groundTexture = engine::Texture2D::createWithImage(ground());
    auto* opaque = new engine::Texture2D();
    opaque->initWithImage(solidImage(4, 4, 255, 255, 255, 255));  // its edge repeated around it
    const int opaqueLeft = opaque->getRegion().x;
    opaque->release();
    engine::Texture2D* after = engine::Texture2D::createWithImage(narrow);
    ASSERT_EQ(after->getRegion().x, opaqueLeft - 2);
    EXPECT_LE(largestDifference(own, draw({groundTexture, after})), 1);
}

// Textures that leave for textures of their own (reloaded with packing off, or drawn with nearest
// texels) draw as they did.
TEST_F(TexturePagesTest, TexturesLeaveTheirPageForTexturesOfTheirOwn) {
    const std::vector<engine::Texture2D*> textures = make({ground(), opaqueEdges(), clearBorder()});
    const engine::Image packed = draw(textures);
    engine::TexturePages::getInstance().setEnabled(false);
    for (engine::Texture2D* texture : textures) {
        EXPECT_TRUE(texture->reload());
        EXPECT_FALSE(texture->isInPage());
    }
    EXPECT_LE(largestDifference(packed, draw(textures)), 1);

    engine::TexturePages::getInstance().setEnabled(true);
    engine::Texture2D* nearest = engine::Texture2D::createWithImage(opaqueEdges());
    ASSERT_TRUE(nearest->isInPage());
    nearest->setAliasTexParameters();
    EXPECT_FALSE(nearest->isInPage());
    EXPECT_NE(nearest->getRegion().texture, nullptr);
}

// A page never grows: a picture no page has room for opens another of the same side, and quads from
// both pages in one frame draw as from textures of their own.
TEST_F(TexturePagesTest, APictureNoPageHasRoomForOpensAnotherPageOfTheSameSide) {
    const engine::Image own = drawAroundUnpacked(opaqueEdges(), pageTall());

    engine::Texture2D* first = engine::Texture2D::createWithImage(opaqueEdges());
    const engine::GLTexture* page = first->getRegion().texture;
    ASSERT_EQ(page->getHeight(), s_side);
    engine::Texture2D* tall = nullptr;
    const engine::Image packed =
        drawAround(first, [&] { return tall = engine::Texture2D::createWithImage(pageTall()); });
    ASSERT_TRUE(tall->isInPage());
    EXPECT_NE(tall->getRegion().texture, page);
    EXPECT_EQ(tall->getRegion().texture->getWidth(), s_side);
    EXPECT_EQ(tall->getRegion().texture->getHeight(), s_side);
    EXPECT_EQ(page->getHeight(), s_side);
    EXPECT_LE(largestDifference(own, packed), 1);
    EXPECT_EQ(engine::Texture2D::createWithImage(clearBorder())->getRegion().texture, page);
}

// After a context loss each page is made again, with its pictures back where they were.
TEST_F(TexturePagesTest, PagesComeBackWithTheirPicturesAfterAContextLoss) {
    engine::Texture2D* first = engine::Texture2D::createWithImage(clearBorder());
    engine::Texture2D* tall = nullptr;
    const engine::Image before =
        drawAround(first, [&] { return tall = engine::Texture2D::createWithImage(pageTall()); });
    const engine::TextureRegion firstPlace = first->getRegion(), tallPlace = tall->getRegion();
    ASSERT_NE(firstPlace.texture, tallPlace.texture);

    loseContext();
    ASSERT_TRUE(first->isCurrent() && tall->isCurrent());
    for (const auto& [texture, place] : {std::pair(first, firstPlace), std::pair(tall, tallPlace)}) {
        EXPECT_EQ(texture->getRegion().texture, place.texture);
        EXPECT_EQ(texture->getRegion().x, place.x);
        EXPECT_EQ(texture->getRegion().y, place.y);
    }
    EXPECT_LE(largestDifference(before, drawAround(first, [&] { return tall; })), 1);
}

// A page the GPU refuses (here one larger than it takes) leaves the picture a texture of its own,
// drawn as it would be from a page, with one logged line however many pictures follow.
TEST_F(TexturePagesTest, APageThatCannotBeMadeLeavesThePictureATextureOfItsOwn) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    const engine::Image packed = draw(make({ground(), opaqueEdges(), clearBorder()}));

    engine::TexturePages::getInstance().setPageSide(largest * 2);
    testing::internal::CaptureStderr();
    const std::vector<engine::Texture2D*> textures = make({ground(), opaqueEdges(), clearBorder()});
    const std::string log = testing::internal::GetCapturedStderr();
    for (engine::Texture2D* texture : textures) {
        EXPECT_FALSE(texture->isInPage());
        EXPECT_TRUE(texture->isCurrent());
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("no texture page"), std::string::npos) << log;
    EXPECT_LE(largestDifference(packed, draw(textures)), 1);
}

// The side is the largest that the GPU takes and that its fragment coordinates place within a
// quarter texel; a small one is logged once.
TEST(PageSideTest, TheLargestSideTheGPUTakesAndPlacesPrecisely) {
    const struct Case {
        int maxTextureSize, coordinateBits, side;
        bool logged;
    } cases[] = {
        {16384, 23, 4096, false},  // highp: as large as pages go
        {4096, 23, 4096, false},  {2048, 23, 2048, false}, {4096, 10, 1024, false},  // 16-bit mediump only
        {8192, 14, 4096, false},  {1000, 23, 512, true},  // below what GL ES 2 phones report
        {512, 10, 512, true},     {64, 23, 64, true},      {0, 23, 0, true},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(engine::TexturePages::choosePageSide(c.maxTextureSize, c.coordinateBits), c.side)
            << c.maxTextureSize << " texels, " << c.coordinateBits << " bits";
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), c.logged ? 1 : 0) << log;
    }
}

}  // namespace
}  // namespace rendertest
