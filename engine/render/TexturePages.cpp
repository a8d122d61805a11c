#include "engine/render/TexturePages.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Retained.h"
#include "engine/render/GLDriver.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureMaker.h"

namespace engine {

struct TexturePages::Page {
    explicit Page(int rows) : packer(pageSize(), rows) {}

    bool isWhole() const {
        return texture->getPixelsWide() == packer.width() && texture->getPixelsHigh() == packer.height();
    }
    bool holds(const ShelfPacker::Place& area) const {
        return area.x + area.width <= texture->getPixelsWide() &&
               area.y + area.height <= texture->getPixelsHigh();
    }

    Retained<Texture2D> texture;
    ShelfPacker packer;
};

namespace {

// A page for a picture taller than LATER_PAGE_ROWS is as tall as it, in steps of this many rows.
constexpr int PAGE_HEIGHT_STEP = 512;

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

void writeArea(Texture2D& page, int x, int y, int width, int height, const std::uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, page.getName());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

}  // namespace

// In strips, so that clearing a page costs little memory.
void clearArea(Texture2D& texture, const ShelfPacker::Place& area) {
    constexpr int STRIP_ROWS = 64;
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>(area.width) * STRIP_ROWS * 4, 0);
    for (int y = area.y; y < area.y + area.height; y += STRIP_ROWS)
        writeArea(texture, area.x, y, area.width, std::min(STRIP_ROWS, area.y + area.height - y),
                  clear.data());
}

int TexturePages::pageSize() {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    for (int side : {LARGE_PAGE_SIZE, SMALL_PAGE_SIZE})
        if (largest >= side) return side;
    return 0;
}

TexturePages& TexturePages::getInstance() {
    static auto* pages = new TexturePages();
    return *pages;
}

std::optional<TexturePages::Packed> TexturePages::packedSize(const Image& picture) const {
    if (!m_enabled || picture.width <= 0 || picture.height <= 0) return std::nullopt;
    const int frame = hasClearBorder(picture) ? 0 : 2;
    const Packed packed{picture.width + 2 * frame, picture.height + 2 * frame, frame};
    const int side = pageSize();
    if (packed.width > side || packed.height > side) return std::nullopt;
    return packed;
}

std::optional<TexturePages::Placement> TexturePages::place(const Image& picture) {
    const auto packed = packedSize(picture);
    if (!packed) return std::nullopt;
    for (auto& page : m_pages) {
        // A page of a context that is gone is only waiting for its pictures to leave.
        if (!page->texture->isCurrent()) continue;
        if (auto area = page->packer.allocate(packed->width, packed->height))
            return fill(*page, *area, picture, packed->frameWidth);
    }
    Page* page = addPage(packed->height);
    return fill(*page, *page->packer.allocate(packed->width, packed->height), picture, packed->frameWidth);
}

bool TexturePages::needsNewPage(const Image& picture) const {
    const auto packed = packedSize(picture);
    if (!packed) return false;
    return std::none_of(m_pages.begin(), m_pages.end(), [&](const auto& page) {
        ShelfPacker probe = page->packer;
        return page->texture->isCurrent() && probe.allocate(packed->width, packed->height);
    });
}

void TexturePages::addPageFor(const Image& picture) {
    if (const auto packed = packedSize(picture)) addPage(packed->height);
}

int TexturePages::pageHeightFor(int rows) const {
    const int side = pageSize();
    if (m_firstPageWhole && m_pages.empty()) return side;
    const int stepped = (rows + PAGE_HEIGHT_STEP - 1) / PAGE_HEIGHT_STEP * PAGE_HEIGHT_STEP;
    return std::min(side, std::max(LATER_PAGE_ROWS, stepped));
}

TexturePages::Page* TexturePages::addPage(int rows) {
    const int height = pageHeightFor(rows);
    auto page = std::make_unique<Page>(height);
    page->texture = Retained<Texture2D>::adopt(new Texture2D());
    if (startsInPart(*page)) {
        page->texture->initClear(FIRST_PAGE_STORAGE, FIRST_PAGE_STORAGE);
        if (!page->texture->canBeCopied()) page->texture->initClear(pageSize(), height);
    } else if (const unsigned int made = takeMadePage(height)) {
        page->texture->initWithClearName(made, pageSize(), height);
    } else {
        page->texture->initClear(pageSize(), height);
    }
    m_pages.push_back(std::move(page));
    return m_pages.back().get();
}

