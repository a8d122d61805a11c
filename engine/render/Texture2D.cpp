#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/GLContextGeneration.h"
#include "engine/render/TextureFramebuffer.h"

namespace engine {

namespace {

// Never destroyed: cached textures are released by other static objects at exit.
std::vector<Texture2D*>& liveTextures() {
    static auto* textures = new std::vector<Texture2D*>();
    return *textures;
}

}  // namespace

Texture2D::Texture2D() { liveTextures().push_back(this); }

Texture2D::~Texture2D() {
    leavePage();
    deleteName();
    auto& textures = liveTextures();
    textures.erase(std::remove(textures.begin(), textures.end(), this), textures.end());
}

Texture2D* Texture2D::createWithFile(const std::string& path) {
    auto* texture = new Texture2D();
    if (!texture->initWithFile(path)) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithImage(const Image& image) {
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithFile(const std::string& path) {
    auto image = loadImageFile(path);
    if (!image) return false;
    initWithDecodedFile(path, *image);
    return true;
}

void Texture2D::initWithDecodedFile(const std::string& path, const Image& image) {
    m_path = path;
    m_retainedPixels = {};
    upload(image);
}

bool Texture2D::initWithImage(const Image& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    m_path.clear();
    m_retainedPixels = image;
    upload(image);
    return true;
}

void Texture2D::deleteName() {
    if (m_name && m_generation == currentGLContextGeneration()) glDeleteTextures(1, &m_name);
    m_name = 0;
}

void Texture2D::upload(const Image& image) {
    // A packed texture whose context was lost goes back where it was, so frames look as before.
    const bool lost = m_generation != currentGLContextGeneration();
    if (m_placement.page && lost && image.width == m_width && image.height == m_height) {
        TexturePages::getInstance().restore(m_placement, image);
        m_generation = currentGLContextGeneration();
        return;
    }
    leavePage();
    deleteName();
    m_width = image.width;
    m_height = image.height;
    if (m_antiAliased) {
        if (auto placement = TexturePages::getInstance().place(image)) {
            m_placement = *placement;
            m_generation = currentGLContextGeneration();
            return;
        }
    }
    createName(image.width, image.height, image.pixels.data());
}

void Texture2D::initClear(int width, int height) {
    forgetPixels(width, height);
    m_pageStorage = true;
    createClearName(width, height);
}

void Texture2D::initWithClearName(unsigned int name, int width, int height) {
    forgetPixels(width, height);
    m_pageStorage = true;
    m_generation = currentGLContextGeneration();
    m_name = name;
    applySampling();
}

void Texture2D::createClearName(int width, int height) {
    createName(width, height, nullptr);
    // GL ES leaves a new texture's pixels undefined.
    TextureFramebuffer framebuffer(m_name);
    if (framebuffer.isComplete())
        framebuffer.clear();
    else
        clearArea(*this, {0, 0, width, height});
}

bool Texture2D::canBeCopied() const { return TextureFramebuffer(m_name).isComplete(); }

bool Texture2D::growStorage(int width, int height) {
    TextureFramebuffer framebuffer(m_name);
    if (!framebuffer.isComplete()) return false;
    const GLuint old = m_name;
    const int oldWidth = m_width, oldHeight = m_height;
    m_width = width;
    m_height = height;
    createClearName(width, height);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, oldWidth, oldHeight);
    glDeleteTextures(1, &old);
    return true;
}

void Texture2D::forgetPixels(int width, int height) {
    leavePage();
    deleteName();
    m_path.clear();
    m_retainedPixels = {};
    m_pageStorage = false;
    m_width = width;
    m_height = height;
}

void Texture2D::createName(int width, int height, const void* pixels) {
    m_generation = currentGLContextGeneration();
    glGenTextures(1, &m_name);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    applySampling();
}

void Texture2D::applySampling() const {
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    applyFilter();
}

void Texture2D::leavePage() {
    if (!m_placement.page) return;
    TexturePages::getInstance().release(std::exchange(m_placement, {}));
}

bool Texture2D::isCurrent() const {
    if (m_placement.page)
        return m_generation == currentGLContextGeneration() && m_placement.page->isCurrent();
    return m_name && m_generation == currentGLContextGeneration();
}

Vec2 Texture2D::toPageTexel(float u, float v) const {
    if (!m_placement.page) return {u, v};
    return {static_cast<float>(m_placement.x) + u * static_cast<float>(m_width),
            static_cast<float>(m_placement.y) + v * static_cast<float>(m_height)};
}

void Texture2D::applyFilter() const {
    if (!m_name || m_placement.page) return;
    const GLint filter = m_antiAliased ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void Texture2D::setAntiAliasTexParameters() {
    m_antiAliased = true;
    applyFilter();
}

void Texture2D::setAliasTexParameters() {
    m_antiAliased = false;
    // Pages filter linearly: a texture drawn with nearest texels leaves its page.
    if (m_placement.page) reload();
    applyFilter();
}

bool Texture2D::reload() {
    if (!m_path.empty()) {
        auto image = loadImageFile(m_path);
        if (image) {
            upload(*image);
            return true;
        }
    } else if (m_retainedPixels.width > 0) {
        upload(m_retainedPixels);
        return true;
    } else if (isCurrent()) {
        // A page's storage: its pictures come back into pages by themselves.
        return true;
    }
    leavePage();
    deleteName();
    return false;
}

void Texture2D::reloadAllLiveTextures() {
    // A reload may give back a page and so end a live texture: each is checked before its turn.
    const std::vector<Texture2D*> textures = liveTextures();
    for (Texture2D* texture : textures) {
        const auto& live = liveTextures();
        if (std::find(live.begin(), live.end(), texture) != live.end()) texture->reload();
    }
}

std::size_t Texture2D::liveTextureCount() { return liveTextures().size(); }

}  // namespace engine
