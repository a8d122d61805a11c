#pragma once

#include <optional>
#include <vector>

namespace engine {

// Places rectangles in an area of fixed size, row by row ("shelves"), and takes them back. Shelf
// heights come in steps, so rectangles of nearby heights share a shelf; when no shelf of the step has
// room and no new shelf fits, a taller shelf takes the rectangle. A freed place joins its free
// neighbours on its shelf, and emptied shelves at the top are given back.
class ShelfPacker {
  public:
    struct Place {
        int x = 0, y = 0, width = 0, height = 0;
    };

    ShelfPacker(int width, int height) : m_width(width), m_height(height) {}

    std::optional<Place> allocate(int width, int height);
    // `place` must come from allocate() on this packer and not be freed yet.
    void free(const Place& place);
    bool isEmpty() const { return m_shelves.empty(); }
    // Rows from the top down to the lowest shelf's bottom.
    int usedRows() const { return m_shelves.empty() ? 0 : m_shelves.back().y + m_shelves.back().height; }
    int width() const { return m_width; }
    int height() const { return m_height; }

  private:
    struct Span {
        int x = 0, width = 0;
    };
    struct Shelf {
        int y = 0, height = 0;
        std::vector<Span> free;  // by x, never touching each other
    };

    bool isEmpty(const Shelf& shelf) const {
        return shelf.free.size() == 1 && shelf.free[0].width == m_width;
    }
    Shelf* findShelf(int width, int height, int tallest);
    Shelf* addShelf(int height);
    static Place allocateOn(Shelf& shelf, int width, int height);
    void dropEmptyTopShelves();

    int m_width;
    int m_height;
    std::vector<Shelf> m_shelves;  // by y
};

}  // namespace engine
