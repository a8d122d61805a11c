#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/TexturePages.h"

namespace engine {

// A GL texture with premultiplied alpha. Any size is accepted (clamped edges, no mipmaps, as GL ES 2
// allows for non-power-of-two textures). A texture loaded from a file reloads from it after a context
// loss; one made from pixels keeps them for the same purpose. A linearly filtered texture that fits
// is packed into a shared page (see TexturePages): draws bind the page, and the renderer maps the
// texture's coordinates into it.
class Texture2D : public Ref {
  public:
    // Autoreleased, or null with a logged error.
    static Texture2D* createWithFile(const std::string& path);
    static Texture2D* createWithImage(const Image& image);

    ~Texture2D() override;

    bool initWithFile(const std::string& path);
    // The pixels decoded from that file elsewhere; a context loss reloads them from the file.
    void initWithDecodedFile(const std::string& path, const Image& image);
    bool initWithImage(const Image& image);

    // Linear filtering (the default) or nearest, for pixel-exact art.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    bool isAntiAliased() const { return m_antiAliased; }

    // Transparent pixels only, kept nowhere: the storage of a shared page.
    void initClear(int width, int height);
    // The same, from `name`: a transparent texture of the current context of that size, made elsewhere.
    void initWithClearName(unsigned int name, int width, int height);
    // A page's storage made larger, its pixels kept where they are and the rest transparent. False,
    // and the storage as it was, when this GPU cannot copy from it.
    bool growStorage(int width, int height);
    // Whether the GPU can copy from this texture, as growStorage needs.
    bool canBeCopied() const;
    bool isPageStorage() const { return m_pageStorage; }
    // The texture a draw binds: the page this one is packed into, or this one.
    Texture2D* getBoundTexture() { return m_placement.page ? m_placement.page : this; }
    // Coordinates in this texture (0 to 1 across it) as texels of getBoundTexture(), whose storage may
    // grow before they are drawn; outside a page, as given.
    Vec2 toPageTexel(float u, float v) const;
    bool isInPage() const { return m_placement.page != nullptr; }
    // Whether the GL name belongs to the current context.
    bool isCurrent() const;

    // Uploads the pixels again into a new GL texture of the current context.
    bool reload();

    unsigned int getName() const { return m_placement.page ? m_placement.page->getName() : m_name; }
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    // In design points, which are texture pixels in this engine.
    Size getContentSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    const std::string& getPath() const { return m_path; }

    // Every live texture, reloaded after the GL context was recreated.
    static void reloadAllLiveTextures();
    static std::size_t liveTextureCount();

    Texture2D();

  private:
    void upload(const Image& image);
    void createName(int width, int height, const void* pixels);
    void createClearName(int width, int height);
    // Neither name, file, pixels nor page any longer; the size given.
    void forgetPixels(int width, int height);
    // Clamped edges and the filter, on the texture's own name.
    void applySampling() const;
    void applyFilter() const;
    void deleteName();
    void leavePage();

    unsigned int m_name = 0;
    unsigned int m_generation = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_antiAliased = true;
    bool m_pageStorage = false;
    std::string m_path;
    Image m_retainedPixels;
    TexturePages::Placement m_placement;
};

}  // namespace engine
