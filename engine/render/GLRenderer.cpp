/*
 * Collects a frame's quads in memory and sends them to GL in as few draw calls as their order
 * allows. beginFrame clears the screen and the lists and sets the projection, drawQuads only
 * appends quads and batches, and endFrame uploads the vertices once and draws the batches in turn.
 * Textures and programs named in a batch are therefore first used in endFrame. The buffers belong
 * to one GL context, and onContextRecreated must run after a new one is current.
 */
#include "engine/render/GLRenderer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLContextGeneration.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLTexture.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Two position floats, four colour bytes and two texture floats make 20 bytes; drawBatch uses this
// size as its stride.
static_assert(sizeof(QuadVertex) == 20, "the vertex layout below assumes packed quad vertices");
static_assert(sizeof(Quad) == 4 * sizeof(QuadVertex), "a quad is read as its four corners");

// Without 32-bit indices a batch is cut at what 16-bit indices can address.
constexpr std::size_t MAX_QUADS_SHORT_INDICES = 65536 / 4;

// GL can hold several error flags and returns one per call, so they are read until none is left.
// Otherwise uploadVertices could take an older error for a refused buffer.
void clearGLErrors() {
    while (glGetError() != GL_NO_ERROR) {
    }
}

bool hasExtension(const char* name) {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, name) != nullptr;
}

Texture2D* makeWhiteTexture() {
    Image white(1, 1);
    std::memset(white.pixels.data(), 255, white.pixels.size());
    auto* texture = new Texture2D();
    texture->initWithImage(white);
    return texture;
}

}  // namespace

GLRenderer::GLRenderer() {
    ShaderCache::getInstance().loadDefaultPrograms();
    m_whiteTexture = makeWhiteTexture();
    createGLObjects();
}

GLRenderer::~GLRenderer() {
    deleteGLObjects();
    m_whiteTexture->release();
}

void GLRenderer::createGLObjects() {
    // New buffers have no storage, so the capacities return to zero and the first use allocates
    // again. A new context also gets a fresh try at vertex buffers, even if the last one refused
    // them.
    m_generation = currentGLContextGeneration();
    m_wideIndices = hasExtension("GL_OES_element_index_uint");
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    m_indexCapacity = 0;
    m_vertexCapacity = 0;
    m_vertexBufferRefused = false;
}

void GLRenderer::deleteGLObjects() {
    if (m_generation == currentGLContextGeneration()) {
        glDeleteBuffers(1, &m_vertexBuffer);
        glDeleteBuffers(1, &m_indexBuffer);
    }
    m_vertexBuffer = m_indexBuffer = 0;
}

void GLRenderer::onContextRecreated() {
    ShaderCache::getInstance().loadDefaultPrograms();
    // This must precede createGLObjects, which overwrites the generation that tells
    // deleteGLObjects whether the old names still belong to the current context.
    deleteGLObjects();
    createGLObjects();
    m_whiteTexture->reload();
}

void GLRenderer::waitForGPU() { glFinish(); }

