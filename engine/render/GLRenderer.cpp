#include "engine/render/GLRenderer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLContextGeneration.h"
#include "engine/render/GLDriver.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/StandardShaders.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

static_assert(sizeof(QuadVertex) == 20, "the vertex layout below assumes packed quad vertices");
static_assert(sizeof(Quad) == 4 * sizeof(QuadVertex), "a quad is read as its four corners");

constexpr GLuint VERTEX_ATTRIB_TEXTURE_UNIT = 3;
constexpr GLuint VERTEX_ATTRIB_EFFECT = 4;
constexpr const char* ATTRIBUTE_NAME_TEXTURE_UNIT = "a_textureUnit";
constexpr const char* ATTRIBUTE_NAME_EFFECT = "a_effect";

std::string textureUniformName(int unit) { return "u_texture" + std::to_string(unit); }

// The standard fragment stage, sampling the unit the vertex names, then applying the colour matrix
// the vertex stage chose (the vertex colour on the diagonal, or an effect's).
std::string batchFragmentSource(int units) {
    std::string source =
        "precision mediump float;\n"
        "varying vec4 v_red, v_green, v_blue, v_alpha;\n"
        "varying vec2 v_texCoord;\n"
        "varying float v_textureUnit;\n";
    for (int unit = 0; unit < units; ++unit)
        source += "uniform sampler2D " + textureUniformName(unit) + ";\n";
    source += "void main() {\n    vec4 texel;\n";
    for (int unit = 0; unit < units; ++unit) {
        const std::string sample = "texel = texture2D(" + textureUniformName(unit) + ", v_texCoord);\n";
        if (unit + 1 == units)
            source += (unit ? "    else " : "    ") + sample;
        else
            source += std::string(unit ? "    else " : "    ") + "if (v_textureUnit < " +
                      std::to_string(unit) + ".5) " + sample;
    }
    return source +
           "    gl_FragColor = vec4(dot(v_red, texel), dot(v_green, texel), dot(v_blue, texel), dot(v_alpha, "
           "texel));\n}\n";
}

// The effects' rows in a uniform array the vertex stage indexes (GL ES 2 allows that in a vertex
// stage only); effect 0 puts the vertex colour on the diagonal, which is the standard program's
// product channel by channel.
std::string batchVertexSource(std::size_t effects) {
    std::string source = shaders::BATCH_VERTEX_HEAD;
    if (effects) source += "uniform vec4 u_effectRows[" + std::to_string(effects * 4) + "];\n";
    source +=
        "void main() {\n"
        "    gl_Position = u_modelViewProjection * a_position;\n"
        "    v_texCoord = a_texCoord;\n"
        "    v_textureUnit = a_textureUnit;\n";
    if (effects)
        source +=
            "    if (a_effect > 0.5) {\n"
            "        int row = int(a_effect - 0.5) * 4;\n"
            "        v_red = u_effectRows[row];\n"
            "        v_green = u_effectRows[row + 1];\n"
            "        v_blue = u_effectRows[row + 2];\n"
            "        v_alpha = u_effectRows[row + 3];\n"
            "        return;\n"
            "    }\n";
    return source +
           "    v_red = vec4(a_color.r, 0.0, 0.0, 0.0);\n"
           "    v_green = vec4(0.0, a_color.g, 0.0, 0.0);\n"
           "    v_blue = vec4(0.0, 0.0, a_color.b, 0.0);\n"
           "    v_alpha = vec4(0.0, 0.0, 0.0, a_color.a);\n"
           "}\n";
}

int reportedTextureUnits() {
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    return units;
}

// Without 32-bit indices a batch is cut at what 16-bit indices can address.
constexpr std::size_t MAX_QUADS_SHORT_INDICES = 65536 / 4;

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
    m_effectsFolded = defaultEffectsFolded();
    setTextureUnits(defaultTextureUnits());
}

int GLRenderer::availableTextureUnits() { return std::clamp(reportedTextureUnits(), 1, MAX_TEXTURE_UNITS); }

bool GLRenderer::defaultEffectsFolded() { return !isSoftwareRasterizer(); }

int GLRenderer::defaultTextureUnits() { return isSoftwareRasterizer() ? 1 : availableTextureUnits(); }

