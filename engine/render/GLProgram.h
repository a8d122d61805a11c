#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

// A vertex and fragment shader linked into one GL program. The object outlives GL contexts: after
// a context loss `reset` and the build steps (or `rebuild`) fill the same object again, so every
// sprite that points at it keeps working.
class GLProgram : public Ref {
  public:
    static constexpr unsigned int VERTEX_ATTRIB_POSITION = 0;
    static constexpr unsigned int VERTEX_ATTRIB_COLOR = 1;
    static constexpr unsigned int VERTEX_ATTRIB_TEX_COORD = 2;
    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    static constexpr const char* UNIFORM_NAME_TEXTURE = "u_texture";
    static constexpr const char* UNIFORM_NAME_MVP_MATRIX = "u_modelViewProjection";

    // Compiles, binds the standard attributes, links; autoreleased, or null with the log printed.
    static GLProgram* createWithSources(const std::string& vertexSource, const std::string& fragmentSource);

    GLProgram() = default;
    ~GLProgram() override;

    // Compiles both shaders into a fresh program object; false with a logged error on failure.
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    void bindAttribLocation(const char* attributeName, unsigned int index);
    void bindStandardAttributes();
    bool link();
    // Looks up the standard uniforms; call after every link.
    void updateUniforms();
    // initWithSources + bindStandardAttributes + link + updateUniforms.
    bool build(const std::string& vertexSource, const std::string& fragmentSource);
    // Builds again from the sources of the last build, in this same object.
    bool rebuild();
    // Frees the GL objects (only if they belong to the current context) and forgets them.
    void reset();

    void use() const;
    void setUniformMvpMatrix(const float matrix[16]) const;
    int getUniformLocation(const char* name) const;

    bool isLinked() const { return m_linked && m_generation == currentGeneration(); }
    unsigned int getProgram() const { return m_program; }
    const std::string& getVertexSource() const { return m_vertexSource; }
    const std::string& getFragmentSource() const { return m_fragmentSource; }
    // The compiler or linker message of the last failure.
    const std::string& getErrorLog() const { return m_errorLog; }

  private:
    static unsigned int currentGeneration();
    bool compile(unsigned int& shader, unsigned int type, const std::string& source);

    unsigned int m_program = 0;
    unsigned int m_vertexShader = 0;
    unsigned int m_fragmentShader = 0;
    unsigned int m_generation = 0;
    int m_mvpLocation = -1;
    int m_textureLocation = -1;
    bool m_linked = false;
    std::string m_vertexSource;
    std::string m_fragmentSource;
    std::string m_errorLog;
};

}  // namespace engine
