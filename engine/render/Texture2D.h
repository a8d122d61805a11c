#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/GLTexture.h"
#include "engine/render/Image.h"
#include "engine/render/TexturePages.h"

namespace engine {

// A picture with premultiplied alpha, drawn from a texture of its own or from its place on a shared
// page (see TexturePages): a linearly filtered picture that fits goes to a page. Any size is accepted
// (clamped edges, no mipmaps, as GL ES 2 allows for non-power-of-two textures). A picture loaded from
// a file reloads from it after a context loss; one made from pixels keeps them for the same purpose.
class Texture2D : public Ref {
  public:
    // Autoreleased, or null with a logged error.
    static Texture2D* createWithFile(const std::string& path);
    static Texture2D* createWithImage(const Image& image);

    ~Texture2D() override;

    // A picture drawn only within `drawn` (a sheet's frames) may keep only that area's texels, with
    // one around it, on a page; empty is the whole picture.
    bool initWithFile(const std::string& path, const PixelArea& drawn = {});
    // The pixels decoded from that file elsewhere; a context loss reloads them from the file.
    void initWithDecodedFile(const std::string& path, const Image& image, const PixelArea& drawn = {});
    bool initWithImage(const Image& image);

    // Linear filtering (the default) or nearest, for pixel-exact art.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    bool isAntiAliased() const { return m_antiAliased; }

    // Where the picture's texels are drawn from; no texture when it has none.
    TextureRegion getRegion() const;
    bool isInPage() const { return m_placement.page != nullptr; }
    // Whether it has a texture of the current context.
    bool isCurrent() const;

    // Uploads the pixels again into the current context.
    bool reload();

    unsigned int getName() const;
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
    void leavePage();

    std::unique_ptr<GLTexture> m_own;
    TexturePages::Placement m_placement;
    unsigned int m_generation = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_antiAliased = true;
    std::string m_path;
    PixelArea m_drawn;
    Image m_retainedPixels;
};

}  // namespace engine
