#pragma once

#include <optional>
#include <string>
#include <vector>

#include "desktop/Autoplay.h"
#include "engine/render/Renderer.h"

// Durations of one kind of work over the frames of a run, in milliseconds.
class FrameTimes {
  public:
    void add(double milliseconds) { m_samples.push_back(milliseconds); }
    std::size_t count() const { return m_samples.size(); }
    double mean() const;
    // The smallest sample that at least 99 percent of the samples do not exceed.
    double percentile99() const;
    double max() const;

  private:
    std::vector<double> m_samples;
};

// Passes drawing on to the real renderer and times it, from the start of a frame to its end.
class TimingRenderer : public engine::Renderer {
  public:
    explicit TimingRenderer(engine::Renderer& inner) : m_inner(inner) {}

    void beginFrame(const engine::Size& framePixels, const engine::Rect& pixelViewport,
                    const engine::Rect& designViewport) override;
    void drawQuads(const engine::Quad* quads, std::size_t count, const engine::DrawState& state) override;
    void endFrame() override;

    // The drawing time of the last frame, 0 when the frame drew nothing.
    double takeLastDrawMilliseconds();

  private:
    engine::Renderer& m_inner;
    double m_frameStart = 0.0;
    double m_lastDraw = 0.0;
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

    // The run's figures come from the run data as it stands.
    std::string toJson() const;
};

// Seconds on a clock that never goes back, for measuring.
double monotonicSeconds();
