#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// Counts of one frame, for tests and benchmarks.
struct FrameStats {
    std::size_t drawCalls = 0;
    std::size_t quads = 0;
};

// GL ES 2 renderer: every quad goes through one batch that is drawn only when the texture, the
// program or the blend function changes, or at the end of the frame. Vertex colours are expected
// premultiplied, like the textures. Needs a current context when constructed.
class GLRenderer : public Renderer {
  public:
    GLRenderer();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    void beginFrame(const Size& framePixels, const Rect& designViewport) override;
    void drawQuads(const Quad* quads, std::size_t count, const DrawState& state) override;
    void endFrame() override;

    void setClearColor(const Color4F& color) { m_clearColor = color; }
    // The figures of the frame last ended.
    const FrameStats& getLastFrameStats() const { return m_lastFrame; }
    // Makes the buffers and the white texture again in the current context after a context loss.
    void onContextRecreated();
    // Blocks until the GPU has finished every command issued so far in the current context, as a
    // buffer swap does: a surface that never swaps calls it at the end of each frame, so the driver
    // does not pile up the work of frame after frame.
    static void waitForGPU();

  private:
    void createGLObjects();
    void deleteGLObjects();
    void flush();
    bool bindState(const DrawState& state);
    void ensureIndexCapacity(std::size_t quadCount);

    std::vector<Quad> m_pending;
    DrawState m_pendingState;
    FrameStats m_frame;
    FrameStats m_lastFrame;
    Color4F m_clearColor{0.f, 0.f, 0.f, 1.f};
    float m_projection[16] = {};
    std::size_t m_indexCapacity = 0;
    std::size_t m_vertexCapacity = 0;
    unsigned int m_vertexBuffer = 0;
    unsigned int m_indexBuffer = 0;
    unsigned int m_generation = 0;
    bool m_wideIndices = false;
    class Texture2D* m_whiteTexture = nullptr;
    const class GLProgram* m_warnedProgram = nullptr;
};

}  // namespace engine
