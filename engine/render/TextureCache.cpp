#include "engine/render/TextureCache.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <set>
#include <thread>

#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Enough to overlap the sheets of a screen without crowding a phone's cores.
constexpr unsigned int MAX_DECODING_THREADS = 4;

struct PendingImage {
    std::string path;
    std::vector<std::uint8_t> bytes;
    std::optional<Image> image;
};

void decodeInParallel(std::vector<PendingImage>& pending) {
    const unsigned int cores = std::max(1u, std::thread::hardware_concurrency());
    const auto threads = static_cast<unsigned int>(
        std::min<std::size_t>(pending.size(), std::min(cores, MAX_DECODING_THREADS)));
    std::atomic<std::size_t> next{0};
    auto decodeSome = [&] {
        for (std::size_t i; (i = next++) < pending.size();) {
            std::string error;
            pending[i].image = decodeImage(pending[i].bytes, error);
        }
    };
    std::vector<std::thread> workers;
    for (unsigned int t = 1; t < threads; ++t) workers.emplace_back(decodeSome);
    decodeSome();
    for (std::thread& worker : workers) worker.join();
}

}  // namespace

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

void TextureCache::preloadImages(const std::vector<std::string>& paths) {
    std::vector<PendingImage> pending;
    std::set<std::string> seen;
    for (const std::string& path : paths) {
        if (getTextureForKey(path) || !seen.insert(path).second) continue;
        FileData file = FileUtils::getInstance().getFileData(path);
        if (file.ok()) pending.push_back({path, std::move(file.bytes), std::nullopt});
    }
    decodeInParallel(pending);
    for (const PendingImage& decoded : pending) {
        if (!decoded.image) continue;
        auto* texture = new Texture2D();
        texture->initWithDecodedFile(decoded.path, *decoded.image);
        m_textures[decoded.path] = texture;
    }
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
