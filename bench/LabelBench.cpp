// The labels the run screen's quest panel makes: three quest rows, each made twice (the panel and
// its banner), of a description in two parts around the target and a progress line "(0/target)",
// in the default face at the rows' sizes with the numbers bold. One Korean and one Chinese row
// take their words from the fallback face. Timed as coverage images alone and as whole labels with
// their textures on a headless context, each with the glyph cache emptied before every pass (a
// first run screen) and kept (a later one).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/render/FontRasterizer.h"
#include "engine/scene/LabelTTF.h"

namespace {

constexpr const char* REGULAR = "ArialMT";
constexpr const char* BOLD = "Arial-BoldMT";
constexpr float PROGRESS_SIZE = 22.f;

struct QuestRow {
    const char* first;
    const char* second;
    const char* target;
    float size;
};

const QuestRow ROWS[] = {
    {"Soar", "m", "1500", 28.f},
    {"Kill", "monsters with bombs", "40", 28.f},
    {"Soar", "m within 60 seconds", "900", 27.f},
    {"\uC801", "\uB9C8\uB9AC \uC5F0\uC18D \uCC98\uCE58 (\uD53C\uACA9 \uC5C6\uC774)", "25", 27.f},
    {"\u8FDE\u98DE", "\u7C73\u4E0D\u6389\u843D", "700", 27.f},
};

struct LabelSpec {
    std::string text;
    engine::TextStyle style;
};

std::vector<LabelSpec> questPanelLabels() {
    std::vector<LabelSpec> labels;
    for (int copy = 0; copy < 2; ++copy) {
        for (const QuestRow& row : ROWS) {
            for (const char* text : {row.first, row.second, row.target})
                labels.push_back({text, {REGULAR, row.size}});
            labels.push_back({"(", {REGULAR, PROGRESS_SIZE}});
            labels.push_back({"0", {BOLD, PROGRESS_SIZE}});
            labels.push_back({"/", {REGULAR, PROGRESS_SIZE}});
            labels.push_back({row.target, {BOLD, PROGRESS_SIZE}});
            labels.push_back({")", {REGULAR, PROGRESS_SIZE}});
        }
    }
    return labels;
}

void reportPerLabel(benchmark::State& state, std::size_t labels) {
    state.counters["per_label"] =
        benchmark::Counter(static_cast<double>(labels),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_QuestLabelImages(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    const std::vector<LabelSpec> labels = questPanelLabels();
    auto& fonts = engine::FontRasterizer::getInstance();
    for (auto _ : state) {
        if (cold) fonts.clearGlyphCache();
        for (const LabelSpec& label : labels)
            benchmark::DoNotOptimize(fonts.renderText(label.text, label.style));
    }
    reportPerLabel(state, labels.size());
}
BENCHMARK(BM_QuestLabelImages)->ArgName("cold")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_QuestLabelTextures(benchmark::State& state) {
    static std::unique_ptr<engine::HeadlessContext> context = engine::HeadlessContext::create(64, 64);
    if (!context) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const bool cold = state.range(0) != 0;
    const std::vector<LabelSpec> labels = questPanelLabels();
    // The game's screens keep textures on the label's page; one label kept here does the same, so
    // that the page is not made and freed again with every pass.
    engine::LabelTTF* kept = engine::LabelTTF::create("kept", REGULAR, PROGRESS_SIZE);
    kept->retain();
    for (auto _ : state) {
        if (cold) engine::FontRasterizer::getInstance().clearGlyphCache();
        for (const LabelSpec& label : labels)
            benchmark::DoNotOptimize(
                engine::LabelTTF::create(label.text, label.style.fontName, label.style.fontSize));
        engine::AutoreleasePool::getInstance().drain();
    }
    kept->release();
    reportPerLabel(state, labels.size());
}
BENCHMARK(BM_QuestLabelTextures)->ArgName("cold")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