GLRenderer::~GLRenderer() {
    deleteGLObjects();
    m_whiteTexture->release();
    if (m_batchProgram) m_batchProgram->release();
}

bool GLRenderer::setTextureUnits(int units) {
    const int reported = reportedTextureUnits();
    if (units < 1 || units > MAX_TEXTURE_UNITS || units > reported) {
        log(LogPriority::WARN, LogTag::RENDER,
            "%d texture units refused (the GPU has %d, the renderer draws from up to %d): one "
            "texture per batch",
            units, reported, MAX_TEXTURE_UNITS);
        m_textureUnits = 1;
        updateBatchProgram();
        return false;
    }
    m_textureUnits = units;
    return updateBatchProgram();
}

bool GLRenderer::setEffectsFolded(bool folded) {
    m_effectsFolded = folded;
    return updateBatchProgram();
}

bool GLRenderer::updateBatchProgram() {
    const std::vector<ColourMatrix>& known = ShaderCache::getInstance().getColourEffects();
    const std::vector<ColourMatrix> effects = m_effectsFolded ? known : std::vector<ColourMatrix>();
    m_effectsKnown = known.size();
    const bool wanted = m_textureUnits > 1 || !effects.empty();
    const bool built = m_batchProgram && m_batchProgram->isLinked() &&
                       m_batchProgramUnits == m_textureUnits && m_foldedEffects == effects.size();
    if (!wanted || built) {
        m_batchProgramInUse = wanted;
        return true;
    }
    m_batchProgramInUse = buildBatchProgram(m_textureUnits, effects);
    m_batchProgramUnits = m_textureUnits;
    m_foldedEffects = effects.size();
    if (m_batchProgramInUse) return true;
    log(LogPriority::WARN, LogTag::RENDER,
        "the program batching %d texture units and %zu colour effects did not build: one texture per batch",
        m_textureUnits, effects.size());
    m_textureUnits = 1;
    m_foldedEffects = 0;
    return false;
}

bool GLRenderer::buildBatchProgram(int units, const std::vector<ColourMatrix>& effects) {
    if (!m_batchProgram) m_batchProgram = new GLProgram();
    GLProgram& program = *m_batchProgram;
    if (!program.initWithSources(batchVertexSource(effects.size()), batchFragmentSource(units))) return false;
    program.bindStandardAttributes();
    program.bindAttribLocation(ATTRIBUTE_NAME_TEXTURE_UNIT, VERTEX_ATTRIB_TEXTURE_UNIT);
    program.bindAttribLocation(ATTRIBUTE_NAME_EFFECT, VERTEX_ATTRIB_EFFECT);
    if (!program.link()) return false;
    program.updateUniforms();
    for (int unit = 0; unit < units; ++unit)
        glUniform1i(program.getUniformLocation(textureUniformName(unit).c_str()), unit);
    if (!effects.empty()) {
        static_assert(sizeof(ColourMatrix) == 16 * sizeof(float), "a matrix is read as four rows");
        glUniform4fv(program.getUniformLocation("u_effectRows"), static_cast<GLsizei>(effects.size() * 4),
                     &effects[0].rows[0][0]);
    }
    return true;
}

void GLRenderer::createGLObjects() {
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
    deleteGLObjects();
    createGLObjects();
    m_whiteTexture->reload();
    updateBatchProgram();
}

void GLRenderer::waitForGPU() { glFinish(); }

void GLRenderer::beginFrame(const Size& framePixels, const Rect& pixelViewport, const Rect& designViewport) {
    if (ShaderCache::getInstance().getColourEffects().size() != m_effectsKnown) updateBatchProgram();
    m_frame = {};
    m_vertices.clear();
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
    m_projection[0] = 2.f / (right - left);
    m_projection[5] = 2.f / (top - bottom);
    m_projection[10] = -1.f;
    m_projection[12] = -(right + left) / (right - left);
    m_projection[13] = -(top + bottom) / (top - bottom);
    m_projection[15] = 1.f;
}

