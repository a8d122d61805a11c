#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

#include "engine/render/GLContextGeneration.h"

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
    deleteName();
    m_width = image.width;
    m_height = image.height;
    m_generation = currentGLContextGeneration();
    glGenTextures(1, &m_name);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    applyFilter();
}

void Texture2D::applyFilter() const {
    if (!m_name) return;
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
    applyFilter();
}

bool Texture2D::reload() {
    deleteName();
    if (!m_path.empty()) {
        auto image = loadImageFile(m_path);
        if (!image) return false;
        upload(*image);
        return true;
    }
    if (m_retainedPixels.width <= 0) return false;
    upload(m_retainedPixels);
    return true;
}

void Texture2D::reloadAllLiveTextures() {
    for (Texture2D* texture : liveTextures()) texture->reload();
}

std::size_t Texture2D::liveTextureCount() { return liveTextures().size(); }

}  // namespace engine
