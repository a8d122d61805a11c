// The screens drawn from textures of their own and from textures packed into shared pages must be
// the same picture, packed in at most a dozen draw calls; and their texture coordinates, rounded to
// 16-bit floats as a GPU without highp fragments would, must still sample within a quarter texel of
// where they should on pages of the side chosen for such a GPU.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "app/top/AppDelegate.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TexturePages.h"
#include "monsters/MonsterFactory.h"
#include "ui/Cover.h"
#include "ui/Equip.h"
#include "ui/store/IAPStoreScene.h"

namespace {

struct Drawn {
    engine::Image frame;
    std::size_t drawCalls = 0;
};

// The nearest value of 11 significant bits, ties to even, as a 16-bit float holds it (the smallest
// step that of its subnormals).
float toHalfFloat(float value) {
    if (value == 0.f) return 0.f;
    int exponent = 0;
    std::frexp(value, &exponent);
    const float step = std::max(std::ldexp(1.f, exponent - 11), std::ldexp(1.f, -24));
    return std::nearbyint(value / step) * step;
}

// How far, in texels of the page, a 16-bit coordinate lands from the 32-bit one, at its worst over
// the points a quad samples along one axis: every quarter texel between its corners.
float worstHalfFloatError(float first, float last, int texels) {
    const float size = static_cast<float>(texels);
    const float low = std::min(first, last) * size, high = std::max(first, last) * size;
    float worst = 0.f;
    for (float texel = std::ceil(low * 4.f) / 4.f; texel <= high; texel += 0.25f) {
        const float coordinate = texel / size;
        worst = std::max(worst, std::abs(toHalfFloat(coordinate) - coordinate) * size);
    }
    for (float corner : {first, last}) worst = std::max(worst, std::abs(toHalfFloat(corner) - corner) * size);
    return worst;
}

// Takes the quads the scene gives, as the GL renderer would be given them, and keeps the worst
// 16-bit error of those drawn from pages.
class HalfFloatSampling : public engine::Renderer {
  public:
    void beginFrame(const engine::Size&, const engine::Rect&, const engine::Rect&) override {}
    void drawQuads(const engine::Quad* quads, std::size_t count, const engine::DrawState& state) override {
        if (!state.texture || !state.texture->isInPage()) return;
        const engine::GLTexture& page = *state.texture->getRegion().texture;
        for (std::size_t i = 0; i < count; ++i) {
            const engine::Quad& quad = quads[i];
            worst = std::max({worst, worstHalfFloatError(quad.bottomLeft.u, quad.topRight.u, page.getWidth()),
                              worstHalfFloatError(quad.bottomLeft.v, quad.topRight.v, page.getHeight())});
            ++pageQuads;
        }
    }
    void endFrame() override {}

    float worst = 0.f;
    std::size_t pageQuads = 0;
};

class BatchingIdentityTest : public PanelFixture {
  protected:
    static engine::GLRenderer* renderer() { return AppDelegate::getInstance()->getRenderer(); }

    void TearDown() override {
        packTextures(true);
        PanelFixture::TearDown();
    }

    // Every live texture made again, packed into pages or each in a texture of its own.
    static void packTextures(bool packed) {
        if (engine::TexturePages::getInstance().isEnabled() == packed) return;
        engine::TexturePages::getInstance().setEnabled(packed);
        engine::Texture2D::reloadAllLiveTextures();
    }

    // Every live texture made again into pages of that side.
    static void repackInto(int side) {
        engine::TexturePages::getInstance().setPageSide(side);
        engine::Texture2D::reloadAllLiveTextures();
    }

    // The running scene as it stands, drawn again without a step.
    static Drawn draw() {
        renderer()->beginFrame({1024, 614}, {0, 0, 1024, 614});
        visit(*renderer());
        renderer()->endFrame();
        return {context().readPixels(), renderer()->getLastFrameStats().drawCalls};
    }

    static void visit(engine::Renderer& renderer) {
        engine::Director::getInstance().getRunningScene()->visit(renderer,
                                                                 engine::AffineTransform::identity());
    }

    static HalfFloatSampling sampleAtHalfFloat() {
        HalfFloatSampling sampling;
        visit(sampling);
        return sampling;
    }

