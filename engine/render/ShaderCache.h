#pragma once

#include <map>
#include <string>

namespace engine {

class GLProgram;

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

  private:
    ShaderCache() = default;

    std::map<std::string, GLProgram*> m_programs;
};

}  // namespace engine