void GLRenderer::drawQuads(const Quad* quads, std::size_t count, const DrawState& given) {
    if (count == 0) return;
    // The standard program named outright batches like the default it is.
    DrawState state = given;
    if (state.program == ShaderCache::getInstance().getProgram(ShaderCache::POSITION_TEXTURE_COLOR))
        state.program = nullptr;
    // A colour effect drawn in the standard batches is chosen per vertex.
    float effect = 0.f;
    if (state.program && m_batchProgramInUse) {
        const int number = ShaderCache::getInstance().getColourEffectNumber(state.program);
        if (number > 0 && static_cast<std::size_t>(number) <= m_foldedEffects) {
            effect = static_cast<float>(number);
            state.program = nullptr;
        }
    }
    // Plain colour samples the white texture; a texture packed into a page is drawn from the page.
    Texture2D* source = state.texture ? state.texture : m_whiteTexture;
    state.texture = source->getBoundTexture();
    int unit = unitInLastBatch(state);
    if (unit < 0) {
        Batch batch{state, m_vertices.size() / 4, 0};
        if (m_batchProgramInUse && !state.program) {
            batch.units[0] = state.texture;
            batch.unitCount = 1;
            batch.state.texture = nullptr;
        }
        m_batches.push_back(batch);
        unit = 0;
    }
    m_batches.back().count += count;
    append(quads, count, *source, static_cast<float>(unit), effect);
    m_frame.quads += count;
}

int GLRenderer::unitInLastBatch(const DrawState& state) {
    if (m_batches.empty()) return -1;
    Batch& last = m_batches.back();
    if (last.unitCount == 0 || state.program) return last.state == state ? 0 : -1;
    if (!(last.state.blend == state.blend)) return -1;
    for (int unit = 0; unit < last.unitCount; ++unit)
        if (last.units[unit] == state.texture) return unit;
    if (last.unitCount == m_textureUnits) return -1;
    last.units[last.unitCount] = state.texture;
    return last.unitCount++;
}

void GLRenderer::append(const Quad* quads, std::size_t count, const Texture2D& source, float unit,
                        float effect) {
    const bool inPage = source.isInPage();
    for (std::size_t q = 0; q < count; ++q) {
        const QuadVertex* corners = &quads[q].bottomLeft;
        for (int corner = 0; corner < 4; ++corner) {
            StreamVertex vertex{corners[corner], unit, effect};
            if (inPage) {
                const Vec2 texel = source.toPageTexel(vertex.vertex.u, vertex.vertex.v);
                vertex.vertex.u = texel.x;
                vertex.vertex.v = texel.y;
            }
            m_vertices.push_back(vertex);
        }
    }
}

void GLRenderer::endFrame() {
    if (!m_vertices.empty()) {
        const std::uintptr_t vertices = uploadVertices();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
        glEnableVertexAttribArray(VERTEX_ATTRIB_TEXTURE_UNIT);
        glEnableVertexAttribArray(VERTEX_ATTRIB_EFFECT);
        for (const Batch& batch : m_batches) drawBatch(batch, vertices);
    }
    m_lastFrame = m_frame;
}

void GLRenderer::ensureIndexCapacity(std::size_t quadCount) {
    const bool atShortLimit = !m_wideIndices && m_indexCapacity == MAX_QUADS_SHORT_INDICES;
    if (quadCount <= m_indexCapacity || atShortLimit) return;
    std::size_t capacity = m_indexCapacity ? m_indexCapacity : 1024;
    while (capacity < quadCount) capacity *= 2;
    if (!m_wideIndices && capacity > MAX_QUADS_SHORT_INDICES) capacity = MAX_QUADS_SHORT_INDICES;
    const std::size_t indexCount = capacity * 6;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    // Corners come as bottom-left, bottom-right, top-left, top-right.
    auto fill = [capacity](auto* indices) {
        for (std::size_t q = 0; q < capacity; ++q) {
            const auto base = static_cast<std::remove_pointer_t<decltype(indices)>>(q * 4);
            auto* out = indices + q * 6;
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
    const DrawState& state = batch.state;
    GLProgram* program = batch.unitCount ? m_batchProgram
                         : state.program
                             ? state.program
                             : ShaderCache::getInstance().getProgram(ShaderCache::POSITION_TEXTURE_COLOR);
    // A program that failed to build has logged why; its quads are skipped rather than drawn wrong.
    if (!program || !program->isLinked()) {
        if (m_warnedProgram != program)
            log(LogPriority::ERROR, LogTag::RENDER, "quads skipped: their shader program is not built");
        m_warnedProgram = program;
        return false;
    }
    program->use();
    program->setUniformMvpMatrix(m_projection);
    // Unit 0 last, so that it stays the active unit for the texture uploads between frames.
    if (batch.unitCount) {
        for (int unit = batch.unitCount - 1; unit >= 0; --unit) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            glBindTexture(GL_TEXTURE_2D, batch.units[unit]->getName());
        }
    } else {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, state.texture->getName());
    }
    glBlendFunc(state.blend.source, state.blend.destination);
    return true;
}

