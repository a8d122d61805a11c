/*
 * Keeps GL programs in a map by key, building the standard one on demand and rebuilding programs
 * in place after their context is lost, so pointers handed out earlier stay the same.
 */
#include "engine/render/ShaderCache.h"

#include "engine/render/GLProgram.h"
#include "engine/render/StandardShaders.h"

namespace engine {

ShaderCache& ShaderCache::getInstance() {
    static ShaderCache cache;
    return cache;
}

ShaderCache::~ShaderCache() { removeAllPrograms(); }

void ShaderCache::loadDefaultPrograms() {
    if (auto found = m_programs.find(POSITION_TEXTURE_COLOR); found != m_programs.end()) {
        // Made in a context that is gone: build it again in the current one.
        if (!found->second->isLinked()) found->second->rebuild();
        return;
    }
    // Stored without a retain, unlike in addProgram; removeAllPrograms releases each entry once
    // either way.
    auto* program = new GLProgram();
    program->build(shaders::POSITION_TEXTURE_COLOR_VERTEX, shaders::POSITION_TEXTURE_COLOR_FRAGMENT);
    m_programs[POSITION_TEXTURE_COLOR] = program;
}

void ShaderCache::reloadDefaultPrograms() {
    for (auto& [key, program] : m_programs) program->rebuild();
}

// The pointer comes back without a retain for the caller. Asking for the standard key may build,
// so it needs a current GL context.
GLProgram* ShaderCache::getProgram(const std::string& key) {
    if (key == POSITION_TEXTURE_COLOR) loadDefaultPrograms();
    auto found = m_programs.find(key);
    return found == m_programs.end() ? nullptr : found->second;
}

void ShaderCache::addProgram(GLProgram* program, const std::string& key) {
    if (!program) return;
    // Retained before the old entry is released, so adding the same program again under its key
    // cannot destroy it.
    program->retain();
    auto [slot, inserted] = m_programs.try_emplace(key, program);
    if (!inserted) {
        slot->second->release();
        slot->second = program;
    }
}

void ShaderCache::removeAllPrograms() {
    for (auto& [key, program] : m_programs) program->release();
    m_programs.clear();
}

}  // namespace engine