    // Every pixel within one step per channel (a filtered edge may round the other way).
    static void expectSame(const Drawn& expected, const Drawn& actual, const std::string& what) {
        ASSERT_EQ(expected.frame.pixels.size(), actual.frame.pixels.size());
        int largest = 0;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < expected.frame.pixels.size(); ++i) {
            const int difference = std::abs(int(expected.frame.pixels[i]) - int(actual.frame.pixels[i]));
            largest = std::max(largest, difference);
            differing += difference != 0;
        }
        EXPECT_LE(largest, 1) << what << ": " << differing << " channels differ";
    }

    // Whichever way the textures are now is drawn first, so a screen reloads them only once.
    static void expectSamePicture(const std::string& screen) {
        Drawn own, packed;
        auto drawOwn = [&] {
            packTextures(false);
            own = draw();
        };
        auto drawPacked = [&] {
            packTextures(true);
            packed = draw();
        };
        if (engine::TexturePages::getInstance().isEnabled()) {
            drawPacked();
            drawOwn();
        } else {
            drawOwn();
            drawPacked();
        }
        expectSame(own, packed, screen + ", packed");
        EXPECT_LT(packed.drawCalls, own.drawCalls) << screen;
        EXPECT_LE(packed.drawCalls, 12u) << screen;
        std::printf("%s (%zu monsters): draw calls %zu from textures of their own, %zu packed\n",
                    screen.c_str(), MonsterFactory::getInstance()->getShownMonsters().size(), own.drawCalls,
                    packed.drawCalls);
    }

    void showScene(engine::Scene* scene) {
        engine::Director::getInstance().replaceScene(scene);
        for (int i = 0; i < 40; ++i) frame();
    }

    // A launched run flown to the start of that level and played until monsters are on screen.
    void runAtLevel(int level) {
        newRun();
        launch();
        frame();
        if (level > 1) fly(GameData::DISTANCE_METER_LEVEL[level - 2] + 5.f);
        for (int i = 0; i < 600 && MonsterFactory::getInstance()->getShownMonsters().size() < 4; ++i) {
            data.setSpeed(std::max(data.getSpeed(), data.getSeaWaterSpeedByLevel(level) + 100.f));
            frame();
        }
    }

    // Each screen shown in turn, then looked at.
    void forEachScreen(const std::function<void(const std::string&)>& look) {
        const std::pair<const char*, std::function<void()>> screens[] = {
            {"title", [&] { showScene(Cover::scene()); }},
            {"equipment", [&] { showScene(Equip::scene()); }},
            {"store", [&] { showScene(IAPStoreScene::create()); }},
            {"start panel", [&] { newRun(); }},
            {"run at level 1", [&] { runAtLevel(1); }},
            {"run at level 5", [&] { runAtLevel(5); }},
            {"run at level 8", [&] { runAtLevel(8); }},
            {"pause panel",
             [&] {
                 tap(game->getHud().getPauseButton());
                 play(PANEL_SECONDS);
             }},
            {"continue panel",
             [&] {
                 runAtLevel(3);
                 game->showSaveMe();
                 play(PANEL_SECONDS);
             }},
            {"result panel",
             [&] {
                 game->showResult();
                 play(PANEL_SECONDS * 2);
             }},
        };
        for (const auto& [screen, show] : screens) {
            show();
            look(screen);
        }
    }
};

// On the pages this GPU has, 16-bit coordinates would miss: the check below can fail.
TEST_F(BatchingIdentityTest, TheScreensAreTheSamePackedOrNot) {
    const int side = engine::TexturePages::getInstance().pageSide();
    float worst = 0.f;
    forEachScreen([&](const std::string& screen) {
        expectSamePicture(screen);
        worst = std::max(worst, sampleAtHalfFloat().worst);
    });
    if (side == engine::TexturePages::LARGEST_PAGE_SIDE) {
        EXPECT_GT(worst, 0.25f) << "16-bit coordinates on pages of " << side << " texels";
    }
}

TEST_F(BatchingIdentityTest, SixteenBitCoordinatesSampleWithinAQuarterTexelOnPagesChosenForThem) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    const int mediumpBits = 10;
    const int side = engine::TexturePages::getInstance().pageSide();
    repackInto(engine::TexturePages::choosePageSide(largest, mediumpBits));
    forEachScreen([&](const std::string& screen) {
        const HalfFloatSampling sampling = sampleAtHalfFloat();
        EXPECT_GT(sampling.pageQuads, 0u) << screen;
        EXPECT_LE(sampling.worst, 0.25f) << screen;
    });
    repackInto(side);
}

}  // namespace
