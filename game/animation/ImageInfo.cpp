/*
 * Every overload overwrites all six numbers, so nothing of an earlier image's geometry carries
 * over. The named overloads fill in offset 0 and factor 1 and end in the longest one; only the
 * two-argument one writes the fields itself.
 */
#include "animation/ImageInfo.h"

#include <utility>

void ImageInfo::prepare(float width, float height) {
    m_width = width;
    m_height = height;
    m_offsetX = 0.f;
    m_offsetY = 0.f;
    m_factorX = 1.f;
    m_factorY = 1.f;
}

void ImageInfo::prepare(float width, float height, std::string name) {
    // The name is moved at each step down the chain, so passing it on makes no further copies.
    prepare(width, height, 0.f, 0.f, std::move(name));
}

void ImageInfo::prepare(float width, float height, float offsetX, float offsetY, std::string name) {
    prepare(width, height, offsetX, offsetY, 1.f, 1.f, std::move(name));
}

void ImageInfo::prepare(float width, float height, float offsetX, float offsetY, float factorX, float factorY,
                        std::string name) {
    m_width = width;
    m_height = height;
    m_offsetX = offsetX;
    m_offsetY = offsetY;
    m_factorX = factorX;
    m_factorY = factorY;
    m_imageName = std::move(name);
}
