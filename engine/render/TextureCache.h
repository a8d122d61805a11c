#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

// Textures by file path, loaded once and shared. The cache holds one reference to each.
class TextureCache {
  public:
    static TextureCache& getInstance();
    ~TextureCache();

    // The cached texture, or a newly loaded one; null (with one logged line) if the file is missing or
    // cannot be decoded.
    Texture2D* addImage(const std::string& path);
    // Decodes the files not cached yet on a few threads at once, then makes their textures here, on
    // the GL thread, in the order given. A file that does not load is left for addImage to report.
    void preloadImages(const std::vector<std::string>& paths);
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    // After a GL context loss: every texture alive in the process gets a new GL texture of the
    // current context, cached or not (label textures too).
    void reloadAllTextures();
    std::size_t size() const { return m_textures.size(); }

  private:
    TextureCache() = default;

    std::map<std::string, Texture2D*> m_textures;
};

}  // namespace engine