void GLRenderer::beginFrame(const Size& framePixels, const Rect& pixelViewport, const Rect& designViewport) {
    m_frame = {};
    m_quads.clear();
    m_batches.clear();
    // The clear covers the whole frame, bars included; drawing stays inside the viewport.
    glViewport(0, 0, static_cast<GLsizei>(framePixels.width), static_cast<GLsizei>(framePixels.height));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glClearColor(m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(static_cast<GLint>(std::lround(pixelViewport.getMinX())),
               static_cast<GLint>(std::lround(pixelViewport.getMinY())),
               static_cast<GLsizei>(std::lround(pixelViewport.size.width)),
               static_cast<GLsizei>(std::lround(pixelViewport.size.height)));

    const float left = designViewport.getMinX(), right = designViewport.getMaxX();
    const float bottom = designViewport.getMinY(), top = designViewport.getMaxY();
    std::memset(m_projection, 0, sizeof m_projection);
    // An empty viewport shows nothing rather than dividing by zero.
    if (right <= left || top <= bottom) return;
    // An orthographic matrix in column order: for a design 960 wide starting at 0, the scale is 2
    // / 960 and the offset -1, so x = 0 lands on -1 and x = 960 on 1.
    m_projection[0] = 2.f / (right - left);
    m_projection[5] = 2.f / (top - bottom);
    m_projection[10] = -1.f;
    m_projection[12] = -(right + left) / (right - left);
    m_projection[13] = -(top + bottom) / (top - bottom);
    m_projection[15] = 1.f;
}

void GLRenderer::drawQuads(const Quad* quads, std::size_t count, const DrawState& state) {
    // No empty batch may arise: drawBatch relies on a count above zero to get an index buffer.
    if (count == 0) return;
    // The standard program named outright batches like the default it is.
    GLProgram* program = state.program;
    if (program == ShaderCache::getInstance().getProgram(ShaderCache::POSITION_TEXTURE_COLOR))
        program = nullptr;
    const Texture2D& source = state.texture ? *state.texture : *m_whiteTexture;
    const TextureRegion region = source.getRegion();
    // Only the last batch is asked to take the quads, which keeps the drawing order: with textures
    // A, B, A, joining the third to the first would put it beneath B. A new batch starts at the
    // present end of m_quads, before the quads are added.
    if (m_batches.empty() || !m_batches.back().takes(region.texture, program, state.blend))
        m_batches.push_back({region.texture, program, state.blend, m_quads.size(), 0});
    m_batches.back().count += count;
    const std::size_t first = m_quads.size();
    m_quads.insert(m_quads.end(), quads, quads + count);
    // Plain colour samples the middle of the white picture, wherever it lies.
    if (!state.texture && region.texture) {
        const float u = region.u(0.5f), v = region.v(0.5f);
        for (auto quad = m_quads.begin() + static_cast<std::ptrdiff_t>(first); quad != m_quads.end(); ++quad)
            for (QuadVertex* corner :
                 {&quad->bottomLeft, &quad->bottomRight, &quad->topLeft, &quad->topRight}) {
                corner->u = u;
                corner->v = v;
            }
    }
    m_frame.quads += count;
}

void GLRenderer::endFrame() {
    if (!m_quads.empty()) {
        // The result may be the address of m_quads itself, so the vector must not change until the
        // last batch is drawn.
        const std::uintptr_t vertices = uploadVertices();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
        for (const Batch& batch : m_batches) drawBatch(batch, vertices);
    }
    m_lastFrame = m_frame;
}

void GLRenderer::ensureIndexCapacity(std::size_t quadCount) {
    const bool atShortLimit = !m_wideIndices && m_indexCapacity == MAX_QUADS_SHORT_INDICES;
    // At the 16-bit limit a larger batch is no reason to grow; drawBatch cuts it into slices
    // instead.
    if (quadCount <= m_indexCapacity || atShortLimit) return;
    std::size_t capacity = m_indexCapacity ? m_indexCapacity : 1024;
    while (capacity < quadCount) capacity *= 2;
    // The size doubles from 1024, so 3000 quads get room for 4096. With short indices it stops at
    // 16384, whose last corner is number 65535, the highest a short can hold.
    if (!m_wideIndices && capacity > MAX_QUADS_SHORT_INDICES) capacity = MAX_QUADS_SHORT_INDICES;
    const std::size_t indexCount = capacity * 6;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    // Corners come as bottom-left, bottom-right, top-left, top-right.
    auto fill = [capacity](auto* indices) {
        for (std::size_t q = 0; q < capacity; ++q) {
            const auto base = static_cast<std::remove_pointer_t<decltype(indices)>>(q * 4);
            auto* out = indices + q * 6;
            // Two triangles share the diagonal: quad 2 has base 8 and gives 8, 9, 10 and 9, 11,
            // 10, both in the same turning direction.
            out[0] = base;
            out[1] = base + 1;
            out[2] = base + 2;
            out[3] = base + 1;
            out[4] = base + 3;
            out[5] = base + 2;
        }
    };
    if (m_wideIndices) {
        std::vector<GLuint> indices(indexCount);
        fill(indices.data());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexCount * sizeof(GLuint), indices.data(), GL_STATIC_DRAW);
    } else {
        std::vector<GLushort> indices(indexCount);
        fill(indices.data());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexCount * sizeof(GLushort), indices.data(), GL_STATIC_DRAW);
    }
    m_indexCapacity = capacity;
}

