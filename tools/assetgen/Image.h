#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// An ARGB32 picture with a Cairo context on it; owns both.
class Image {
  public:
    Image(int width, int height);
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image();

    int width() const { return m_width; }
    int height() const { return m_height; }
    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }

    // Smallest rectangle holding every pixel with alpha above zero; empty images give 1 x 1 at 0, 0.
    struct Rect {
        int x, y, w, h;
    };
    Rect opaqueBounds() const;

    void writePng(const std::string& path) const;
    void writeJpeg(const std::string& path, int quality) const;

  private:
    void reset();

    int m_width = 0, m_height = 0;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
};

}  // namespace assetgen
