#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/GLTexture.h"
#include "engine/render/Image.h"
#include "engine/render/RectPacker.h"

namespace engine {

// Shared texture pages into which pictures are packed as they are made (sheets, text labels), so
// that a frame binds a few pages instead of a texture per picture and its quads batch together.
// Pixels are the same as from a texture of one's own: a picture whose border is transparent lies
// against its neighbours (all of which show transparent texels where they touch it); any other gets
// its edge repeated once around it, then a transparent frame, so linear filtering at its border reads
// what clamping at the edge of its own texture would. Free parts of a page that a picture lies
// against are transparent.
// Every page is a whole square of one side, chosen once from the GPU (choosePageSide), and never
// grows, so a picture's place, and so its texture coordinates, hold from when it is placed until it
// leaves. Only the texels around a picture are cleared as it is placed: a new page costs no frame the
// clear of all its storage, of which the last page of a screen uses a part.
class TexturePages {
  public:
    // The largest page side: pictures of a screen share a few pages of it.
    static constexpr int LARGEST_PAGE_SIDE = 4096;
    // A side below this is logged: the GPU's largest texture, or its precision, keeps pages small.
    static constexpr int SMALL_PAGE_SIDE = 1024;

    // Where a picture went: the page, where the picture's top left corner falls in it (outside the
    // page when only a part of the picture is there), the area it holds, and the part of the picture
    // that lies in it.
    struct Placement {
        GLTexture* page = nullptr;
        int x = 0, y = 0;
        RectPacker::Place area;
        PixelArea part;
    };

    // Never destroyed: textures leave their pages from other static objects at exit.
    static TexturePages& getInstance();

    // The largest power of two up to LARGEST_PAGE_SIDE that the GPU takes as a texture and whose
    // texel centres a fragment coordinate of `coordinateBits` bits of mantissa still places within a
    // quarter texel (2^bits); 0 when none is. A side below SMALL_PAGE_SIDE is logged.
    static int choosePageSide(int maxTextureSize, int coordinateBits);
    // The mantissa bits of a texture coordinate in the fragment stage of the current context: highp
    // where offered, mediump where not (see shaders::TEXTURE_COORDINATE_VARYING).
    static int fragmentCoordinateBits();
    // The side of every page, chosen from the current context's GPU when first asked; 0 when no
    // picture goes to a page.
    int pageSide();
    // Pictures placed from now go to pages of this side, as on a GPU with other limits; pages of the
    // side before only wait for their pictures to leave.
    void setPageSide(int side) { m_side = side; }

    // Packs the picture into a page of the current context; nothing when packing is off, the picture
    // with its frame is larger than a page, or no page can be made for it. Of a picture drawn only
    // within `drawn` (a sheet's frames), that area goes with a texel around it, which is all that
    // linear filtering inside it reads; the rest of the picture then has no texels on the page.
    std::optional<Placement> place(const Image& picture, const PixelArea& drawn = {});
    // Whether place() would make a new page for the picture. Pictures made between frames make it
    // on its own first (addPageFor) and the picture in the next frame, so that one frame does not pay
    // for both.
    bool needsNewPage(const Image& picture);
    void addPageFor(const Image& picture);
    // After a context loss: the picture back where it was, in its page made again if need be, so that
    // frames come out as before. False when the page cannot be made again.
    bool restore(const Placement& placement, const Image& picture);
    // Clears the area; a page left empty is given back.
    void release(const Placement& placement);

    // Off, textures made from then on keep a texture of their own (those already packed stay).
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    std::size_t pageCount() const { return m_pages.size(); }

  private:
    struct Page;

    TexturePages() = default;
    // The rows and columns the picture takes in a page, with its frame (frameWidth on each side);
    // nothing when it goes to no page.
    struct Packed {
        int width = 0, height = 0, frameWidth = 0;
    };
    std::optional<Packed> packedSize(const Image& picture);
    bool takesPictures(const Page& page);
    // A new page, or null (logged) when the GPU cannot make one.
    Page* addPage();
    Placement fill(Page& page, const RectPacker::Place& area, const Image& picture, const PixelArea& part,
                   int frame);
    Page* pageOf(const GLTexture* texture);

    std::vector<std::unique_ptr<Page>> m_pages;
    bool m_enabled = true;
    // -1 until chosen.
    int m_side = -1;
    // The side of the last page that could not be made, logged once.
    int m_unmadeSide = 0;
};

}  // namespace engine
