/*
 * Attaches a texture to a framebuffer for the length of a scope and then restores the earlier
 * binding, so that objects may nest if they end in reverse order.
 */
#include "engine/render/TextureFramebuffer.h"

#include <GLES2/gl2.h>

namespace engine {

TextureFramebuffer::TextureFramebuffer(unsigned int texture) {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_previous);
    glGenFramebuffers(1, &m_name);
    glBindFramebuffer(GL_FRAMEBUFFER, m_name);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    m_complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

TextureFramebuffer::~TextureFramebuffer() {
    // Bound back before the deletion, since deleting a bound framebuffer resets the binding to 0.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_previous));
    glDeleteFramebuffers(1, &m_name);
}

void TextureFramebuffer::clear() const {
    GLfloat colour[4];
    GLboolean mask[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    // The scissor and the colour mask both limit glClear, so they are lifted for it and put back
    // after.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

}  // namespace engine
