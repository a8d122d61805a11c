// One frame of a full run at game level 8: ten monsters of mixed kinds with their shots, the hero
// and the sea with its bubbles. Measures the game's step, the building of the frame's draw batch
// (the scene walked into a renderer that only collects the quads) on the CPU, and the whole drawn
// frame to the GPU's end, with textures packed into shared pages or not, against its floor: the same
// quads as one batch from one texture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameStatus.h"
#include "app/InMemoryHost.h"
#include "app/top/AppDelegate.h"
#include "app/top/NativeEntries.h"
#include "data/GameData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Clock.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TexturePages.h"
#include "engine/scene/Scene.h"
#include "monsters/MonsterFactory.h"
#include "run/Game.h"

namespace {

constexpr int LEVEL = 8;
constexpr float FRAME = 1.f / 60.f;
constexpr std::size_t MIN_SHOWN = 6;

class CollectingRenderer : public engine::Renderer {
  public:
    using Renderer::beginFrame;
    void beginFrame(const engine::Size&, const engine::Rect&, const engine::Rect&) override { quads.clear(); }
    void drawQuads(const engine::Quad* first, std::size_t count, const engine::DrawState&) override {
        quads.insert(quads.end(), first, first + count);
    }
    void endFrame() override {}
    std::vector<engine::Quad> quads;
};

// The game as the headless host runs it, launched at the start of the level with its speed kept
// above the sea's, played until the shown list is full.
class RunAtLevel {
  public:
    RunAtLevel() {
        m_context = engine::HeadlessContext::create(1024, 614);
        engine::FileUtils::getInstance().setSearchPaths({KORVALO_ASSET_DIR});
        engine::Clock::setTimeSource(&m_clock);
        Host::setInstance(&m_host);
        GameStatus::p_isDebug = true;
        srand48(8);
        NativeEntries::surfaceCreated(1024, 614);
        restart();
    }

    void restart() {
        engine::Director::getInstance().replaceScene(Game::scene());
        frames(2);
        game = Game::getRunning();
        game->startGame();
        frames(1);
        NativeEntries::touchesBegin({{0, 500, 300}});
        NativeEntries::touchesEnd({{0, 500, 300}});
        GameData* data = GameData::getInstance();
        data->setSpeed((GameData::DISTANCE_METER_LEVEL[LEVEL - 2] + 50.f) * GameData::DISTANCE_METER_RATIO /
                       60.f);
        data->updateDistance(1.f);
        for (int i = 0; i < 1200 && !isFull(); ++i) {
            keepSpeed();
            frames(1);
        }
    }

    bool isFull() const {
        return MonsterFactory::getInstance()->getShownMonsters().size() >=
               static_cast<std::size_t>(MonsterFactory::MAX_MONSTER_SHOWN_COUNT);
    }
    bool isPlaying() const {
        return !GameData::getInstance()->isGameOver() && GameData::getInstance()->getGame();
    }
    void keepSpeed() {
        GameData* data = GameData::getInstance();
        data->setSpeed(std::max(data->getSpeed(), data->getSeaWaterSpeedByLevel(LEVEL) + 100.f));
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) NativeEntries::drawFrame();
    }

    Game* game = nullptr;

  private:
    std::unique_ptr<engine::HeadlessContext> m_context;
    engine::VirtualClock m_clock;
    InMemoryHost m_host;
};

RunAtLevel& run() {
    static RunAtLevel instance;
    return instance;
}

// Outside the timing: a run that ended, or whose screen has emptied, is played again; the frame's
// autoreleased objects go as the engine's frame loop would let them.
void BM_GameStep(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        if (!run().isPlaying() || MonsterFactory::getInstance()->getShownMonsters().size() < MIN_SHOWN)
            run().restart();
        run().keepSpeed();
        state.ResumeTiming();
        run().game->update(FRAME);
        state.PauseTiming();
        engine::AutoreleasePool::getInstance().drain();
        state.ResumeTiming();
    }
    state.counters["monsters"] =
        static_cast<double>(MonsterFactory::getInstance()->getShownMonsters().size());
}
BENCHMARK(BM_GameStep)->Iterations(3000);