bool TexturePages::startsInPart(const Page& page) const {
    return m_firstPageWhole && m_pages.empty() && page.packer.width() > FIRST_PAGE_STORAGE &&
           page.packer.height() > FIRST_PAGE_STORAGE;
}

bool TexturePages::makeFirstPageWhole() {
    if (m_pages.empty() || m_pages.front()->isWhole()) return false;
    Page& first = *m_pages.front();
    if (!std::exchange(m_firstPageBegun, true))
        makeStorageResident(first);
    else
        makeWhole(first);
    return true;
}

void TexturePages::makeStorageResident(const Page& page) {
    // A software rasterizer mallocs the storage and clears it in one thread, page fault by page fault.
    if (isSoftwareRasterizer())
        m_heap.begin(static_cast<std::size_t>(page.packer.width()) *
                     static_cast<std::size_t>(page.packer.height()) * 4);
}

void TexturePages::makeWhole(Page& page) {
    if (page.isWhole()) return;
    makeStorageResident(page);
    const int width = page.packer.width(), rows = page.packer.height();
    bool grown = false;
    m_heap.runWith([&] { grown = page.texture->growStorage(width, rows); });
    m_firstPageBegun = false;
    if (!grown) {
        // The square was copyable when it was made: a driver that now refuses loses its pictures
        // rather than every later one.
        log(LogPriority::ERROR, LogTag::RENDER,
            "a texture page could not be copied into its whole storage: its pictures are cleared");
        page.texture->initClear(width, rows);
    }
}

unsigned int TexturePages::takeMadePage(int rows) {
    if (!m_rowsBeingMade) return 0;
    const unsigned int made = m_maker->take();
    const bool fits = std::exchange(m_rowsBeingMade, 0) == rows;
    if (made && !fits) glDeleteTextures(1, &made);
    return fits ? made : 0;
}

void TexturePages::beginNextPageIfDue() {
    if (!m_maker || m_rowsBeingMade || m_pages.empty()) return;
    const ShelfPacker& newest = m_pages.back()->packer;
    if (newest.usedRows() < NEXT_PAGE_AT * newest.height()) return;
    if (m_maker->start(pageSize(), LATER_PAGE_ROWS)) m_rowsBeingMade = LATER_PAGE_ROWS;
}

void TexturePages::setPageMaker(TextureMaker* maker) {
    takeMadePage(0);
    m_maker = maker;
}

TexturePages::Placement TexturePages::fill(Page& page, const ShelfPacker::Place& area, const Image& picture,
                                           int frame) {
    if (!page.holds(area)) makeWhole(page);
    if (frame) {
        const Image withFrame = framed(picture);
        writeArea(*page.texture, area.x, area.y, withFrame.width, withFrame.height, withFrame.pixels.data());
    } else {
        writeArea(*page.texture, area.x, area.y, picture.width, picture.height, picture.pixels.data());
    }
    beginNextPageIfDue();
    return {page.texture.get(), area.x + frame, area.y + frame, area};
}

TexturePages::Page* TexturePages::pageOf(const Texture2D* texture) {
    for (auto& page : m_pages)
        if (page->texture.get() == texture) return page.get();
    return nullptr;
}

void TexturePages::restore(const Placement& placement, const Image& picture) {
    Page* page = pageOf(placement.page);
    if (!page) return;
    Texture2D& texture = *page->texture;
    if (!texture.isCurrent()) texture.initClear(texture.getPixelsWide(), texture.getPixelsHigh());
    fill(*page, placement.area, picture, placement.x - placement.area.x);
}

void TexturePages::release(const Placement& placement) {
    Page* held = pageOf(placement.page);
    if (!held) return;
    Page& page = *held;
    page.packer.free(placement.area);
    if (page.packer.isEmpty()) {
        m_pages.erase(
            std::find_if(m_pages.begin(), m_pages.end(), [held](const auto& p) { return p.get() == held; }));
        return;
    }
    if (page.texture->isCurrent()) clearArea(*page.texture, placement.area);
}

}  // namespace engine
