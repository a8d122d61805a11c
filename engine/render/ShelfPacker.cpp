/*
 * Packs rectangles into rows that stack by rising y, each row keeping a sorted list of its free
 * spans. allocate picks or opens a shelf and cuts the place from the leftmost span wide enough.
 * free puts the span back, merges it with its neighbours and then removes empty shelves from the
 * end of the stack.
 */
#include "engine/render/ShelfPacker.h"

#include <algorithm>

namespace engine {

namespace {

// Shelves come in steps of this many pixels, so text of nearby sizes shares them.
constexpr int SHELF_STEP = 8;

// Rounds up to a whole step: 17 gives 24, while 16 stays 16.
int shelfHeightFor(int height) { return (height + SHELF_STEP - 1) / SHELF_STEP * SHELF_STEP; }

}  // namespace

std::optional<ShelfPacker::Place> ShelfPacker::allocate(int width, int height) {
    if (width <= 0 || height <= 0 || width > m_width || height > m_height) return std::nullopt;
    const int step = shelfHeightFor(height);
    Shelf* shelf = findShelf(width, height, step);
    // The cap lets a tall rectangle still open a shelf when rounding passes the area: 18 in an
    // area 20 high asks for 20, not 24.
    if (!shelf) shelf = addShelf(std::min(step, m_height));
    // Tried when the rounded shelf does not fit: with 14 rows left, a height of 10 rounds to 16
    // and fails, but a shelf of exactly 10 fits.
    if (!shelf) shelf = addShelf(height);
    // Once the area is full, any taller shelf with room will do.
    if (!shelf) shelf = findShelf(width, height, m_height);
    if (!shelf) return std::nullopt;
    return allocateOn(*shelf, width, height);
}

// Among the shelves from `height` to `tallest` high with room, the one that wastes least height.
ShelfPacker::Shelf* ShelfPacker::findShelf(int width, int height, int tallest) {
    auto hasRoom = [width](const Shelf& shelf) {
        return std::any_of(shelf.free.begin(), shelf.free.end(),
                           [width](const Span& s) { return s.width >= width; });
    };
    Shelf* best = nullptr;
    for (Shelf& shelf : m_shelves) {
        if (shelf.height < height || shelf.height > tallest || !hasRoom(shelf)) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    return best;
}

// Shelf heights are above zero, so each shelf has its own y, which free relies on to find it.
ShelfPacker::Shelf* ShelfPacker::addShelf(int height) {
    const int top = m_shelves.empty() ? 0 : m_shelves.back().y + m_shelves.back().height;
    if (top + height > m_height) return nullptr;
    m_shelves.push_back({top, height, {{0, m_width}}});
    return &m_shelves.back();
}

// Needs a shelf with a wide enough span; the search result is used unchecked.
ShelfPacker::Place ShelfPacker::allocateOn(Shelf& shelf, int width, int height) {
    auto span = std::find_if(shelf.free.begin(), shelf.free.end(),
                             [width](const Span& s) { return s.width >= width; });
    const Place place{span->x, shelf.y, width, height};
    span->x += width;
    span->width -= width;
    // An empty span must go, as isEmpty expects exactly one span on an unused shelf.
    if (span->width == 0) shelf.free.erase(span);
    return place;
}

void ShelfPacker::free(const Place& place) {
    auto shelf =
        std::find_if(m_shelves.begin(), m_shelves.end(), [&](const Shelf& s) { return s.y == place.y; });
    if (shelf == m_shelves.end()) return;
    auto& spans = shelf->free;
    auto at = std::lower_bound(spans.begin(), spans.end(), place.x,
                               [](const Span& span, int x) { return span.x < x; });
    at = spans.insert(at, {place.x, place.width});
    // The right neighbour merges first, while `at` is still valid; the left merge erases `at`
    // itself. With free spans 0-10 and 30-50, freeing 10-30 first gives 10-50, then 0-50.
    if (at + 1 != spans.end() && at->x + at->width == (at + 1)->x) {
        at->width += (at + 1)->width;
        spans.erase(at + 1);
    }
    if (at != spans.begin() && (at - 1)->x + (at - 1)->width == at->x) {
        (at - 1)->width += at->width;
        spans.erase(at);
    }
    dropEmptyTopShelves();
}

// Only the end of the stack can shrink, because the shelves after an empty one hold places at
// fixed y. An empty shelf in between keeps its height until those after it empty too.
void ShelfPacker::dropEmptyTopShelves() {
    while (!m_shelves.empty() && isEmpty(m_shelves.back())) m_shelves.pop_back();
}

}  // namespace engine
