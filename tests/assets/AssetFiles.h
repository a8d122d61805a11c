#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Readers for the generated asset tree, independent of the generator.
namespace assetfiles {

std::string path(const std::string& name);

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint8_t alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

std::optional<Pixels> readPng(const std::string& file);
// Width and height of a PNG or JPEG file.
std::optional<std::pair<int, int>> imageSize(const std::string& file);

struct Rect {
    int x, y, w, h;
};
struct PlistFrame {
    Rect frame, sourceColorRect;
    int offsetX, offsetY, sourceW, sourceH;
    bool rotated;
};
struct Plist {
    std::map<std::string, PlistFrame> frames;
    int format = 0;
    std::string textureFileName;
    int width = 0, height = 0;
};
// Parses a sheet's property list; an error message on any missing or malformed entry.
std::optional<Plist> readPlist(const std::string& file, std::string& error);

}  // namespace assetfiles
