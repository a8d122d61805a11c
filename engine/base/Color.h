/*
 * Defines plain colour values with byte or float channels, which default to opaque white and can
 * be compared at compile time.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// Here 1 is a full channel, where the byte types use 255.
struct Color4F {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    // Floats are compared exactly, so a colour that was computed may differ from one written as a
    // constant.
    constexpr bool operator==(const Color4F&) const = default;
};

namespace colors {
inline constexpr Color3B WHITE{255, 255, 255};
inline constexpr Color3B BLACK{0, 0, 0};
inline constexpr Color3B RED{255, 0, 0};
inline constexpr Color3B GREEN{0, 255, 0};
inline constexpr Color3B BLUE{0, 0, 255};
inline constexpr Color3B YELLOW{255, 255, 0};
}  // namespace colors

}  // namespace engine
