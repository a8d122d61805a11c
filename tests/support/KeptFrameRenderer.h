#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Retained.h"
#include "engine/render/Renderer.h"

// Where drawing every frame costs more than a test can wait (a software rasteriser under an
// emulator): it stands between the director and the GL renderer and keeps the quads of the frame
// just visited instead of drawing them. The frame is drawn only when a test looks at it.
class KeptFrameRenderer : public engine::Renderer {
  public:
    explicit KeptFrameRenderer(engine::Renderer& drawing) : m_drawing(drawing) {}

    void beginFrame(const engine::Size& framePixels, const engine::Rect& pixelViewport,
                    const engine::Rect& designViewport) override;
    void drawQuads(const engine::Quad* quads, std::size_t count, const engine::DrawState& state) override;
    void endFrame() override {}

    // The last visited frame, drawn through the GL renderer.
    void drawKeptFrame();

  private:
    struct Call {
        engine::DrawState state;
        std::size_t first = 0;
        std::size_t count = 0;
    };

    engine::Renderer& m_drawing;
    engine::Size m_framePixels;
    engine::Rect m_pixelViewport;
    engine::Rect m_designViewport;
    std::vector<engine::Quad> m_quads;
    std::vector<Call> m_calls;
    // The textures and programs of the kept frame live until it is drawn or replaced.
    std::vector<engine::Retained<engine::Ref>> m_held;
};
