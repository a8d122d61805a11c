/*
 * Packs many pictures into a few large square textures. place() cuts a picture to its drawn part,
 * decides whether it needs a frame and reserves a rectangle on the first page with room or on a
 * new one; fill() then writes the texels. The Placement it returns holds what restore() needs to
 * write the picture back into the same rectangle after a context loss, and what release() needs to
 * free it. A page's packer outlives its GL texture: the reservations stay while the texture is
 * remade.
 */
#include "engine/render/TexturePages.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

struct TexturePages::Page {
    explicit Page(int side) : packer(side, side) {}

    // GL ES leaves a new texture's texels undefined. A picture with a clear border lies against
    // whatever is beside it, which filtering at its edge reads: the texels around it are cleared
    // (where a neighbour lies they are its clear border or frame already).
    void clearAround(const RectPacker::Place& area) {
        const int right = area.x + area.width, bottom = area.y + area.height;
        // The strips above and below include the corners. For a 10 x 10 area at (0, 0) of a larger
        // page only two are cleared: 11 texels below it and 10 to its right.
        const int left = std::max(area.x - 1, 0), outerRight = std::min(right + 1, packer.width());
        if (area.y > 0) texture.clear({left, area.y - 1, outerRight - left, 1});
        if (bottom < packer.height()) texture.clear({left, bottom, outerRight - left, 1});
        if (area.x > 0) texture.clear({area.x - 1, area.y, 1, area.height});
        if (right < packer.width()) texture.clear({right, area.y, 1, area.height});
    }
    bool make() { return texture.create(packer.width(), packer.height(), nullptr, true); }

    GLTexture texture;
    RectPacker packer;
};

namespace {

bool isClear(const std::uint8_t* pixel) { return (pixel[0] | pixel[1] | pixel[2] | pixel[3]) == 0; }

bool hasClearBorder(const Image& picture) {
    for (int x = 0; x < picture.width; ++x)
        if (!isClear(picture.pixelAt(x, 0)) || !isClear(picture.pixelAt(x, picture.height - 1))) return false;
    for (int y = 0; y < picture.height; ++y)
        if (!isClear(picture.pixelAt(0, y)) || !isClear(picture.pixelAt(picture.width - 1, y))) return false;
    return true;
}

// The picture with its edge pixels repeated once around it and a transparent frame around that.
// Row by row: the run screen frames a dozen wide pictures as it is built.
Image framed(const Image& picture) {
    // A 10 x 10 picture becomes 14 x 14: it lies at 2 to 11, its edge is repeated at 1 and 12, and
    // rows and columns 0 and 13 are not written, staying as transparent as a new Image is.
    Image out(picture.width + 4, picture.height + 4);
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
    for (int y = 1; y < out.height - 1; ++y) {
        const std::uint8_t* source = picture.pixelAt(0, std::clamp(y - 2, 0, picture.height - 1));
        std::uint8_t* row = out.pixelAt(1, y);
        std::memcpy(row, source, 4);
        std::memcpy(row + 4, source, rowBytes);
        std::memcpy(row + 4 + rowBytes, source + rowBytes - 4, 4);
    }
    return out;
}

// The drawn area with the texel around it that filtering at its edges reads, within the picture;
// the whole picture when no area is given.
PixelArea partToPlace(const Image& picture, const PixelArea& drawn) {
    if (drawn.isEmpty()) return {0, 0, picture.width, picture.height};
    const int left = std::clamp(drawn.x - 1, 0, picture.width),
              top = std::clamp(drawn.y - 1, 0, picture.height);
    // Drawn {10, 10, 20, 20} of a 100 x 100 picture gives {9, 9, 22, 22}. An area well outside the
    // picture comes out with a width or height of 0, never negative, as left and top are the lower
    // bounds.
    const int right = std::clamp(drawn.x + drawn.width + 1, left, picture.width);
    const int bottom = std::clamp(drawn.y + drawn.height + 1, top, picture.height);
    return {left, top, right - left, bottom - top};
}

bool isWhole(const Image& picture, const PixelArea& part) {
    return part.x == 0 && part.y == 0 && part.width == picture.width && part.height == picture.height;
}

Image cropped(const Image& picture, const PixelArea& part) {
    Image out = Image::unfilled(part.width, part.height);
    const std::size_t rowBytes = static_cast<std::size_t>(part.width) * 4;
    for (int y = 0; y < part.height; ++y)
        std::memcpy(out.pixelAt(0, y), picture.pixelAt(part.x, part.y + y), rowBytes);
    return out;
}

}  // namespace

