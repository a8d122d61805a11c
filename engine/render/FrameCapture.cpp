/*
 * Copies the current framebuffer's RGBA bytes into an image and swaps its rows in place, so that
 * the top row comes first.
 */
#include "engine/render/FrameCapture.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace engine {

Image readFramebuffer(int width, int height) {
    Image image(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL's first row is the bottom one.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> row(rowBytes);
    // Row y trades places with row height - 1 - y; with height 5 there are two swaps and the
    // middle row stays put.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* top = image.pixelAt(0, y);
        std::uint8_t* bottom = image.pixelAt(0, height - 1 - y);
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
    return image;
}

}  // namespace engine