bool GLRenderer::bindBatch(const Batch& batch) {
    GLProgram* program = batch.program
                             ? batch.program
                             : ShaderCache::getInstance().getProgram(ShaderCache::POSITION_TEXTURE_COLOR);
    // A program that failed to build has logged why; its quads are skipped rather than drawn wrong.
    if (!program || !program->isLinked()) {
        // Remembering the program last complained of keeps one that stays broken from filling the
        // log frame after frame.
        if (m_warnedProgram != program)
            log(LogPriority::ERROR, LogTag::RENDER, "quads skipped: their shader program is not built");
        m_warnedProgram = program;
        return false;
    }
    program->use();
    program->setUniformMvpMatrix(m_projection);
    glActiveTexture(GL_TEXTURE0);
    // Name 0 is bound when there is no texture, so that the picture of the batch before is not
    // used by mistake.
    glBindTexture(GL_TEXTURE_2D, batch.texture ? batch.texture->getName() : 0);
    glBlendFunc(batch.blend.source, batch.blend.destination);
    return true;
}

// Returns what the attribute pointers start from: 0, an offset into the bound buffer, or, when the
// buffer was refused, the address of the quads in memory. drawBatch adds its offsets to either in
// the same way.
std::uintptr_t GLRenderer::uploadVertices() {
    const std::size_t bytes = m_quads.size() * sizeof(Quad);
    if (!m_vertexBufferRefused) {
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
        // Capacity doubles from 64 quads, 5120 bytes, so 100 quads, 8000 bytes, get 10240.
        std::size_t capacity = std::max<std::size_t>(m_vertexCapacity, 64 * sizeof(Quad));
        while (capacity < bytes) capacity *= 2;
        const bool grows = capacity != m_vertexCapacity;
        if (grows) clearGLErrors();
        // A fresh store every frame: the driver may keep the old one for draws still in flight.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_quads.data());
        ++m_frame.vertexUploads;
        // Errors are asked for only when the store grows, since a store of the same size was
        // accepted before.
        if (!grows || glGetError() == GL_NO_ERROR) {
            m_vertexCapacity = capacity;
            return 0;
        }
        log(LogPriority::WARN, LogTag::RENDER,
            "vertex buffer of %zu bytes refused: drawing from client memory", capacity);
        m_vertexBufferRefused = true;
    }
    // With no buffer bound, GL reads attribute pointers as plain memory addresses.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return reinterpret_cast<std::uintptr_t>(m_quads.data());
}

void GLRenderer::drawBatch(const Batch& batch, std::uintptr_t vertices) {
    if (!bindBatch(batch)) return;
    ensureIndexCapacity(batch.count);
    const GLenum indexType = m_wideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    // Moving the attribute pointers for each slice lets its indices start at 0 again. With short
    // indices, 20000 quads go out as 16384 and then 3616.
    for (std::size_t done = 0; done < batch.count; done += m_indexCapacity) {
        const std::size_t count = std::min(m_indexCapacity, batch.count - done);
        // Byte position of the slice's first quad: a batch that starts at quad 10 begins 10 * 80 =
        // 800 bytes in.
        const std::uintptr_t base = vertices + (batch.first + done) * sizeof(Quad);
        constexpr auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
        auto attribute = [base](GLuint index, GLint size, GLenum type, GLboolean normalised,
                                std::size_t offset) {
            glVertexAttribPointer(index, size, type, normalised, stride,
                                  reinterpret_cast<const void*>(base + offset));
        };
        attribute(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, offsetof(QuadVertex, x));
        // Normalised, so a colour byte of 255 reaches the shader as 1.0.
        attribute(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(QuadVertex, color));
        attribute(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, offsetof(QuadVertex, u));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), indexType, nullptr);
        ++m_frame.drawCalls;
    }
}

}  // namespace engine