// A side of 0 turns pages off: packedSize() then finds every picture too large. With 10 coordinate
// bits the side is at most 1024; a bit count outside 0 to 30 gives 0.
int TexturePages::choosePageSide(int maxTextureSize, int coordinateBits) {
    // A coordinate below 1 is off by at most 2^-(bits + 2) of the page, a quarter texel of 2^bits texels.
    const long precise = coordinateBits >= 0 && coordinateBits < 31 ? 1L << coordinateBits : 0;
    int side = LARGEST_PAGE_SIDE;
    while (side > 0 && (side > maxTextureSize || side > precise)) side /= 2;
    if (side < SMALL_PAGE_SIDE)
        log(LogPriority::WARN, LogTag::RENDER,
            "texture pages of %d texels: the GPU takes textures up to %d and has %d-bit fragment coordinates",
            side, maxTextureSize, coordinateBits);
    return side;
}

int TexturePages::fragmentCoordinateBits() {
    GLint range[2] = {}, precision = 0;
    glGetShaderPrecisionFormat(GL_FRAGMENT_SHADER, GL_HIGH_FLOAT, range, &precision);
    // A precision of 0 means that the fragment stage has no highp, where the shader's coordinate
    // falls back to mediump as well.
    if (precision > 0) return precision;
    glGetShaderPrecisionFormat(GL_FRAGMENT_SHADER, GL_MEDIUM_FLOAT, range, &precision);
    // What GL ES 2 promises for mediump, should a driver report less.
    constexpr int MEDIUMP_BITS = 10;
    return std::max(static_cast<int>(precision), MEDIUMP_BITS);
}

int TexturePages::pageSide() {
    if (m_side >= 0) return m_side;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    m_side = choosePageSide(largest, fragmentCoordinateBits());
    return m_side;
}

TexturePages& TexturePages::getInstance() {
    static auto* pages = new TexturePages();
    return *pages;
}

std::optional<TexturePages::Packed> TexturePages::packedSize(const Image& picture) {
    if (!m_enabled || picture.width <= 0 || picture.height <= 0) return std::nullopt;
    // The frame takes two texels on each side: a 1022 x 100 picture with solid edges needs 1026 x
    // 104, too much for a page of 1024.
    const int frame = hasClearBorder(picture) ? 0 : 2;
    const Packed packed{picture.width + 2 * frame, picture.height + 2 * frame, frame};
    const int side = pageSide();
    if (packed.width > side || packed.height > side) return std::nullopt;
    return packed;
}

bool TexturePages::takesPictures(const Page& page) {
    // A page of a context that is gone, or of another side, only waits for its pictures to leave.
    return page.texture.isCurrent() && page.packer.width() == pageSide();
}

std::optional<TexturePages::Placement> TexturePages::place(const Image& picture, const PixelArea& drawn) {
    const PixelArea part = partToPlace(picture, drawn);
    if (part.isEmpty()) return std::nullopt;
    const Image placed = isWhole(picture, part) ? Image() : cropped(picture, part);
    const Image& pixels = placed.width > 0 ? placed : picture;
    const auto packed = packedSize(pixels);
    if (!packed) return std::nullopt;
    for (auto& page : m_pages) {
        if (!takesPictures(*page)) continue;
        if (auto area = page->packer.allocate(packed->width, packed->height))
            return fill(*page, *area, pixels, part, packed->frameWidth);
    }
    Page* page = addPage();
    if (!page) return std::nullopt;
    // The allocation is used unchecked: the page is empty and packedSize() has kept the size
    // within its side.
    return fill(*page, *page->packer.allocate(packed->width, packed->height), pixels, part,
                packed->frameWidth);
}

