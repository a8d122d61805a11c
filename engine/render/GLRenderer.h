#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

struct ColourMatrix;

// Counts of one frame, for tests and benchmarks.
struct FrameStats {
    std::size_t drawCalls = 0;
    std::size_t quads = 0;
    std::size_t vertexUploads = 0;
};

// GL ES 2 renderer. The quads of a frame are gathered in z-order into batches; at the end of the
// frame they go to the GPU in one upload into a streamed vertex buffer (orphaned every frame, so no
// draw still reading last frame's vertices is overwritten), and each batch is drawn from its offset.
// Quads of the standard program and of the colour effects share a batch across as many textures as it
// has texture units (each vertex names its unit and its effect); any other program, or a change of
// blend function, starts a new batch. With one texture unit every texture change starts a batch. Vertex
// colours are expected premultiplied, like the textures. Textures packed into shared pages batch as their
// page (see TexturePages), their texture coordinates mapped into the page as it is when the frame is
// uploaded. Needs a current context when constructed.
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

    // How many textures one batch may draw from: 1 is a batch per texture. A count the GPU does not
    // have, or whose program it cannot build, is logged once and leaves one texture per batch.
    bool setTextureUnits(int units);
    int getTextureUnits() const { return m_textureUnits; }
    // Whether quads of the colour effects (see ShaderCache::addColourEffect) share the standard
    // program's batches, each vertex naming its effect, or start batches of their own program.
    // False, having logged why, when the program for them did not build.
    bool setEffectsFolded(bool folded);
    // What a new renderer does: folded, except on a software rasterizer, where the batch program's
    // colour matrix made the frame slower than the draw calls it saved.
    static bool defaultEffectsFolded();
    // The most this renderer uses when the GPU has them.
    static constexpr int MAX_TEXTURE_UNITS = 16;
    // The GPU's fragment texture units, up to MAX_TEXTURE_UNITS.
    static int availableTextureUnits();
    // What a new renderer uses: the available units, except on a software rasterizer, where a
    // batch per texture measured several times faster than one batch across many units.
    static int defaultTextureUnits();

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
    // A quad's corner as the GPU reads it: the texture unit it samples comes with it.
    struct StreamVertex {
        QuadVertex vertex;
        float textureUnit = 0.f;
        float effect = 0.f;  // the colour effect's number, 0 for none
    };
    // Quads [first, first + count) of the frame, drawn with one state. A batch of the standard
    // program with several texture units keeps its textures by unit, and `state.texture` stays null.
    struct Batch {
        DrawState state;
        std::size_t first = 0;
        std::size_t count = 0;
        Texture2D* units[MAX_TEXTURE_UNITS] = {};
        int unitCount = 0;
    };

    // The unit of the texture in the last batch that the quads may join, or -1.
    int unitInLastBatch(const DrawState& state);
    // The program of the batches across texture units and colour effects, made again when what it
    // needs changed; false, having logged why, when it did not build.
    bool updateBatchProgram();
    bool buildBatchProgram(int units, const std::vector<ColourMatrix>& effects);
    // The quads' texture coordinates are taken into the page `source` is packed into, if it is, in
    // texels of the page until the frame is uploaded.
    void append(const Quad* quads, std::size_t count, const Texture2D& source, float unit, float effect);

    void createGLObjects();
    void deleteGLObjects();
    // The frame's vertices into the streamed buffer. Returns where attribute offsets count from: 0 in
    // the buffer, or the address of the vertices when the driver refused the buffer.
    std::uintptr_t uploadVertices();
    // Page texels divided by the page's size as it is now: a page's storage may grow while the frame
    // is drawn (a label whose text is set in a draw), after quads from it were queued.
    void pageTexelsToTexCoords();
    void drawBatch(const Batch& batch, std::uintptr_t vertices);
    bool bindBatch(const Batch& batch);
    void ensureIndexCapacity(std::size_t quadCount);

    std::vector<StreamVertex> m_vertices;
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
    class GLProgram* m_batchProgram = nullptr;
    bool m_batchProgramInUse = false;
    int m_batchProgramUnits = 0;
    std::size_t m_foldedEffects = 0;
    std::size_t m_effectsKnown = 0;
    bool m_effectsFolded = false;
    int m_textureUnits = 1;
    const class GLProgram* m_warnedProgram = nullptr;
};

}  // namespace engine
