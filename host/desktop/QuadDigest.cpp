/*
 * Passes drawing on to an inner renderer while folding all it is asked to draw into a 64-bit
 * digest. beginFrame() resets the digest and counts, drawQuads() adds to them, and endFrame()
 * appends one line to m_lines. Textures and programs enter by their order of first use in the
 * frame and by what describes them, never by address, so that separate runs can be compared.
 */
#include "desktop/QuadDigest.h"

#include <cinttypes>
#include <cstdio>

#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"

namespace {

// FNV-1a, 64 bits.
constexpr std::uint64_t DIGEST_START = 0xcbf29ce484222325ull;
constexpr std::uint64_t DIGEST_PRIME = 0x100000001b3ull;

}  // namespace

void QuadDigestRenderer::beginFrame(const engine::Size& framePixels, const engine::Rect& pixelViewport,
                                    const engine::Rect& designViewport) {
    m_digest = DIGEST_START;
    m_calls = 0;
    m_quads = 0;
    // Places are numbered anew in each frame, so a frame's digest does not depend on what earlier
    // frames drew.
    m_texturesSeen.clear();
    m_programsSeen.clear();
    add(framePixels.width);
    add(framePixels.height);
    add(pixelViewport);
    add(designViewport);
    m_inner.beginFrame(framePixels, pixelViewport, designViewport);
}

void QuadDigestRenderer::drawQuads(const engine::Quad* quads, std::size_t count,
                                   const engine::DrawState& state) {
    ++m_calls;
    m_quads += count;
    addTexture(state.texture);
    addProgram(state.program);
    add(&state.blend.source, sizeof state.blend.source);
    add(&state.blend.destination, sizeof state.blend.destination);
    add(&count, sizeof count);
    for (std::size_t i = 0; i < count; ++i)
        for (const engine::QuadVertex* corner :
             {&quads[i].bottomLeft, &quads[i].bottomRight, &quads[i].topLeft, &quads[i].topRight})
            add(*corner);
    m_inner.drawQuads(quads, count, state);
}

void QuadDigestRenderer::endFrame() {
    m_inner.endFrame();
    char line[96];
    // The longest line fits: three numbers of up to 20 digits, 16 hex digits, three spaces, the
    // line break and the final zero make 81 bytes. m_frame is not reset by beginFrame(), so it
    // numbers the frames of the whole session.
    std::snprintf(line, sizeof line, "%lu %zu %zu %016" PRIx64 "\n", m_frame++, m_calls, m_quads, m_digest);
    m_lines += line;
}

void QuadDigestRenderer::add(const void* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        // FNV-1a mixes the byte in before multiplying; the other order would give different
        // digests.
        m_digest ^= static_cast<const unsigned char*>(bytes)[i];
        m_digest *= DIGEST_PRIME;
    }
}

void QuadDigestRenderer::add(std::string_view text) {
    const std::size_t size = text.size();
    // The length goes first so that the texts "ab" and "c" do not give the same bytes as "a" and
    // "bc".
    add(&size, sizeof size);
    add(text.data(), size);
}

void QuadDigestRenderer::add(const engine::Rect& rect) {
    add(rect.origin.x);
    add(rect.origin.y);
    add(rect.size.width);
    add(rect.size.height);
}

// Added field by field, so padding between the fields cannot reach the digest.
void QuadDigestRenderer::add(const engine::QuadVertex& vertex) {
    add(vertex.x);
    add(vertex.y);
    add(&vertex.color, sizeof vertex.color);
    add(vertex.u);
    add(vertex.v);
}

void QuadDigestRenderer::addTexture(const engine::Texture2D* texture) {
    // addPlace() has to run before the null test, since a missing texture takes a place too. The
    // path and size are added only at the first use in a frame; later uses add the place alone.
    if (!addPlace(m_texturesSeen, texture) || !texture) return;
    add(texture->getPath());
    const int size[] = {texture->getPixelsWide(), texture->getPixelsHigh()};
    add(size, sizeof size);
}

void QuadDigestRenderer::addProgram(const engine::GLProgram* program) {
    if (!addPlace(m_programsSeen, program) || !program) return;
    add(program->getVertexSource());
    add(program->getFragmentSource());
}

bool QuadDigestRenderer::addPlace(std::unordered_map<const void*, std::uint64_t>& seen, const void* key) {
    // The size is read before the insertion, so new keys get 0, 1, 2 and so on: drawing with A, B,
    // A adds 0, 1, 0.
    const auto [entry, isNew] = seen.try_emplace(key, seen.size());
    add(&entry->second, sizeof entry->second);
    return isNew;
}
