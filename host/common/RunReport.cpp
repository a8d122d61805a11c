/*
 * Measures frames and sums up a session as one JSON object. drawMeasuredFrame times a whole
 * NativeEntries::drawFrame call, while TimingRenderer, placed in front of the real renderer, times
 * the drawing inside it; the difference is the step time. The samples collect in FrameTimes and
 * FrameCounts. takeEndOfSession has to run before toJson to fill in the scene, lives, bot totals,
 * frame count and memory, whereas toJson reads distance, kills and coins from GameData itself.
 */
#include "common/RunReport.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

#include "app/top/NativeEntries.h"
#include "common/RunStats.h"
#include "common/ShownScreen.h"
#include "data/GameData.h"
#include "engine/director/Director.h"
#include "run/Hero.h"

std::size_t FrameTimes::bucketOf(double milliseconds) {
    // Written as a negation so that NaN also lands in bucket 0, and the logarithm below gets a
    // ratio above 1.
    if (!(milliseconds > SMALLEST_MS)) return 0;
    // Bucket i ends at SMALLEST_MS * BUCKET_GROWTH^i. For 1 ms the quotient is about 694.2, so the
    // sample goes to bucket 695, whose upper edge is about 1.008 ms.
    const double index = std::ceil(std::log(milliseconds / SMALLEST_MS) / std::log(BUCKET_GROWTH));
    return std::min(static_cast<std::size_t>(index), BUCKETS - 1);
}

void FrameTimes::add(double milliseconds) {
    ++m_buckets[bucketOf(milliseconds)];
    ++m_count;
    m_sum += milliseconds;
    m_max = std::max(m_max, milliseconds);
}

double FrameTimes::percentile99() const {
    if (m_count == 0) return 0.0;
    // The position of the wanted sample, counted from the shortest: with 150 samples 0.99 * 150 =
    // 148.5, so it is the 149th.
    const auto rank =
        std::max<std::size_t>(static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(m_count))), 1);
    // The loop adds up bucket counts from the shortest durations until it reaches the rank. It
    // stops inside the array because the counts add up to m_count and the rank is no larger than
    // that.
    std::size_t seen = 0;
    std::size_t bucket = 0;
    while ((seen += m_buckets[bucket]) < rank) ++bucket;
    // The last bucket also takes everything too long for the others, so its edge says nothing
    // about its samples.
    if (bucket + 1 == BUCKETS) return m_max;
    // The edge can lie above every sample: a single 1 ms sample would give about 1.008, and the
    // cap brings it back to 1.
    return std::min(SMALLEST_MS * std::pow(BUCKET_GROWTH, static_cast<double>(bucket)), m_max);
}

void FrameCounts::add(std::size_t value) {
    ++m_frames;
    m_sum += value;
    m_max = std::max(m_max, value);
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

void TimingRenderer::endFrame() {
    // The inner renderer's own end of frame belongs to the drawing time, so the clock is read
    // after it.
    m_inner.endFrame();
    m_lastDraw = (monotonicSeconds() - m_frameStart) * 1000.0;
}

std::optional<double> TimingRenderer::takeLastDrawMilliseconds() {
    // Taking the value clears it, so a following frame that draws nothing yields none instead of
    // this frame's time again.
    return std::exchange(m_lastDraw, std::nullopt);
}

namespace {

std::string figures(const char* name, const FrameTimes& times) {
    char text[160];
    std::snprintf(text, sizeof text, "\"%s_ms\":{\"mean\":%.3f,\"p99\":%.3f,\"max\":%.3f}", name,
                  times.mean(), times.percentile99(), times.max());
    return text;
}

std::string counts(const char* name, const FrameCounts& counts) {
    char text[120];
    std::snprintf(text, sizeof text, "\"%s\":{\"mean\":%.2f,\"max\":%zu}", name, counts.mean(), counts.max());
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

void RunReport::takeEndOfSession(const Autoplay* played) {
    const ShownScreen screen = currentScreen();
    scene = screenName(screen);
    // The hero is asked only while a run is shown; otherwise `lives` stays as it was, and toJson
    // prints null when it is unset.
    if (screen == ShownScreen::RUN) lives = Hero::getInstance()->getRemainLifeCount();
    if (played) autoplay = played->getTotals();
    frames = engine::Director::getInstance().getTotalFrames();
    // The leading :: selects the free function, since the plain name means the member being
    // assigned.
    peakResidentKilobytes = ::peakResidentKilobytes();
}

void drawMeasuredFrame(RunReport& report, TimingRenderer& timing, double frameStart,
                       const std::function<void()>& finishFrame) {
    const double start = monotonicSeconds();
    NativeEntries::drawFrame();
    const double total = (monotonicSeconds() - start) * 1000.0;
    const std::optional<double> draw = timing.takeLastDrawMilliseconds();
    // With 5 ms in total and 3 ms of drawing, the step gets 2 ms. A frame that drew nothing counts
    // here in full and adds a 0 to `draw`, but is left out of the frame time, draw calls and
    // quads.
    report.step.add(total - draw.value_or(0.0));
    report.draw.add(draw.value_or(0.0));
    if (!draw) return;
    // Has to come before the clock is read, or the wait for the GPU would be missing from the
    // frame time.
    finishFrame();
    report.addDrawnFrame((monotonicSeconds() - frameStart) * 1000.0, timing.getLastFrameStats());
}

void RunReport::addDrawnFrame(double frameMs, const engine::FrameStats& stats) {
    frame.add(frameMs);
    drawCalls.add(stats.drawCalls);
    quads.add(stats.quads);
}

std::string RunReport::toJson() const {
    const GameData* data = GameData::getInstance();
    char head[512];
    // Kept in a named string so that its c_str() is still valid when snprintf reads it; without
    // quotes in the format, null is a JSON null.
    const std::string shownLives = lives ? std::to_string(*lives) : "null";
    std::snprintf(head, sizeof head,
                  "{\"scene\":\"%s\",\"frames\":%lu,\"distance\":%.3f,\"speed\":%.3f,\"kills\":%d,"
                  "\"lives\":%s,\"revives\":%d,\"coins\":%d,\"crystals\":%d,",
                  scene.c_str(), frames, static_cast<double>(data->getDistance()),
                  static_cast<double>(data->getSpeed()), data->getKillCount(), shownLives.c_str(),
                  data->getReviveCount() - 1, data->getTotalCoinCount(), data->getGameCrystal());
    std::string json = std::string(head) + figures("step", step) + "," + figures("draw", draw) + "," +
                       figures("frame", frame) + "," + counts("draw_calls", drawCalls) + "," +
                       counts("quads", quads) + ",\"peak_rss_kb\":" + std::to_string(peakResidentKilobytes);
    // The "autoplay" key appears only when the bot's totals were taken.
    if (autoplay) json += "," + totals(*autoplay);
    return json + "}";
}
