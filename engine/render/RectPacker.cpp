/*
 * Hands out places for pictures from a list of free rectangles that may overlap one another.
 * allocate scores the free rectangles, takes the top left corner of the best one and has
 * takeFromFreeRectangles cut the place out of every free rectangle it overlaps. free looks the
 * place up in m_used and merges it back through addFreeRectangle. Both paths finish by dropping
 * free rectangles that lie inside others, except when the last used place goes: then the list
 * starts over as the whole area.
 */
#include "engine/render/RectPacker.h"

#include <algorithm>
#include <tuple>

namespace engine {

namespace {

// Strict comparisons: rectangles that only share an edge do not overlap, so a place ending at x 30
// leaves a free rectangle starting at x 30 uncut.
bool overlap(const RectPacker::Place& a, const RectPacker::Place& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool contains(const RectPacker::Place& outer, const RectPacker::Place& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Two free rectangles that make one: the same columns one above the other, or the same rows side by
// side, touching or overlapping.
std::optional<RectPacker::Place> joined(const RectPacker::Place& a, const RectPacker::Place& b) {
    // 10 x 10 at (0, 0) and 10 x 5 at (0, 10) touch at y 10 and give 10 x 15 at (0, 0).
    if (a.x == b.x && a.width == b.width && a.y <= b.y + b.height && b.y <= a.y + a.height) {
        const int top = std::min(a.y, b.y);
        return RectPacker::Place{a.x, top, a.width, std::max(a.y + a.height, b.y + b.height) - top};
    }
    if (a.y == b.y && a.height == b.height && a.x <= b.x + b.width && b.x <= a.x + a.width) {
        const int left = std::min(a.x, b.x);
        return RectPacker::Place{left, a.y, std::max(a.x + a.width, b.x + b.width) - left, a.height};
    }
    return std::nullopt;
}

}  // namespace

RectPacker::RectPacker(int width, int height) : m_width(width), m_height(height) {
    m_free.push_back({0, 0, width, height});
}

std::optional<RectPacker::Place> RectPacker::allocate(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const Place* best = nullptr;
    std::tuple<int, int, int> bestScore;
    for (const Place& room : m_free) {
        if (room.width < width || room.height < height) continue;
        const int left = room.width - width, below = room.height - height;
        // The lowest score wins. A 30 x 20 picture in a 100 x 24 room at y 0 leaves 70 and 4,
        // which scores (4, 0, 70). On a full tie the earlier room stays.
        const std::tuple<int, int, int> score{std::min(left, below), room.y, std::max(left, below)};
        if (!best || score < bestScore) best = &room, bestScore = score;
    }
    if (!best) return std::nullopt;
    // Copied out first: best points into m_free, which the next call replaces.
    const Place place{best->x, best->y, width, height};
    takeFromFreeRectangles(place);
    m_used.push_back(place);
    return place;
}

// Every free rectangle the place cuts is replaced by the up to four largest ones around the place.
void RectPacker::takeFromFreeRectangles(const Place& place) {
    std::vector<Place> kept;
    for (const Place& room : m_free) {
        if (!overlap(room, place)) {
            kept.push_back(room);
            continue;
        }
        const int roomRight = room.x + room.width, roomBottom = room.y + room.height;
        const int placeRight = place.x + place.width, placeBottom = place.y + place.height;
        // Each piece keeps the room's full height or width, so pieces overlap at the corners.
        // Cutting 30 x 20 from the top left of a 100 x 100 room leaves 70 x 100 on the right and
        // 100 x 80 below, which share 70 x 80.
        if (place.x > room.x) kept.push_back({room.x, room.y, place.x - room.x, room.height});
        if (placeRight < roomRight) kept.push_back({placeRight, room.y, roomRight - placeRight, room.height});
        if (place.y > room.y) kept.push_back({room.x, room.y, room.width, place.y - room.y});
        if (placeBottom < roomBottom)
            kept.push_back({room.x, placeBottom, room.width, roomBottom - placeBottom});
    }
    m_free = std::move(kept);
    dropContainedFreeRectangles();
}

void RectPacker::free(const Place& place) {
    // All four numbers must match; a place that is not in use is ignored.
    const auto used = std::find_if(m_used.begin(), m_used.end(), [&](const Place& p) {
        return p.x == place.x && p.y == place.y && p.width == place.width && p.height == place.height;
    });
    if (used == m_used.end()) return;
    m_used.erase(used);
    // Starting over undoes any splitting that joining pairs of rectangles could not.
    if (m_used.empty()) {
        m_free = {{0, 0, m_width, m_height}};
        return;
    }
    addFreeRectangle(place);
}

// The freed place joins the free rectangles it lines up with, as long as any joins.
void RectPacker::addFreeRectangle(const Place& place) {
    Place grown = place;
    for (bool joinedAny = true; joinedAny;) {
        joinedAny = false;
        for (const Place& room : m_free) {
            // A joined room stays in m_free and would join again on every pass; asking for real
            // growth is what ends the loop.
            if (const auto both = joined(grown, room); both && !contains(grown, *both)) {
                grown = *both;
                joinedAny = true;
            }
        }
    }
    m_free.push_back(grown);
    dropContainedFreeRectangles();
}

// Survivors go to a second list, so the indexes and comparisons keep reading an unchanged m_free.
void RectPacker::dropContainedFreeRectangles() {
    std::vector<Place> kept;
    for (std::size_t i = 0; i < m_free.size(); ++i) {
        bool inside = false;
        for (std::size_t j = 0; j < m_free.size() && !inside; ++j) {
            if (i == j || !contains(m_free[j], m_free[i])) continue;
            // Of two equal rectangles, the first stays.
            inside = !contains(m_free[i], m_free[j]) || j < i;
        }
        if (!inside) kept.push_back(m_free[i]);
    }
    m_free = std::move(kept);
}

}  // namespace engine
