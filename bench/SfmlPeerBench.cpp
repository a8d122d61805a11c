/*
 * Times the shared moving-sprite scene drawn through SFML. Each iteration moves the sprites on the
 * CPU, rewrites the quads' positions, draws them with one texture and waits for the GPU. The runs,
 * one per sprite count, share a single offscreen target but build their own sheet, sprites and
 * vertices.
 */
#include <benchmark/benchmark.h>

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include "BenchScene.h"

namespace {

// SFML's fastest path for many sprites: one vertex array of quads, one draw per frame.
// One target for every run: SFML drops its X display connection with the last GL resource and
// cannot always open it again.
sf::RenderTexture* sharedTarget() {
    // The initialiser runs once, so a failed create leaves null for good and later runs skip too.
    // A made target is deliberately left undeleted.
    static sf::RenderTexture* target = [] {
        auto* made = new sf::RenderTexture();
        if (made->create(bench::FRAME_WIDTH, bench::FRAME_HEIGHT)) return made;
        delete made;
        return static_cast<sf::RenderTexture*>(nullptr);
    }();
    return target;
}

void movingSprites(benchmark::State& state) {
    sf::RenderTexture* shared = sharedTarget();
    if (!shared) {
        state.SkipWithError("no SFML render texture (is there an X display?)");
        return;
    }
    sf::RenderTexture& target = *shared;
    const auto pixels = bench::makeSheetPixels();
    sf::Image image;
    image.create(bench::SHEET_SIZE, bench::SHEET_SIZE, pixels.data());
    sf::Texture sheet;
    sheet.loadFromImage(image);
    sheet.setSmooth(true);

    auto sprites = bench::makeSprites(static_cast<int>(state.range(0)));
    sf::VertexArray vertices(sf::Quads, sprites.size() * 4);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        // SFML reads texture coordinates in pixels by default: cell 6 is column 2, row 1, so u =
        // 64 and v = 32. They are set once, since frames change only positions.
        const float u = static_cast<float>(sprites[i].cell % bench::CELLS_PER_ROW * bench::CELL);
        const float v = static_cast<float>(sprites[i].cell / bench::CELLS_PER_ROW * bench::CELL);
        vertices[i * 4 + 0].texCoords = {u, v};
        vertices[i * 4 + 1].texCoords = {u + bench::CELL, v};
        vertices[i * 4 + 2].texCoords = {u + bench::CELL, v + bench::CELL};
        vertices[i * 4 + 3].texCoords = {u, v + bench::CELL};
    }
    constexpr float half = bench::CELL / 2.f;
    // Same corner order as the texture coordinates above, centred on the origin so that a sprite
    // turns about its middle.
    const sf::Vector2f corners[] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};

    auto drawFrame = [&] {
        bench::step(sprites);
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            sf::Transform transform;
            // A corner is rotated first and then moved; the opposite order would swing sprites
            // around the frame's origin.
            transform.translate(sprites[i].x, sprites[i].y).rotate(sprites[i].angle);
            for (int k = 0; k < 4; ++k) vertices[i * 4 + k].position = transform.transformPoint(corners[k]);
        }
        target.clear();
        target.draw(vertices, &sheet);
        target.display();
        // Without this wait the timing could end with drawing still queued.
        glFinish();
    };
    drawFrame();  // shaders are compiled on first use
    for (auto _ : state) drawFrame();
    state.counters["draw_calls"] = 1;
    state.counters["sprites"] = static_cast<double>(sprites.size());
}

void registerAll() {
    for (std::size_t i = 0; i < std::size(bench::SPRITE_COUNTS); ++i) {
        benchmark::RegisterBenchmark("sfml/moving_sprites", movingSprites)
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
