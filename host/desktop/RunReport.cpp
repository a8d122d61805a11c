/*
 * Measures how long drawing takes and sums up a run as JSON. TimingRenderer reads the clock when a
 * frame begins and again once the wrapped renderer has ended it, and holds the difference until it
 * is taken. FrameTimes stores samples and works out its figures from them when asked. RunReport
 * joins two such sets with the run data held by GameData.
 */
#include "desktop/RunReport.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "data/GameData.h"

double FrameTimes::mean() const {
    if (m_samples.empty()) return 0.0;
    double sum = 0.0;
    for (double sample : m_samples) sum += sample;
    return sum / static_cast<double>(m_samples.size());
}

// Nearest-rank method: 150 samples give 0.99 * 150 = 148.5, rounded up to rank 149, so index 148,
// the second largest. With 10 samples the rank is 10 and the result is the maximum.
double FrameTimes::percentile99() const {
    if (m_samples.empty()) return 0.0;
    // Sorts a copy, since the method is const and the samples stay in frame order.
    std::vector<double> sorted(m_samples);
    std::sort(sorted.begin(), sorted.end());
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(sorted.size())));
    return sorted[std::max<std::size_t>(rank, 1) - 1];
}

double FrameTimes::max() const {
    return m_samples.empty() ? 0.0 : *std::max_element(m_samples.begin(), m_samples.end());
}

double monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void TimingRenderer::beginFrame(const engine::Size& framePixels, const engine::Rect& pixelViewport,
                                const engine::Rect& designViewport) {
    m_frameStart = monotonicSeconds();
    m_inner.beginFrame(framePixels, pixelViewport, designViewport);
}

void TimingRenderer::drawQuads(const engine::Quad* quads, std::size_t count, const engine::DrawState& state) {
    m_inner.drawQuads(quads, count, state);
}

// The clock is read after the inner call, so work the renderer does in its own endFrame counts as
// drawing.
void TimingRenderer::endFrame() {
    m_inner.endFrame();
    m_lastDraw = (monotonicSeconds() - m_frameStart) * 1000.0;
}

// Taking the value clears it, so a frame that draws nothing afterwards gives 0 and not the time
// before it.
double TimingRenderer::takeLastDrawMilliseconds() {
    const double last = m_lastDraw;
    m_lastDraw = 0.0;
    return last;
}

namespace {

std::string figures(const char* name, const FrameTimes& times) {
    char text[160];
    std::snprintf(text, sizeof text, "\"%s_ms\":{\"mean\":%.3f,\"p99\":%.3f,\"max\":%.3f}", name,
                  times.mean(), times.percentile99(), times.max());
    return text;
}

std::string totals(const Autoplay::Totals& played) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "\"autoplay\":{\"results\":%d,\"kills\":%d,\"revives\":%d,\"best_distance\":%.3f,"
                  "\"taps\":%d,\"purchases\":%d}",
                  played.results, played.kills, played.revives, static_cast<double>(played.bestDistance),
                  played.taps, played.purchases);
    return text;
}

}  // namespace

std::string RunReport::toJson() const {
    const GameData* data = GameData::getInstance();
    char head[512];
    // An absent value becomes a bare JSON null, which is why the format takes a string here.
    const std::string shownLives = lives ? std::to_string(*lives) : "null";
    // The revive figure is one below the stored count: a count of 1 is printed as 0. The text ends
    // in a comma because the step figures follow.
    std::snprintf(head, sizeof head,
                  "{\"scene\":\"%s\",\"frames\":%lu,\"distance\":%.3f,\"speed\":%.3f,\"kills\":%d,"
                  "\"lives\":%s,\"revives\":%d,\"coins\":%d,\"crystals\":%d,",
                  scene.c_str(), frames, static_cast<double>(data->getDistance()),
                  static_cast<double>(data->getSpeed()), data->getKillCount(), shownLives.c_str(),
                  data->getReviveCount() - 1, data->getTotalCoinCount(), data->getGameCrystal());
    std::string json = std::string(head) + figures("step", step) + "," + figures("draw", draw);
    if (autoplay) json += "," + totals(*autoplay);
    return json + "}";
}
