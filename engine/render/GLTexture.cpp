/*
 * Owns one GL texture name and ties it to the context generation in which create() made it, so
 * destroy() deletes the name only while that context is current and otherwise just forgets it.
 * create(), setLinear() and write() bind the texture and leave it bound, which replaces the
 * caller's 2D binding on the active unit.
 */
#include "engine/render/GLTexture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

#include "engine/render/GLContextGeneration.h"

namespace engine {

namespace {

void clearGLErrors() {
    // An error left by earlier calls would otherwise look like a refused texture in create(), and
    // each glGetError call takes off only one flag.
    while (glGetError() != GL_NO_ERROR) {
    }
}

}  // namespace

bool GLTexture::create(int width, int height, const std::uint8_t* pixels, bool linear) {
    destroy();
    clearGLErrors();
    glGenTextures(1, &m_name);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Recorded before the error check, since destroy() deletes the name only if isCurrent() finds
    // the generation matching.
    m_generation = currentGLContextGeneration();
    if (glGetError() != GL_NO_ERROR) {
        destroy();
        return false;
    }
    m_width = width;
    m_height = height;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    setLinear(linear);
    return true;
}

void GLTexture::setLinear(bool linear) const {
    if (!m_name) return;
    // Neither filter reads mipmaps; GL's default minifying filter does, and would leave this
    // single-level texture incomplete.
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void GLTexture::write(int x, int y, int width, int height, const std::uint8_t* pixels) const {
    glBindTexture(GL_TEXTURE_2D, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

// In strips, so that clearing a large area costs little memory.
void GLTexture::clear(const RectPacker::Place& area) const {
    constexpr int STRIP_ROWS = 64;
    // One zeroed strip serves every write: an area 100 rows high takes 64 rows, then 36.
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>(area.width) * STRIP_ROWS * 4, 0);
    for (int y = area.y; y < area.y + area.height; y += STRIP_ROWS)
        write(area.x, y, area.width, std::min(STRIP_ROWS, area.y + area.height - y), clear.data());
}

void GLTexture::destroy() {
    if (m_name && isCurrent()) glDeleteTextures(1, &m_name);
    m_name = 0;
    m_width = m_height = 0;
}

bool GLTexture::isCurrent() const { return m_name && m_generation == currentGLContextGeneration(); }

}  // namespace engine
