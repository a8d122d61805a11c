/*
 * Times the same scene drawn through the engine's scene graph. Each moving sprite has a node that
 * takes its position and angle every frame, and visiting the scene hands the nodes to the
 * renderer. Every run makes its own headless context, and the renderer and scene are finished with
 * before that context goes.
 */
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchScene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

engine::Texture2D* makeSheet() {
    engine::Image image(bench::SHEET_SIZE, bench::SHEET_SIZE);
    const std::vector<std::uint8_t> pixels = bench::makeSheetPixels();
    std::memcpy(image.pixels.data(), pixels.data(), pixels.size());
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        // Alpha in this sheet is either 0 or 255, so premultiplying comes down to clearing the
        // colour of transparent pixels and leaving opaque ones as they are.
        for (int c = 0; c < 3; ++c) image.pixels[i + c] = image.pixels[i + 3] ? image.pixels[i + c] : 0;
    }
    return engine::Texture2D::createWithImage(image);
}

void movingSprites(benchmark::State& state) {
    auto context = engine::HeadlessContext::create(bench::FRAME_WIDTH, bench::FRAME_HEIGHT);
    if (!context) {
        state.SkipWithError("no headless GL ES 2 context");
        return;
    }
    {
        engine::GLRenderer renderer;
        engine::Texture2D* sheet = makeSheet();
        engine::Scene* scene = engine::Scene::create();
        // Keeps the scene through the drain below; the release at the end of the block balances
        // it.
        scene->retain();
        auto sprites = bench::makeSprites(static_cast<int>(state.range(0)));
        std::vector<engine::Sprite*> nodes;
        for (const bench::MovingSprite& s : sprites) {
            const engine::Rect cell(static_cast<float>(s.cell % bench::CELLS_PER_ROW * bench::CELL),
                                    static_cast<float>(s.cell / bench::CELLS_PER_ROW * bench::CELL),
                                    bench::CELL, bench::CELL);
            engine::Sprite* sprite =
                engine::Sprite::createWithSpriteFrame(engine::SpriteFrame::create(sheet, cell));
            scene->addChild(sprite);
            // Plain pointers that own nothing, in the order of sprites, so index i means the same
            // sprite in both lists.
            nodes.push_back(sprite);
        }
        // Lets the set-up's autoreleased objects go before timing starts.
        engine::AutoreleasePool::getInstance().drain();
        const engine::Size frame(bench::FRAME_WIDTH, bench::FRAME_HEIGHT);
        const engine::Rect design(0, 0, bench::FRAME_WIDTH, bench::FRAME_HEIGHT);

        auto drawFrame = [&] {
            bench::step(sprites);
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                nodes[i]->setPosition(sprites[i].x, sprites[i].y);
                nodes[i]->setRotation(sprites[i].angle);
            }
            renderer.beginFrame(frame, design);
            scene->visit(renderer, engine::AffineTransform::identity());
            renderer.endFrame();
            glFinish();
        };
        drawFrame();  // shaders are compiled on first use
        // The warm-up call has already moved the sprites once, so timing starts from the second
        // step.
        for (auto _ : state) drawFrame();
        // Both counters come from the renderer's own figures for the last frame, so they show what
        // was really batched and drawn.
        state.counters["draw_calls"] = static_cast<double>(renderer.getLastFrameStats().drawCalls);
        state.counters["sprites"] = static_cast<double>(renderer.getLastFrameStats().quads);
        scene->release();
    }
}

void registerAll() {
    // One index picks the sprite count and its fixed number of frames: 1000 sprites run for 200
    // frames, 50000 for 20. Real time is used because waiting for the GPU may take little CPU
    // time.
    for (std::size_t i = 0; i < std::size(bench::SPRITE_COUNTS); ++i) {
        benchmark::RegisterBenchmark("korvalo/moving_sprites", movingSprites)
            ->Arg(bench::SPRITE_COUNTS[i])
            ->Iterations(bench::FRAMES_PER_RUN[i])
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
