#pragma once

#include <optional>
#include <vector>

namespace engine {

// Places rectangles in an area of fixed size and takes them back. It keeps the largest free
// rectangles of the area, which may overlap one another, and puts each new rectangle where it
// leaves the shortest side free, lowest first. Pictures of every size share one area with little
// left over: a sheet's frames beside a wide backdrop, a short label under a tall one.
class RectPacker {
  public:
    struct Place {
        int x = 0, y = 0, width = 0, height = 0;
    };

    RectPacker(int width, int height);

    std::optional<Place> allocate(int width, int height);
    // `place` must come from allocate() on this packer and not be freed yet.
    void free(const Place& place);
    bool isEmpty() const { return m_used.empty(); }
    int width() const { return m_width; }
    int height() const { return m_height; }

  private:
    void takeFromFreeRectangles(const Place& place);
    void addFreeRectangle(const Place& place);
    void dropContainedFreeRectangles();

    int m_width;
    int m_height;
    std::vector<Place> m_free;
    std::vector<Place> m_used;
};

}  // namespace engine
