/*
 * Compiles a vertex and a fragment shader, links them into a GL program and looks up the standard
 * uniforms, keeping the sources so that the same object can be filled again. The steps have a
 * fixed order: shaders are compiled and attached, attribute locations are bound, the program is
 * linked, then uniforms are looked up. The context generation stored at the start of a build
 * decides whether the GL names may still be deleted and whether the program counts as linked.
 */
#include "engine/render/GLProgram.h"

#include <GLES2/gl2.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLContextGeneration.h"

namespace engine {

namespace {

std::string shaderInfoLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating null; with no log, one zero byte remains and an
    // empty string is returned.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

std::string programInfoLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

}  // namespace

GLProgram* GLProgram::createWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    auto* program = new GLProgram();
    if (!program->build(vertexSource, fragmentSource)) {
        program->release();
        return nullptr;
    }
    program->autorelease();
    return program;
}

GLProgram::~GLProgram() { reset(); }

unsigned int GLProgram::currentGeneration() { return currentGLContextGeneration(); }

void GLProgram::reset() {
    if (m_generation == currentGeneration()) {
        if (m_vertexShader) glDeleteShader(m_vertexShader);
        if (m_fragmentShader) glDeleteShader(m_fragmentShader);
        if (m_program) glDeleteProgram(m_program);
    }
    m_program = m_vertexShader = m_fragmentShader = 0;
    m_mvpLocation = m_textureLocation = -1;
    m_linked = false;
}

// A shader that fails to compile keeps its name in the member, so the next reset or the destructor
// deletes it.
bool GLProgram::compile(unsigned int& shader, unsigned int type, const std::string& source) {
    shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE) return true;
    m_errorLog = shaderInfoLog(shader);
    log(LogPriority::ERROR, LogTag::RENDER, "%s shader failed to compile: %s",
        type == GL_VERTEX_SHADER ? "vertex" : "fragment", m_errorLog.c_str());
    return false;
}

bool GLProgram::initWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    reset();
    m_vertexSource = vertexSource;
    m_fragmentSource = fragmentSource;
    m_errorLog.clear();
    // Stored before the first GL object is made, so that reset can delete whatever a failed build
    // leaves behind.
    m_generation = currentGeneration();
    m_program = glCreateProgram();
    // A vertex shader failure stops here and leaves the fragment shader at 0, which makes a later
    // link return false.
    if (!compile(m_vertexShader, GL_VERTEX_SHADER, vertexSource) ||
        !compile(m_fragmentShader, GL_FRAGMENT_SHADER, fragmentSource)) {
        return false;
    }
    glAttachShader(m_program, m_vertexShader);
    glAttachShader(m_program, m_fragmentShader);
    return true;
}

void GLProgram::bindAttribLocation(const char* attributeName, unsigned int index) {
    // GL applies attribute locations at link time, so a call made after link has no effect until
    // the next link.
    if (m_program) glBindAttribLocation(m_program, index, attributeName);
}

void GLProgram::bindStandardAttributes() {
    bindAttribLocation(ATTRIBUTE_NAME_POSITION, VERTEX_ATTRIB_POSITION);
    bindAttribLocation(ATTRIBUTE_NAME_COLOR, VERTEX_ATTRIB_COLOR);
    bindAttribLocation(ATTRIBUTE_NAME_TEX_COORD, VERTEX_ATTRIB_TEX_COORD);
}

bool GLProgram::link() {
    // Cleared first, so that a failed relink leaves isLinked false.
    m_linked = false;
    if (!m_program || !m_vertexShader || !m_fragmentShader) return false;
    glLinkProgram(m_program);
    GLint status = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &status);
    if (status != GL_TRUE) {
        m_errorLog = programInfoLog(m_program);
        log(LogPriority::ERROR, LogTag::RENDER, "shader program failed to link: %s", m_errorLog.c_str());
        return false;
    }
    m_linked = true;
    return true;
}

void GLProgram::updateUniforms() {
    if (!isLinked()) return;
    m_mvpLocation = glGetUniformLocation(m_program, UNIFORM_NAME_MVP_MATRIX);
    m_textureLocation = glGetUniformLocation(m_program, UNIFORM_NAME_TEXTURE);
    // glUniform1i writes to the program in use, so this one is made current, and it stays current
    // after the call.
    glUseProgram(m_program);
    if (m_textureLocation >= 0) glUniform1i(m_textureLocation, 0);
}

bool GLProgram::build(const std::string& vertexSource, const std::string& fragmentSource) {
    if (!initWithSources(vertexSource, fragmentSource)) return false;
    bindStandardAttributes();
    if (!link()) return false;
    updateUniforms();
    return true;
}

bool GLProgram::rebuild() {
    // Copies keep the arguments independent of the members that initWithSources assigns to.
    const std::string vertexSource = m_vertexSource;
    const std::string fragmentSource = m_fragmentSource;
    return build(vertexSource, fragmentSource);
}

void GLProgram::use() const { glUseProgram(m_program); }

void GLProgram::setUniformMvpMatrix(const float matrix[16]) const {
    // The program must already be in use. A location of -1 means that the last lookup did not find
    // the matrix, or that there was none since reset.
    if (m_mvpLocation >= 0) glUniformMatrix4fv(m_mvpLocation, 1, GL_FALSE, matrix);
}

int GLProgram::getUniformLocation(const char* name) const {
    return isLinked() ? glGetUniformLocation(m_program, name) : -1;
}

}  // namespace engine
