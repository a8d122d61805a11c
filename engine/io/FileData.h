#pragma once

#include <string>
#include <vector>

namespace engine {

// The bytes of a whole file, or why there are none.
struct FileData {
    std::vector<unsigned char> bytes;
    std::string error;  // empty when the read succeeded

    bool ok() const { return error.empty(); }
};

}  // namespace engine
