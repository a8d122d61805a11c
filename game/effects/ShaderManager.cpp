/*
 * Builds, keeps and rebuilds the GL programs behind the colour effects. The first init fills
 * m_shaders through initShader; later ones run linkUniformShader over the same entries, and both
 * ways lead through resetShader, the link and the uniform update. getShaderProgram hands out plain
 * pointers, so a rebuild has to reuse each program object. A GL context must be current whenever
 * init runs.
 */
#include "effects/ShaderManager.h"

#include "effects/EffectShaderSources.h"
#include "engine/base/Retained.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/StandardShaders.h"

ShaderManager* ShaderManager::getInstance() {
    static ShaderManager manager;
    return &manager;
}

void ShaderManager::init() {
    if (!m_shaders.empty()) {
        // The plain entry is the engine's program, which the engine rebuilds itself.
        for (const auto& shader : m_shaders) {
            if (shader->getId() != EFFECT_NULL) linkUniformShader(shader.get());
        }
        return;
    }
    // The list is no longer empty after this pass, even if some programs failed to link, so the
    // next init retries those entries instead of adding them twice.
    for (const std::string* id : {&EFFECT_NULL, &EFFECT_COLOR_DUSK, &EFFECT_COLOR_BLACK, &EFFECT_COLOR_WHITE,
                                  &EFFECT_COLOR_GRAY, &EFFECT_COLOR_GRAY_ALPHA, &EFFECT_COLOR_GRAY_LIGHT,
                                  &EFFECT_COLOR_HIGHLIGHT, &EFFECT_SEPHIA, &EFF}) {
        initShader(*id);
    }
}

bool ShaderManager::initShader(const std::string& id) {
    if (id == EFFECT_NULL) {
        engine::GLProgram* standard =
            engine::ShaderCache::getInstance().getProgram(engine::ShaderCache::POSITION_TEXTURE_COLOR);
        // The empty source marks the entry as the engine's, and resetShader refuses such an entry.
        // It is added even when the engine has no program to give.
        m_shaders.push_back(std::make_unique<SingleShader>(id, standard, std::string()));
        return standard != nullptr;
    }
    std::string source = effectFragmentSource(id);
    if (source.empty()) return false;
    // This local reference ends with the function; the entry retains the program for itself and so
    // keeps it alive.
    const auto created = engine::Retained<engine::GLProgram>::adopt(new engine::GLProgram());
    engine::GLProgram* program = created.get();
    auto shader = std::make_unique<SingleShader>(id, program, std::move(source));
    // Kept even when it fails to build: the next rebuild may succeed, and the renderer skips an
    // unlinked program rather than drawing with the wrong one.
    const bool linked = linkUniformShader(shader.get());
    m_shaders.push_back(std::move(shader));
    return linked;
}

bool ShaderManager::linkUniformShader(SingleShader* shader) {
    if (!resetShader(shader)) return false;
    engine::GLProgram* program = shader->getProgram();
    // The order is fixed by GL: attribute locations bound in resetShader take effect only at the
    // link, and uniform locations can be looked up only after it.
    if (!program->link()) return false;
    program->updateUniforms();
    return true;
}

bool ShaderManager::resetShader(SingleShader* shader) {
    engine::GLProgram* program = shader->getProgram();
    // An entry without a source of its own holds the engine's program, which is not ours to rebuild.
    if (!program || shader->getFragmentSource().empty()) return false;
    program->reset();
    if (!program->initWithSources(engine::shaders::POSITION_TEXTURE_COLOR_VERTEX,
                                  shader->getFragmentSource())) {
        return false;
    }
    program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_POSITION,
                                engine::GLProgram::VERTEX_ATTRIB_POSITION);
    program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_COLOR,
                                engine::GLProgram::VERTEX_ATTRIB_COLOR);
    program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_TEX_COORD,
                                engine::GLProgram::VERTEX_ATTRIB_TEX_COORD);
    return true;
}

engine::GLProgram* ShaderManager::getShaderProgram(const std::string& id) const {
    // The first match wins, so an identifier added twice through initShader keeps returning its
    // older program.
    for (const auto& shader : m_shaders) {
        if (shader->getId() == id) return shader->getProgram();
    }
    return nullptr;
}
