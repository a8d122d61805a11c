#include "engine/render/TextureCache.h"

#include "engine/render/Texture2D.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() { removeAllTextures(); }

Texture2D* TextureCache::addImage(const std::string& path) {
    if (Texture2D* cached = getTextureForKey(path)) return cached;
    auto* texture = new Texture2D();
    if (!texture->initWithFile(path)) {
        texture->release();
        return nullptr;
    }
    m_textures[path] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto found = m_textures.find(path);
    return found == m_textures.end() ? nullptr : found->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second == texture) {
            it->second->release();
            m_textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    auto found = m_textures.find(path);
    if (found == m_textures.end()) return;
    found->second->release();
    m_textures.erase(found);
}

void TextureCache::removeAllTextures() {
    for (auto& [path, texture] : m_textures) texture->release();
    m_textures.clear();
}

void TextureCache::reloadAllTextures() { Texture2D::reloadAllLiveTextures(); }

}  // namespace engine
