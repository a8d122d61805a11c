// The screens drawn from textures of their own with a batch per texture, and from textures packed
// into shared pages both with a batch per texture and batched across the texture units with the
// colour effects folded in, must be the same picture; packed, they take at most a dozen draw calls
// either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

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

class BatchingIdentityTest : public PanelFixture {
  protected:
    static engine::GLRenderer* renderer() { return AppDelegate::getInstance()->getRenderer(); }

    void TearDown() override {
        renderer()->setTextureUnits(engine::GLRenderer::defaultTextureUnits());
        renderer()->setEffectsFolded(engine::GLRenderer::defaultEffectsFolded());
        packTextures(true);
        PanelFixture::TearDown();
    }

    // Every live texture made again, packed into pages or each in a texture of its own.
    static void packTextures(bool packed) {
        if (engine::TexturePages::getInstance().isEnabled() == packed) return;
        engine::TexturePages::getInstance().setEnabled(packed);
        engine::Texture2D::reloadAllLiveTextures();
    }

    // The running scene as it stands, drawn again without a step.
    static Drawn drawWith(int textureUnits, bool effectsFolded) {
        EXPECT_TRUE(renderer()->setTextureUnits(textureUnits));
        EXPECT_TRUE(renderer()->setEffectsFolded(effectsFolded));
        renderer()->beginFrame({1024, 614}, {0, 0, 1024, 614});
        engine::Director::getInstance().getRunningScene()->visit(*renderer(),
                                                                 engine::AffineTransform::identity());
        renderer()->endFrame();
        return {context().readPixels(), renderer()->getLastFrameStats().drawCalls};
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
        Drawn own, packedByTexture, packedByUnits;
        auto drawOwn = [&] {
            packTextures(false);
            own = drawWith(1, false);
        };
        auto drawPacked = [&] {
            packTextures(true);
            packedByTexture = drawWith(1, false);
            packedByUnits = drawWith(engine::GLRenderer::availableTextureUnits(), true);
        };
        if (engine::TexturePages::getInstance().isEnabled()) {
            drawPacked();
            drawOwn();
        } else {
            drawOwn();
            drawPacked();
        }
        expectSame(own, packedByTexture, screen + ", packed, a batch per texture");
        expectSame(own, packedByUnits, screen + ", packed, batched across texture units with the effects");
        EXPECT_LT(packedByTexture.drawCalls, own.drawCalls) << screen;
        EXPECT_LE(packedByTexture.drawCalls, 12u) << screen;
        EXPECT_LE(packedByUnits.drawCalls, 12u) << screen;
        std::printf(
            "%s (%zu monsters): draw calls %zu from textures of their own, packed %zu by texture and %zu "
            "by texture units\n",
            screen.c_str(), MonsterFactory::getInstance()->getShownMonsters().size(), own.drawCalls,
            packedByTexture.drawCalls, packedByUnits.drawCalls);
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
};

TEST_F(BatchingIdentityTest, TheScreensAreTheSamePackedOrNotAndBatchedEitherWay) {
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
        expectSamePicture(screen);
    }
}

}  // namespace
