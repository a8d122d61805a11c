/*
 * Stores one effect's data and retains its program; constructor and destructor sit here, where
 * GLProgram is a complete type.
 */
#include "effects/SingleShader.h"

#include <utility>

#include "engine/render/GLProgram.h"

SingleShader::SingleShader(std::string id, engine::GLProgram* program, std::string fragmentSource)
    : m_id(std::move(id)),
      m_program(engine::Retained<engine::GLProgram>::retain(program)),
      m_fragmentSource(std::move(fragmentSource)) {}

SingleShader::~SingleShader() = default;
