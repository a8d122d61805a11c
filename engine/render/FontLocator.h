#pragma once

#include <string>

namespace engine {

// A face inside a font file (collections hold several).
struct FontFile {
    std::string path;
    int index = 0;

    bool found() const { return !path.empty(); }
};

// Where the platform keeps its fonts: the files behind system names and the faces that cover
// characters a game font lacks.
class FontLocator {
  public:
    virtual ~FontLocator() = default;

    // The file for a system name such as "Arial-BoldMT", or for "sans-serif". A locator that has
    // none logs that once.
    virtual FontFile systemFont(const std::string& name) = 0;
    // A face that may have the character; the caller checks that it has.
    virtual FontFile fallbackFor(char32_t codePoint) = 0;
};

}  // namespace engine
