/*
 * Records a frame's viewports, quads and draw calls as they arrive, then replays them in the same
 * order through the wrapped renderer.
 */
#include "support/KeptFrameRenderer.h"

#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"

void KeptFrameRenderer::beginFrame(const engine::Size& framePixels, const engine::Rect& pixelViewport,
                                   const engine::Rect& designViewport) {
    m_framePixels = framePixels;
    m_pixelViewport = pixelViewport;
    m_designViewport = designViewport;
    m_quads.clear();
    m_calls.clear();
    m_held.clear();
}

void KeptFrameRenderer::drawQuads(const engine::Quad* quads, std::size_t count,
                                  const engine::DrawState& state) {
    // Taken before the insert, and as an index because m_quads may reallocate: after a first call
    // of 4 quads, the next starts at 4.
    m_calls.push_back({state, m_quads.size(), count});
    m_quads.insert(m_quads.end(), quads, quads + count);
    if (state.texture) m_held.push_back(engine::Retained<engine::Ref>::retain(state.texture));
    if (state.program) m_held.push_back(engine::Retained<engine::Ref>::retain(state.program));
}

// Clears nothing, so the same frame can be drawn repeatedly until beginFrame replaces it.
void KeptFrameRenderer::drawKeptFrame() {
    m_drawing.beginFrame(m_framePixels, m_pixelViewport, m_designViewport);
    for (const Call& call : m_calls) m_drawing.drawQuads(m_quads.data() + call.first, call.count, call.state);
    m_drawing.endFrame();
}
