#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

// The scene both benchmarks draw: N sprites from one 128 x 128 sheet of sixteen 32 x 32 frames,
// each moving at its own speed, bouncing off the edges of a 1024 x 614 frame and turning.
namespace bench {

constexpr int FRAME_WIDTH = 1024;
constexpr int FRAME_HEIGHT = 614;
constexpr int SHEET_SIZE = 128;
constexpr int CELL = 32;
constexpr int CELLS_PER_ROW = SHEET_SIZE / CELL;

struct MovingSprite {
    float x, y, vx, vy, angle, spin;
    int cell;
};

// Straight-alpha RGBA, rows top first: sixteen discs of different colours.
inline std::vector<std::uint8_t> makeSheetPixels() {
    std::vector<std::uint8_t> pixels(SHEET_SIZE * SHEET_SIZE * 4, 0);
    for (int y = 0; y < SHEET_SIZE; ++y)
        for (int x = 0; x < SHEET_SIZE; ++x) {
            const int cell = (y / CELL) * CELLS_PER_ROW + x / CELL;
            const float dx = static_cast<float>(x % CELL) - 15.5f, dy = static_cast<float>(y % CELL) - 15.5f;
            std::uint8_t* p = &pixels[(y * SHEET_SIZE + x) * 4];
            p[0] = static_cast<std::uint8_t>(60 + cell * 12);
            p[1] = static_cast<std::uint8_t>(255 - cell * 10);
            p[2] = static_cast<std::uint8_t>(cell * 16);
            p[3] = dx * dx + dy * dy < 15.f * 15.f ? 255 : 0;
        }
    return pixels;
}

// A fixed pseudo-random start, the same for every run and both engines.
inline std::vector<MovingSprite> makeSprites(int count) {
    std::vector<MovingSprite> sprites;
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.f;
    };
    for (int i = 0; i < count; ++i) {
        sprites.push_back({next() * FRAME_WIDTH, next() * FRAME_HEIGHT, next() * 6.f - 3.f,
                           next() * 6.f - 3.f, next() * 360.f, next() * 8.f - 4.f,
                           i % (CELLS_PER_ROW * CELLS_PER_ROW)});
    }
    return sprites;
}

inline void step(std::vector<MovingSprite>& sprites) {
    for (MovingSprite& s : sprites) {
        s.x += s.vx;
        s.y += s.vy;
        if (s.x < 0.f || s.x > FRAME_WIDTH) s.vx = -s.vx;
        if (s.y < 0.f || s.y > FRAME_HEIGHT) s.vy = -s.vy;
        s.angle = std::fmod(s.angle + s.spin, 360.f);
    }
}

constexpr int FRAMES_PER_RUN[] = {200, 60, 20};
constexpr int SPRITE_COUNTS[] = {1000, 10000, 50000};

}  // namespace bench
