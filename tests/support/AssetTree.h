#pragma once

#include <filesystem>

// The generated assets under `into` as links, so that a test can damage one of them (after
// ownCopy) without touching the build's.
inline void linkAssetTree(const std::filesystem::path& assets, const std::filesystem::path& into) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        const fs::path relative = fs::relative(entry.path(), assets);
        if (entry.is_directory()) {
            fs::create_directories(into / relative);
        } else {
            fs::create_symlink(entry.path(), into / relative);
        }
    }
}

// Puts a copy of the linked file in the link's place.
inline void ownCopy(const std::filesystem::path& link) {
    namespace fs = std::filesystem;
    const fs::path original = fs::read_symlink(link);
    fs::remove(link);
    fs::copy_file(original, link);
}