void GLRenderer::pageTexelsToTexCoords() {
    for (const Batch& batch : m_batches) {
        const Texture2D* pages[MAX_TEXTURE_UNITS] = {};
        bool inPages = false;
        for (int unit = 0; unit < std::max(batch.unitCount, 1); ++unit) {
            const Texture2D* texture = batch.unitCount ? batch.units[unit] : batch.state.texture;
            if (!texture->isPageStorage()) continue;
            pages[unit] = texture;
            inPages = true;
        }
        if (!inPages) continue;
        const auto begin = m_vertices.begin() + static_cast<std::ptrdiff_t>(batch.first * 4);
        const auto end = begin + static_cast<std::ptrdiff_t>(batch.count * 4);
        for (auto vertex = begin; vertex != end; ++vertex) {
            const Texture2D* page = pages[batch.unitCount ? static_cast<int>(vertex->textureUnit) : 0];
            if (!page) continue;
            vertex->vertex.u /= static_cast<float>(page->getPixelsWide());
            vertex->vertex.v /= static_cast<float>(page->getPixelsHigh());
        }
    }
}

std::uintptr_t GLRenderer::uploadVertices() {
    pageTexelsToTexCoords();
    const std::size_t bytes = m_vertices.size() * sizeof(StreamVertex);
    if (!m_vertexBufferRefused) {
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
        std::size_t capacity = std::max<std::size_t>(m_vertexCapacity, 256 * sizeof(StreamVertex));
        while (capacity < bytes) capacity *= 2;
        const bool grows = capacity != m_vertexCapacity;
        if (grows) clearGLErrors();
        // A fresh store every frame: the driver may keep the old one for draws still in flight.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_vertices.data());
        ++m_frame.vertexUploads;
        if (!grows || glGetError() == GL_NO_ERROR) {
            m_vertexCapacity = capacity;
            return 0;
        }
        log(LogPriority::WARN, LogTag::RENDER,
            "vertex buffer of %zu bytes refused: drawing from client memory", capacity);
        m_vertexBufferRefused = true;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return reinterpret_cast<std::uintptr_t>(m_vertices.data());
}

void GLRenderer::drawBatch(const Batch& batch, std::uintptr_t vertices) {
    if (!bindBatch(batch)) return;
    ensureIndexCapacity(batch.count);
    const GLenum indexType = m_wideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    for (std::size_t done = 0; done < batch.count; done += m_indexCapacity) {
        const std::size_t count = std::min(m_indexCapacity, batch.count - done);
        const std::uintptr_t base = vertices + (batch.first + done) * 4 * sizeof(StreamVertex);
        constexpr auto stride = static_cast<GLsizei>(sizeof(StreamVertex));
        auto attribute = [base](GLuint index, GLint size, GLenum type, GLboolean normalised,
                                std::size_t offset) {
            glVertexAttribPointer(index, size, type, normalised, stride,
                                  reinterpret_cast<const void*>(base + offset));
        };
        attribute(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, offsetof(QuadVertex, x));
        attribute(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(QuadVertex, color));
        attribute(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, offsetof(QuadVertex, u));
        attribute(VERTEX_ATTRIB_TEXTURE_UNIT, 1, GL_FLOAT, GL_FALSE, offsetof(StreamVertex, textureUnit));
        attribute(VERTEX_ATTRIB_EFFECT, 1, GL_FLOAT, GL_FALSE, offsetof(StreamVertex, effect));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), indexType, nullptr);
        ++m_frame.drawCalls;
    }
}

}  // namespace engine
