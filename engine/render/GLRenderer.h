#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class GLProgram;
class GLTexture;

// Counts of one frame, for tests and benchmarks.
struct FrameStats {
    std::size_t drawCalls = 0;
    std::size_t quads = 0;
    std::size_t vertexUploads = 0;
};

// GL ES 2 renderer. The quads of a frame are gathered in z-order into batches; at the end of the
// frame they go to the GPU in one upload into a streamed vertex buffer (orphaned every frame, so no
// draw still reading last frame's vertices is overwritten), and each batch is drawn from its offset.
// A batch is one texture, one program and one blend function: pictures packed into the same page
// (see TexturePages) batch together, and quads carry the final coordinates of the texture drawn
// from (Texture2D::getRegion). Vertex colours are expected premultiplied, like the textures. Needs a
// current context when constructed.
class GLRenderer : public Renderer {
  public:
    GLRenderer();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    using Renderer::beginFrame;
    void beginFrame(const Size& framePixels, const Rect& pixelViewport, const Rect& designViewport) override;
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
    // Quads [first, first + count) of the frame, drawn with one texture, program and blend.
    struct Batch {
        const GLTexture* texture = nullptr;
        GLProgram* program = nullptr;  // null: the standard position-texture-colour program
        BlendFunc blend;
        std::size_t first = 0;
        std::size_t count = 0;

        bool takes(const GLTexture* t, const GLProgram* p, const BlendFunc& b) const {
            return texture == t && program == p && blend == b;
        }
    };

    void createGLObjects();
    void deleteGLObjects();
    // The frame's vertices into the streamed buffer. Returns where attribute offsets count from: 0 in
    // the buffer, or the address of the vertices when the driver refused the buffer.
    std::uintptr_t uploadVertices();
    void drawBatch(const Batch& batch, std::uintptr_t vertices);
    bool bindBatch(const Batch& batch);
    void ensureIndexCapacity(std::size_t quadCount);

    std::vector<Quad> m_quads;
    std::vector<Batch> m_batches;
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
    bool m_vertexBufferRefused = false;
    class Texture2D* m_whiteTexture = nullptr;
    const GLProgram* m_warnedProgram = nullptr;
};

}  // namespace engine
