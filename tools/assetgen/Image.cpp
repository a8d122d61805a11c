/*
 * Holds a Cairo surface and its context as one movable unit and reads the finished pixels back as
 * bounds, PNG or JPEG. Drawing happens outside, through the context; the reading methods flush the
 * surface first so that pending drawing has reached the pixel memory. Both handles are created
 * together, handed over together by a move and released in reset().
 */
#include "Image.h"

#include <jpeglib.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace assetgen {

Image::Image(int width, int height) : m_width(width), m_height(height) {
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    m_cr = cairo_create(m_surface);
    // A context created on a failed surface carries an error status too, so this one check also
    // catches sizes that Cairo refuses.
    if (cairo_status(m_cr) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot create a Cairo surface");
}

Image::Image(Image&& other) noexcept
    : m_width(other.m_width), m_height(other.m_height), m_surface(other.m_surface), m_cr(other.m_cr) {
    // The emptied source then frees nothing when it is destroyed.
    other.m_surface = nullptr;
    other.m_cr = nullptr;
}

Image& Image::operator=(Image&& other) noexcept {
    // Without this test a self-move would free the handles it is about to copy.
    if (this != &other) {
        reset();
        m_width = other.m_width;
        m_height = other.m_height;
        m_surface = other.m_surface;
        m_cr = other.m_cr;
        other.m_surface = nullptr;
        other.m_cr = nullptr;
    }
    return *this;
}

Image::~Image() { reset(); }

void Image::reset() {
    if (m_cr) cairo_destroy(m_cr);
    if (m_surface) cairo_surface_destroy(m_surface);
    m_cr = nullptr;
    m_surface = nullptr;
}

Image::Rect Image::opaqueBounds() const {
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    // These start values lie outside the picture, so the first visible pixel sets all four, and
    // maxX still at -1 means there was none. Columns 3 to 7 give a width of 7 - 3 + 1 = 5.
    int minX = m_width, minY = m_height, maxX = -1, maxY = -1;
    for (int y = 0; y < m_height; ++y) {
        // Rows are stride bytes apart, which may be more than 4 * width. Each pixel is a
        // native-endian word with alpha in the top byte.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < m_width; ++x) {
            if ((row[x] >> 24) == 0) continue;
            if (x < minX) minX = x;
            if (x > maxX) maxX = x;
            if (y < minY) minY = y;
            if (y > maxY) maxY = y;
        }
    }
    if (maxX < 0) return {0, 0, 1, 1};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

void Image::writePng(const std::string& path) const {
    cairo_surface_flush(m_surface);
    if (cairo_surface_write_to_png(m_surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

void Image::writeJpeg(const std::string& path, int quality) const {
    cairo_surface_flush(m_surface);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler must be in place before jpeg_create_compress(), which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(m_width);
    info.image_height = static_cast<JDIMENSION>(m_height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    std::vector<unsigned char> rgb(static_cast<size_t>(m_width) * 3);
    for (int y = 0; y < m_height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < m_width; ++x) {
            // Alpha is dropped and Cairo's colours are premultiplied, so transparent areas turn
            // black and half transparent white turns mid grey.
            rgb[x * 3] = (row[x] >> 16) & 0xff;
            rgb[x * 3 + 1] = (row[x] >> 8) & 0xff;
            rgb[x * 3 + 2] = row[x] & 0xff;
        }
        JSAMPROW line = rgb.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    // Writes out the buffered rest, so it must follow the last row and precede fclose().
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

}  // namespace assetgen