bool TexturePages::needsNewPage(const Image& picture) {
    const auto packed = packedSize(picture);
    if (!packed) return false;
    return std::none_of(m_pages.begin(), m_pages.end(), [&](const auto& page) {
        RectPacker probe = page->packer;
        return takesPictures(*page) && probe.allocate(packed->width, packed->height);
    });
}

void TexturePages::addPageFor(const Image& picture) {
    // The page stays though nothing is on it yet: release() drops a page only as a picture leaves
    // it.
    if (packedSize(picture)) addPage();
}

TexturePages::Page* TexturePages::addPage() {
    const int side = pageSide();
    auto page = std::make_unique<Page>(side);
    if (!page->make()) {
        // Logged once for a side: later failures find the same side remembered.
        if (std::exchange(m_unmadeSide, side) != side)
            log(LogPriority::ERROR, LogTag::RENDER,
                "no texture page of %dx%d could be made: pictures take textures of their own", side, side);
        return nullptr;
    }
    // Pages are held by pointer because placements keep the address of the page's texture, which
    // must not move as the vector grows.
    m_pages.push_back(std::move(page));
    return m_pages.back().get();
}

TexturePages::Placement TexturePages::fill(Page& page, const RectPacker::Place& area, const Image& picture,
                                           const PixelArea& part, int frame) {
    if (frame) {
        const Image withFrame = framed(picture);
        page.texture.write(area.x, area.y, withFrame.width, withFrame.height, withFrame.pixels.data());
    } else {
        // A framed picture brings its own clear outer ring; this one needs the texels beside it
        // cleared.
        page.clearAround(area);
        page.texture.write(area.x, area.y, picture.width, picture.height, picture.pixels.data());
    }
    // The origin is where the picture's pixel (0, 0) would lie, even if that was cut off: area.x
    // 100, frame 2 and part.x 9 give 93, so pixel 9 is at 102, just inside the frame. It can be
    // negative.
    return {&page.texture, area.x + frame - part.x, area.y + frame - part.y, area, part};
}

TexturePages::Page* TexturePages::pageOf(const GLTexture* texture) {
    for (auto& page : m_pages)
        if (&page->texture == texture) return page.get();
    return nullptr;
}

bool TexturePages::restore(const Placement& placement, const Image& picture) {
    Page* page = pageOf(placement.page);
    if (!page) return false;
    // The first picture to come back remakes the texture; the others then find it current.
    if (!page->texture.isCurrent() && !page->make()) return false;
    const PixelArea& part = placement.part;
    // This is the sum in fill() run backwards: 93 + 9 - 100 = 2. The frame is not judged afresh,
    // since the reserved area fits only the old one. The picture must have its old size, or the
    // part could lie outside it.
    const int frame = placement.x + part.x - placement.area.x;
    if (isWhole(picture, part))
        fill(*page, placement.area, picture, part, frame);
    else
        fill(*page, placement.area, cropped(picture, part), part, frame);
    return true;
}

void TexturePages::release(const Placement& placement) {
    Page* held = pageOf(placement.page);
    if (!held) return;
    Page& page = *held;
    page.packer.free(placement.area);
    if (page.packer.isEmpty()) {
        m_pages.erase(
            std::find_if(m_pages.begin(), m_pages.end(), [held](const auto& p) { return p.get() == held; }));
        // Erasing destroyed the page, so nothing below may touch it.
        return;
    }
    if (page.texture.isCurrent()) page.texture.clear(placement.area);
}

}  // namespace engine
