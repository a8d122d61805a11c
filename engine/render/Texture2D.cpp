/*
 * Keeps a picture drawable by giving its pixels either a place on a shared page or a GL texture of
 * their own, never both. Loading and reloading both end in upload(), which makes that choice and
 * notes the context generation it was made in. What is needed to upload again stays with the
 * object: a file path or a copy of the pixels. Each object is in one list from construction to
 * destruction, and reloadAllLiveTextures() walks that list.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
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
    leavePage();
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

bool Texture2D::initWithFile(const std::string& path, const PixelArea& drawn) {
    auto image = loadImageFile(path);
    if (!image) return false;
    // True says only that the file was decoded: if the GPU then refuses it, getRegion() has no
    // texture and isCurrent() stays false.
    initWithDecodedFile(path, *image, drawn);
    return true;
}

void Texture2D::initWithDecodedFile(const std::string& path, const Image& image, const PixelArea& drawn) {
    m_path = path;
    m_drawn = drawn;
    m_retainedPixels = {};
    upload(image);
}

bool Texture2D::initWithImage(const Image& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    m_path.clear();
    m_drawn = {};
    // A copy, needed because reload() has no path to read here; a width above 0 marks that pixels
    // are kept.
    m_retainedPixels = image;
    upload(image);
    return true;
}

void Texture2D::upload(const Image& image) {
    // A packed picture whose context was lost goes back where it was, so frames look as before.
    const bool lost = m_generation != currentGLContextGeneration();
    // The size must match because the place was cut out for a picture of the old one.
    if (m_placement.page && lost && image.width == m_width && image.height == m_height &&
        TexturePages::getInstance().restore(m_placement, image)) {
        m_generation = currentGLContextGeneration();
        return;
    }
    leavePage();
    m_own.reset();
    m_width = image.width;
    m_height = image.height;
    m_generation = currentGLContextGeneration();
    if (m_antiAliased) {
        if (auto placement = TexturePages::getInstance().place(image, m_drawn)) {
            m_placement = *placement;
            return;
        }
    }
    m_own = std::make_unique<GLTexture>();
    if (!m_own->create(image.width, image.height, image.pixels.data(), m_antiAliased)) {
        log(LogPriority::ERROR, LogTag::RENDER, "the GPU refused a texture of %dx%d", image.width,
            image.height);
        m_own.reset();
    }
}

TextureRegion Texture2D::getRegion() const {
    if (m_placement.page) return {m_placement.page, m_placement.x, m_placement.y};
    return {m_own.get(), 0, 0};
}

unsigned int Texture2D::getName() const {
    const TextureRegion region = getRegion();
    return region.texture ? region.texture->getName() : 0;
}

void Texture2D::leavePage() {
    if (!m_placement.page) return;
    TexturePages::getInstance().release(std::exchange(m_placement, {}));
}

// The generation is compared as well as the texture: after a context loss the first picture put
// back remakes the whole page, so the page is current while its other pictures' texels are not
// there yet.
bool Texture2D::isCurrent() const {
    const TextureRegion region = getRegion();
    return region.texture && m_generation == currentGLContextGeneration() && region.texture->isCurrent();
}

void Texture2D::setAntiAliasTexParameters() {
    m_antiAliased = true;
    if (m_own) m_own->setLinear(true);
}

void Texture2D::setAliasTexParameters() {
    // Set before reload(), since upload() offers a picture to the pages only while this is true.
    m_antiAliased = false;
    // Pages filter linearly: a picture drawn with nearest texels leaves its page.
    if (m_placement.page) reload();
    if (m_own) m_own->setLinear(false);
}

bool Texture2D::reload() {
    if (!m_path.empty()) {
        if (auto image = loadImageFile(m_path)) {
            upload(*image);
            return true;
        }
    } else if (m_retainedPixels.width > 0) {
        upload(m_retainedPixels);
        return true;
    }
    // There is nothing to upload, so the old place or texture is dropped too, and getRegion()
    // reports none.
    leavePage();
    m_own.reset();
    return false;
}

void Texture2D::reloadAllLiveTextures() {
    // reload() must not create or destroy a Texture2D: either would change the list this loop is
    // walking.
    for (Texture2D* texture : liveTextures()) texture->reload();
}

std::size_t Texture2D::liveTextureCount() { return liveTextures().size(); }

}  // namespace engine