void BM_DrawBatch(benchmark::State& state) {
    CollectingRenderer renderer;
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    for (auto _ : state) {
        renderer.beginFrame({1024, 614}, {0, 0, 1024, 614});
        scene->visit(renderer, engine::AffineTransform::identity());
        renderer.endFrame();
    }
    state.counters["quads"] = static_cast<double>(renderer.quads.size());
}
BENCHMARK(BM_DrawBatch)->Iterations(3000);

void reportFrame(benchmark::State& state, const engine::GLRenderer& renderer) {
    state.counters["draw_calls"] = static_cast<double>(renderer.getLastFrameStats().drawCalls);
    state.counters["quads"] = static_cast<double>(renderer.getLastFrameStats().quads);
}

// Every live texture made again, packed into shared pages or each in a texture of its own.
void packTextures(bool packed) {
    if (engine::TexturePages::getInstance().isEnabled() == packed) return;
    engine::TexturePages::getInstance().setEnabled(packed);
    engine::Texture2D::reloadAllLiveTextures();
}

// The frame as the game draws it, ended as a surface ends it: the GPU has finished. The argument is
// whether the textures are packed into shared pages (as the game makes them) or each in a texture of
// its own.
void BM_RunFrameToGPUEnd(benchmark::State& state) {
    engine::GLRenderer& renderer = *AppDelegate::getInstance()->getRenderer();
    packTextures(state.range(0) != 0);
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    for (auto _ : state) {
        renderer.beginFrame({1024, 614}, {0, 0, 1024, 614});
        scene->visit(renderer, engine::AffineTransform::identity());
        renderer.endFrame();
        engine::GLRenderer::waitForGPU();
    }
    reportFrame(state, renderer);
    packTextures(true);
}
BENCHMARK(BM_RunFrameToGPUEnd)->ArgName("packed")->Arg(0)->Arg(1)->Iterations(300)->UseRealTime();

// The floor: the same quads, in one batch from one texture of its own, of the size of a sheet.
void BM_FloorOneBatchOneTexture(benchmark::State& state) {
    engine::GLRenderer& renderer = *AppDelegate::getInstance()->getRenderer();
    CollectingRenderer collected;
    collected.beginFrame({1024, 614}, {0, 0, 1024, 614});
    engine::Director::getInstance().getRunningScene()->visit(collected, engine::AffineTransform::identity());
    engine::Image sheet(1024, 1024);
    engine::TexturePages::getInstance().setEnabled(false);
    engine::Texture2D* texture = engine::Texture2D::createWithImage(sheet);
    engine::TexturePages::getInstance().setEnabled(true);
    texture->retain();
    engine::DrawState one;
    one.texture = texture;
    for (auto _ : state) {
        renderer.beginFrame({1024, 614}, {0, 0, 1024, 614});
        renderer.drawQuads(collected.quads.data(), collected.quads.size(), one);
        renderer.endFrame();
        engine::GLRenderer::waitForGPU();
    }
    reportFrame(state, renderer);
    texture->release();
}
BENCHMARK(BM_FloorOneBatchOneTexture)->Iterations(300)->UseRealTime();

// The console's table, then the frame against its floor as one line.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            m_milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime() / 1e6;
            const auto calls = run.counters.find("draw_calls");
            if (calls != run.counters.end()) m_drawCalls[run.benchmark_name()] = calls->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double floor = m_milliseconds["BM_FloorOneBatchOneTexture/iterations:300/real_time"];
        for (const auto& [name, frame] : m_milliseconds) {
            if (name.rfind("BM_RunFrameToGPUEnd/", 0) != 0 || floor <= 0) continue;
            std::printf(
                "run frame to the GPU's end (%s) %.3f ms, %.0f draw calls; floor %.3f ms: %.2fx the floor\n",
                name.substr(20, name.find("/iterations") - 20).c_str(), frame, m_drawCalls[name], floor,
                frame / floor);
        }
    }

  private:
    std::map<std::string, double> m_milliseconds;
    std::map<std::string, double> m_drawCalls;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    run();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    NativeEntries::quit();
    return 0;
}
