#pragma once

#include <memory>
#include <string>
#include <vector>

#include "effects/SingleShader.h"

namespace engine {
class GLProgram;
}

// The colour-effect programs by identifier. They are built once and, after the GL context was
// recreated, rebuilt inside the same program objects, so sprites that hold one keep working.
class ShaderManager {
  public:
    // The engine's own textured-and-tinted program: no effect.
    inline static const std::string EFFECT_NULL = "null";
    inline static const std::string EFFECT_COLOR_DUSK = "buttonClicked";
    inline static const std::string EFFECT_COLOR_HIGHLIGHT = "high light";
    // The grey effects' identifiers are the weight vectors of their shaders.
    inline static const std::string EFFECT_COLOR_GRAY = "(0.299, 0.587, 0.114)";
    inline static const std::string EFFECT_COLOR_GRAY_ALPHA = "(0.1, 0.1, 0.1)";
    inline static const std::string EFFECT_COLOR_GRAY_LIGHT = "(0.588, 0.588, 0.588)";
    inline static const std::string EFFECT_COLOR_BLACK = "(0, 0, 0)";
    inline static const std::string EFFECT_COLOR_WHITE = "(255, 255, 255)";
    inline static const std::string EFFECT_SEPHIA = "effect Sephia";
    // A 5 x 5 weighted blur over the texel offsets of the uniform array "tcOffset".
    inline static const std::string EFF = "eff";

    static ShaderManager* getInstance();

    // Builds every program the first time; later calls rebuild them in place in the current context.
    void init();
    // Appends the entry of one identifier; false if the identifier has no effect or does not build.
    bool initShader(const std::string& id);
    bool linkUniformShader(SingleShader* shader);
    // Back to fresh shaders compiled from the entry's source, attributes bound, not yet linked.
    bool resetShader(SingleShader* shader);
    // Null for an identifier that has no entry.
    engine::GLProgram* getShaderProgram(const std::string& id) const;

    const std::vector<std::unique_ptr<SingleShader>>& getShaders() const { return m_shaders; }

  private:
    ShaderManager() = default;

    std::vector<std::unique_ptr<SingleShader>> m_shaders;
};
