#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/Autoplay.h"
#include "engine/render/GLRenderer.h"

// Durations of one kind of work over the frames of a session, in milliseconds. The memory stays the
// same however long the session: the 99th percentile comes from a histogram whose buckets are 1 %
// wide, so it is at most 1 % above the exact figure (and never above the worst sample).
class FrameTimes {
  public:
    void add(double milliseconds);
    std::size_t count() const { return m_count; }
    double mean() const { return m_count ? m_sum / static_cast<double>(m_count) : 0.0; }
    // The upper edge of the bucket that holds the smallest sample at least 99 % of them do not exceed.
    double percentile99() const;
    double max() const { return m_max; }

  private:
    static constexpr double SMALLEST_MS = 0.001;
    static constexpr double BUCKET_GROWTH = 1.01;
    // Up to about eleven minutes for one frame; anything longer lands in the last bucket.
    static constexpr std::size_t BUCKETS = 2048;
    static std::size_t bucketOf(double milliseconds);

    std::array<std::uint32_t, BUCKETS> m_buckets{};
    std::size_t m_count = 0;
    double m_sum = 0.0;
    double m_max = 0.0;
};

// A count per drawn frame (draw calls, quads): its mean and its largest value.
class FrameCounts {
  public:
    void add(std::size_t value);
    double mean() const {
        return m_frames ? static_cast<double>(m_sum) / static_cast<double>(m_frames) : 0.0;
    }
    std::size_t max() const { return m_max; }

  private:
    std::size_t m_frames = 0;
    std::size_t m_sum = 0;
    std::size_t m_max = 0;
};

// Passes drawing on to the real renderer and times it, from the start of a frame to its end.
class TimingRenderer : public engine::Renderer {
  public:
    explicit TimingRenderer(engine::GLRenderer& inner) : m_inner(inner) {}

    void beginFrame(const engine::Size& framePixels, const engine::Rect& pixelViewport,
                    const engine::Rect& designViewport) override;
    void drawQuads(const engine::Quad* quads, std::size_t count, const engine::DrawState& state) override;
    void endFrame() override;

    // The drawing time of the last frame; none when the frame drew nothing. A frame that drew is
    // told apart by its end, not by its time, which a coarse clock (a browser's) may give as 0.
    std::optional<double> takeLastDrawMilliseconds();
    const engine::FrameStats& getLastFrameStats() const { return m_inner.getLastFrameStats(); }

  private:
    engine::GLRenderer& m_inner;
    double m_frameStart = 0.0;
    std::optional<double> m_lastDraw;
};

// The one JSON line printed at exit.
struct RunReport {
    std::string scene;
    unsigned long frames = 0;
    // The hero's lives while a run is shown.
    std::optional<int> lives;
    std::optional<Autoplay::Totals> autoplay;
    FrameTimes step;
    FrameTimes draw;
    // From the start of the frame (its input and the events of the script and the autoplay
    // included) to the GPU's end of it, for drawn frames.
    FrameTimes frame;
    FrameCounts drawCalls;
    FrameCounts quads;
    // The most the process was resident at the end; -1 where the system does not say.
    long peakResidentKilobytes = -1;

    // The figures of a frame that drew: its whole time and what the renderer counted.
    void addDrawnFrame(double frameMs, const engine::FrameStats& stats);

    // What stands at the end of a session: the screen shown, the hero's lives on a run, the bot's
    // totals (when it played), the frames drawn and the memory.
    void takeEndOfSession(const Autoplay* autoplay);

    // The run's figures come from the run data as it stands.
    std::string toJson() const;
};

// Draws one frame and adds its figures to `report`. A frame's time runs from `frameStart`, before
// its input, whose handlers may build a whole screen, to the GPU's end, which `finishFrame` waits
// for when the frame drew.
void drawMeasuredFrame(RunReport& report, TimingRenderer& timing, double frameStart,
                       const std::function<void()>& finishFrame);

// Seconds on a clock that never goes back, for measuring.
double monotonicSeconds();
