#pragma once

#include <cstdint>

#include "engine/render/RectPacker.h"

namespace engine {

// One RGBA texture of the current GL context, with clamped edges and no mipmaps. Its name is let go,
// not deleted, once the context that made it is gone.
class GLTexture {
  public:
    GLTexture() = default;
    ~GLTexture() { destroy(); }
    GLTexture(const GLTexture&) = delete;
    GLTexture& operator=(const GLTexture&) = delete;

    // From `pixels` (rows top first); where they are null, the texels are undefined until written.
    // False, with nothing made, when the GPU refuses a texture of that size.
    bool create(int width, int height, const std::uint8_t* pixels, bool linear);
    void setLinear(bool linear) const;
    // Rows of `pixels` into the area whose top left is (x, y).
    void write(int x, int y, int width, int height, const std::uint8_t* pixels) const;
    // Makes the area transparent.
    void clear(const RectPacker::Place& area) const;
    void destroy();

    // Whether the name belongs to the current context.
    bool isCurrent() const;
    unsigned int getName() const { return m_name; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }

  private:
    unsigned int m_name = 0;
    unsigned int m_generation = 0;
    int m_width = 0;
    int m_height = 0;
};

// Where a picture's texels are: the texture that draws it and the picture's top left corner in it.
struct TextureRegion {
    const GLTexture* texture = nullptr;
    int x = 0, y = 0;

    // A point of the picture, in its texels from its top left, as a coordinate of the texture (0 to
    // 1 across it). Pages are a power of two wide, so this is exact for whole and half texels.
    float u(float texelX) const {
        return (static_cast<float>(x) + texelX) / static_cast<float>(texture->getWidth());
    }
    float v(float texelY) const {
        return (static_cast<float>(y) + texelY) / static_cast<float>(texture->getHeight());
    }
};

}  // namespace engine
