#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/ResidentHeap.h"
#include "engine/render/Image.h"
#include "engine/render/ShelfPacker.h"

namespace engine {

class Texture2D;
class TextureMaker;

// Shared texture pages into which textures are packed as they are made (sheets, text labels), so
// that a frame binds a few pages instead of a texture per picture and its quads batch together.
// Pixels are the same as from a texture of one's own: a picture whose border is transparent lies
// against its neighbours (all of which show transparent texels where they touch it); any other gets
// its edge repeated once around it, then a transparent frame, so linear filtering at its border reads
// what clamping at the edge of its own texture would. Free parts of a page are transparent. A page is
// pageSize() wide. The first is as tall (the sheets every screen shares fill it in the first frames);
// later ones are LATER_PAGE_ROWS tall, or as tall as a taller picture needs, and a picture that fits
// in none opens another: a later page never grows, as making a texture taller costs a copy of its
// rows, the memory of both for that moment, and (where the driver clears new storage) a frame of
// clearing it. The first page pays that once, early: it starts with its top left FIRST_PAGE_STORAGE
// square of storage, which the first screen's pictures fit, and takes its whole storage in the frames
// after the first (makeFirstPageWhole), or before if a picture is placed outside the square.
// Where a TextureMaker is given, the next page is made elsewhere once the newest passes NEXT_PAGE_AT
// of its rows, and taken when a picture needs it (waited for if it is not yet made), so that no
// frame pays for making it. Whether a page is made here or there, what goes where is the same.
class TexturePages {
  public:
    // The side of a page: the largest of these the GPU takes.
    static constexpr int LARGE_PAGE_SIZE = 4096;
    static constexpr int SMALL_PAGE_SIZE = 2048;
    // A software rasterizer clears a new page in the frame that makes it (10-14 ms for 4096 x 1024
    // here, 23-34 ms for 4096 x 2048); at 1024 rows a frame's pictures spread over more pages, so
    // more batches.
    static constexpr int LATER_PAGE_ROWS = 1536;
    // How full the newest page is, in parts of its rows, when the next is begun elsewhere.
    static constexpr double NEXT_PAGE_AT = 0.75;
    // The side of the first page's square of storage before the first frame: the title's pictures
    // take 1600 columns and 1360 rows, and a software rasterizer clears 16 MB instead of 64 before the
    // title shows. A power of two, so that texture coordinates scale exactly when the page takes its
    // whole storage.
    static constexpr int FIRST_PAGE_STORAGE = 2048;

    // Where a picture went: the page, the picture's top left corner in it, and the area it holds.
    struct Placement {
        Texture2D* page = nullptr;
        int x = 0, y = 0;
        ShelfPacker::Place area;
    };

    // Never destroyed: textures leave their pages from other static objects at exit.
    static TexturePages& getInstance();

    // Packs the picture into a page of the current context; nothing when packing is off, or the
    // picture with its frame is larger than a page.
    std::optional<Placement> place(const Image& picture);
    // Whether place() would make a new page for the picture. Making a page costs a frame much of its
    // time where the driver clears the storage, so pictures made between frames make it on its own
    // first (addPageFor) and the picture in the next frame.
    bool needsNewPage(const Image& picture) const;
    void addPageFor(const Image& picture);
    // After a context loss: the picture back where it was, in its page made again if need be, so that
    // frames come out as before.
    void restore(const Placement& placement, const Image& picture);
    // Clears the area; a page left empty is given back.
    void release(const Placement& placement);
    // The first page takes its whole storage, if it has not yet, in two calls: the first has its
    // memory made resident meanwhile (see ResidentHeap), the second makes it. True when either did
    // anything, which costs the second a frame much of its time.
    bool makeFirstPageWhole();

    // Where pages after the first are made ahead; null (the default) makes each here when needed.
    // The page a maker taken away was making is let go.
    void setPageMaker(TextureMaker* maker);
    TextureMaker* getPageMaker() const { return m_maker; }

    // Off, textures made from then on keep a texture of their own (those already packed stay).
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // Whether the first page is made whole (the default) or as a later page.
    void setFirstPageWhole(bool whole) { m_firstPageWhole = whole; }
    bool isEnabled() const { return m_enabled; }
    // 0 when the GPU takes no page.
    static int pageSize();

  private:
    struct Page;

    TexturePages() = default;
    // The rows and columns the picture takes in a page, with its frame (frameWidth on each side);
    // nothing when it goes to no page.
    struct Packed {
        int width = 0, height = 0, frameWidth = 0;
    };
    std::optional<Packed> packedSize(const Image& picture) const;
    // A page whose texture is tall enough for `rows` rows.
    Page* addPage(int rows);
    // Whether the page, the first, starts with the square of its storage.
    bool startsInPart(const Page& page) const;
    // The page's texture with the whole storage its packer covers, if it has not yet.
    void makeWhole(Page& page);
    // Where the driver's storage is the process's memory, the page's whole storage faulted in ahead.
    void makeStorageResident(const Page& page);
    // The page being made elsewhere, if it is `rows` tall: its name, else 0 (and it is let go).
    unsigned int takeMadePage(int rows);
    void beginNextPageIfDue();
    int pageHeightFor(int rows) const;
    Placement fill(Page& page, const ShelfPacker::Place& area, const Image& picture, int frame);
    Page* pageOf(const Texture2D* texture);

    std::vector<std::unique_ptr<Page>> m_pages;
    bool m_enabled = true;
    bool m_firstPageWhole = true;
    TextureMaker* m_maker = nullptr;
    // The rows of the page being made elsewhere; 0 when none is.
    int m_rowsBeingMade = 0;
    ResidentHeap m_heap;
    // Whether makeFirstPageWhole has begun.
    bool m_firstPageBegun = false;
};

// Makes an area of a texture transparent.
void clearArea(Texture2D& texture, const ShelfPacker::Place& area);

}  // namespace engine
