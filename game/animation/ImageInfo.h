#pragma once

#include <string>

// The geometry of the next symbol image: its declared size in pixels, an extra drawing offset, and
// the image name for parts made by name.
class ImageInfo {
  public:
    virtual ~ImageInfo() = default;

    // Keeps the stored image name.
    virtual void prepare(float width, float height);
    virtual void prepare(float width, float height, std::string name);
    virtual void prepare(float width, float height, float offsetX, float offsetY, std::string name);
    virtual void prepare(float width, float height, float offsetX, float offsetY, float factorX,
                         float factorY, std::string name);

    float getWidth() const { return m_width; }
    float getHeight() const { return m_height; }
    float getOffsetX() const { return m_offsetX; }
    float getOffsetY() const { return m_offsetY; }
    float getFactorX() const { return m_factorX; }
    float getFactorY() const { return m_factorY; }
    const std::string& getImageName() const { return m_imageName; }

  private:
    float m_width = 0.f;
    float m_height = 0.f;
    float m_offsetX = 0.f;
    float m_offsetY = 0.f;
    float m_factorX = 1.f;
    float m_factorY = 1.f;
    std::string m_imageName;
};
