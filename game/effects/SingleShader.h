#pragma once

#include <string>

#include "engine/base/Retained.h"

namespace engine {
class GLProgram;
}

// One effect of the shader manager: its identifier, its program and the fragment source the program
// is built from (empty for an engine program, which the engine builds itself). Keeps the program
// alive for as long as the entry exists.
class SingleShader {
  public:
    SingleShader(std::string id, engine::GLProgram* program, std::string fragmentSource);
    ~SingleShader();
    SingleShader(const SingleShader&) = delete;
    SingleShader& operator=(const SingleShader&) = delete;

    const std::string& getId() const { return m_id; }
    engine::GLProgram* getProgram() const { return m_program; }
    const std::string& getFragmentSource() const { return m_fragmentSource; }

  private:
    std::string m_id;
    engine::Retained<engine::GLProgram> m_program;
    std::string m_fragmentSource;
};
