#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Retained.h"

namespace engine {

class GLProgram;

// Output colour = rows times the premultiplied texel: rows[0] gives red, rows[3] alpha.
struct ColourMatrix {
    float rows[4][4] = {};
};

// The engine's shared programs by key. Holds a reference to each.
class ShaderCache {
  public:
    static constexpr const char* POSITION_TEXTURE_COLOR = "position_texture_color";

    static ShaderCache& getInstance();
    ~ShaderCache();

    // Builds the engine's own programs that are missing or belong to a lost context; needs a
    // current GL context.
    void loadDefaultPrograms();
    // After a context loss: rebuilds every cached program in place.
    void reloadDefaultPrograms();

    // The program under the key; the default ones are built on first request. Null if none.
    GLProgram* getProgram(const std::string& key);
    void addProgram(GLProgram* program, const std::string& key);
    void removeAllPrograms();

    // A colour effect: a program whose fragment stage applies `matrix` to the texel alone, ignoring
    // the vertex colour. A renderer may draw its quads in the standard program's batches, choosing
    // the effect per vertex.
    void addColourEffect(GLProgram* program, const ColourMatrix& matrix);
    // 1 and up for the effects in the order added; 0 for any other program.
    int getColourEffectNumber(const GLProgram* program) const;
    const std::vector<ColourMatrix>& getColourEffects() const { return m_effects; }

  private:
    ShaderCache() = default;

    std::map<std::string, GLProgram*> m_programs;
    std::vector<Retained<GLProgram>> m_effectPrograms;
    std::vector<ColourMatrix> m_effects;
};

}  // namespace engine
