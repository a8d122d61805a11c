#pragma once

namespace engine {

// A framebuffer over a texture, bound while it lives; the one bound before is bound again after.
class TextureFramebuffer {
  public:
    explicit TextureFramebuffer(unsigned int texture);
    ~TextureFramebuffer();
    TextureFramebuffer(const TextureFramebuffer&) = delete;
    TextureFramebuffer& operator=(const TextureFramebuffer&) = delete;

    // Whether the texture can be drawn to and copied from.
    bool isComplete() const { return m_complete; }
    // The texture made transparent by drawing (a software rasterizer's threads share the work); the
    // clear colour, scissor and colour mask in use stay as they were.
    void clear() const;

  private:
    int m_previous = 0;
    unsigned int m_name = 0;
    bool m_complete = false;
};

}  // namespace engine
