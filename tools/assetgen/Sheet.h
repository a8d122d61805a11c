#pragma once

#include <string>
#include <vector>

#include "Image.h"

namespace assetgen {

struct Frame {
    std::string name;
    Image image;
};

// Packs frames into one power-of-two texture (trimmed, 2 pixels apart) and writes the texture, its
// property list in the common texture-packer format 2 and a labelled contact sheet for review.
class SheetWriter {
  public:
    static constexpr int GAP = 2;
    static constexpr int MAX_SIDE = 4096;

    void write(std::vector<Frame>& frames, const std::string& texturePath, const std::string& plistPath,
               const std::string& contactPath) const;
};

// Every picture in a grid with its name and size, for review.
void writeContactSheet(const std::vector<const Frame*>& frames, const std::string& path);

}  // namespace assetgen
