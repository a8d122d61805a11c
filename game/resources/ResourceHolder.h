#pragma once

#include <string>
#include <vector>

// The texture and frame names one owner has registered, in order, duplicates kept: each entry is
// one reference the owner gives back when it is released.
class ResourceHolder {
  public:
    void addTexture(const std::string& name) { m_textures.push_back(name); }
    void addPlist(const std::string& name) { m_plists.push_back(name); }
    const std::vector<std::string>& getTextures() const { return m_textures; }
    const std::vector<std::string>& getPlists() const { return m_plists; }

  private:
    std::vector<std::string> m_textures;
    std::vector<std::string> m_plists;
};
